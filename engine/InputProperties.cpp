/*
 * Carries out the property accessors that need more than one plain store, and copies values from
 * an `IVInputProperties` into a `CVInputProperties`. Values that belong together are written in
 * one assignment under the object's lock, and the two forms of the sample format are derived from
 * each other on each write. The copy uses only getters and setters, so its source can be any
 * implementation of the interface.
 */
#include "engine/InputProperties.h"

#include "platform/foundation/MediaUtilities.h"

namespace Tessaro {

namespace {

/// Stores both values or neither.
VRESULT StorePair(u32* first, u32* second, u32 firstValue, u32 secondValue)
{
    // Both pointers are checked before the first write, so a call with only `height` null leaves
    // `*width` as it was.
    if (!first || !second)
        return kErrNullArgument;
    *first = firstValue;
    *second = secondValue;
    return kOK;
}

} // namespace

VRESULT CVInputProperties::GetFrameSize(u32* width, u32* height)
{
    return StorePair(width, height, mFrameSize.width, mFrameSize.height);
}

VRESULT CVInputProperties::SetVideoDuration(const TessTimeCode* duration)
{
    return duration ? Set(mVideoDuration, *duration) : kErrNullArgument;
}

VRESULT CVInputProperties::SetPixelAspectRatio(u32 numerator, u32 denominator)
{
    return Set(mPixelAspect, {numerator, denominator});
}

VRESULT CVInputProperties::GetPixelAspectRatio(u32* numerator, u32* denominator)
{
    return StorePair(numerator, denominator, mPixelAspect.numerator, mPixelAspect.denominator);
}

VRESULT CVInputProperties::SetBitsPerSample(u32 bits)
{
    // Deriving the size here keeps `GetAudioSampleSize` in step with `GetBitsPerSample`, whichever
    // of the two setters was called last.
    return Set(mSample, {bits, BitsPerSampleToZELAudioSampleSize(bits)});
}

VRESULT CVInputProperties::SetAudioSampleSize(enumVAudioSampleSize size)
{
    return Set(mSample, {ZELAudioSampleSizeToBitsPerSample(size), size});
}

VRESULT CVInputProperties::SetAudioDuration(const TessTimeCode* duration)
{
    return duration ? Set(mAudioDuration, *duration) : kErrNullArgument;
}

void CopyInputProperties(IVInputProperties& source, CVInputProperties& target)
{
    using From = IVInputProperties;
    using To = CVInputProperties;
    // `T` is deduced from both member pointers, so a getter and a setter of different value types
    // do not compile.
    const auto copy = [&]<class T>(VRESULT (From::*get)(T*), VRESULT (To::*set)(T)) {
        // A getter that answers anything but `kOK` skips the setter, even if it has written to
        // `value`.
        if (T value{}; (source.*get)(&value) == kOK)
            (target.*set)(value);
    };
    copy(&From::GetExtraValue1, &To::SetExtraValue1);
    copy(&From::GetExtraValue2, &To::SetExtraValue2);
    copy(&From::GetPixelFormat, &To::SetPixelFormat);
    copy(&From::GetFrameRate, &To::SetFrameRate);
    copy(&From::GetVideoValue, &To::SetVideoValue);
    copy(&From::GetVideoFlag, &To::SetVideoFlag);
    copy(&From::GetAudioChannelMask, &To::SetAudioChannelMask);
    copy(&From::GetAudioChannelCount, &To::SetAudioChannelCount);
    // The sample size is not copied by itself: `SetBitsPerSample` derives it from the bits.
    copy(&From::GetBitsPerSample, &To::SetBitsPerSample);
    copy(&From::GetSampleRate, &To::SetSampleRate);
    copy(&From::GetAudioFeature, &To::SetAudioFeature);
    copy(&From::GetInterleave, &To::SetInterleave);
    copy(&From::GetAudioChunkSize, &To::SetAudioChunkSize);

    // Pairs and time codes do not fit the signatures that `copy` takes, so they are written out.
    if (FrameSize size; source.GetFrameSize(&size.width, &size.height) == kOK)
        target.SetFrameSize(size.width, size.height);
    if (TessTimeCode duration; source.GetVideoDuration(&duration) == kOK)
        target.SetVideoDuration(&duration);
    if (TessTimeCode duration; source.GetAudioDuration(&duration) == kOK)
        target.SetAudioDuration(&duration);
}

} // namespace Tessaro
