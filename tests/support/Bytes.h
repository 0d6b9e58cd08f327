// The contents of binary files, as `Sandbox` writes and reads them.
#pragma once

#include "tessaro/Types.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace Tessaro::Testing {

inline std::string UTF16Bytes(std::u16string_view text)
{
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}

inline std::string WordBytes(std::initializer_list<u32> words)
{
    return {reinterpret_cast<const char*>(std::data(words)), words.size() * sizeof(u32)};
}

} // namespace Tessaro::Testing
