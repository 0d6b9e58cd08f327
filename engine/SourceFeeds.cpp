/*
 * Reads media from a source into a buffer that is reused from step to step, and pushes it into the
 * pipeline with a time relative to the start of the range. The range is set first, and for audio
 * the chunk size too; each pass then rewinds the feed, and steps follow while it is active. A step
 * reads, pushes and only then advances the range. A feed ends either when its range is used up or
 * when the source reports the end of its stream. The range arithmetic is checked, because
 * positions may lie at the limits of an i64.
 */
#include "engine/SourceFeeds.h"

#include "platform/foundation/CheckedArithmetic.h"
#include "platform/foundation/MediaUtilities.h"
#include "tessaro/support/Exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Tessaro {
namespace {

/// False at the end of the stream; throws any other failure.
bool Delivered(VRESULT result)
{
    if (result == kWarnEndOfStream)
        return false;
    Check(result);
    return true;
}

/// Answers `size`. The buffer is never left empty, since a source takes a null one for a size query.
u32 MakeRoom(std::vector<u8>& buffer, u64 size)
{
    // The size arrives as a u64, so a product too large for the u32 sizes of the interfaces is
    // caught here instead of being cut short.
    Require(std::in_range<u32>(size), kErrMemoryNotAvailable);
    Check(Guarded([&] { buffer.resize(std::max<u64>(size, 1)); }, kErrMemoryNotAvailable));
    return static_cast<u32>(size);
}

TessTimeCode AudioTime(f64 samples, u32 sampleRate)
{
    // Without a sample rate the time stays 0. Otherwise 24000 samples at 48000 Hz are 0.5 seconds,
    // or 5000000 units.
    const f32 seconds = sampleRate != 0 ? static_cast<f32>(samples) / static_cast<f32>(sampleRate) : 0;
    return TessTimeCode::HundredNanos(static_cast<i64>(seconds * TessTimeCode::kHundredNanosPerSecond));
}

} // namespace

i64 FeedRange::Left(i64 most) const
{
    // A range too long to be counted has room for anything.
    const auto beyondNext = CheckedSubtract(end, next.value());
    // One is added because the end is included: from 8 to 9 there are 2 left, so a chunk of 4
    // shrinks to 2.
    const auto left = beyondNext ? CheckedAdd(*beyondNext, i64{1}) : std::nullopt;
    return std::min(left.value_or(most), most);
}

void FeedRange::Advance(i64 count)
{
    // On overflow the position becomes empty, which IsExhausted reads as the end, so the range
    // cannot wrap round and start again.
    if (next)
        next = CheckedAdd(*next, count);
}

i64 FeedRange::Offset() const
{
    const auto offset = CheckedSubtract(next.value(), start);
    Require(offset.has_value(), kErrInvalidArgument);
    return *offset;
}

f64 FeedRange::Done() const
{
    // The whole range is done. That is one more than its length, since the included end counts
    // here but not in Length: 0 to 9 has length 9 and 10 positions.
    if (!next)
        return Length() + 1;
    const auto offset = CheckedSubtract(*next, start);
    // Where the difference does not fit an i64, it is taken in floating point, which is close
    // enough for a progress figure.
    return offset ? static_cast<f64>(*offset) : static_cast<f64>(*next) - static_cast<f64>(start);
}

VideoSourceFeed::VideoSourceFeed(IVVideoSource& source) : mSource(source)
{
    Check(source.GetVideoInfo(&mInfo));
}

void VideoSourceFeed::SetRange(const TessTimeCode* start, const TessTimeCode* end)
{
    mRange.start = start ? TessTimeCodeToNumFrames(mInfo, *start) : 0;
    mRange.end = end ? TessTimeCodeToNumFrames(mInfo, *end) : mInfo.frameCount;
}

void VideoSourceFeed::BeginPass(bool wanted)
{
    mRange.Restart();
    mActive = wanted;
    if (wanted) {
        const auto start = TessTimeCode::Count(mRange.start);
        Check(mSource.Seek(&start));
    }
}

void VideoSourceFeed::Step(IVPushPipeline& pipeline)
{
    mActive = !mRange.IsExhausted() && ReadSourceFrame();
    if (mActive) {
        // Pushed before the range advances, because the time stamp is taken from the current
        // position.
        PushSourceFrame(pipeline);
        mRange.Advance(1);
    }
}

bool VideoSourceFeed::ReadSourceFrame()
{
    u32 frames = 1;
    u32 asked = 0;
    // Frames of varying size take two calls: one with a null buffer to learn the size, then the
    // real read.
    if (mInfo.variableSize && !Delivered(mSource.ReadFrame(&frames, nullptr, &asked, nullptr, nullptr)))
        return false;
    const u32 room = MakeRoom(mBuffer, mInfo.variableSize ? asked : RowBytes() * mInfo.frameSize.height);

    // The size query may have changed the count, so it is set to one frame again.
    frames = 1;
    mSize = room;
    const bool delivered = Delivered(mSource.ReadFrame(&frames, mBuffer.data(), &mSize, nullptr, nullptr));
    // Whatever size the source reports, no more than the buffer holds is passed on.
    mSize = std::min(mSize, room);
    return delivered;
}

