// Answering `IVWriter::GetInfo`, or a filter's or a codec's, as a size query: the answer, and the preferred
// value beside it.
#pragma once

#include "tessaro/InfoIds.h"
#include "tessaro/support/SizeQuery.h"

#include <array>
#include <cstring>

namespace Tessaro {

/// Names the preferred value: copies `bytes` to `preferred` and stores their size in `*preferredSize`. Without
/// `preferred` or `preferredSize` it does nothing. Bytes beyond `kInfoPreferredCapacity` are not written:
/// `*preferredSize` stays as it was, and the answer is `kWarnBufferTooSmall`.
inline VRESULT AnswerPreferredBytes(std::span<const u8> bytes, void* preferred, u32* preferredSize)
{
    if (!preferred || !preferredSize)
        return kOK;
    if (bytes.size() > kInfoPreferredCapacity)
        return kWarnBufferTooSmall;
    std::ranges::copy(bytes, static_cast<u8*>(preferred));
    *preferredSize = static_cast<u32>(bytes.size());
    return kOK;
}

template <class T>
VRESULT AnswerPreferred(const T& value, void* preferred, u32* preferredSize)
{
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= kInfoPreferredCapacity);
    return AnswerPreferredBytes({reinterpret_cast<const u8*>(&value), sizeof value}, preferred, preferredSize);
}

/// The arguments of one `GetInfo` question, and the ways to answer it. The answer is a size query (see
/// SizeQuery.h): an output that is too small receives nothing, and the question is answered
/// `kWarnBufferTooSmall`.
///
///     const InfoReply reply{output, outputSize, preferred, preferredSize};
///     switch (id) {
///     case kInfoSampleRates:
///         return reply.SayListOf(48000u);       // a count of 1, then the rate, which is also preferred
///     case kInfoPixelFormats:
///         return reply.Say(kPixelRGB32 | kPixelBGRA, kPixelRGB32); // a mask, and the format preferred
///     ...
struct InfoReply {
    void* output;
    u32* outputSize;
    void* preferred;
    u32* preferredSize;

    template <class Accepted>
    VRESULT Say(const Accepted& accepted) const
    {
        return AnswerValue(accepted, output, outputSize);
    }

    /// Also names `value` as the one preferred, when the caller asks for the answer itself.
    template <class Accepted, class Value>
    VRESULT Say(const Accepted& accepted, const Value& value) const
    {
        return Prefer(Say(accepted), value);
    }

    /// A list of one entry, which is also preferred: a `u32` count of 1, then `value`, with no padding between.
    template <class Value>
    VRESULT SayListOf(const Value& value) const
    {
        static_assert(std::is_trivially_copyable_v<Value>);
        std::array<u8, sizeof(u32) + sizeof(Value)> list;
        const u32 count = 1;
        std::memcpy(list.data(), &count, sizeof count);
        std::memcpy(list.data() + sizeof count, &value, sizeof value);
        return Prefer(AnswerBytes(list, output, outputSize), value);
    }

    /// Names `value` as the one preferred once the answer itself has been `answered` without a failure.
    template <class Value>
    VRESULT Prefer(VRESULT answered, const Value& value) const
    {
        if (output && answered == kOK)
            AnswerPreferred(value, preferred, preferredSize);
        return answered;
    }
};

} // namespace Tessaro
