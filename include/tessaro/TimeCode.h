#pragma once

#include "tessaro/Types.h"

#include <optional>

namespace Tessaro {

/// The engine's time value. `kind` says how to read the two fields.
struct TessTimeCode {
    static constexpr u32 kLength = 0;       ///< `value` is a whole-number length.
    static constexpr u32 kHundredNanos = 1; ///< `value` counts 100-nanosecond units.
    static constexpr u32 kClock = 2; ///< Three 32-bit parts: both halves of `value`, the low one of `extra`.
    static constexpr u32 kCount = 3; ///< `value` counts frames or samples.
    static constexpr u32 kFirstFramed = 5; ///< Kinds 5 to 8 keep a frame number in the high half of `extra`.
    static constexpr u32 kLastFramed = 8;

    static constexpr i64 kHundredNanosPerSecond = 10'000'000;

    u32 kind = kLength;
    u32 padding = 0;
    i64 value = 0;
    i64 extra = 0;

    static constexpr TessTimeCode Length(i64 length) { return {.kind = kLength, .value = length}; }
    static constexpr TessTimeCode HundredNanos(i64 units) { return {.kind = kHundredNanos, .value = units}; }
    static constexpr TessTimeCode Count(i64 count) { return {.kind = kCount, .value = count}; }

    /// The time of `position` on a clock that counts `perSecond`, truncated to 100 ns. Empty when that is no
    /// number or lies beyond what `value` holds: on a clock of no ticks, or on a coarse clock far from 0.
    static constexpr std::optional<TessTimeCode> At(i64 position, i64 perSecond)
    {
        constexpr f64 kBeyondValue = 9'223'372'036'854'775'808.0; // 2^63
        const f64 seconds = static_cast<f64>(position) / static_cast<f64>(perSecond);
        const f64 units = seconds * kHundredNanosPerSecond;
        if (!(units >= -kBeyondValue && units < kBeyondValue)) // Also false for NaN.
            return std::nullopt;
        return HundredNanos(static_cast<i64>(units));
    }

    friend constexpr bool operator==(const TessTimeCode&, const TessTimeCode&) = default;
};
static_assert(sizeof(TessTimeCode) == 24 && offsetof(TessTimeCode, value) == 8);

} // namespace Tessaro
