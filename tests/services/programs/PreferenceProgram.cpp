// Sets and reads preferences as a program of its own, so that a test can copy it under the name that it needs
// and change its file while it runs. The arguments are its steps, taken in order:
//   set KEY SIZE   stores an entry of SIZE bytes without a blob under KEY, and prints the answer
//   get KEY        prints the answer and the stored size, or the size before the call when none was stored
//   wait           reads one line of its input first
// Answers are printed in hexadecimal, one line to a step that prints.

#include "services/Preferences.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

namespace {

using Tessaro::VRESULT;

constexpr u32 kNothingStored = 0xFFFFFFFF;

u32 Number(const char* text)
{
    return static_cast<u32>(std::stoul(text));
}

} // namespace

int main(int count, char** arguments)
{
    for (int at = 1; at < count; ++at) {
        const std::string_view step = arguments[at];
        if (step == "set" && at + 2 < count) {
            const u32 key = Number(arguments[++at]);
            const u32 size = Number(arguments[++at]);
            std::printf("%08x\n", Tessaro::SetKeyedPreferenceData(key, nullptr, size));
        } else if (step == "get" && at + 1 < count) {
            u32 size = kNothingStored;
            const VRESULT result = Tessaro::GetKeyedPreferenceData(Number(arguments[++at]), nullptr, &size);
            std::printf("%08x %u\n", result, size);
        } else if (step == "wait") {
            std::string line;
            std::getline(std::cin, line);
        } else {
            std::fprintf(stderr, "unknown step: %s\n", arguments[at]);
            return 2;
        }
        std::fflush(stdout);
    }
    return 0;
}
