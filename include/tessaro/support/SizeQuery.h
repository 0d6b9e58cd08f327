// Both sides of the size query: a first call with a null buffer for the length, a second for the content.
#pragma once

#include "tessaro/support/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tessaro {

// Asking. A query is anything callable with `(buffer, u32* length)` that answers a `VRESULT` or nothing.

/// Works whether or not the callee counts the terminator. On failure `text` is empty.
template <class TextQuery>
VRESULT AskText(std::u16string& text, TextQuery&& query)
{
    text.clear();
    u32 length = 0;
    if (const VRESULT result = ResultOf(query, static_cast<char16_t*>(nullptr), &length); result != kOK)
        return result;
    if (length == 0)
        return kOK;
    std::u16string buffer(size_t{length} + 1, u'\0');
    const VRESULT result = ResultOf(query, buffer.data(), &length);
    if (result == kOK)
        text = buffer.c_str();
    return result;
}

/// The same for a getter that ends in `(buffer, length)`; a null `object` answers `kErrNullArgument`.
template <class Pointer, class Getter, class... Arguments>
VRESULT AskTextOf(std::u16string& text, const Pointer& object, Getter getter, Arguments... arguments)
{
    if (!object)
        return kErrNullArgument;
    return AskText(text,
                   [&](char16_t* to, u32* length) { return ((*object).*getter)(arguments..., to, length); });
}

/// The text of such a getter: `TextOf(writer, &IVWriter::GetFileTypeName, index)`.
/// Empty when `object` is null or the getter fails.
template <class Pointer, class Getter, class... Arguments>
std::u16string TextOf(const Pointer& object, Getter getter, Arguments... arguments)
{
    std::u16string text;
    AskTextOf(text, object, getter, arguments...);
    return text;
}

/// As `TextOf`, but tells a failure from an empty text.
template <class Pointer, class Getter, class... Arguments>
std::optional<std::u16string> TextIfGiven(const Pointer& object, Getter getter, Arguments... arguments)
{
    std::u16string text;
    return AskTextOf(text, object, getter, arguments...) == kOK ? std::optional(text) : std::nullopt;
}

/// As `TextOf`, but throws the getter's failure.
template <class Pointer, class Getter, class... Arguments>
std::u16string TextOrThrow(const Pointer& object, Getter getter, Arguments... arguments)
{
    std::u16string text;
    Check(AskTextOf(text, object, getter, arguments...));
    return text;
}

/// `bytes` ends up no longer than what the callee was given room for, and empty on failure.
template <class ByteQuery>
VRESULT AskBytes(std::vector<u8>& bytes, ByteQuery&& query)
{
    bytes.clear();
    u32 size = 0;
    if (const VRESULT result = ResultOf(query, static_cast<u8*>(nullptr), &size); result != kOK || size == 0)
        return result;
    bytes.resize(size);
    const VRESULT result = ResultOf(query, bytes.data(), &size);
    bytes.resize(result == kOK ? std::min<size_t>(size, bytes.size()) : 0);
    return result;
}

// Answering. `*length` (or `*size`) on entry says how much room the buffer has: as many units or bytes as it
// says, or one unit more where the length leaves out the terminator, since the caller allocates length + 1 as
// it was told. A buffer too small for the whole answer receives nothing at all; the length that it would need
// is stored all the same, so that the caller can ask again, and the answer is `kWarnBufferTooSmall`. A null
// buffer receives nothing and is not too small; a null length answers `kErrNullArgument`.

/// Copies `text` and a terminator, unless `buffer` is null. The caller knows that they fit.
inline void CopyText(std::u16string_view text, char16_t* buffer)
{
    if (buffer)
        buffer[text.copy(buffer, text.size())] = u'\0';
}

namespace Answering {

/// Copies when the buffer is given and `*room` on entry is at least `length`, and stores `length` in `*room`.
template <class Copy>
VRESULT Answer(const void* buffer, u32* room, size_t length, Copy copy)
{
    if (!room)
        return kErrNullArgument;
    const bool fits = *room >= length;
    if (buffer && fits)
        copy();
    *room = static_cast<u32>(length);
    return !buffer || fits ? kOK : kWarnBufferTooSmall;
}

} // namespace Answering

/// The length does not count the terminator: the buffer holds `*length` + 1 units.
inline VRESULT AnswerText(std::u16string_view text, char16_t* buffer, u32* length)
{
    return Answering::Answer(buffer, length, text.size(), [&] { CopyText(text, buffer); });
}

/// The length counts the terminator: the buffer holds `*length` units.
inline VRESULT AnswerTerminatedText(std::u16string_view text, char16_t* buffer, u32* length)
{
    return Answering::Answer(buffer, length, text.size() + 1, [&] { CopyText(text, buffer); });
}

/// As `AnswerTerminatedText`, but a buffer that is too small is no failure: it answers 0, and the caller sees
/// from the length that nothing was copied.
inline VRESULT AnswerTextIfItFits(std::u16string_view text, char16_t* buffer, u32* length)
{
    const VRESULT result = AnswerTerminatedText(text, buffer, length);
    return result == kWarnBufferTooSmall ? kOK : result;
}

/// The buffer holds `*size` bytes.
///
/// Not for the preferred value of a `GetInfo` question: its size is 0 on entry, which says nothing of its room,
/// so these would store nothing there and still set the size, and the library would read a preference of zeros:
/// a frame size of 0x0, which no export can meet, so that each export fails with "The source and output frame
/// sizes are not compatible". `AnswerPreferred` and `InfoReply` (support/InfoReply.h) answer it.
inline VRESULT AnswerBytes(std::span<const u8> bytes, void* buffer, u32* size)
{
    return Answering::Answer(buffer, size, bytes.size(),
                             [&] { std::ranges::copy(bytes, static_cast<u8*>(buffer)); });
}

/// As `AnswerBytes`, and like it not for a preferred value.
template <class T>
VRESULT AnswerValue(const T& value, void* buffer, u32* size)
{
    static_assert(std::is_trivially_copyable_v<T>);
    return AnswerBytes({reinterpret_cast<const u8*>(&value), sizeof value}, buffer, size);
}

// Texts in plain records.

/// Null reads as the empty text.
template <class Char>
std::basic_string_view<Char> TextOrEmpty(const Char* text)
{
    return text ? text : std::basic_string_view<Char>();
}

/// The text of a fixed field, which need not be terminated.
template <class Char, size_t kSize>
std::basic_string_view<Char> FieldText(const Char (&field)[kSize])
{
    return {field, std::ranges::find(field, Char{})};
}

/// Stores as much of `text` as fits with a terminator. A text that is cut loses the whole of a character that
/// would not fit, and not only its second unit.
template <size_t kSize>
void SetFieldText(char16_t (&field)[kSize], std::u16string_view text)
{
    // A character beyond U+FFFF takes two units, of which the first lies in 0xD800 to 0xDBFF.
    constexpr char16_t kPairMask = 0xFC00;
    constexpr char16_t kFirstOfPair = 0xD800;
    std::u16string_view kept = text.substr(0, kSize - 1);
    if (kept.size() < text.size() && !kept.empty() && (kept.back() & kPairMask) == kFirstOfPair)
        kept.remove_suffix(1);
    CopyText(kept, field);
}

} // namespace Tessaro
