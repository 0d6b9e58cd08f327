#include "services/Blacklists.h"

#include "tessaro/ZELWrapper.h"
#include "tessaro/foundation/StringUtils.h"

#include <algorithm>

namespace ZELWrapper {
namespace {

using Blacklist = std::vector<std::u16string>;

std::u16string sPluginCacheKey;
Blacklist sPluginBlacklist;
Blacklist sPluginFormatBlacklist;

bool IsListed(const Blacklist& list, std::u16string_view text)
{
    return std::ranges::any_of(list,
                               [&](const auto& entry) { return Tessaro::StringUtils::Contains(text, entry); });
}

} // namespace

void SetPluginCacheKey(const std::u16string& key)
{
    sPluginCacheKey = key;
}

void AddPluginsToBlacklist(const std::vector<std::u16string>& entries)
{
    sPluginBlacklist.insert(sPluginBlacklist.end(), entries.begin(), entries.end());
}

void AddPluginFormatsToBlacklist(const std::vector<std::u16string>& entries)
{
    sPluginFormatBlacklist.insert(sPluginFormatBlacklist.end(), entries.begin(), entries.end());
}

std::u16string GetPluginCacheKey()
{
    return sPluginCacheKey;
}

bool IsPluginBlacklisted(std::u16string_view path)
{
    return IsListed(sPluginBlacklist, path);
}

bool IsPluginFormatBlacklisted(std::u16string_view name)
{
    return IsListed(sPluginFormatBlacklist, name);
}

} // namespace ZELWrapper
