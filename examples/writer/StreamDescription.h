// What the library tells the writer of a stream while the first pass begins: the format agreed for the export,
// and how long it lasts (see `IVPushWriter::GetStreamInputProperties`).
#pragma once

#include "tessaro/InputProperties.h"
#include "tessaro/support/RefCounted.h"

namespace Sample {

using namespace Tessaro;

/// Keeps what it is told and gives it back; it checks nothing, since the pushed media are checked anyway.
class StreamDescription final : public RefCounted<StreamDescription, IVInputProperties2> {
public:
    // One set serves either kind of stream; the writer keeps two objects, one for video and one
    // for audio, and each leaves the other kind's fields at their defaults unless it is told them
    // too.
    struct Values {
        FrameSize size{};
        u32 pixelFormat = 0;
        // Not the rate of the size estimate: `MediaBytes` divides by the exact fraction in
        // `MediaFormat`, not by this rounded float.
        f32 frameRate = 0;
        u32 videoValue = 0;
        // `MediaBytes` takes it as a number of frames only when its kind is `kCount`; any other
        // kind, or a negative value, counts as 0 frames.
        TessTimeCode videoDuration{};
        u8 videoFlag = 0;
        Ratio pixelAspect{};
        u32 channelMask = 0;
        u32 channelCount = 0;
        u32 bitsPerSample = 0;
        enumVAudioSampleSize sampleSize = kSampleUnknown;
        u32 sampleRate = 0;
        u32 audioFeature = 0;
        u32 interleave = 0;
        // Read for the size estimate only when no video is written, and then as samples. With
        // video the estimate uses the frames instead: 300 frames at 30/1 and 48000 Hz give 300 * 1
        // * 48000 / 30 = 480000 samples.
        TessTimeCode audioDuration{};
        u32 chunkSize = 0;
    };

    // A reference to the live values, not a snapshot: later setters show through it, and it must
    // not outlive this object. Nothing resets the values between passes, so what is not told again
    // stays from the pass before.
    const Values& Told() const { return mValues; }

    VRESULT GetExtraValue1(u32* value) override { return Store(value, 0); }
    VRESULT GetExtraValue2(u32* value) override { return Store(value, 0); }

    VRESULT SetFrameSize(u32 width, u32 height) override { return Keep(mValues.size, {width, height}); }
    VRESULT GetFrameSize(u32* width, u32* height) override
    {
        // The width goes first: if it cannot be stored, the height is left alone. If only the
        // height fails, the width has already been written.
        return Store(width, mValues.size.width) == kOK ? Store(height, mValues.size.height) : kErrNullArgument;
    }
    VRESULT SetPixelFormat(u32 format) override { return Keep(mValues.pixelFormat, format); }
    VRESULT GetPixelFormat(u32* format) override { return Store(format, mValues.pixelFormat); }
    VRESULT SetFrameRate(f32 framesPerSecond) override { return Keep(mValues.frameRate, framesPerSecond); }
    VRESULT GetFrameRate(f32* framesPerSecond) override { return Store(framesPerSecond, mValues.frameRate); }
    VRESULT SetVideoValue(u32 value) override { return Keep(mValues.videoValue, value); }
    VRESULT GetVideoValue(u32* value) override { return Store(value, mValues.videoValue); }
    VRESULT SetVideoDuration(const TessTimeCode* duration) override
    {
        return Keep(mValues.videoDuration, duration);
    }
    VRESULT GetVideoDuration(TessTimeCode* duration) override { return Store(duration, mValues.videoDuration); }
    VRESULT SetVideoFlag(u8 flag) override { return Keep(mValues.videoFlag, flag); }
    VRESULT GetVideoFlag(u8* flag) override { return Store(flag, mValues.videoFlag); }
    VRESULT SetPixelAspectRatio(u32 numerator, u32 denominator) override
    {
        // Kept as the pair it came in, without reducing it: 2 and 2 come back as 2 and 2, not as 1
        // and 1.
        return Keep(mValues.pixelAspect, {numerator, denominator});
    }
    VRESULT GetPixelAspectRatio(u32* numerator, u32* denominator) override
    {
        return Store(numerator, mValues.pixelAspect.numerator) == kOK
                   ? Store(denominator, mValues.pixelAspect.denominator)
                   : kErrNullArgument;
    }

    VRESULT SetAudioChannelMask(u32 mask) override { return Keep(mValues.channelMask, mask); }
    VRESULT GetAudioChannelMask(u32* mask) override { return Store(mask, mValues.channelMask); }
    // Independent of the mask: setting one neither derives nor checks the other.
    VRESULT SetAudioChannelCount(u32 count) override { return Keep(mValues.channelCount, count); }
    VRESULT GetAudioChannelCount(u32* count) override { return Store(count, mValues.channelCount); }
    /// The library sets the bits first and then the sample size, which alone tells float from integer.
    VRESULT SetBitsPerSample(u32 bits) override { return Keep(mValues.bitsPerSample, bits); }
    VRESULT GetBitsPerSample(u32* bits) override { return Store(bits, mValues.bitsPerSample); }
    VRESULT SetAudioSampleSize(enumVAudioSampleSize size) override { return Keep(mValues.sampleSize, size); }
    VRESULT GetAudioSampleSize(enumVAudioSampleSize* size) override { return Store(size, mValues.sampleSize); }
    VRESULT SetSampleRate(u32 samplesPerSecond) override { return Keep(mValues.sampleRate, samplesPerSecond); }
    VRESULT GetSampleRate(u32* samplesPerSecond) override
    {
        return Store(samplesPerSecond, mValues.sampleRate);
    }
    VRESULT SetAudioFeature(u32 feature) override { return Keep(mValues.audioFeature, feature); }
    VRESULT GetAudioFeature(u32* feature) override { return Store(feature, mValues.audioFeature); }
    VRESULT SetInterleave(u32 interleave) override { return Keep(mValues.interleave, interleave); }
    VRESULT GetInterleave(u32* interleave) override { return Store(interleave, mValues.interleave); }
    VRESULT SetAudioDuration(const TessTimeCode* duration) override
    {
        return Keep(mValues.audioDuration, duration);
    }
    VRESULT GetAudioDuration(TessTimeCode* duration) override { return Store(duration, mValues.audioDuration); }
    VRESULT SetAudioChunkSize(u32 samples) override { return Keep(mValues.chunkSize, samples); }
    VRESULT GetAudioChunkSize(u32* samples) override { return Store(samples, mValues.chunkSize); }

private:
    // `type_identity_t` keeps the value out of deduction, so `T` comes from the member alone.
    // Without it a braced pair such as `{width, height}` would not compile.
    template <class T>
    static VRESULT Keep(T& member, const std::type_identity_t<T>& value)
    {
        member = value;
        return kOK;
    }

    /// A value given by pointer, which must be given.
    template <class T>
    static VRESULT Keep(T& member, const T* value)
    {
        // On null the earlier value stays. Otherwise the pointee is copied, so the caller's time
        // code need not outlive the call.
        return value ? Keep(member, *value) : kErrNullArgument;
    }

    Values mValues;
};

} // namespace Sample
