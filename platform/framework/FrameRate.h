#pragma once

#include "tessaro/host/HostTypes.h"

namespace mxomediatypes {

/// A frame rate, kept as host ticks per frame. The zero rate has 0 ticks.
class FrameRate {
public:
    constexpr FrameRate() = default;

    /// To the nearest tick. What is not a positive rate that the clock can express gives the zero rate.
    constexpr explicit FrameRate(f64 framesPerSecond)
    {
        constexpr f64 kSlowest = 1e-6;
        if (framesPerSecond >= kSlowest && framesPerSecond <= kHostTicksPerSecond)
            mTicksPerFrame = static_cast<HostTicks>(kHostTicksPerSecond / framesPerSecond + 0.5);
    }

    static constexpr FrameRate Create(HostTicks ticksPerFrame)
    {
        FrameRate rate;
        rate.mTicksPerFrame = ticksPerFrame > 0 ? ticksPerFrame : 0;
        return rate;
    }

    constexpr HostTicks GetTicksPerFrame() const { return mTicksPerFrame; }

    /// Frames per second.
    constexpr f64 GetValue() const
    {
        return mTicksPerFrame == 0 ? 0 : kHostTicksPerSecond / static_cast<f64>(mTicksPerFrame);
    }

    friend constexpr bool operator==(FrameRate, FrameRate) = default;

private:
    HostTicks mTicksPerFrame = 0;
};

constexpr FrameRate kFrameRate_Zero;
constexpr FrameRate kFrameRate_23976(24000.0 / 1001);
constexpr FrameRate kFrameRate_VideoNTSC(30000.0 / 1001);
constexpr FrameRate kFrameRate_VideoNTSC_HD(60000.0 / 1001);

} // namespace mxomediatypes
