#include "services/CodecRegistry.h"

#include "platform/foundation/Folder.h"
#include "services/Blacklists.h"
#include "services/CodecCache.h"
#include "services/CodecScan.h"
#include "services/HostFolders.h"
#include "services/PluginMutex.h"

namespace Tessaro {
namespace {

// The scan asks the black lists too, but they may have grown since the cache was written.
void DropBlacklisted(std::vector<VCodecRecord>& records)
{
    for (VCodecRecord& record : records)
        std::erase_if(record.formatNames, ZELWrapper::IsPluginFormatBlacklisted);
    std::erase_if(records, [](const VCodecRecord& record) {
        return record.formatNames.empty() || ZELWrapper::IsPluginBlacklisted(record.libraryPath);
    });
}

} // namespace

VInterfacePtr<CVCodecRegistry> CVCodecRegistry::GetInstance()
{
    const VCriticalSectionLock lock(sCreationLock);
    if (sInstance)
        return Retain(sInstance);
    Guarded([] { sInstance = new CVCodecRegistry; });
    return Adopt(sInstance);
}

CVCodecRegistry::~CVCodecRegistry()
{
    RunCleanupCallbacks();
}

void CVCodecRegistry::LoadCodecPlugins(IVServicesManager& services)
{
    auto records = Discover(SetServicesManager(services), services);
    DropBlacklisted(records);

    const VCriticalSectionLock lock(mLock);
    for (VCodecRecord& record : records)
        mCodecs.push_back({std::move(record)});
}

u32 CVCodecRegistry::GetCodecCount() const
{
    const VCriticalSectionLock lock(mLock);
    return static_cast<u32>(mCodecs.size());
}

const VCodecRecord& CVCodecRegistry::GetCodec(u32 codec) const
{
    const VCriticalSectionLock lock(mLock);
    Require(codec < mCodecs.size(), kErrInvalidIndex);
    return mCodecs[codec].record;
}

VRESULT CVCodecRegistry::CallEntryPoint(u32 codec, IVPropertyMediator* mediator, IVServicesManager* manager,
                                        void** out)
{
    if (!out)
        return kErrNullPointer;
    if (codec >= GetCodecCount())
        return kWarnInvalidStreamIndex;
    const VGetCodecIteratorProc entryPoint = ResolveEntryPoint(codec);
    if (!entryPoint)
        return kErrCannotLoadLibrary;
    return mediator && manager ? entryPoint(reinterpret_cast<IVCodecIterator**>(out), manager, mediator) : kOK;
}

VRESULT CVCodecRegistry::AddCleanupCallback(CleanupCallback callback)
{
    if (!callback)
        return kErrNullArgument;
    const VCriticalSectionLock lock(mLock);
    mCleanupCallbacks.push_back(callback);
    return kOK;
}

std::u16string CVCodecRegistry::SetServicesManager(IVServicesManager& services)
{
    const VCriticalSectionLock lock(mLock);
    return HostFolder(mHost.emplace(&services).get(), &VHostServices02::GetCodecPluginFolder);
}

std::vector<VCodecRecord> CVCodecRegistry::Discover(const std::u16string& folderPath,
                                                    IVServicesManager& services)
{
    PluginFolder folder(folderPath, kCodecExtension);
    if (auto cached = ReadCodecCache(folder))
        return *std::move(cached);

    std::vector<VCodecRecord> records;
    if (FileUtils::Folder::ExistsOnDisk(folderPath)) {
        ClearCodecCache();
        records = ScanCodecs(folder, services, [this] { RunCleanupCallbacks(); });
    }
    WriteCodecCache(folder, records);
    return records;
}

VGetCodecIteratorProc CVCodecRegistry::ResolveEntryPoint(u32 codec)
{
    // Only the loading waits for the plug-in mutex, whose holder may be waiting for this thread.
    if (const VCriticalSectionLock lock(mLock); mCodecs[codec].entryPoint)
        return mCodecs[codec].entryPoint;

    const auto serial = LockPluginsIfSerial();
    const VCriticalSectionLock lock(mLock);
    auto& [record, entryPoint] = mCodecs[codec];
    if (!entryPoint)
        entryPoint = mLibraries.Keep<VGetCodecIteratorProc>(record.libraryPath, record.entryPointName.c_str());
    return entryPoint;
}

void CVCodecRegistry::RunCleanupCallbacks()
{
    std::unique_lock lock(mLock);
    const auto callbacks = std::exchange(mCleanupCallbacks, {});
    lock.unlock();
    for (const CleanupCallback callback : callbacks)
        Guarded(callback);
}

VRESULT CVCodecRegistry::GetEncoderFunctions(Encoder encoder, VEncoderFunctionTable* out)
{
    if (!out)
        return kErrNullArgument;
    const VCriticalSectionLock lock(mLock);
    return mEncoders.GetFunctions(encoder, mHost ? mHost->get() : nullptr, out);
}

} // namespace Tessaro
