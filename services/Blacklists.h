// What the host has said about plug-in discovery, through the exports in tessaro/ZELWrapper.h. There is no
// lock: the host says it before the engine starts.
#pragma once

#include <string>
#include <string_view>

namespace ZELWrapper {

/// Empty when the host has set none.
std::u16string GetPluginCacheKey();

/// Both are true when the text contains an entry of their list, in the same letter case.
bool IsPluginBlacklisted(std::u16string_view path);
bool IsPluginFormatBlacklisted(std::u16string_view name);

} // namespace ZELWrapper
