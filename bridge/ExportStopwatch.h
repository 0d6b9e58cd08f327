/*
 * Reads two clocks together at `Start` and at `Stop`, and decides between them only when the
 * elapsed time is asked for.
 */
#pragma once

#include "tessaro/Types.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace ZELWrapper {

/// Times a wait on a fine counter, checked against a coarse clock in case the counter jumped or stood still.
class ExportStopwatch {
public:
    void Start()
    {
        mStart = Now();
        mStopped = false;
    }

    void Stop()
    {
        mStop = Now();
        mStopped = true;
    }

    static constexpr f64 GetFrequency() { return f64{Counter::period::den} / Counter::period::num; }

    /// 0 while it runs.
    f64 GetElapsedSeconds() const
    {
        if (!mStopped)
            return 0;
        // The millisecond difference is unsigned, so it survives one wrap of the count: from
        // 4294967290 to 10 is 16.
        return Reconcile(static_cast<f64>(mStop.counter - mStart.counter) / GetFrequency(),
                         (mStop.milliseconds - mStart.milliseconds) / 1000.0);
    }

    f64 GetElapsedMilliseconds() const { return GetElapsedSeconds() * 1000; }

    // Readings of 2.01 and 2.0 seconds give 2.01, but 12.0 and 2.0 give the coarse 2.0. A negative
    // outcome becomes 0.
    static f64 Reconcile(f64 counterSeconds, f64 tickSeconds)
    {
        constexpr f64 kMostDrift = 0.5;
        return std::max(0.0,
                        std::abs(counterSeconds - tickSeconds) > kMostDrift ? tickSeconds : counterSeconds);
    }

private:
    using Counter = std::chrono::high_resolution_clock;

    struct Reading {
        i64 counter = 0;
        u32 milliseconds = 0;
    };

    static Reading Now()
    {
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
        return {Counter::now().time_since_epoch().count(), static_cast<u32>(ticks)};
    }

    Reading mStart;
    Reading mStop;
    // True from the outset with both readings zero, so a stopwatch that was never started answers
    // 0.
    bool mStopped = true;
};

} // namespace ZELWrapper
