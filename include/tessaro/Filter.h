// The filter plug-in: a ".vfl" library.
#pragma once

#include "tessaro/InputProperties.h"
#include "tessaro/Preset.h"

namespace Tessaro {

/// A stage between a push pipeline's caller and its writer. Only video filters are given data.
struct IVFilter : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("7834EBCD-524B-4303-9746-E9E5C0957191");

    virtual VRESULT Reserved3() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved4() { return kWarnFunctionNotImplemented; }
    /// A filter whose id is 0 is not saved in presets.
    virtual VRESULT GetID(u32* id) = 0;
    virtual VRESULT Reserved6() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved7() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetMediaType(u32* streamKind) = 0;
    /// The pipeline fills the input object, then reads the output object.
    virtual VRESULT GetInputProperties(IVInputProperties** out) = 0;
    virtual VRESULT GetOutputProperties(IVInputProperties** out) = 0;
    virtual VRESULT GetProperties(IVPropertyVault** out) = 0;
    virtual VRESULT Reserved12() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved13() { return kWarnFunctionNotImplemented; }
    virtual VRESULT BeginPass() = 0;
    virtual VRESULT EndPass() = 0;
    /// The frame is top-down, and valid during the call only.
    virtual VRESULT PushFrame(void** buffers, u32* size, i32* rowBytes, u32 flags,
                              const TessTimeCode* time) = 0;
    /// A null buffer asks for the size. `kWarnNoOutputGenerated` means that no frame is ready yet; any other
    /// answer to the size query is followed by a call for the frame, whose failure ends the push.
    virtual VRESULT GetFrame(void* buffer, u32* size, i32* rowBytes, u32* flags, TessTimeCode* time) = 0;
    virtual VRESULT Reserved18() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved19() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved20() { return kWarnFunctionNotImplemented; }
    /// `index` is the filter's place among the preset's filters.
    virtual VRESULT LoadFromPreset(u32 index, IVPresetFileParser* preset) = 0;
    /// As `IVWriter::GetInfo`, with the `kFilterInfo…` ids.
    virtual VRESULT GetInfo(u32 id, const void* input, void* output, u32* outputSize, void* preferred,
                            u32* preferredSize) = 0;
};

struct IVFilterIterator : IVUnknown {
    virtual VRESULT GetFilterCount(u32 streamKind, u32* count) = 0;
    virtual VRESULT CreateFilter(u32 streamKind, u32 index, IVUnknown** out) = 0;
};

using VGetFilterIteratorProc = VRESULT (*)(IVFilterIterator** out, IVServicesManager* services);

constexpr char kFilterIteratorEntry[] = "VGetFilterIterator";

} // namespace Tessaro
