// Includes none of the library's headers, so that the contract tests can use it.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace Tessaro::Testing {

/// Runs `body` in a copy of this process, which must have no other thread. The destructor waits for the copy,
/// and fails the test if anything failed there.
class OtherProcess {
public:
    explicit OtherProcess(const std::function<void()>& body)
    {
        std::fflush(nullptr);
        mID = fork();
        if (mID != 0)
            return;
        EXPECT_NO_THROW(body());
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure());
    }

    ~OtherProcess()
    {
        int status = -1;
        waitpid(mID, &status, 0);
        EXPECT_EQ(status, 0) << "the other process failed";
    }

    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

private:
    pid_t mID;
};

/// Also the place for what a process cannot take back, such as an entry on a black list.
inline void InAnotherProcess(const std::function<void()>& body)
{
    const OtherProcess process(body);
}

} // namespace Tessaro::Testing