void VideoSourceFeed::PushSourceFrame(IVPushPipeline& pipeline)
{
    void* topRow = mBuffer.data();
    // With a negative stride the rows lie bottom up, so the top row is the last in memory: with a
    // stride of -16 and 4 rows it starts at byte 48. The check makes sure that all 64 bytes were
    // delivered.
    if (const u32 rows = mInfo.frameSize.height; mInfo.stride < 0 && rows != 0) {
        Require(RowBytes() * rows <= mSize, kErrInvalidArgument);
        topRow = &mBuffer[RowBytes() * (rows - 1)];
    }
    i32 stride = mInfo.stride;
    const auto time = TessTimeCode::Count(mRange.Offset());
    Check(pipeline.PushData(kVideoStream, 0, &topRow, &mSize, &stride, &time, 0));
}

u64 VideoSourceFeed::RowBytes() const
{
    // Widened first, as the absolute value of the lowest i32 does not fit an i32.
    return static_cast<u64>(std::abs(i64{mInfo.stride}));
}

AudioSourceFeed::AudioSourceFeed(IVAudioSource& source) : mSource(source)
{
    Check(source.GetAudioInfo(&mInfo));
}

void AudioSourceFeed::SetRange(const TessTimeCode* start, const TessTimeCode* end)
{
    mRange.start = start ? TessTimeCodeToNumSamples(mInfo, *start) : 0;
    mRange.end = TessTimeCodeToNumSamples(mInfo, end ? *end : mInfo.duration);
    Require(mRange.start <= mRange.end, kErrInvalidArgument);
}

void AudioSourceFeed::BeginPass(bool wanted)
{
    mRange.Restart();
    mActive = wanted;
    if (wanted)
        Check(mSource.Seek(mRange.start));
}

void AudioSourceFeed::Step(IVPushPipeline& pipeline)
{
    // The exhausted range is tested first, since Left must not be called on one. A result of 0
    // samples ends the feed without a push.
    const u32 samples = mRange.IsExhausted() || mChunkSamples == 0 ? 0 : ReadAudioChunk(SamplesOfNextChunk());
    mActive = samples != 0;
    if (mActive) {
        PushAudioBuffer(pipeline);
        mRange.Advance(samples);
    }
}

u32 AudioSourceFeed::SamplesOfNextChunk() const
{
    // The last chunk stops at the end of the range, which it includes.
    return static_cast<u32>(mRange.Left(mChunkSamples));
}

u32 AudioSourceFeed::ReadAudioChunk(u32 wanted)
{
    u32 samples = wanted;
    u32 asked = 0;
    // The size query may also change the sample count; the read below goes on with the count it
    // leaves.
    if (mInfo.variableSize && !Delivered(mSource.ReadAudio(&samples, nullptr, &asked, nullptr)))
        return 0;
    const u32 room = MakeRoom(mBuffer, mInfo.variableSize ? asked : BytesOf(samples));

    mSize = room;
    if (!Delivered(mSource.ReadAudio(&samples, mBuffer.data(), &mSize, nullptr)))
        return 0;
    // Keeps the range from advancing by more than was asked for.
    samples = std::min(samples, wanted);
    mSize = std::min(mSize, room);
    // A source that lowers the count need not lower the size with it.
    if (!mInfo.variableSize || mInfo.interleave == kPlanar)
        mSize = static_cast<u32>(std::min<u64>(mSize, BytesOf(samples)));
    return samples;
}

void AudioSourceFeed::PushAudioBuffer(IVPushPipeline& pipeline)
{
    // Planar audio has one plane for each channel, of equal size and back to back: 8000 bytes in 2
    // channels give planes at 0 and 4000. This is why ReadAudioChunk trims the size to the samples
    // delivered; a size too large would shift every plane after the first.
    const u32 planeCount = mInfo.interleave == kPlanar ? ZELAudioModeToNumberOfChannels(mInfo.channelMask) : 1;
    const u32 planeSize = mSize / planeCount;
    std::vector<void*> planes;
    for (size_t plane = 0; plane < planeCount; ++plane)
        planes.push_back(&mBuffer[plane * planeSize]);
    std::vector<u32> sizes(planeCount, planeSize);
    std::vector<i32> contiguous(planeCount, 0);

    const TessTimeCode time = AudioTime(mRange.Done(), mInfo.sampleRate);
    Check(pipeline.PushData(kAudioStream, 0, planes.data(), sizes.data(), contiguous.data(), &time, 0));
}

u64 AudioSourceFeed::BytesOf(u32 samples) const
{
    // Counted in bits and rounded up to whole bytes: 1000 samples of 16-bit stereo are 32000 bits,
    // or 4000 bytes. The u64 leaves it to MakeRoom to refuse a size that is too large.
    const u64 bits = u64{samples} * ZELAudioModeToNumberOfChannels(mInfo.channelMask) *
                     ZELAudioSampleSizeToBitsPerSample(mInfo.sampleSize);
    return (bits + 7) / 8;
}

} // namespace Tessaro
