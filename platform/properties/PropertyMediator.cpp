#include "tessaro/properties/PropertyMediator.h"

namespace Tessaro {

namespace {

class ChangeCursor final : public IVPropertyChangeList {
public:
    ChangeCursor(const PropertyChanges& changes, IVProperty* origin) : mChanges(changes), mOrigin(origin) {}

    VRESULT GetFirstChange(IVProperty** origin, IVProperty** affected, u32* flags) override
    {
        mNext = 0;
        return GetNextChange(origin, affected, flags);
    }

    VRESULT GetNextChange(IVProperty** origin, IVProperty** affected, u32* flags) override
    {
        if (!origin || !affected || !flags)
            return kErrNullArgument;
        *origin = *affected = nullptr;
        if (mNext == mChanges.size())
            return kFalse;
        const PropertyChange& change = mChanges[mNext++];
        HandOut(origin, Retain(mOrigin));
        HandOut(affected, change.property);
        return Store(flags, change.flags);
    }

private:
    const PropertyChanges& mChanges;
    IVProperty* mOrigin;
    size_t mNext = 0;
};

} // namespace

CVPropertyMediator::CVPropertyMediator(IVServicesManager*) {}

VRESULT CVPropertyMediator::OnPropertyChanged(IVProperty* property)
{
    PropertyChanges dependents;
    const VRESULT verdict = Guarded([&] {
        IVProperty& changed = Required(property);
        return mHandler ? mHandler(changed, dependents) : kOK;
    });
    if (verdict == kOK)
        Announce(dependents, property);
    return verdict;
}

void CVPropertyMediator::SetChangeHandler(ChangeHandler handler)
{
    mHandler = std::move(handler);
}

void CVPropertyMediator::SetChangeCallback(VPropertyChangeCallback callback, void* context)
{
    mCallback = callback;
    mContext = context;
}

void CVPropertyMediator::Announce(const PropertyChanges& changes, IVProperty* origin) const
{
    if (!mCallback || changes.empty())
        return;
    ChangeCursor cursor(changes, origin);
    // The changes have been made, whatever the listener makes of them.
    Guarded([&] { mCallback(0, 0, &cursor, mContext, kChangesApplied); });
}

OwnedMediator::OwnedMediator(IVServicesManager* services, CVPropertyMediator::ChangeHandler handler)
    : mMediator(Make<CVPropertyMediator>(services))
{
    mMediator->SetChangeHandler(std::move(handler));
}

OwnedMediator::~OwnedMediator()
{
    get()->SetChangeHandler({});
    get()->SetChangeCallback(nullptr, nullptr);
}

} // namespace Tessaro
