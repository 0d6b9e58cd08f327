#pragma once

#include "platform/host/Sequence.h"

namespace Sample {

/// The sequence that the sample host exports: the sun crosses a blue sky above green land, and a row of lamps
/// along the bottom edge shows the milliseconds in binary. Each channel holds a tone of its own.
class Landscape final : public Host::Sequence {
public:
    explicit Landscape(f64 seconds);

    Host::SequenceFormat Format() const override { return {.duration = mDuration}; }
    HostResult DrawFrame(HostTicks time, const Host::Canvas& canvas) override;
    HostResult FillAudio(const Host::AudioBlock& block) override;

private:
    HostTicks mDuration;
};

} // namespace Sample
