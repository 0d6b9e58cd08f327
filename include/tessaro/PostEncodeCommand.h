// The post-encode command plug-in: a ".vpe" library.
#pragma once

#include "tessaro/Preset.h"

namespace Tessaro {

/// Something to do with the output after the last pass.
struct IVPostEncodeCmd : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("496460DF-DF97-4B23-886E-31D8B085BD79");

    // For `Query`: a byte, non-zero when the command wants that input.
    static constexpr u32 kWantsFileNames = 0;
    static constexpr u32 kWantsWriter = 2;

    // For `AddInput`.
    static constexpr u32 kInputFileName = 1; ///< A UTF-16 path.
    static constexpr u32 kInputWriter = 3;   ///< The `IVWriter`.

    /// At the first pass.
    virtual VRESULT Begin() = 0;
    /// After `Execute`, and once more when the job ends well.
    virtual VRESULT End() = 0;
    /// Its result becomes the job's.
    virtual VRESULT Execute() = 0;
    virtual VRESULT Reserved6() { return kWarnFunctionNotImplemented; }
    /// A command whose id is 0 is not saved in presets.
    virtual VRESULT GetID(u32* id) = 0;
    virtual VRESULT Reserved8() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved9() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved10() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetProperties(IVPropertyVault** out) = 0;
    virtual VRESULT Reserved12() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Query(u32 id, const void* input, void* output, u32* outputSize, void* preferred,
                          u32* preferredSize) = 0;
    virtual VRESULT AddInput(u32 kind, const void* value) = 0;
    /// `index` is the command's place among the preset's commands.
    virtual VRESULT LoadFromPreset(u32 index, IVPresetFileParser* preset) = 0;
};

struct IVPostEncodeCmdIterator : IVUnknown {
    virtual VRESULT GetCommandCount(u32* count) = 0;
    virtual VRESULT CreateCommand(u32 index, IVUnknown** out) = 0;
};

using VGetPostEncodeCmdIteratorProc = VRESULT (*)(IVPostEncodeCmdIterator** out, IVServicesManager* services);

constexpr char kPostEncodeCmdIteratorEntry[] = "VGetPostEncodeCmdIterator";

} // namespace Tessaro
