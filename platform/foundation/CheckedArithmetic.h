// Sums and differences of positions and lengths that may lie anywhere on a 64-bit clock, where the plain
// operators would overflow: a range that ends at the clock's last tick, or begins at its first.
#pragma once

#include <concepts>
#include <optional>

namespace Tessaro {

/// `a + b`, or nothing when `T` cannot hold it.
template <std::integral T>
constexpr std::optional<T> CheckedAdd(T a, T b)
{
    T sum{};
    if (__builtin_add_overflow(a, b, &sum))
        return std::nullopt;
    return sum;
}

/// `a - b`, or nothing when `T` cannot hold it.
template <std::integral T>
constexpr std::optional<T> CheckedSubtract(T a, T b)
{
    T difference{};
    if (__builtin_sub_overflow(a, b, &difference))
        return std::nullopt;
    return difference;
}

} // namespace Tessaro
