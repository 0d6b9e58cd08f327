#pragma once

#include "bridge/Utilities/AudioExportHandler/Inc/AudioConversion.h"
#include "tessaro/Types.h"

#include <span>
#include <vector>

namespace ZELWrapper {

/// The buffers of one export: one of floats per channel, which the host fills, and one for the converted chunk.
class AudioExportHandler {
public:
    /// Throws `ContractViolation` for a sample type that has no size. A channel type that the host does not
    /// define gives no channels.
    AudioExportHandler(u32 channelType, u32 sampleType, f64 sampleRate);

    /// Replaces the buffers with ones of `frames` samples per channel. Throws when the converted chunk's size
    /// would not fit 32 bits.
    void AllocateBuffers(u64 frames);
    void FreeBuffers();

    /// `frames` is at most what was allocated.
    void Convert(u32 frames);

    u32 ChannelType() const { return mChannelType; }
    u32 SampleType() const { return mSampleType; }
    f64 SampleRate() const { return mSampleRate; }
    u32 ChannelCount() const { return mChannelCount; }
    u32 SampleSize() const { return mSampleSize; }
    /// Samples per channel that the buffers hold, 0 when there are none.
    u32 Frames() const { return mFrames; }
    f32** ChannelBuffers() { return mChannelBuffers.data(); }
    u8* InterleavedBuffer() { return mInterleavedBuffer.data(); }
    /// Output position to source channel.
    std::span<const u32> ChannelOrder() const { return mChannelOrder; }
    bool OwnsInterleaved() const { return mOwnsInterleaved; }

private:
    u32 mChannelType;
    u32 mSampleType;
    f64 mSampleRate;
    u32 mChannelCount;
    u32 mSampleSize;
    u32 mFrames = 0;
    std::vector<f32*> mChannelBuffers;
    std::vector<u8> mInterleavedBuffer;
    std::vector<u32> mChannelOrder;
    bool mOwnsInterleaved = false;
    /// Behind the channel buffers, one after the other.
    std::vector<f32> mSamples;
};

} // namespace ZELWrapper
