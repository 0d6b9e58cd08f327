#include "services/CacheValues.h"

#include "services/StringTokenizer.h"
#include "tessaro/foundation/StringUtils.h"

namespace Tessaro {
namespace {

void Expect(bool condition)
{
    if (!condition)
        throw BadCacheValue();
}

template <class T>
T Present(std::optional<T> value)
{
    Expect(value.has_value());
    return *std::move(value);
}

} // namespace

u32 ReadNumber(const KSB::RegistryKey& key, std::u16string_view name)
{
    return Present(key.GetNumber(name));
}

std::u16string ReadText(const KSB::RegistryKey& key, std::u16string_view name)
{
    return Present(key.GetText(name));
}

CacheList ReadList(const KSB::RegistryKey& key, std::u16string_view name, size_t count)
{
    CacheList items = SplitList(ReadText(key, name));
    Expect(items.size() == count);
    return items;
}

u32 NumberFromItem(std::u16string_view item)
{
    const auto number = StringUtils::LeadingUnsigned(item);
    Expect(number && StringUtils::ToDecimal(*number) == item);
    return *number;
}

CacheList SplitList(std::u16string_view text, char16_t terminator)
{
    if (text.empty())
        return {};
    Expect(text.ends_with(terminator));
    CacheList items;
    VStringTokenizer tokenizer(text, {&terminator, 1}, 0, VStringTokenizer::Runs::kKept);
    while (tokenizer.HasMore())
        items.push_back(tokenizer.Next());
    return items;
}

std::u16string JoinList(const CacheList& items, char16_t terminator)
{
    std::u16string text;
    for (const std::u16string& item : items) {
        Expect(item.find(terminator) == std::u16string::npos);
        text += item + terminator;
    }
    return text;
}

} // namespace Tessaro
