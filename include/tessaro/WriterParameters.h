// A writer's settings: its streams with their codecs, its groups (audiences) and their property vaults.
// Where an object does not exist, its getter stores null.
#pragma once

#include "tessaro/Property.h"

namespace Tessaro {

struct IVWriterCodec : IVUnknown {
    /// For `GetInfo`: a byte, non-zero when `OpenSettings` has a dialog to show.
    static constexpr u32 kInfoHasSettings = 0x8000;

    virtual VRESULT Reserved3() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved4() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved5() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetName(char16_t* buffer, u32* length) = 0;
    virtual VRESULT Reserved7() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetId(u32* id) = 0;
    virtual VRESULT OpenSettings() = 0;
    virtual VRESULT Reserved10() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved11() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetProperties(IVPropertyVault** out) = 0;
    virtual VRESULT Reserved13() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved14() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved15() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved16() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved17() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved18() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved19() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved20() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved21() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved22() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved23() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved24() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved25() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetInfo(u32 id, const void* input, void* output, u32* outputSize, void* preferred,
                            u32* preferredSize) = 0;
};

struct IVWriterStream : IVUnknown {
    /// For `GetInfo`: a byte, non-zero when the stream is switched on.
    static constexpr u32 kInfoEnabled = 1;

    virtual VRESULT GetCodecCount(u32* count) = 0;
    virtual VRESULT Reserved4() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetCodec(u32 index, IVWriterCodec** out) = 0;
    virtual VRESULT SelectCodec(IVWriterCodec* codec) = 0;
    virtual VRESULT GetCurrentCodec(IVWriterCodec** out) = 0;
    virtual VRESULT GetKind(u32* streamKind) = 0;
    virtual VRESULT GetInfo(u32 id, u32 index, void* data, u32* size) = 0;
    virtual VRESULT GetMediaProperties(IVPropertyVault** out) = 0;
};

/// One audience of the output.
struct IVWriterGroup : IVUnknown {
    /// For `GetInfo`: a byte, non-zero when the group's own codec stands in for the stream's.
    static constexpr u32 kInfoOverridesAudioCodec = 1;
    static constexpr u32 kInfoOverridesVideoCodec = 2;

    virtual VRESULT GetName(char16_t* buffer, u32* length) = 0;
    virtual VRESULT GetId(u32* id) = 0;
    virtual VRESULT Reserved5() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetValue(u32* value) = 0;
    virtual VRESULT Reserved7() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved8() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetCodec(u32 streamKind, IVWriterCodec** out) = 0;
    virtual VRESULT GetInfo(u32 id, u32 index, void* data, u32* size) = 0;
    virtual VRESULT GetTargetProperties(IVPropertyVault** out) = 0;
};

struct IVWriterParameters : IVUnknown {
    // For `GetParameterValue`.
    static constexpr u32 kHasGroups = 1; ///< A byte.
    /// A text; here alone the size counts UTF-16 units. The multiplexer tab's name: an empty one gives the
    /// usual name, and a failure none.
    static constexpr u32 kMuxerTitle = 16;
    static constexpr u32 kMaxAudiences = 128; ///< A `u32`.

    /// Items are the groups that the writer has on offer; groups are those in use.
    virtual VRESULT GetItemCount(u32* count) = 0;
    virtual VRESULT GetItem(u32 index, IVWriterGroup** out) = 0;
    virtual VRESULT Reserved5() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved6() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved7() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetGroupCount(u32* count) = 0;
    virtual VRESULT GetGroup(u32 index, IVWriterGroup** out) = 0;
    virtual VRESULT Reserved10() { return kWarnFunctionNotImplemented; }
    virtual VRESULT AddStream(IVWriterStream* stream) = 0;
    virtual VRESULT GetStreamCount(u32* count) = 0;
    virtual VRESULT GetStream(u32 streamKind, IVWriterStream** out) = 0;
    virtual VRESULT GetStreamAt(u32 index, IVWriterStream** out) = 0;
    virtual VRESULT RemoveStream(u32 streamKind) = 0;
    virtual VRESULT GetMuxerProperties(IVPropertyVault** out) = 0;
    /// Null `data` asks for the size in bytes.
    virtual VRESULT GetParameterValue(u32 id, u32 index, void* data, u32* size) = 0;
};

} // namespace Tessaro
