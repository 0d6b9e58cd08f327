// The two kinds of file that the sample writer makes. Every failure is thrown as a `ZELVRException`.
#pragma once

#include "tessaro/MediaFormats.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace Sample {

/// Uncompressed: blue, green, red and a fourth byte.
struct VideoFormat {
    static constexpr u16 kBytesPerPixel = 4;

    Tessaro::FrameSize size;
    Tessaro::Ratio frameRate;

    u32 RowSize() const { return size.width * kBytesPerPixel; }
    u32 FrameBytes() const { return RowSize() * size.height; }
};

/// Interleaved 16-bit stereo.
struct AudioFormat {
    static constexpr u16 kChannels = 2;
    static constexpr u16 kBitsPerSample = 16;
    static constexpr u16 kBlockSize = kChannels * kBitsPerSample / 8;

    u32 sampleRate = 0;
};

struct MediaFormat {
    std::optional<VideoFormat> video;
    std::optional<AudioFormat> audio;
};

/// A file on its way to its path. Until `Finish` returns, whatever was at that path is untouched; destroyed
/// before that, it leaves nothing behind.
class MediaFile {
public:
    virtual ~MediaFile() = default;

    /// `rowStep` leads from one row to the one below it, and may be negative.
    virtual void AddFrame(const u8* topRow, i32 rowStep) = 0;
    virtual void AddAudio(std::span<const u8> samples) = 0;
    virtual void Finish() = 0;
};

std::unique_ptr<MediaFile> CreateAviFile(std::u16string_view path, const MediaFormat& format);
std::unique_ptr<MediaFile> CreateWavFile(std::u16string_view path, const MediaFormat& format);

} // namespace Sample
