#include "platform/system/Machine.h"

#include <gmock/gmock.h>
#include <sched.h>

#include <thread>

namespace {

using Tessaro::System::ProcessorCount;

TEST(Machine, CountsOnlyTheProcessorsThatTheThreadMayRunOn)
{
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(ProcessorCount(), static_cast<u32>(CPU_COUNT(&allowed)));

    int first = 0;
    while (!CPU_ISSET(first, &allowed))
        ++first;
    // A thread of its own, so that the test's thread keeps all of its processors.
    u32 counted = 0;
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        if (sched_setaffinity(0, sizeof one, &one) == 0)
            counted = ProcessorCount();
    }).join();
    EXPECT_EQ(counted, 1U);
}

} // namespace
