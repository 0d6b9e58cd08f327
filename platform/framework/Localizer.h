#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace mxocore::config {

/// The host's translations. A key is "$$$/", a path, "=" and the default text. Any thread may call.
class Localizer {
public:
    static Localizer& Get();

    /// Replaces all translations. They are filed under the part of the key before the "=".
    void SetTranslations(std::map<std::string, std::u16string, std::less<>> translations);

    /// The translation, or the default text. A text that is not a key stands for itself.
    std::u16string Lookup(std::string_view key) const;

private:
    mutable std::mutex mLock;
    std::map<std::string, std::u16string, std::less<>> mTranslations;
};

} // namespace mxocore::config

namespace Tessaro {

inline std::u16string Localize(std::string_view key)
{
    return mxocore::config::Localizer::Get().Lookup(key);
}

} // namespace Tessaro
