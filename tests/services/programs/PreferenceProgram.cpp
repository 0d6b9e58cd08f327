// Sets and reads preferences as a program of its own, so that a test can copy it under the name that it needs
// and change its file while it runs. The arguments are its steps, taken in order:
//   set KEY SIZE   stores an entry of SIZE bytes without a blob under KEY, and prints the answer
//   get KEY        prints the answer and the stored size, or the size before the call when none was stored
//   wait           reads one line of its input first
//   program        prints the name of the file that the system says the program runs from
//   fork-during-first-set TRIALS
//                  only as the first step: TRIALS times, a copy of the program begins its first set on a thread
//                  and forks a child a moment later, a little later each time, which sets in turn; prints how
//                  many of those children could not finish their set, and stops at the first
// Answers are printed in hexadecimal, one line to a step that prints.

#include "platform/system/Machine.h"
#include "services/Preferences.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

namespace {

using Tessaro::VRESULT;

constexpr u32 kNothingStored = 0xFFFFFFFF;

u32 Number(const char* text)
{
    return static_cast<u32>(std::stoul(text));
}

bool EndsWell(pid_t process)
{
    int status = -1;
    waitpid(process, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Whether a child forked `delay` after a thread began the first set of a copy of this program can set too.
bool ChildOfAFirstSetCanSet(std::chrono::nanoseconds delay)
{
    constexpr unsigned kChildSeconds = 5;
    std::fflush(nullptr);
    const pid_t copy = fork();
    if (copy != 0)
        return EndsWell(copy);
    std::atomic<bool> begun = false;
    std::thread first([&] {
        begun = true;
        Tessaro::SetKeyedPreferenceData(1, nullptr, 1);
    });
    while (!begun) {
    }
    for (const auto until = std::chrono::steady_clock::now() + delay;
         std::chrono::steady_clock::now() < until;) {
    }
    const pid_t child = fork();
    if (child == 0) {
        alarm(kChildSeconds);
        Tessaro::SetKeyedPreferenceData(2, nullptr, 2);
        _exit(0);
    }
    first.join();
    _exit(EndsWell(child) ? 0 : 1);
}

u32 ChildrenOfFirstSetsThatCannotSet(u32 trials)
{
    // What a first set makes once it makes within its first tens of microseconds.
    constexpr std::chrono::nanoseconds kDelayStep{499};
    constexpr std::chrono::nanoseconds kLongestDelay{100'000};
    for (u32 trial = 0; trial < trials; ++trial)
        if (!ChildOfAFirstSetCanSet(kDelayStep * trial % kLongestDelay))
            return 1;
    return 0;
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
        } else if (step == "fork-during-first-set" && at == 1 && at + 1 < count) {
            std::printf("%u\n", ChildrenOfFirstSetsThatCannotSet(Number(arguments[++at])));
        } else if (step == "program") {
            std::printf("%s\n", Tessaro::System::ExecutablePath().filename().c_str());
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
