#pragma once

#include "platform/host/Sequence.h"

#include <functional>

namespace Host {

/// A sequence made of whatever a test puts in.
struct CustomSequence : Sequence {
    SequenceFormat format;
    std::vector<u32> pixelFormats = {kHostPixelBGRA};
    std::function<HostResult(HostTicks, const Canvas&)> draw = [](HostTicks, const Canvas&) { return kHostOK; };
    std::optional<u32> repeatCount = 1;
    std::function<HostResult(const AudioBlock&)> fill;
    std::vector<Marker> markers;

    SequenceFormat Format() const override { return format; }
    std::vector<u32> PixelFormats() const override { return pixelFormats; }
    HostResult DrawFrame(HostTicks time, const Canvas& canvas) override { return draw(time, canvas); }
    std::optional<u32> RepeatCount(HostTicks, HostTicks) override { return repeatCount; }
    HostResult FillAudio(const AudioBlock& block) override { return fill(block); }
    std::span<const Marker> Markers() const override { return markers; }
};

} // namespace Host
