#pragma once

#include "tessaro/Types.h"

#include <span>
#include <vector>

namespace ZELWrapper {

/// 0 for a host sample type that cannot be converted to.
u32 AudioSampleTypeToBytes(u32 sampleType);

/// Interleaves `frames` samples of each channel, in `channelOrder`, into `out`. The integer types clip what
/// lies outside -1 to 1, and take NaN for silence.
void ConvertAudioSamples(u32 frames, u32 sampleType, std::span<const u32> channelOrder,
                         const f32* const* channelBuffers, u8* out);

/// The buffers of one export: one of floats per channel, which the host fills, and one for the converted chunk.
class AudioExportHandler {
public:
    /// Throws `ContractViolation` for a sample type that has no size.
    AudioExportHandler(u32 channelType, u32 sampleType);

    /// Throws when the converted chunk's size would not fit 32 bits.
    void AllocateBuffers(u64 frames);
    void FreeBuffers();

    /// `frames` is at most what was allocated.
    void Convert(u32 frames);

    f32** ChannelBuffers() { return mChannelBuffers.data(); }
    u8* InterleavedBuffer() { return mInterleavedBuffer.data(); }
    u32 ChannelCount() const { return static_cast<u32>(mChannelOrder.size()); }
    u32 SampleSize() const { return mSampleSize; }

private:
    u32 mSampleType;
    u32 mSampleSize;
    std::vector<u32> mChannelOrder;
    std::vector<f32> mSamples;
    std::vector<f32*> mChannelBuffers;
    std::vector<u8> mInterleavedBuffer;
};

} // namespace ZELWrapper
