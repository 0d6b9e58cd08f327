// A feed carries a range of one source into a push pipeline, a frame or a chunk at a time, once for each pass.
// Times count from the start of the range. The failures of source and pipeline are thrown.
#pragma once

#include "tessaro/MediaSources.h"
#include "tessaro/Pipeline.h"

#include <optional>
#include <vector>

namespace Tessaro {

/// The frames or samples from `start` to `end`, both included, and how far a pass has come in them. Either end
/// may lie at an end of the clock; no count of the range overflows.
struct FeedRange {
    i64 start = 0;
    i64 end = 0;
    /// Empty once the pass has gone past the clock's last value.
    std::optional<i64> next;

    void Restart() { next = start; }
    bool IsExhausted() const { return !next || *next > end; }
    /// What is left from `next` to the end, but no more than `most`. Not for an exhausted range.
    i64 Left(i64 most) const;
    void Advance(i64 count);
    /// How far `next` is from the start. Throws `kErrInvalidArgument` where that lies beyond an `i64`.
    i64 Offset() const;
    f64 Done() const;
    f64 Length() const { return end > start ? static_cast<f64>(end) - static_cast<f64>(start) : 0; }
};

class VideoSourceFeed {
public:
    explicit VideoSourceFeed(IVVideoSource& source);

    const VideoInfo& Info() const { return mInfo; }
    const FeedRange& Range() const { return mRange; }

    /// Null stands for that end of the source.
    void SetRange(const TessTimeCode* start, const TessTimeCode* end);
    /// Goes back to the start of the range. The source is left alone in a pass that does not want it.
    void BeginPass(bool wanted);
    bool IsActive() const { return mActive; }
    /// Pushes the next frame, or becomes inactive.
    void Step(IVPushPipeline& pipeline);

private:
    /// False at the end of the source.
    bool ReadSourceFrame();
    void PushSourceFrame(IVPushPipeline& pipeline);
    u64 RowBytes() const;

    IVVideoSource& mSource;
    VideoInfo mInfo;
    FeedRange mRange;
    bool mActive = false;
    std::vector<u8> mBuffer;
    u32 mSize = 0;
};

class AudioSourceFeed {
public:
    explicit AudioSourceFeed(IVAudioSource& source);

    const AudioInfo& Info() const { return mInfo; }
    const FeedRange& Range() const { return mRange; }

    /// Null stands for that end of the source. A backward range throws `kErrInvalidArgument`.
    void SetRange(const TessTimeCode* start, const TessTimeCode* end);
    /// With 0, nothing is fed.
    void SetChunkSamples(u32 samples) { mChunkSamples = samples; }
    void BeginPass(bool wanted);
    bool IsActive() const { return mActive; }
    /// Pushes the next chunk, or becomes inactive.
    void Step(IVPushPipeline& pipeline);

private:
    u32 SamplesOfNextChunk() const;
    /// The samples delivered, no more than `wanted`; 0 at the end of the source.
    u32 ReadAudioChunk(u32 wanted);
    void PushAudioBuffer(IVPushPipeline& pipeline);
    u64 BytesOf(u32 samples) const;

    IVAudioSource& mSource;
    AudioInfo mInfo;
    FeedRange mRange;
    u32 mChunkSamples = 0;
    bool mActive = false;
    std::vector<u8> mBuffer;
    u32 mSize = 0;
};

} // namespace Tessaro
