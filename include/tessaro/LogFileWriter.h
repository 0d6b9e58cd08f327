#pragma once

#include "tessaro/Unknown.h"

namespace Tessaro {

/// A UTF-16 text log. Any thread may write; lines do not interleave. One made without a place for the result of
/// its opening starts with no reference: its creator takes the first with `AddRef`.
struct IVLogFileWriter : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("B5E5F31C-06C3-4851-A62E-F5EEE7EAAC56");

    /// Writes one indented line, if `category` shares a bit with the mask. `prefix` may be null.
    virtual VRESULT Write(const char16_t* text, u32 category, const char16_t* prefix) = 0;
    virtual VRESULT WriteNewLines(u32 count) = 0;
    virtual VRESULT WriteTabs(u32 count) = 0;
    virtual VRESULT SetIndent(u32 indent) = 0;
    virtual VRESULT GetIndent(u32* indent) = 0;
    /// The mask starts as 0, which lets nothing through.
    virtual VRESULT SetCategoryMask(u32 mask) = 0;
    virtual VRESULT GetCategoryMask(u32* mask) = 0;
};

} // namespace Tessaro
