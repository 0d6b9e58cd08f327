/*
 * Gives interfaces and classes a 16-byte identifier that is compared field by field, and builds it
 * from text at compile time, so that no parsing is left for run time.
 */
#pragma once

#include "tessaro/Types.h"

#include <array>
#include <string_view>

namespace Tessaro {

/// The identifier of an interface or a class.
struct _VGUID {
    u32 data1;
    u16 data2;
    u16 data3;
    std::array<u8, 8> data4;

    friend constexpr bool operator==(const _VGUID&, const _VGUID&) = default;
};
static_assert(sizeof(_VGUID) == 16);

constexpr bool IsEqualVGUID(const _VGUID& a, const _VGUID& b)
{
    return a == b;
}

/// Reads "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", in either case. A malformed text does not compile.
consteval _VGUID ParseGUID(const char (&text)[37])
{
    const auto hex = [&](size_t start, size_t digits) {
        u32 value = 0;
        for (const char digit : std::string_view(text + start, digits)) {
            const size_t position = std::string_view("0123456789ABCDEFabcdef").find(digit);
            if (position == std::string_view::npos)
                throw "not a hexadecimal digit";
            // Upper-case digits sit at 10 to 15 and lower-case ones at 16 to 21, so 'a' at 16 less
            // 6 gives 10, as 'A' does.
            value = value * 16 + static_cast<u32>(position < 16 ? position : position - 6);
        }
        return value;
    };
    _VGUID guid{hex(0, 8), static_cast<u16>(hex(9, 4)), static_cast<u16>(hex(14, 4)), {}};
    // The start shifts by one from the third byte on, to step over the dash at 23: bytes 0 and 1
    // are read at 19 and 21, byte 2 at 24, byte 7 at 34.
    for (size_t i = 0; i < guid.data4.size(); ++i)
        guid.data4[i] = static_cast<u8>(hex((i < 2 ? 19 : 20) + 2 * i, 2));
    return guid;
}

} // namespace Tessaro
