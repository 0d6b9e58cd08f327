// The typed side of the questions in InfoIds.h.
#pragma once

#include "tessaro/InfoIds.h"
#include "tessaro/support/SizeQuery.h"

#include <array>
#include <optional>

namespace Tessaro {

/// What a plug-in accepts: the listed values, or any; and perhaps one value that it prefers.
template <class T>
class VCapabilityList {
public:
    void Add(const T& value) { mValues.push_back(value); }
    void SetValue(const T& value) { mValue = value; }
    void SetAny() { mAny = true; }

    T GetValue() const { return mValue.value_or(T{}); }
    bool HasValue() const { return mValue.has_value(); }
    bool IsAny() const { return mAny; }
    const std::vector<T>& Values() const { return mValues; }
    bool Contains(const T& value) const { return std::ranges::find(mValues, value) != mValues.end(); }
    bool Accepts(const T& value) const { return mAny || Contains(value); }

    /// The preferred value; else `wanted`, unless only others are listed; else the first of those.
    T Choose(const T& wanted) const
    {
        return mValue.value_or(Accepts(wanted) || mValues.empty() ? wanted : mValues.front());
    }

private:
    std::vector<T> mValues;
    std::optional<T> mValue;
    bool mAny = false;
};

/// The `T` at `offset` of a plug-in's answer, if the answer is long enough to hold it.
template <class T>
std::optional<T> ReadAs(std::span<const u8> bytes, size_t offset = 0)
{
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
        return std::nullopt;
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

/// A plug-in's reply to one question. Nothing is read beyond the bytes that it gave; a failed reply is empty.
struct InfoAnswer {
    VRESULT result = kOK;
    std::vector<u8> bytes;
    std::vector<u8> preferredBytes;

    template <class T>
    std::optional<T> As() const
    {
        return ReadAs<T>(bytes);
    }

    /// A preference for `kAnyValue` is no preference. A frame rate has no such value: see `PreferredRate`.
    template <class T>
    std::optional<T> Preferred() const
    {
        const bool any = !std::is_floating_point_v<T> && ReadAs<u32>(preferredBytes) == kAnyValue;
        return any ? std::nullopt : ReadAs<T>(preferredBytes);
    }

    bool IsYes() const { return As<u8>().value_or(0) != 0; }

    /// Nothing when any rate is accepted: the answer is too short for a range, as a pipeline's without a
    /// writer is. Ends are always rates: the bits of `kAnyValue` are also those of 2.0f.
    template <class Rate>
    std::optional<RateRange<Rate>> Range() const
    {
        return As<RateRange<Rate>>();
    }

    /// The preferred rate of the same answer, which is a rate whatever its bits, as its ends are.
    template <class Rate>
    std::optional<Rate> PreferredRate() const
    {
        return ReadAs<Rate>(preferredBytes);
    }

    /// Reads a count and that many entries, or a single uncounted entry that is wider than a count.
    /// `kAnyValue`, as the count or at the start of an entry, accepts anything.
    template <class T>
    VCapabilityList<T> List() const
    {
        VCapabilityList<T> list;
        if (const auto preferred = Preferred<T>())
            list.SetValue(*preferred);

        const bool uncounted = sizeof(T) > sizeof(u32) && bytes.size() == sizeof(T);
        u32 count = uncounted ? 1 : As<u32>().value_or(0);
        if (count == kAnyValue) {
            list.SetAny();
            return list;
        }
        for (size_t offset = uncounted ? 0 : sizeof(u32); count > 0; --count, offset += sizeof(T)) {
            const auto entry = ReadAs<T>(bytes, offset);
            if (!entry)
                break;
            if (ReadAs<u32>(bytes, offset) == kAnyValue)
                list.SetAny();
            else
                list.Add(*entry);
        }
        return list;
    }
};

/// Puts one question to a pipeline (`GetHint`) or to a writer, filter or codec (`GetInfo`).
template <class Object>
VRESULT CallInfo(Object& object, u32 id, const void* input, void* output, u32* outputSize, void* preferred,
                 u32* preferredSize)
{
    if constexpr (requires { &Object::GetHint; })
        return object.GetHint(id, input, output, outputSize, preferred, preferredSize);
    else
        return object.GetInfo(id, input, output, outputSize, preferred, preferredSize);
}

enum class Preference { kAsk, kSkip };

/// Asks for the size of the answer, then for the answer and the preferred value.
template <class Object>
InfoAnswer AskInfo(Object& object, u32 id, Preference preference = Preference::kAsk)
{
    alignas(u64) std::array<u8, kInfoPreferredCapacity> preferred{};
    u32 preferredSize = 0;
    InfoAnswer answer;
    answer.result = AskBytes(answer.bytes, [&](u8* output, u32* size) {
        if (!output || preference == Preference::kSkip)
            return CallInfo(object, id, nullptr, output, size, nullptr, nullptr);
        return CallInfo(object, id, nullptr, output, size, preferred.data(), &preferredSize);
    });
    if (answer.result == kOK)
        answer.preferredBytes.assign(preferred.data(),
                                     preferred.data() + std::min<size_t>(preferredSize, preferred.size()));
    return answer;
}

} // namespace Tessaro
