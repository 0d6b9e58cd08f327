// The codec plug-in: a ".vca" library. The engine only lists its formats; writers do the encoding with it.
#pragma once

#include "tessaro/PropertyChanges.h"
#include "tessaro/ServicesManager.h"

namespace Tessaro {

struct IVCodecInfo : IVUnknown {
    virtual VRESULT GetFormatCount(u32* count) = 0;
    virtual VRESULT GetFormatName(u32 index, char16_t* buffer, u32* length) = 0;
};

struct IVCodecIterator : IVUnknown {
    virtual VRESULT GetMediaTypeCount(u32* count) = 0;
    /// The first name decides the library's media flag: "Video", "Audio" or "Text".
    virtual VRESULT GetMediaTypeName(u32 index, char16_t* buffer, u32* length) = 0;
    virtual VRESULT Reserved5() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved6() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetCodecCount(u32* count) = 0;
    /// The codec is borrowed: it carries no reference and lives as long as the iterator.
    virtual VRESULT GetCodec(u32 index, IVCodecInfo** out) = 0;
};

using VGetCodecIteratorProc = VRESULT (*)(IVCodecIterator** out, IVServicesManager* services,
                                          IVPropertyMediator* mediator);

constexpr char kCodecIteratorEntry[] = "VGetCodecIterator";

} // namespace Tessaro
