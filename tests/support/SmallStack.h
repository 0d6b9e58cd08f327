// Work on a thread whose stack is much smaller than a program's first thread has, to show that a walk does not
// take stack in proportion to what it walks.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>

namespace Tessaro::Testing {

/// A thread's stack that holds the library's ordinary calls, under the sanitizers too, but not a call for each
/// of thousands of levels.
constexpr size_t kSmallStack = 256 * 1024;

/// Runs `work` on a new thread with a stack of `bytes`, and waits for it. What `work` throws is thrown here; a
/// stack that `work` overflows ends the program.
inline void RunOnSmallStack(const std::function<void()>& work, size_t bytes = kSmallStack)
{
    struct Job {
        const std::function<void()>& work;
        std::exception_ptr failure;
    } job{work, nullptr};
    const auto run = [](void* argument) -> void* {
        auto& running = *static_cast<Job*>(argument);
        try {
            running.work();
        } catch (...) {
            running.failure = std::current_exception();
        }
        return nullptr;
    };

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    const int started = pthread_create(&thread, &attributes, run, &job);
    pthread_attr_destroy(&attributes);
    if (started != 0)
        throw std::runtime_error("cannot start a thread");
    pthread_join(thread, nullptr);
    if (job.failure)
        std::rethrow_exception(job.failure);
}

} // namespace Tessaro::Testing
