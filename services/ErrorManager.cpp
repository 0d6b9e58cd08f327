#include "services/ErrorManager.h"

#include "services/BuiltInServices.h"
#include "services/ErrorMessages.h"
#include "services/ServicesManager.h"
#include "tessaro/VerbixService.h"
#include "tessaro/support/CriticalSection.h"
#include "tessaro/support/ScopedService.h"
#include "tessaro/support/SizeQuery.h"

#include <map>
#include <memory>
#include <optional>
#include <thread>

namespace Tessaro {
namespace {

class CVErrorManager final : public IVErrorManager, public MemoryServiceAllocated {
public:
    explicit CVErrorManager(IVServicesManager& manager) : mVerbix(&manager) {}

    VRESULT QueryInterface(const _VGUID&, void**) override { return kWarnNoInterface; }
    u32 AddRef() override { return 0; }
    u32 Release() override { return 0; }

    VRESULT Synchronize() override
    {
        const VCriticalSectionLock lock(mLock);
        return kOK;
    }

    VRESULT SetLastError(VRESULT code, u32, const char16_t*, const char16_t* message) override
    {
        return Guarded([&] {
            const VCriticalSectionLock lock(mLock);
            mMeasured.erase(std::this_thread::get_id());
            mLastCode = code;
            mLastMessage.reset();
            if (message)
                mLastMessage = message;
        });
    }

    VRESULT GetLastError() override
    {
        const VCriticalSectionLock lock(mLock);
        return mLastCode;
    }

    VRESULT GetErrorString(VRESULT code, u32* length, char16_t* buffer) override
    {
        return Guarded([&] {
            const VCriticalSectionLock lock(mLock);
            if (const auto text = buffer ? TextToCopy(code) : Measure(code)) {
                Store(length, static_cast<u32>(text->size()));
                CopyText(*text, buffer);
            }
        });
    }

    u32 GetErrorSeverity(VRESULT) override { return kSeverityWarning; }

    /// The deleting destructor.
    virtual void Destroy() { delete this; }

private:
    using Text = std::optional<std::u16string>;

    struct Measured {
        VRESULT code;
        Text text;
    };

    Text Measure(VRESULT code)
    {
        Text text = TextFor(code);
        mMeasured[std::this_thread::get_id()] = {code, text};
        return text;
    }

    /// The caller's buffer fits the text that it measured, not one that another thread has reported since.
    Text TextToCopy(VRESULT code)
    {
        const auto measured = mMeasured.extract(std::this_thread::get_id());
        return measured && measured.mapped().code == code ? measured.mapped().text : TextFor(code);
    }

    Text TextFor(VRESULT code)
    {
        if (code == mLastCode && mLastMessage)
            return mLastMessage;
        if (!mVerbix)
            return std::nullopt;
        std::u16string text;
        return mVerbix->GetWString(text, MessageKeyOf(code));
    }

    ScopedService<ZELVerbixService> mVerbix;
    VCriticalSection mLock;
    VRESULT mLastCode = kOK;
    Text mLastMessage;
    /// For each thread that is between the two calls of a size query.
    std::map<std::thread::id, Measured> mMeasured;
};

VCriticalSection sInstanceLock;
/// Shared with those that must not outlive it, as the library's static objects may be gone before them.
std::shared_ptr<CVErrorManager> sInstance;

} // namespace

IVErrorManager* GetErrorManager()
{
    const VCriticalSectionLock lock(sInstanceLock);
    if (const auto manager = GetProcessServicesManager(); manager && !sInstance)
        sInstance.reset(new CVErrorManager(*manager));
    return sInstance.get();
}

std::shared_ptr<IVErrorManager> ShareErrorManager()
{
    const VCriticalSectionLock lock(sInstanceLock);
    return sInstance;
}

VRESULT AcquireErrorManagerService(u32 version, void** out)
{
    const VRESULT result = CheckServiceRequest(version, IVErrorManager::kServiceVersion, out);
    if (result == kOK)
        *out = GetErrorManager();
    return result;
}

VRESULT ReleaseErrorManagerService(u32 version, void** service)
{
    const VRESULT result = CheckServiceRequest(version, IVErrorManager::kServiceVersion, service);
    // Ours keeps no count, but one that a hook put in its place may.
    if (result == kOK && *service)
        static_cast<IVErrorManager*>(*service)->Release();
    return result;
}

void DestroyErrorManager()
{
    const VCriticalSectionLock lock(sInstanceLock);
    sInstance.reset();
}

} // namespace Tessaro
