#include "platform/system/Machine.h"

#include <pwd.h>
#include <sched.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace fs = std::filesystem;

namespace Tessaro::System {
namespace {

fs::path PathFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

fs::path HomeFolder()
{
    if (fs::path home = PathFromEnvironment("HOME"); !home.empty())
        return home;

    passwd entry{};
    passwd* user = nullptr;
    std::array<char, 4096> texts{};
    getpwuid_r(getuid(), &entry, texts.data(), texts.size(), &user);
    return user ? user->pw_dir : "/";
}

} // namespace

// A process started on a few processors (by `taskset`, a container or a batch system) should size its threads
// for those, not for every processor that the machine has.
u32 ProcessorCount()
{
    // The set grows until it can hold every processor that the kernel knows of.
    for (int capacity = CPU_SETSIZE; capacity <= (1 << 16); capacity *= 2) {
        cpu_set_t* allowed = CPU_ALLOC(capacity);
        if (!allowed)
            break;
        const size_t bytes = CPU_ALLOC_SIZE(capacity);
        const bool known = sched_getaffinity(0, bytes, allowed) == 0;
        const int count = known ? CPU_COUNT_S(bytes, allowed) : 0;
        CPU_FREE(allowed);
        if (known)
            return std::max(1, count);
        if (errno != EINVAL)
            break;
    }
    return std::max(1U, std::thread::hardware_concurrency());
}

u64 PhysicalMemoryBytes()
{
    return static_cast<u64>(sysconf(_SC_PHYS_PAGES)) * static_cast<u64>(sysconf(_SC_PAGESIZE));
}

u64 CurrentThreadID()
{
    return static_cast<u64>(gettid());
}

fs::path ExecutablePath()
{
    constexpr std::string_view kRunningProgram = "/proc/self/exe";
    // Once the program's file is replaced or removed, the system adds this to the name it gives.
    constexpr std::string_view kGoneMark = " (deleted)";
    std::error_code ignored;
    fs::path path = fs::read_symlink(kRunningProgram, ignored);
    if (path.native().ends_with(kGoneMark) && !fs::equivalent(path, kRunningProgram, ignored))
        path = path.native().substr(0, path.native().size() - kGoneMark.size());
    return path;
}

bool IsStandardErrorATerminal()
{
    return isatty(STDERR_FILENO) != 0;
}

fs::path ConfigurationFolder()
{
    const fs::path folder = PathFromEnvironment("XDG_CONFIG_HOME");
    return folder.empty() ? HomeFolder() / ".config" : folder;
}

std::optional<u64> FreeSpaceBytes(const fs::path& folder)
{
    struct statvfs volume = {};
    if (statvfs(folder.c_str(), &volume) != 0)
        return std::nullopt;
    return u64{volume.f_bavail} * volume.f_frsize;
}

} // namespace Tessaro::System
