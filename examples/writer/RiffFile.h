// RIFF, the container of both AVI and WAV: nested chunks, each a four-character tag, a 32-bit size and data.
#pragma once

#include "MediaFile.h"
#include "tessaro/foundation/FileStreams.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace Sample {

static_assert(std::endian::native == std::endian::little, "numbers are written as they lie in memory");

using Bytes = std::vector<u8>;

constexpr u32 kTagSize = 4;
constexpr u32 kChunkHeadSize = kTagSize + sizeof(u32);

/// The bytes of tags, numbers and other bytes, one after another.
template <class... Parts>
Bytes Join(const Parts&... parts)
{
    Bytes bytes;
    const auto add = [&]<class Part>(const Part& part) {
        if constexpr (std::is_same_v<Part, Bytes>)
            std::ranges::copy(part, std::back_inserter(bytes));
        else if constexpr (std::is_array_v<Part>)
            std::copy_n(part, kTagSize, std::back_inserter(bytes));
        else
            std::ranges::copy(std::bit_cast<std::array<u8, sizeof part>>(part), std::back_inserter(bytes));
    };
    (add(parts), ...);
    return bytes;
}

using Tag = char[kTagSize + 1];

template <class... Parts>
Bytes Chunk(const Tag& tag, const Parts&... parts)
{
    const Bytes data = Join(parts...);
    return Join(tag, static_cast<u32>(data.size()), data);
}

/// How both AVI and WAV describe their samples.
Bytes WaveFormat(const AudioFormat& format);

/// A file whose header is written last, when all the sizes in it are known.
class RiffFile {
public:
    /// Leaves room for the header.
    RiffFile(std::u16string_view path, size_t headerSize);

    /// Throws `kWarnWriterTargetExceedsMaximum` rather than let the file outgrow its 32-bit sizes.
    void Append(std::span<const u8> bytes);

    /// Puts the "RIFF" chunk's head and `header` at the start, and moves the file to its path.
    void Finish(const Bytes& header);

private:
    Tessaro::ReplacementFile mFile;
    Tessaro::CWriteStream mStream{mFile.Port()};
};

} // namespace Sample
