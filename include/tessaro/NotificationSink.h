// How a writer tells its owner that its settings changed. Call only from inside one of the owner's own calls
// into the writer. The sink lives as long as the owner, whatever its count.
#pragma once

#include "tessaro/Unknown.h"

namespace Tessaro {

struct IVNotificationSink : IVUnknown {
    virtual VRESULT Notify() = 0;
    /// Properties came or went. During a change made by the host, its tree is rebuilt at once.
    virtual VRESULT OnPropertiesChanged(void* first, void* second) = 0;
};

struct IVNotificationSink2 : IVNotificationSink {
    /// The only identifier that the sink answers; it does not answer `IVUnknown`'s.
    static constexpr _VGUID kIID = ParseGUID("B15B48D2-3CED-4AE2-B64E-92AF90209864");

    /// The host's tree is rebuilt at the end of the current change, or of the next one.
    virtual VRESULT OnSettingsChanged() = 0;
    virtual VRESULT OnNotify6() = 0;
    virtual VRESULT OnNotify7() = 0;
    virtual VRESULT OnNotify8() = 0;
};

} // namespace Tessaro
