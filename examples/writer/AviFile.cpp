/*
 * Writes an AVI file in one pass: a reserved header, then a chunk per frame or audio block, then
 * an index. `BeginChunk` keeps the index and the running size of the media list in step with what
 * is appended, and `Finish` uses both, along with the counts, to write the index and the real
 * header. The records are copied byte for byte, so their field order and sizes are the file
 * format.
 */
#include "RiffFile.h"

using namespace Tessaro;

namespace Sample {
namespace {

// The format's own records. What is left at 0 means "none" or "the default".

struct MainHeader {
    static constexpr u32 kHasIndex = 0x10;
    static constexpr u32 kIsInterleaved = 0x100;

    u32 microsecondsPerFrame{};
    u32 maxBytesPerSecond{};
    u32 paddingGranularity{};
    u32 flags = kHasIndex | kIsInterleaved;
    u32 frameCount{};
    u32 initialFrames{};
    u32 streamCount{};
    u32 suggestedBufferSize{};
    FrameSize size{};
    u32 reserved[4]{};
};

/// Follows the stream's tag. A unit, which is a frame or a block of samples, lasts `scale` / `rate` seconds.
struct StreamHeader {
    u32 codec{};
    u32 flags{};
    u16 priority{};
    u16 language{};
    u32 initialFrames{};
    u32 scale{};
    u32 rate{};
    u32 start{};
    u32 unitCount{};
    u32 suggestedBufferSize{};
    u32 quality{};
    u32 unitSize{};
    u16 destination[4]{};
};

struct BitmapHeader {
    u32 headerSize = sizeof(BitmapHeader);
    FrameSize size{};
    u16 planes = 1;
    u16 bitsPerPixel = 8 * VideoFormat::kBytesPerPixel;
    u32 compression{};
    u32 imageSize{};
    u32 resolution[2]{};
    u32 paletteSizes[2]{};
};

constexpr u32 kKeyFrame = 0x10;

class AviFile final : public MediaFile {
public:
    // `Header` is called here only for its length, which depends on the streams present and not on
    // the counts, so the final header fits the reserved room exactly.
    AviFile(std::u16string_view path, const MediaFormat& format) : mFormat(format), mFile(path, Header().size())
    {
    }

    void AddFrame(const u8* topRow, i32 rowStep) override
    {
        const VideoFormat& video = mFormat.video.value();
        BeginChunk("00db", video.FrameBytes());
        // The format stores the bottom row first.
        for (i64 y = video.size.height - 1; y >= 0; --y)
            mFile.Append({topRow + y * rowStep, video.RowSize()});
        ++mFrameCount;
    }

    void AddAudio(std::span<const u8> samples) override
    {
        const auto size = static_cast<u32>(samples.size());
        // Stream numbers follow the order in `Header`: video, if present, is 00 and moves audio to
        // 01.
        BeginChunk(mFormat.video ? "01wb" : "00wb", size);
        mFile.Append(samples);
        // Counts stereo pairs, not single values: 4096 bytes make 1024.
        mSampleCount += size / AudioFormat::kBlockSize;
    }

    void Finish() override
    {
        // The index follows the media list and is not part of it, so `mMediaListSize` stays as it
        // is.
        mFile.Append(Chunk("idx1", mIndex));
        mFile.Finish(Header());
    }

private:
    // Writes only the chunk's head; the caller must append exactly `size` bytes next, or later
    // offsets go wrong.
    void BeginChunk(const Tag& tag, u32 size)
    {
        // The offset counts from the "movi" tag, so the first chunk is at 4. After a frame of 640
        // by 360, which is 921600 bytes, the next is at 4 + 8 + 921600 = 921612.
        std::ranges::copy(Join(tag, kKeyFrame, mMediaListSize, size), std::back_inserter(mIndex));
        mFile.Append(Join(tag, size));
        mMediaListSize += kChunkHeadSize + size;
    }

    Bytes Header() const
    {
        MainHeader main{.frameCount = mFrameCount};
        Bytes streams;
        if (const auto& video = mFormat.video) {
            // Cut to whole microseconds, 33366 for 30000/1001; the stream header keeps the exact
            // ratio.
            main.microsecondsPerFrame =
                static_cast<u32>(1e6 * video->frameRate.denominator / video->frameRate.numerator);
            main.size = video->size;
            streams = Describe(*video);
            ++main.streamCount;
        }
        if (const auto& audio = mFormat.audio) {
            streams = Join(streams, Describe(*audio));
            ++main.streamCount;
        }
        // Ends with the head of the media list, left open: the chunks already in the file after
        // the header are its data.
        return Join("AVI ", Chunk("LIST", "hdrl", Chunk("avih", main), streams), "LIST", mMediaListSize,
                    "movi");
    }

    Bytes Describe(const VideoFormat& video) const
    {
        const StreamHeader stream{.scale = video.frameRate.denominator,
                                  .rate = video.frameRate.numerator,
                                  .unitCount = mFrameCount,
                                  .suggestedBufferSize = video.FrameBytes()};
        const BitmapHeader bitmap{.size = video.size, .imageSize = video.FrameBytes()};
        return Chunk("LIST", "strl", Chunk("strh", "vids", stream), Chunk("strf", bitmap));
    }

    Bytes Describe(const AudioFormat& audio) const
    {
        const StreamHeader stream{
            .scale = 1, .rate = audio.sampleRate, .unitCount = mSampleCount, .unitSize = audio.kBlockSize};
        return Chunk("LIST", "strl", Chunk("strh", "auds", stream), Chunk("strf", WaveFormat(audio)));
    }

    // `mFile` must stay last, since its constructor argument calls `Header`, which reads the
    // members above it.
    MediaFormat mFormat;
    u32 mFrameCount = 0;
    u32 mSampleCount = 0;
    u32 mMediaListSize = kTagSize;
    Bytes mIndex;
    RiffFile mFile;
};

} // namespace

std::unique_ptr<MediaFile> CreateAviFile(std::u16string_view path, const MediaFormat& format)
{
    return std::make_unique<AviFile>(path, format);
}

} // namespace Sample
