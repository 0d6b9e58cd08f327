// How a change of a property reaches its owner, and through the owner the host.
#pragma once

#include "tessaro/Property.h"

namespace Tessaro {

// Change flags
constexpr u32 kChangedValue = 0x1; ///< Its value, range or list.
constexpr u32 kChangedToShown = 0x2;
constexpr u32 kChangedToHidden = 0x4;

/// A cursor over the changes of one notification; not counted, and valid during the callback only.
struct IVPropertyChangeList {
    /// Both answer 0 while they deliver a change. The changed property is `*affected`, or `*origin` when that
    /// is null; the caller releases both.
    virtual VRESULT GetFirstChange(IVProperty** origin, IVProperty** affected, u32* flags) = 0;
    virtual VRESULT GetNextChange(IVProperty** origin, IVProperty** affected, u32* flags) = 0;

protected:
    ~IVPropertyChangeList() = default;
};

/// The mode of a notification whose changes have been made.
constexpr u32 kChangesApplied = 1;

/// Called on the thread that changed the property.
using VPropertyChangeCallback = bool (*)(u64, u64, IVPropertyChangeList* changes, void* context, u32 mode);

/// Hears of every change of the properties that were given it.
struct IVPropertyMediator : IVUnknown {
    /// `property` holds its new value. Any answer but 0 refuses it, and the property goes back to its old one.
    /// When the change is a host's edit, the host is sent an event with the error manager's text for that
    /// answer: report the same code with a message through `IVErrorManager::SetLastError` first, and the event
    /// says that instead.
    virtual VRESULT OnPropertyChanged(IVProperty* property) = 0;
};

} // namespace Tessaro
