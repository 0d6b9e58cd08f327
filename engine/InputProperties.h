/*
 * Keeps the description of a job's video and audio input as plain members, each with a default
 * that is answered until a setter replaces it. The setters go through `Set`, which takes the lock
 * for one assignment, and the getters through `Store` or a pair helper in the source file. Two
 * values that must change together share one member, so that one assignment covers both.
 * `CopyInputProperties` fills such an object from another one through the same accessors.
 */
#pragma once

#include "tessaro/InputProperties.h"
#include "tessaro/ServicesManager.h"
#include "tessaro/support/CriticalSection.h"
#include "tessaro/support/InterfacePtr.h"
#include "tessaro/support/RefCounted.h"

namespace Tessaro {

/// Setters exclude one another; getters take no lock.
class CVInputProperties final : public RefCounted<CVInputProperties, IVInputProperties2> {
public:
    /// `services` may be null.
    explicit CVInputProperties(IVServicesManager* services) : mServices(Retain(services)) {}

    VRESULT GetExtraValue1(u32* value) override { return Store(value, mExtraValue1); }
    VRESULT GetExtraValue2(u32* value) override { return Store(value, mExtraValue2); }

    // Width and height go in as one `FrameSize`, so two callers that set different sizes at once
    // cannot leave the width of one with the height of the other.
    VRESULT SetFrameSize(u32 width, u32 height) override { return Set(mFrameSize, {width, height}); }
    VRESULT GetFrameSize(u32* width, u32* height) override;
    VRESULT SetPixelFormat(u32 format) override { return Set(mPixelFormat, format); }
    VRESULT GetPixelFormat(u32* format) override { return Store(format, mPixelFormat); }
    VRESULT SetFrameRate(f32 framesPerSecond) override { return Set(mFrameRate, framesPerSecond); }
    VRESULT GetFrameRate(f32* framesPerSecond) override { return Store(framesPerSecond, mFrameRate); }
    VRESULT SetVideoValue(u32 value) override { return Set(mVideoValue, value); }
    VRESULT GetVideoValue(u32* value) override { return Store(value, mVideoValue); }
    VRESULT SetVideoDuration(const TessTimeCode* duration) override;
    VRESULT GetVideoDuration(TessTimeCode* duration) override { return Store(duration, mVideoDuration); }
    VRESULT SetVideoFlag(u8 flag) override { return Set(mVideoFlag, flag); }
    VRESULT GetVideoFlag(u8* flag) override { return Store(flag, mVideoFlag); }
    VRESULT SetPixelAspectRatio(u32 numerator, u32 denominator) override;
    VRESULT GetPixelAspectRatio(u32* numerator, u32* denominator) override;

    VRESULT SetAudioChannelMask(u32 mask) override { return Set(mChannelMask, mask); }
    VRESULT GetAudioChannelMask(u32* mask) override { return Store(mask, mChannelMask); }
    VRESULT SetAudioChannelCount(u32 count) override { return Set(mChannelCount, count); }
    VRESULT GetAudioChannelCount(u32* count) override { return Store(count, mChannelCount); }
    VRESULT SetBitsPerSample(u32 bits) override;
    // Reads one half of `mSample`; `GetAudioSampleSize` reads the other half, so both describe the
    // last write by either setter.
    VRESULT GetBitsPerSample(u32* bits) override { return Store(bits, mSample.bits); }
    VRESULT SetAudioSampleSize(enumVAudioSampleSize size) override;
    VRESULT GetAudioSampleSize(enumVAudioSampleSize* size) override { return Store(size, mSample.size); }
    VRESULT SetSampleRate(u32 samplesPerSecond) override { return Set(mSampleRate, samplesPerSecond); }
    VRESULT GetSampleRate(u32* samplesPerSecond) override { return Store(samplesPerSecond, mSampleRate); }
    VRESULT SetAudioFeature(u32 feature) override { return Set(mAudioFeature, feature); }
    VRESULT GetAudioFeature(u32* feature) override { return Store(feature, mAudioFeature); }
    VRESULT SetInterleave(u32 interleave) override { return Set(mInterleave, interleave); }
    VRESULT GetInterleave(u32* interleave) override { return Store(interleave, mInterleave); }
    VRESULT SetAudioDuration(const TessTimeCode* duration) override;
    VRESULT GetAudioDuration(TessTimeCode* duration) override { return Store(duration, mAudioDuration); }
    VRESULT SetAudioChunkSize(u32 samples) override { return Set(mChunkSize, samples); }
    VRESULT GetAudioChunkSize(u32* samples) override { return Store(samples, mChunkSize); }

    /// A holder of the interface can read the extra values, but not change them.
    virtual VRESULT SetExtraValue1(u32 value) { return Set(mExtraValue1, value); }
    // Not part of the interface, so `CopyInputProperties` needs the concrete class as its target
    // to carry the extra values over.
    virtual VRESULT SetExtraValue2(u32 value) { return Set(mExtraValue2, value); }

private:
    /// Two names for one thing, which always change together.
    struct Sample {
        // Whoever writes this must write `size` as well. The two setters do so by assigning a
        // whole `Sample`, with one half given and the other converted from it.
        u32 bits;
        enumVAudioSampleSize size;
    };

    // `std::type_identity_t` keeps `value` out of the deduction, so `T` comes from the member
    // alone. That is what lets callers pass a braced list: `Set(mFrameSize, {640, 480})` builds a
    // `FrameSize`.
    template <class T>
    VRESULT Set(T& member, const std::type_identity_t<T>& value)
    {
        // Held for the one assignment only. Several setters called in a row are separate steps,
        // and another thread's setter may run between them.
        const VCriticalSectionLock lock(mLock);
        member = value;
        // Nothing is checked against a range here, so a setter fails only where it tests its own
        // pointer argument first.
        return kOK;
    }

    VInterfacePtr<IVServicesManager> mServices;
    VCriticalSection mLock;

    // The defaults from here on also remain after `CopyInputProperties` wherever the source does
    // not give a value.
    u32 mExtraValue1 = 1;
    u32 mExtraValue2 = 0;

    FrameSize mFrameSize;
    u32 mPixelFormat = kPixelRGB32;
    f32 mFrameRate = 29.7f; // Not the NTSC rate: callers have always been given this one.
    u32 mVideoValue = 1;
    TessTimeCode mVideoDuration = TessTimeCode::Count(0);
    u8 mVideoFlag = 1;
    Ratio mPixelAspect;

    // The mask and the count are independent members: setting one does not adjust the other. The
    // defaults agree, stereo and 2.
    u32 mChannelMask = kChannelsStereo;
    u32 mChannelCount = 2;
    // Both halves have to name the same format, since no conversion runs for the default.
    Sample mSample{16, kSampleInt16};
    u32 mSampleRate = 32000;
    u32 mAudioFeature = kAudioFeaturePCM;
    u32 mInterleave = kInterleaved;
    TessTimeCode mAudioDuration = TessTimeCode::Count(0);
    u32 mChunkSize = 0;
};

/// Copies all that `IVInputProperties` itself describes. A value that `source` does not give stays as it is.
void CopyInputProperties(IVInputProperties& source, CVInputProperties& target);

} // namespace Tessaro
