#pragma once

#include "tessaro/PropertyChanges.h"
#include "tessaro/ServicesManager.h"
#include "tessaro/support/InterfacePtr.h"
#include "tessaro/support/RefCounted.h"

#include <functional>
#include <vector>

namespace Tessaro {

/// Something that a property's owner did to it, and that the host should show.
struct PropertyChange {
    VInterfacePtr<IVProperty> property;
    u32 flags = kChangedValue;
};

using PropertyChanges = std::vector<PropertyChange>;

/// Brings changes of properties to their owner, and the owner's dependent changes to the change callback.
/// Properties hold their mediator, so it holds neither them nor its owner.
class CVPropertyMediator final : public RefCounted<CVPropertyMediator, IVPropertyMediator> {
public:
    /// Sees `changed` with its new value, and refuses it by answering anything but 0. Otherwise it may adjust
    /// other properties, with their direct setters, and list them in `dependents`.
    using ChangeHandler = std::function<VRESULT(IVProperty& changed, PropertyChanges& dependents)>;

    /// Without a handler, every change is accepted.
    explicit CVPropertyMediator(IVServicesManager* services);

    VRESULT OnPropertyChanged(IVProperty* property) override;

    void SetChangeHandler(ChangeHandler handler);
    /// A null `callback` ends the calls.
    void SetChangeCallback(VPropertyChangeCallback callback, void* context);

    /// Hands `changes`, unless there are none, to the change callback. `origin` is what caused them, or null.
    void Announce(const PropertyChanges& changes, IVProperty* origin = nullptr) const;

private:
    ChangeHandler mHandler;
    VPropertyChangeCallback mCallback = nullptr;
    void* mContext = nullptr;
};

/// A mediator as a member of its owner. Properties may outlive the owner, so its end silences the mediator.
class OwnedMediator {
public:
    explicit OwnedMediator(IVServicesManager* services, CVPropertyMediator::ChangeHandler handler = {});
    ~OwnedMediator();
    OwnedMediator(const OwnedMediator&) = delete;
    OwnedMediator& operator=(const OwnedMediator&) = delete;

    CVPropertyMediator* get() const { return mMediator.get(); }
    CVPropertyMediator* operator->() const { return get(); }

private:
    VInterfacePtr<CVPropertyMediator> mMediator;
};

} // namespace Tessaro
