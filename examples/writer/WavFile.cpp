/*
 * Writes a WAV file whose samples are appended as they come, while a running byte count goes into
 * the header that is built again at the end, when the size is known.
 */
#include "RiffFile.h"
#include "tessaro/support/Exceptions.h"

namespace Sample {
namespace {

class WavFile final : public MediaFile {
public:
    WavFile(std::u16string_view path, const AudioFormat& format) : mFormat(format), mFile(path, Header().size())
    {
    }

    void AddFrame(const u8*, i32) override { throw ZEL::ZELVRException(Tessaro::kWarnVideoNotSupported); }

    void AddAudio(std::span<const u8> samples) override
    {
        mFile.Append(samples);
        // Counted only after the append, so bytes whose append throws never enter the size.
        mDataSize += static_cast<u32>(samples.size());
    }

    void Finish() override { mFile.Finish(Header()); }

private:
    Bytes Header() const { return Join("WAVE", Chunk("fmt ", WaveFormat(mFormat)), "data", mDataSize); }

    // Must stay declared before `mFile`, as must `mDataSize`: the constructor calls `Header()`,
    // which reads both, to initialise `mFile`.
    AudioFormat mFormat;
    u32 mDataSize = 0;
    RiffFile mFile;
};

} // namespace

std::unique_ptr<MediaFile> CreateWavFile(std::u16string_view path, const MediaFormat& format)
{
    return std::make_unique<WavFile>(path, format.audio.value());
}

} // namespace Sample
