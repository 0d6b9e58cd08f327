// The values of a plug-in cache. A list is one text, in which a terminator follows each item.
#pragma once

#include "platform/framework/Registry.h"

namespace Tessaro {

/// A value is missing or malformed, or the stored form cannot hold it. Either way the cache is of no use.
class BadCacheValue : public std::exception {
public:
    const char* what() const noexcept override { return "a value does not fit its stored form"; }
};

using CacheList = std::vector<std::u16string>;

constexpr char16_t kListTerminator = u',';

// All of these throw `BadCacheValue`.

u32 ReadNumber(const KSB::RegistryKey& key, std::u16string_view name);
std::u16string ReadText(const KSB::RegistryKey& key, std::u16string_view name);
/// A list that must have `count` items.
CacheList ReadList(const KSB::RegistryKey& key, std::u16string_view name, size_t count);
/// A list item that holds a number exactly as `ToDecimal` writes it.
u32 NumberFromItem(std::u16string_view item);

/// Empty items are kept.
CacheList SplitList(std::u16string_view text, char16_t terminator = kListTerminator);
std::u16string JoinList(const CacheList& items, char16_t terminator = kListTerminator);

} // namespace Tessaro
