/*
 * Keeps trace levels by category, and the sink that receives the lines. Each has its own lock, so
 * a slow sink does not hold up `IsTraceEnabled`.
 */
#include "platform/framework/Trace.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace mxocore::debug {
namespace {

std::mutex sLevelsLock;
std::map<std::string, u32, std::less<>> sLevels;
std::atomic<u32> sChangeCount = 0;

std::mutex sSinkLock;
TraceSink sSink;

} // namespace

void SetTraceLevel(std::string_view category, u32 level)
{
    const std::lock_guard lock(sLevelsLock);
    sLevels[std::string(category)] = level;
    // Counted after the level is stored and under the same lock: a caller that reads the count
    // first and then asks for the level cannot keep an old answer under the new count.
    ++sChangeCount;
}

bool IsTraceEnabled(std::string_view category, u32 level)
{
    const std::lock_guard lock(sLevelsLock);
    const auto found = sLevels.find(category);
    return found != sLevels.end() && level <= found->second;
}

u32 TraceChangeCount()
{
    return sChangeCount;
}

void SetTraceSink(TraceSink sink)
{
    const std::lock_guard lock(sSinkLock);
    sSink = std::move(sink);
}

void WriteTrace(std::string_view line)
{
    // Held while the sink runs, which keeps lines whole; a sink that traced would lock this mutex
    // twice.
    const std::lock_guard lock(sSinkLock);
    if (sSink)
        sSink(line);
    else
        std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace mxocore::debug
