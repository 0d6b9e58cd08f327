/*
 * Builds a RIFF file whose start is filled in last. The constructor writes zeros where the header
 * will go, `Append` adds the content, and `Finish` overwrites the zeros, so it must get a header
 * of the reserved length.
 */
#include "RiffFile.h"

#include "tessaro/support/Exceptions.h"

#include <limits>

using namespace Tessaro;

namespace Sample {

Bytes WaveFormat(const AudioFormat& format)
{
    constexpr u16 kPCM = 1;
    const u32 bytesPerSecond = format.sampleRate * format.kBlockSize;
    return Join(kPCM, format.kChannels, format.sampleRate, bytesPerSecond, format.kBlockSize,
                format.kBitsPerSample);
}

RiffFile::RiffFile(std::u16string_view path, size_t headerSize)
{
    Check(mFile.Open(path));
    Append(Bytes(kChunkHeadSize + headerSize));
}

void RiffFile::Append(std::span<const u8> bytes)
{
    Require(mStream.Position() + bytes.size() <= std::numeric_limits<u32>::max(),
            kWarnWriterTargetExceedsMaximum);
    Check(mStream.Write(static_cast<u32>(bytes.size()), bytes.data()));
}

void RiffFile::Finish(const Bytes& header)
{
    // The size leaves out the tag and the size field themselves.
    const auto size = static_cast<u32>(mStream.Position() - kChunkHeadSize);
    // Buffered content must reach the file before the header is written past the stream, and
    // `Commit` comes after both.
    Check(mStream.Flush());
    Check(mFile.Port().WriteAt(0, Join("RIFF", size, header)));
    Check(mFile.Commit());
}

} // namespace Sample
