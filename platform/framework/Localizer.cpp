/*
 * Resolves a key against a replaceable table of translations, and falls back on the default text
 * that the key itself carries.
 */
#include "platform/framework/Localizer.h"

#include "tessaro/foundation/StringUtils.h"

namespace mxocore::config {

using Tessaro::StringUtils::VUTF8ToUTF16;

Localizer& Localizer::Get()
{
    static Localizer localizer;
    return localizer;
}

void Localizer::SetTranslations(std::map<std::string, std::u16string, std::less<>> translations)
{
    const std::lock_guard lock(mLock);
    mTranslations = std::move(translations);
}

std::u16string Localizer::Lookup(std::string_view key) const
{
    if (!key.starts_with("$$$/"))
        return VUTF8ToUTF16(key);

    // For "$$$/Menu/Open=Open" the table is searched for "$$$/Menu/Open", and a miss gives "Open".
    // Without an "=", `npos` makes `substr` keep the whole key, and a miss returns it whole.
    const size_t equals = key.find('=');
    const std::lock_guard lock(mLock);
    if (const auto found = mTranslations.find(key.substr(0, equals)); found != mTranslations.end())
        return found->second;
    return VUTF8ToUTF16(equals == std::string_view::npos ? key : key.substr(equals + 1));
}

} // namespace mxocore::config
