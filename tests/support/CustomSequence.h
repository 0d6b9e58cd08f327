/*
 * Answers a host's questions about a sequence from public data members and callbacks, which a test
 * replaces to script pictures, sound and repeats. The default callbacks report success without
 * touching the canvas or the audio block.
 */
#pragma once

#include "platform/host/Sequence.h"

#include <functional>

namespace Host {

/// A sequence made of whatever a test puts in.
struct CustomSequence : Sequence {
    SequenceFormat format;
    std::vector<u32> pixelFormats = {kHostPixelBGRA};
    std::function<HostResult(HostTicks, const Canvas&)> draw = [](HostTicks, const Canvas&) { return kHostOK; };
    /// Called on the render threads too.
    std::function<std::optional<u32>(i64 frame)> repeatCount = [](i64) { return 1; };
    std::function<HostResult(const AudioBlock&)> fill = [](const AudioBlock&) { return kHostOK; };
    std::vector<Marker> markers;

    SequenceFormat Format() const override { return format; }
    std::vector<u32> PixelFormats() const override { return pixelFormats; }
    HostResult DrawFrame(HostTicks time, const Canvas& canvas) override { return draw(time, canvas); }
    std::optional<u32> RepeatCount(HostTicks time, HostTicks ticksPerFrame) override
    {
        // The callback counts in frames, not ticks: time 30 at 10 ticks per frame asks for frame
        // 3. `ticksPerFrame` must not be zero.
        return repeatCount(time / ticksPerFrame);
    }
    HostResult FillAudio(const AudioBlock& block) override { return fill(block); }
    std::span<const Marker> Markers() const override { return markers; }
};

} // namespace Host
