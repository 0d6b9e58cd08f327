#pragma once

#include <optional>
#include <utility>

namespace Tessaro {

/// The value of the first row of a `constexpr` table of pairs whose key is `key`.
template <class Table, class Key>
constexpr auto Lookup(const Table& table, const Key& key) -> std::optional<decltype(table[0].second)>
{
    for (const auto& row : table) {
        if (row.first == key)
            return row.second;
    }
    return std::nullopt;
}

/// The same table, read from right to left.
template <class Table, class Value>
constexpr auto ReverseLookup(const Table& table, const Value& value) -> std::optional<decltype(table[0].first)>
{
    for (const auto& row : table) {
        if (row.second == value)
            return row.first;
    }
    return std::nullopt;
}

template <class T, class... Candidates>
constexpr bool IsOneOf(const T& value, const Candidates&... candidates)
{
    return ((value == candidates) || ...);
}

} // namespace Tessaro
