/*
 * Checks AVI and WAV export from end to end at three levels that share one set of header checks.
 * The shell-driven tests run the sample-host program and decode its files with ffmpeg and ffprobe,
 * then compare the pixels and samples with the picture and sound that Sample::Landscape generates.
 * The in-process tests drive the library through a small host of their own, and the last group
 * calls the writer's interface directly, where an order of open, describe, begin, push and end
 * applies. The fixtures build on one base that owns a sandbox with an "out" folder, and tests of
 * failure put an earlier file there and expect it back untouched. The expected header values are
 * worked out again from the frame size, rates and counts, so a change to the written format has to
 * be matched here.
 */
#include "examples/host/Landscape.h"
#include "platform/foundation/Library.h"
#include "platform/framework/DirectoryRegistry.h"
#include "platform/host/Exporter.h"
#include "tessaro/Writer.h"
#include "tessaro/WriterExtensions.h"
#include "tessaro/support/InterfacePtr.h"
#include "tessaro/support/ScopeExit.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/wait.h>

#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace Tessaro::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Plain text and not a RIFF file, so that even a few bytes written over it show in a comparison.
constexpr char kEarlierFile[] = "an earlier file";

/// The chunks of a RIFF file, read as a writer's author would check them: each a tag, a 32-bit size and data,
/// padded to an even length; a list's data starts with its own tag.
class RiffReader {
public:
    struct Chunk {
        std::string tag;
        size_t offset; ///< Of the chunk's tag in the file.
        std::string_view data;
    };

    // Takes the whole file by value; the views handed out later point into this copy.
    explicit RiffReader(std::string bytes) : mBytes(std::move(bytes)) {}

    std::vector<Chunk> ChunksIn(std::string_view data) const
    {
        std::vector<Chunk> chunks;
        // A chunk needs its 8 header bytes before it can be read, so a shorter rest ends the walk.
        // The stored size leaves out the pad byte: a chunk of 5 bytes advances by 8 + 5 + 1 = 14.
        // A size beyond the end gives a shortened view, because substr clamps it.
        for (size_t at = 0; at + 8 <= data.size();) {
            const u32 size = U32At(data, at + 4);
            chunks.push_back({std::string(data.substr(at, 4)), Offset(data) + at, data.substr(at + 8, size)});
            at += 8 + size + size % 2;
        }
        return chunks;
    }

    /// The data of the first chunk with that tag, or of the list of that type; empty when there is none.
    std::string_view Find(std::string_view data, const std::string& tag) const
    {
        // Looks at one level and does not descend into lists, so nested data takes nested calls.
        // For a list the type tag is cut off, which makes the result ready to be passed to
        // ChunksIn or Find again.
        for (const Chunk& chunk : ChunksIn(data)) {
            if (chunk.tag == tag)
                return chunk.data;
            if (chunk.tag == "LIST" && chunk.data.substr(0, 4) == tag)
                return chunk.data.substr(4);
        }
        return {};
    }

    std::string_view Whole() const { return mBytes; }
    /// The chunks after the form's tag.
    std::string_view File() const { return std::string_view(mBytes).substr(12); }
    // The view must point into this reader's own bytes, as it does when it comes from Find or
    // ChunksIn on them. The empty view that Find returns for a missing tag does not.
    size_t Offset(std::string_view data) const { return static_cast<size_t>(data.data() - mBytes.data()); }
    std::string_view At(size_t offset, size_t size) const
    {
        return std::string_view(mBytes).substr(offset, size);
    }

    // Gives 0 when the four bytes do not fit into the data. The copy works at unaligned offsets
    // and takes the bytes in the machine's own order, which agrees with RIFF's little-endian
    // fields on a little-endian machine.
    static u32 U32At(std::string_view data, size_t offset)
    {
        u32 value = 0;
        if (offset + sizeof value <= data.size())
            std::memcpy(&value, data.data() + offset, sizeof value);
        return value;
    }

private:
    // Owns what each view points to, so the reader has to outlive the views taken from it.
    std::string mBytes;
};

/// A header's fields, by name, with the values that they hold.
using Fields = std::vector<std::pair<std::string, u32>>;

// The fields lie one after another without gaps, so a field's offset is the sum of the widths
// before it. Pairing names with values lets a failed comparison print which field differs.
struct FieldLayout {
    const char* name;
    size_t width; ///< 2 or 4 bytes.
};

// Fourteen fields of 4 bytes, 56 in all. The four reserved ones are compared too and have to be
// zero.
constexpr FieldLayout kMainHeader[] = {
    {"microseconds per frame", 4},
    {"max bytes per second", 4},
    {"padding granularity", 4},
    {"flags", 4},
    {"frames", 4},
    {"initial frames", 4},
    {"streams", 4},
    {"suggested buffer size", 4},
    {"width", 4},
    {"height", 4},
    {"reserved", 4},
    {"reserved", 4},
    {"reserved", 4},
    {"reserved", 4},
};
// Comes to 56 bytes. The scale lies at offset 20 and the rate at 24, which the test of frame rates
// reads directly.
constexpr FieldLayout kStreamHeader[] = {
    {"type", 4},
    {"handler", 4},
    {"flags", 4},
    {"priority", 2},
    {"language", 2},
    {"initial frames", 4},
    {"scale", 4},
    {"rate", 4},
    {"start", 4},
    {"length", 4},
    {"suggested buffer size", 4},
    {"quality", 4},
    {"sample size", 4},
    {"left", 2},
    {"top", 2},
    {"right", 2},
    {"bottom", 2},
};
// Comes to 40 bytes, the same number that the header's first field has to hold.
constexpr FieldLayout kBitmapHeader[] = {
    {"header size", 4},
    {"width", 4},
    {"height", 4},
    {"planes", 2},
    {"bits per pixel", 2},
    {"compression", 4},
    {"image size", 4},
    {"x resolution", 4},
    {"y resolution", 4},
    {"colours used", 4},
    {"colours important", 4},
};
// Comes to 16 bytes, and serves both the WAV file's format chunk and the AVI audio stream's.
constexpr FieldLayout kWaveFormat[] = {
    {"format", 2},           {"channels", 2},   {"sample rate", 4},
    {"bytes per second", 4}, {"block size", 2}, {"bits per sample", 2},
};

/// The layout's names, beside the values that `data` holds. Data of another size than the layout's gives no
/// fields at all.
template <size_t N>
Fields Named(const FieldLayout (&layout)[N], std::string_view data)
{
    Fields fields;
    size_t at = 0;
    for (const auto& [name, width] : layout) {
        // Starts at zero because a 2-byte field fills just the low half of the value on a
        // little-endian machine.
        u32 value = 0;
        if (at + width <= data.size())
            std::memcpy(&value, data.data() + at, width);
        fields.emplace_back(name, value);
        at += width;
    }
    // An expected list has entries, so this empty one makes the comparison fail for a header that
    // is too short or too long, even if the fields that could be read agree.
    return at == data.size() ? fields : Fields{};
}

/// The layout's names, beside `values` and then zeros.
template <size_t N>
Fields Named(const FieldLayout (&layout)[N], const std::vector<u32>& values)
{
    // Callers may stop after the last value that matters: ten values for the main header leave its
    // four reserved fields expected as 0.
    Fields fields;
    for (size_t i = 0; i < N; ++i)
        fields.emplace_back(layout[i].name, i < values.size() ? values[i] : 0);
    return fields;
}

/// A tag as a field holds it.
u32 TagField(std::string_view tag)
{
    // Copies the bytes just as the reading side does, so both agree whatever the byte order. The
    // tag must have at least 4 characters.
    u32 value = 0;
    std::memcpy(&value, tag.data(), sizeof value);
    return value;
}

/// What a sample file holds, which decides each field of its headers.
struct Contents {
    // Empty for a file without a video stream, which also changes the number of streams and the
    // audio chunks' tag.
    std::optional<FrameSize> video;
    // Compared as the stream's rate and scale, and therefore as this exact fraction: 30000/1001
    // and 2997/100 are different values here.
    Ratio frameRate;
    u32 frames = 0;
    u32 sampleRate = 0;
    u32 samples = 0; ///< Of each channel.
};

constexpr u32 kBlockSize = 4; ///< 16-bit stereo.

// The base of the fixtures. Scripts' output and deliberately bad input go beside the "out" folder,
// not into it, so a listing of that folder shows what an export left there.
class OutputFolder : public testing::Test {
protected:
    OutputFolder() { fs::create_directory(mSandbox.Root() / "out"); }

    // Lists hidden files as well, so a leftover temporary file is noticed under whatever name. The
    // set sorts the names, which makes the comparison independent of the directory's order.
    std::set<std::string> Files() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(mSandbox.Root() / "out"))
            names.insert(entry.path().filename());
        return names;
    }

    // The test must have written kEarlierFile to out/a.avi before. The listing catches leftovers
    // beside the file, and the contents catch a file that was replaced or cut short.
    void ExpectOnlyTheEarlierFile() const
    {
        EXPECT_THAT(Files(), ElementsAre("a.avi"));
        EXPECT_EQ(mSandbox.Read("out/a.avi"), kEarlierFile);
    }

    /// Every field that the writer fills, as players that trust the headers read them, and the sizes of the
    /// chunks: the streams' headers say what the media list holds, and the index names each chunk of that list,
    /// in order, where it lies.
    void ExpectAviHeaders(const std::string& file, const Contents& contents) const
    {
        const RiffReader riff(mSandbox.Read("out/" + file));
        ExpectWholeForm(riff, "AVI ", {"LIST", "LIST", "idx1"});
        const std::string_view header = riff.Find(riff.File(), "hdrl");
        // Without video the main header's width and height are expected to be 0.
        const FrameSize size = contents.video.value_or(FrameSize{0, 0});
        // Four bytes for each pixel and no padding between rows: 640x360 gives 921600.
        const u32 frameBytes = size.width * size.height * 4;
        const auto [rate, scale] = contents.frameRate;
        const u32 streams = contents.video ? 2 : 1;
        constexpr u32 kHasIndexAndIsInterleaved = 0x110;
        // The fraction is cut off, not rounded: at 30000/1001 a frame lasts 33366.67 microseconds
        // and the header holds 33366. Multiplying in floating point keeps the product from
        // overflowing 32 bits.
        const u32 microseconds = contents.video ? static_cast<u32>(1e6 * scale / rate) : 0;
        EXPECT_EQ(Named(kMainHeader, riff.Find(header, "avih")),
                  Named(kMainHeader, {microseconds, 0, 0, kHasIndexAndIsInterleaved, contents.frames, 0,
                                      streams, 0, size.width, size.height}));

        // Find would return just the first stream's list, so the lists are gathered by hand.
        std::vector<std::string_view> lists;
        for (const auto& chunk : riff.ChunksIn(header)) {
            if (chunk.tag == "LIST" && chunk.data.substr(0, 4) == "strl")
                lists.push_back(chunk.data.substr(4));
        }
        // Stops here on a mismatch, because front() and back() below need a list to exist.
        ASSERT_EQ(lists.size(), streams);
        // The video stream comes first and the audio last. In a file with sound alone, back() is
        // the one list there is.
        if (contents.video) {
            EXPECT_EQ(Named(kStreamHeader, riff.Find(lists.front(), "strh")),
                      Named(kStreamHeader,
                            {TagField("vids"), 0, 0, 0, 0, 0, scale, rate, 0, contents.frames, frameBytes}));
            constexpr u32 kBitmapHeaderSize = 40;
            EXPECT_EQ(Named(kBitmapHeader, riff.Find(lists.front(), "strf")),
                      Named(kBitmapHeader, {kBitmapHeaderSize, size.width, size.height, 1, 32, 0, frameBytes}));
        }
        // The audio stream counts in samples: a scale of 1 with the sample rate as its rate, a
        // length in samples, and 4 bytes for each of them.
        EXPECT_EQ(Named(kStreamHeader, riff.Find(lists.back(), "strh")),
                  Named(kStreamHeader, {TagField("auds"), 0, 0, 0, 0, 0, 1, contents.sampleRate, 0,
                                        contents.samples, 0, 0, kBlockSize}));
        EXPECT_EQ(Named(kWaveFormat, riff.Find(lists.back(), "strf")), WaveFormatOf(contents));

        const std::string_view media = riff.Find(riff.File(), "movi");
        const std::string_view index = riff.Find(riff.File(), "idx1");
        const auto chunks = riff.ChunksIn(media);
        // The index's own 8-byte header starts 8 bytes before its data, and the media list has to
        // end exactly there.
        EXPECT_EQ(riff.Offset(index) - 8, riff.Offset(media) + media.size()) << "the media list's size";
        ASSERT_EQ(index.size(), chunks.size() * 16) << "one entry for each chunk";
        const std::string videoTag = "00db";
        // The digits are the stream's number, so sound is stream 1 beside video and stream 0
        // alone.
        const std::string audioTag = contents.video ? "01wb" : "00wb";
        std::map<std::string, std::pair<u32, size_t>> counts; // chunks and bytes, by tag
        // Offsets in the index count from the list's type tag, 4 bytes before its data. The first
        // chunk, which starts right at the data, therefore has offset 4.
        const size_t listTag = riff.Offset(media) - 4;
        for (size_t i = 0; i < chunks.size(); ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            // An entry is 16 bytes: the tag, the flags, the offset and the size, 4 bytes each.
            const std::string_view entry = index.substr(i * 16, 16);
            constexpr u32 kKeyFrame = 0x10;
            EXPECT_EQ(entry.substr(0, 4), chunks[i].tag);
            EXPECT_EQ(RiffReader::U32At(entry, 4), kKeyFrame);
            EXPECT_EQ(listTag + RiffReader::U32At(entry, 8), chunks[i].offset) << "from the list's tag";
            EXPECT_EQ(RiffReader::U32At(entry, 12), chunks[i].data.size());
            // Sums up the chunks as they are found, so a chunk with an unexpected tag becomes an
            // extra key and fails the comparison below.
            auto& [count, bytes] = counts[chunks[i].tag];
            ++count;
            bytes += chunks[i].data.size();
        }
        // The number of audio chunks is taken from the file itself, as the sound may be cut into
        // pieces of different lengths; just its total size is fixed. Video is stricter, with one
        // chunk for each frame.
        std::map<std::string, std::pair<u32, size_t>> expected{
            {audioTag, {counts[audioTag].first, size_t{contents.samples} * kBlockSize}}};
        if (contents.video)
            expected[videoTag] = {contents.frames, size_t{contents.frames} * frameBytes};
        EXPECT_EQ(counts, expected) << "chunks and bytes, by tag";
    }

    void ExpectWaveHeaders(const std::string& file, const Contents& contents) const
    {
        const RiffReader riff(mSandbox.Read("out/" + file));
        ExpectWholeForm(riff, "WAVE", {"fmt ", "data"});
        EXPECT_EQ(Named(kWaveFormat, riff.Find(riff.File(), "fmt ")), WaveFormatOf(contents));
        // For 66150 samples the data has to be 264600 bytes, without the chunk's header.
        EXPECT_EQ(riff.Find(riff.File(), "data").size(), size_t{contents.samples} * kBlockSize);
    }

    // As a member of the base it is destroyed after the members of the derived fixtures, so their
    // writers and exporters are gone before it is.
    Sandbox mSandbox;

private:
    /// The RIFF chunk's size is the file's, and the chunks in it, of these tags, fill it to its end.
    static void ExpectWholeForm(const RiffReader& riff, std::string_view form,
                                const std::vector<std::string>& tags)
    {
        const std::string_view whole = riff.Whole();
        // File() skips the first 12 bytes and throws if there are fewer, so the size is checked
        // before it is called.
        ASSERT_GE(whole.size(), 12u);
        EXPECT_EQ(whole.substr(0, 4), "RIFF");
        // The stored size does not count the tag and the size field themselves, which take 8
        // bytes.
        EXPECT_EQ(RiffReader::U32At(whole, 4), whole.size() - 8) << "the RIFF chunk's size";
        EXPECT_EQ(whole.substr(8, 4), form);
        std::vector<std::string> found;
        // Starts at byte 12, where the first chunk belongs, so that a form without chunks is
        // measured correctly as well.
        size_t end = riff.Offset(riff.File());
        for (const auto& chunk : riff.ChunksIn(riff.File())) {
            found.push_back(chunk.tag);
            // Includes the pad byte, so a last chunk of odd length has to be padded in the file
            // too.
            end = riff.Offset(chunk.data) + chunk.data.size() + chunk.data.size() % 2;
        }
        EXPECT_EQ(found, tags);
        EXPECT_EQ(end, whole.size()) << "where the last chunk ends";
    }

    // Derives the two dependent fields: 48000 Hz with blocks of 4 bytes gives 192000 bytes per
    // second.
    static Fields WaveFormatOf(const Contents& contents)
    {
        constexpr u32 kPCM = 1;
        return Named(kWaveFormat,
                     {kPCM, 2, contents.sampleRate, contents.sampleRate * kBlockSize, kBlockSize, 16});
    }
};

// Runs the program as a user at a shell would, and reads its files back with ffmpeg and ffprobe,
// which must be on the path, so that the files are judged by a reader that shares no code with
// these tests.
class SampleHost : public OutputFolder {
protected:
    struct Outcome {
        int status;
        std::string output;
        std::string errors;
    };

    /// Runs a shell script in the output folder, with the sample host on its path.
    Outcome Shell(const std::string& script) const
    {
        // The script runs inside "out", so relative names land there, while its output goes one
        // folder up and does not count as an exported file. The parentheses make the redirections
        // cover every command of the script, and the empty standard input keeps programs from
        // waiting for keys or reading the terminal.
        const std::string line = "cd '" + mSandbox.Root().string() + "/out' && PATH='" +
                                 BuildFolder().string() + "':$PATH && (" + script +
                                 ") </dev/null >../stdout 2>../stderr";
        const int status = std::system(line.c_str());
        // The raw status packs the exit code together with other bits, and WEXITSTATUS extracts
        // it. The two output files are overwritten by the next run, so they are read at once.
        return {WEXITSTATUS(status), mSandbox.Read("stdout"), mSandbox.Read("stderr")};
    }

    // For scripts that must succeed silently: text on the error stream fails the test even with
    // status 0, which includes complaints of ffmpeg or ffprobe about a file. It uses EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    std::string OutputOf(const std::string& script) const
    {
        const Outcome outcome = Shell(script);
        EXPECT_EQ(outcome.status, 0) << script;
        EXPECT_EQ(outcome.errors, "") << script;
        return outcome.output;
    }

    /// One line for each stream.
    std::string Probe(const std::string& file) const
    {
        // A stream's line leaves out fields that it does not have, and sound has a frame rate of
        // 0/0, as in "pcm_s16le,44100,2,0/0,66150". The last number is the length, in frames or in
        // samples.
        return OutputOf(
            "ffprobe -v warning -of csv=p=0 -show_entries stream=codec_name,width,height,sample_rate,channels,r_frame_rate,duration_ts " +
            file);
    }

    /// The pixels of all frames are those of the source, from the top row down.
    void ExpectFrames(const std::string& file, FrameSize size, f64 rate, size_t count) const
    {
        const std::string decoded = OutputOf("ffmpeg -v error -i " + file + " -f rawvideo -pix_fmt bgra -");
        const u32 rowBytes = size.width * 4;
        std::vector<u8> frame(size_t{rowBytes} * size.height);
        // Has to stop the check, because the comparison below reads `count` whole frames from the
        // decoded bytes.
        ASSERT_EQ(decoded.size(), count * frame.size());

        // Counts different pictures. If the source drew the same picture twice, a repeated or
        // swapped frame could pass the comparison unnoticed.
        std::set<std::vector<u8>> distinct;
        for (size_t i = 0; i < count; ++i) {
            // The time is the frame's index times the ticks of one frame at this rate, so frames
            // rendered for a slightly different rate are compared with the picture of another
            // moment.
            const HostTicks time = static_cast<i64>(i) * mxomediatypes::FrameRate(rate).GetTicksPerFrame();
            Sample::Landscape(0).DrawFrame(time,
                                           {kHostPixelBGRA, size.width, size.height, rowBytes, false, frame});
            ASSERT_EQ(std::memcmp(decoded.data() + i * frame.size(), frame.data(), frame.size()), 0)
                << "frame " << i;
            distinct.insert(frame);
        }
        EXPECT_EQ(distinct.size(), count);
        // In BGRA, byte 0 of the first pixel is blue and byte 2 red. This tests the orientation
        // apart from DrawFrame, which drew the reference and would hide an error common to both.
        const auto [blue, red] = std::pair<u8, u8>(decoded[0], decoded[2]);
        EXPECT_GT(blue, red + 100) << "the sky belongs at the top";
    }

    /// The file says the rate at which the host rendered its frames: the audio, which the host made as long as
    /// those frames at its own rate, lasts as long as they do at the file's.
    void ExpectAudioAsLongAsTheFrames(const std::string& file, u32 sampleRate) const
    {
        // Has ffprobe decode and count the frames, and so does not rely on the number in the
        // header.
        const std::string video = OutputOf("ffprobe -v error -select_streams v:0 -count_frames -of csv=p=0 "
                                           "-show_entries stream=r_frame_rate,nb_read_frames " +
                                           file);
        u64 numerator = 0, denominator = 0, frames = 0;
        ASSERT_EQ(std::sscanf(video.c_str(), "%lu/%lu,%lu", &numerator, &denominator, &frames), 3) << video;
        // Two channels of 16 bits make 4 bytes for each sample.
        const size_t samples = OutputOf("ffmpeg -v error -i " + file + " -f s16le -").size() / 4;
        // For example 300 frames at 30000/1001 last 300 * 1001 / 30000 = 10.01 seconds, which at
        // 48 kHz makes 480480 samples.
        const f64 seconds = static_cast<f64>(frames * denominator) / static_cast<f64>(numerator);
        EXPECT_EQ(samples, static_cast<size_t>(std::llround(seconds * sampleRate)))
            << frames << " frames at " << numerator << '/' << denominator;
    }

    void ExpectSamples(const std::string& file, f64 rate, u32 count) const
    {
        const std::string decoded = OutputOf("ffmpeg -v error -i " + file + " -f s16le -");
        // The decoded sound is interleaved, left then right, so there are two values for each
        // sample.
        std::vector<int16_t> samples(2 * count);
        ASSERT_EQ(decoded.size(), samples.size() * sizeof(int16_t));
        std::memcpy(samples.data(), decoded.data(), decoded.size());

        std::vector<f32> left(count), right(count);
        f32* const channels[] = {left.data(), right.data()};
        Sample::Landscape(0).FillAudio({rate, 0, count, channels});
        // Value i belongs to channel i % 2 at position i / 2. The tolerance leaves room for
        // different ways of rounding: 0.5 scales to 16384, and 16383 to 16385 pass.
        for (size_t i = 0; i < samples.size(); ++i)
            ASSERT_NEAR(samples[i], channels[i % 2][i / 2] * 32768, 1.5) << "sample " << i / 2;
    }
};

TEST_F(SampleHost, ListsFileTypesAndParameters)
{
    EXPECT_EQ(OutputOf("sample-host list"), "Microsoft AVI        .avi   video and audio\n"
                                            "Audio Only           .wav   audio\n");

    const std::string params = OutputOf("sample-host params");
    EXPECT_THAT(params, HasSubstr("TRVKVideoWidth \"Width\" int = 640 [16..8192]\n"));
    EXPECT_THAT(params, testing::EndsWith("Video:   640x360, 29.97 fps\n"
                                          "Audio:   48 kHz, 16-bit stereo PCM\n"
                                          "Bitrate: Uncompressed, 1 Pass\n"));
    EXPECT_THAT(OutputOf("sample-host params --type 'Audio Only'"), testing::Not(HasSubstr("TRVKVideo")));
}

TEST_F(SampleHost, ExportsTheSourceAsAVI)
{
    mSandbox.Write("out/a.avi", kEarlierFile);
    EXPECT_THAT(OutputOf("sample-host export --seconds 0.5 a.avi"), HasSubstr("640x360, 29.97 fps"));

    // The new file has taken the earlier one's name, and no working file is left beside it.
    EXPECT_THAT(Files(), ElementsAre("a.avi"));
    EXPECT_THAT(Probe("a.avi"), testing::StartsWith("rawvideo,640,360,30000/1001,15\npcm_s16le,48000,2,"));
    ExpectFrames("a.avi", {640, 360}, 30000.0 / 1001, 15);
    // The sound follows the whole frames and not the 0.5 seconds asked for: 15 frames of 1601.6
    // samples are 24024, where half a second would be 24000.
    ExpectSamples("a.avi", 48000, 24024);
    ExpectAviHeaders("a.avi", {FrameSize{640, 360}, {30000, 1001}, 15, 48000, 24024});
}

TEST_F(SampleHost, ExportsTheSourceAsWAV)
{
    // Without video there are no frames to fill up, so 1.5 seconds at 44100 Hz are exactly 66150
    // samples.
    OutputOf("sample-host export --type 'Audio Only' --seconds 1.5 --set TRVKAudioRatePerSecond=44100 a.wav");

    EXPECT_EQ(Probe("a.wav"), "pcm_s16le,44100,2,0/0,66150\n");
    ExpectSamples("a.wav", 44100, 66150);
    ExpectWaveHeaders("a.wav", {.sampleRate = 44100, .samples = 66150});
}

TEST_F(SampleHost, SettingsAndPresetsShapeTheFile)
{
    // The folder is a string literal joined at compile time, and the single quotes keep it one
    // word for the shell.
    const std::string preset = "--preset '" EXAMPLES_FOLDER "/small.vpr'";
    const struct {
        std::string options;
        FrameSize size;
        Ratio frameRate; ///< As the writer writes it: a standard rate exactly, else in thousandths.
        u32 frames;
        u32 sampleRate;
        u32 samples;
    } cases[] = {
        {"--set TRVKVideoWidth=320 --set TRVKVideoHeight=180", {320, 180}, {30000, 1001}, 30, 48000, 48048},
        {"--set TRVKVideoWidth=33 --set TRVKVideoHeight=17 --set TRVKVideoFPS=120",
         {33, 17},
         {120000, 1000},
         120,
         48000,
         48000},
        {preset, {480, 270}, {25000, 1000}, 25, 44100, 44100},
        {preset + " --set TRVKVideoWidth=100", {100, 270}, {25000, 1000}, 25, 44100, 44100},
    };
    // Every case writes over the a.avi of the one before, so the checks must finish before the
    // next export. The odd size of 33 by 17 would show rows padded to some round length, and the
    // last case shows that --set changes one value of a preset and keeps the rest: 100 by 270.
    for (const auto& [options, size, frameRate, frames, sampleRate, samples] : cases) {
        SCOPED_TRACE(options);
        OutputOf("sample-host export --seconds 1 " + options + " a.avi");
        EXPECT_THAT(Probe("a.avi"), HasSubstr(std::to_string(size.width) + ',' + std::to_string(size.height)));
        ExpectFrames("a.avi", size, static_cast<f64>(frameRate.numerator) / frameRate.denominator, frames);
        ExpectSamples("a.avi", sampleRate, samples);
        ExpectAviHeaders("a.avi", {size, frameRate, frames, sampleRate, samples});
    }
}

TEST_F(SampleHost, WritesTheRateAtWhichTheHostRenders)
{
    // A rate is taken to the nearest thousandth before it is matched with a standard one.
    const std::pair<std::string, Ratio> cases[] = {
        {"59.935", {60000, 1001}}, {"59.945", {60000, 1001}},  {"29.97", {30000, 1001}},
        {"23.974", {24000, 1001}}, {"23.9738", {24000, 1001}}, {"25", {25000, 1000}},
        {"59.94", {60000, 1001}},  {"24.9996", {25000, 1000}},
    };
    // So 23.9738 becomes 23.974 and is written as 24000/1001, while 24.9996 becomes 25 and is
    // written as 25000/1000.
    for (const auto& [rate, exact] : cases) {
        SCOPED_TRACE(rate);
        // Small pictures keep ten seconds cheap, and the length makes a wrong rate visible: 600
        // frames last 480480 samples at 60000/1001 but about 480520 at 59.935.
        OutputOf("sample-host export --seconds 10 --set TRVKVideoWidth=16 --set TRVKVideoHeight=16 "
                 "--set TRVKVideoFPS=" +
                 rate + " a.avi");
        ExpectAudioAsLongAsTheFrames("a.avi", 48000);

        const RiffReader riff(mSandbox.Read("out/a.avi"));
        // Each Find goes one level deeper, and the first stream list is the video's.
        const std::string_view stream = riff.Find(riff.Find(riff.Find(riff.File(), "hdrl"), "strl"), "strh");
        EXPECT_EQ(std::pair(RiffReader::U32At(stream, 24), RiffReader::U32At(stream, 20)),
                  std::pair(exact.numerator, exact.denominator))
            << "the video stream's rate and scale";
    }
}

TEST_F(SampleHost, RefusesAtOnceAnExportThatTheFileCannotHold)
{
    mSandbox.Write("out/a.avi", kEarlierFile);
    // A frame takes 1280 * 720 * 4 = 3686400 bytes, and 61 seconds are about 1828 frames, so the
    // pictures alone need some 6.74 GB.
    const Outcome outcome =
        Shell("sample-host export --seconds 61 --set TRVKVideoWidth=1280 --set TRVKVideoHeight=720 a.avi");

    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.errors,
                HasSubstr("cannot export to \"a.avi\": The export would need 6750 MB, more than "
                          "the 4 GiB that the file can hold"));
    EXPECT_THAT(outcome.errors, testing::Not(HasSubstr("%"))) << "no frame was rendered";
    ExpectOnlyTheEarlierFile();
}

TEST_F(SampleHost, BadArgumentsAreNamedAndWriteNoFile)
{
    // Lies outside the "out" folder, which has to stay empty throughout this test.
    mSandbox.Write("bad.vpr", "not a preset");
    const std::pair<std::string, std::string> cases[] = {
        {"--type Nonsense a.avi", "there is no file type \"Nonsense\""},
        {"--set Nonsense=1 a.avi", "there is no parameter \"Nonsense\""},
        {"--set TRVKVideoWidth a.avi", "is not of the form IDENTIFIER=VALUE"},
        {"--set TRVKVideoWidth=wide a.avi", "\"wide\" is not a value for TRVKVideoWidth"},
        {"--set TRVKVideoWidth=8193 a.avi", "\"8193\" is not a value for TRVKVideoWidth"},
        {"--set TRVKAudioRatePerSecond=12345 a.avi", "\"12345\" is not a value for TRVKAudioRatePerSecond"},
        {"--preset ../missing.vpr a.avi", "cannot open \"../missing.vpr\""},
        {"--preset ../bad.vpr a.avi", "is not a preset"},
        {"--type 'Audio Only' --preset '" EXAMPLES_FOLDER "/small.vpr' a.wav",
         "is not a preset for \"Audio Only\""},
        {"--seconds -1 a.avi", "--seconds"},
        {"--seconds nan a.avi", "--seconds"},
        {"--seconds 0.001 a.avi", "zero duration"},
        {"missing/a.avi", "there is no folder \"missing\""},
        {".", "it is a folder"},
        {"''", "the name is empty"},
        {"\xFF.avi", "the name is not UTF-8"},
        {"/dev/null",
         "cannot export to \"/dev/null\": The file may not be written: it is write-protected or not a "
         "plain file"},
    };
    // The arguments are pasted into a shell script, so names with spaces carry their own quotes
    // and '' passes an empty name. Width 8193 is one above the largest value allowed, and 0.001
    // seconds is about 0.03 of a frame at the default rate.
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = Shell("sample-host export " + arguments);
        EXPECT_NE(outcome.status, 0);
        EXPECT_THAT(outcome.errors, HasSubstr(message));
        EXPECT_THAT(Files(), IsEmpty());
    }
}

TEST_F(SampleHost, SaysWhereItFoundNoWriter)
{
    for (const std::string command : {"list", "params"}) {
        // A copy of the program in the otherwise empty folder has no writers folder beside it, and
        // the message has to name the place where it looked.
        const Outcome outcome = Shell("cp \"$(command -v sample-host)\" . && ./sample-host " + command);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.errors, HasSubstr("/out/writers"));
    }
}

TEST_F(SampleHost, ACancelledExportLeavesAnEarlierFileUntouched)
{
    mSandbox.Write("out/a.avi", kEarlierFile);
    for (const std::string signal : {"INT", "TERM", "HUP"}) {
        SCOPED_TRACE(signal);
        // A shell without job control starts background commands with SIGINT ignored, which env
        // undoes. The loop waits until a second file appears beside a.avi, so the signal arrives
        // in the middle of the writing, and it also ends if the program has died. An hour of such
        // small pictures fits into the file but takes long enough to be interrupted.
        const Outcome outcome = Shell(
            "env --default-signal sample-host export --seconds 3600 --set TRVKVideoWidth=16 --set TRVKVideoHeight=16 a.avi & "
            "while kill -0 $! && [ $(ls -A | wc -l) = 1 ]; do sleep 0.01; done; "
            "kill -" +
            signal + " $!; wait $!");

        // The shell passes on the program's own status. A program killed by the signal would give
        // 128 plus its number, 143 for TERM, so 1 means that it caught the signal and ended in
        // order.
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.errors, HasSubstr("cancelled"));
        ExpectOnlyTheEarlierFile();
    }
}

TEST_F(SampleHost, AFailedWriteLeavesAnEarlierFileUntouched)
{
    mSandbox.Write("out/a.avi", kEarlierFile);
    // The first obstacle stops the writing after a few frames of 921600 bytes; the system then
    // sends SIGXFSZ, which kills a process by default, yet an ordinary error is expected. The
    // limit ends with its subshell, but the chmod lasts, so it has to come last.
    for (const std::string obstacle : {"ulimit -f 4000", "chmod a-w a.avi"}) {
        SCOPED_TRACE(obstacle);
        const Outcome outcome = Shell(obstacle + "; sample-host export a.avi");

        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.errors, HasSubstr("cannot export to \"a.avi\": "));
        ExpectOnlyTheEarlierFile();
    }
}

TEST_F(SampleHost, ProcessesShareTheWriterFolderAndThePluginCache)
{
    // None of them finds a cache: each scans the writer folder, and may write what it found.
    const std::string exports =
        "pids=; for i in 1 2 3 4; do sample-host export --seconds 1 --set TRVKVideoWidth=64 "
        "--set TRVKVideoHeight=36 $i.avi >/dev/null & pids=\"$pids $!\"; done; "
        "failed=0; for pid in $pids; do wait $pid || failed=1; done; exit $failed";
    // The script waits for each process by its number, because a plain wait would lose their
    // statuses; one failure among the four fails the whole script.
    OutputOf(exports);
    for (const std::string file : {"1.avi", "2.avi", "3.avi", "4.avi"}) {
        SCOPED_TRACE(file);
        ExpectAviHeaders(file, {FrameSize{64, 36}, {30000, 1001}, 30, 48000, 48048});
    }
    // What they left is a cache that a later start reads.
    EXPECT_EQ(OutputOf("sample-host list"), "Microsoft AVI        .avi   video and audio\n"
                                            "Audio Only           .wav   audio\n");
}

/// The library in this process, with the sample writer, driven by the tests' own host, which leaves every check
/// of the output path to the library and the writer.
class InProcessHost : public OutputFolder, protected Host::Listener {
protected:
    /// An exporter of the sample writer's AVI files, whose frames are 64 by 36.
    Host::Exporter& MakeExporter()
    {
        // The list keeps the returned references valid when further exporters are added, which a
        // vector would not. The parameters not changed here keep their defaults.
        Host::Exporter& exporter = mExporters.emplace_back(mLibrary.FindFileType(u"Microsoft AVI").value(),
                                                           mSequence, static_cast<Host::Listener&>(*this));
        exporter.MakeDefaultParams();
        exporter.Change(u"TRVKVideoWidth", 64);
        exporter.Change(u"TRVKVideoHeight", 36);
        EXPECT_EQ(exporter.PostProcess(), kHostOK);
        return exporter;
    }

    HostResult Export(Host::Exporter& exporter, const std::string& name)
    {
        return exporter.Export((mSandbox.Root() / "out" / name).u16string());
    }

    // Collected by OnEvent from every exporter of the fixture, so a test with several cases clears
    // it between them.
    std::vector<Host::Event> mEvents;
    /// Runs once, on the first report of progress.
    std::function<void()> mDuringProgress;

private:
    // Static, because it runs while the members are still being initialised. The folders are
    // registered before the returned object starts the library.
    static Host::RunningLibrary StartLibrary()
    {
        namespace Directories = KSB::DirectoryRegistry;
        Directories::RegisterDirectory(Directories::kApplication, BuildFolder().u16string() + u"/");
        Directories::RegisterDirectory(Directories::kWriters, (BuildFolder() / "writers").u16string() + u"/");
        return {};
    }

    void OnEvent(const Host::Event& event) override { mEvents.push_back(event); }

    HostResult OnProgress(f32) override
    {
        // Emptied before the call, because an export started by the action reports its progress
        // here too and would otherwise run the action again without end.
        if (const auto action = std::exchange(mDuringProgress, nullptr))
            action();
        return kHostOK;
    }

    // The order of these members matters: the library is started first and, as members are
    // destroyed in reverse, stops after the exporters and the sequence are gone.
    Host::RunningLibrary mLibrary = StartLibrary();
    Sample::Landscape mSequence{1};
    std::list<Host::Exporter> mExporters; ///< Let go of before the library stops.
};

TEST_F(InProcessHost, TheWriterSaysWhyItsFileDoesNotOpen)
{
    mSandbox.Write("out/a.avi", kEarlierFile);
    fs::permissions(mSandbox.Root() / "out/a.avi", fs::perms::all, fs::perm_options::remove);
    const std::pair<std::string, std::string> cases[] = {
        {"missing/a.avi",
         "There is no folder \"" + (mSandbox.Root() / "out/missing").string() + "\" to write the file into."},
        {".", "The target is a folder, not a file."},
        {"a.avi",
         "The file may not be written: it is write-protected or not a plain file, or its folder may not be "
         "written into."},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        mEvents.clear();
        Host::Exporter& exporter = MakeExporter();
        EXPECT_EQ(Export(exporter, name), kHostErrorReported);
        // Exactly one message is expected, and the check has to stop the test otherwise, because
        // the next line reads the first one.
        ASSERT_EQ(mEvents.size(), 1u);
        EXPECT_EQ(StringUtils::VUTF16ToUTF8(mEvents[0].message), message);
        ExpectOnlyTheEarlierFile();
    }
}

TEST_F(InProcessHost, AnExportMayRunInsideTheProgressCallbackOfAnother)
{
    Host::Exporter& outer = MakeExporter();
    Host::Exporter& inner = MakeExporter();
    // Starts as a failure, so that the test also fails if the progress callback is never called.
    HostResult innerResult = kHostFailed;
    mDuringProgress = [&] { innerResult = Export(inner, "inner.avi"); };

    EXPECT_EQ(Export(outer, "outer.avi"), kHostOK);
    EXPECT_EQ(innerResult, kHostOK);
    EXPECT_THAT(mEvents, IsEmpty());
    for (const std::string file : {"inner.avi", "outer.avi"}) {
        SCOPED_TRACE(file);
        ExpectAviHeaders(file, {FrameSize{64, 36}, {30000, 1001}, 30, 48000, 48048});
    }
}

/// The sample writer on its own, in the middle of a pass that is to replace an earlier file.
class SampleWriter : public OutputFolder {
protected:
    // Creates a new writer and puts the earlier file back, so each case in a loop starts from the
    // same state. The file type and path are set here, before streams are described or a pass
    // begins.
    void Open(u32 fileType)
    {
        VInterfacePtr<IVUnknown> object;
        Check(mLibrary.Find<VCreateWriterProc>(kCreatePushWriterEntry)(object.Put(), nullptr));
        mWriter = QueryOrThrow<IVPushWriter>(object);
        Check(mWriter->SelectFileType(fileType));
        Check(mWriter->SetOutputPath(mSandbox.Write("out/a.avi", kEarlierFile).c_str()));
    }

    // Gives the writer no durations, unlike the test that calls Describe, so that what the tests
    // push is not announced beforehand.
    void BeginPass(u32 fileType)
    {
        Open(fileType);
        Check(mWriter->BeginPass(1));
    }

    /// As the library describes the streams to the writer while the first pass begins.
    void Describe(u32 streamKind, FrameSize size, TessTimeCode duration)
    {
        const auto stream = FetchOrThrow(mWriter, &IVPushWriter::GetStreamInputProperties, streamKind, 0u);
        ASSERT_TRUE(stream);
        if (streamKind == kVideoStream) {
            Check(stream->SetFrameSize(size.width, size.height));
            Check(stream->SetVideoDuration(&duration));
        } else {
            Check(stream->SetAudioDuration(&duration));
        }
    }

    // Hands over one buffer, as arrays with a single entry. Every call passes the same default
    // time, so the order of the calls is what places the data.
    VRESULT Push(u32 streamKind, void* data, u32 size, i32 rowBytes = 0)
    {
        const TessTimeCode time;
        return mWriter->PushData(streamKind, 0, &data, &size, &rowBytes, &time, 0);
    }

    // Declared before the writer so that it is destroyed after it: the writer's code lives in this
    // library and must still be loaded when it is released.
    Library mLibrary{(BuildFolder() / "writers/Sample.vwr").u16string()};
    VInterfacePtr<IVPushWriter> mWriter;
};

TEST_F(SampleWriter, RefusesToOutgrowFourGibibytes)
{
    // Pages that are never touched cost nothing. Either piece would fit, but not both.
    constexpr u32 kSmall = 8192;
    // Wraps round to 4294959104, so that the two pieces together are exactly 4294967296 bytes, one
    // more than a 32-bit size can hold.
    constexpr u32 kHuge = 0u - kSmall;
    void* silence = mmap(nullptr, kHuge, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(silence, MAP_FAILED);
    const ScopeExit unmap([&] { munmap(silence, kHuge); });

    for (const u32 fileType : {0, 1}) {
        BeginPass(fileType);
        EXPECT_EQ(Push(kAudioStream, silence, kSmall), kOK);
        EXPECT_EQ(Push(kAudioStream, silence, kHuge), 0x40050008u);
        // After the refused piece the pass cannot be completed either, or a file with missing
        // sound would replace the earlier one.
        EXPECT_NE(mWriter->EndPass(1), kOK);
        ExpectOnlyTheEarlierFile();
    }
}

TEST_F(SampleWriter, RefusesAtTheStartWhatFourGibibytesCannotHold)
{
    // 640x360 at 30000/1001 with 48 kHz stereo takes 928006.4 bytes a frame; a WAV file 4 bytes a sample.
    const struct {
        u32 fileType;
        i64 frames;
        i64 samples;
        VRESULT result;
    } cases[] = {
        {0, 4628, 4628, kOK},
        {0, 4629, 4629, kWarnWriterTargetExceedsMaximum},
        {1, 0, 0xFFFFFFFF / 4, kOK},
        {1, 0, 0xFFFFFFFF / 4 + 1, kWarnWriterTargetExceedsMaximum},
    };
    // The cases lie on either side of 4294967296 bytes. 4628 frames take 4294813619 and 4629 take
    // 4295741625; for WAV, 1073741823 samples take 4294967292 bytes and one more reaches the
    // limit.
    for (const auto& [fileType, frames, samples, result] : cases) {
        SCOPED_TRACE(testing::Message() << "file type " << fileType << ", " << frames << " frames");
        Open(fileType);
        if (fileType == 0)
            Describe(kVideoStream, {640, 360}, TessTimeCode::Count(frames));
        Describe(kAudioStream, {}, TessTimeCode::Count(samples));
        EXPECT_EQ(mWriter->BeginPass(1), result);
        // A refused pass must leave no trace at once. An accepted one may have a working file
        // until the writer is released, so for it the folder is checked after that.
        if (result != kOK)
            ExpectOnlyTheEarlierFile();
        mWriter.Release();
        ExpectOnlyTheEarlierFile();
    }
}

TEST_F(SampleWriter, FillsEveryFieldOfItsHeaders)
{
    constexpr FrameSize kSize{640, 360};
    const struct {
        u32 fileType;
        bool withVideo;
        Contents contents;
    } cases[] = {
        {0, true, {kSize, {30000, 1001}, 2, 48000, 3204}},
        {0, false, {std::nullopt, {}, 0, 48000, 3204}},
        {1, false, {std::nullopt, {}, 0, 48000, 3204}},
    };
    for (const auto& [fileType, withVideo, contents] : cases) {
        SCOPED_TRACE(testing::Message()
                     << "file type " << fileType << (withVideo ? " with" : " without") << " video");
        Open(fileType);
        // An AVI file without video is made by removing the stream before the pass begins, and its
        // sound then becomes stream 0.
        if (!withVideo && fileType == 0)
            Check(FetchOrThrow(mWriter, &IVWriter::GetParameters)->RemoveStream(kVideoStream));
        Check(mWriter->BeginPass(1));
        std::vector<u8> frame(size_t{kSize.width} * 4 * kSize.height);
        // The sound is pushed in two equal halves, 1602 samples or 6408 bytes each, so the number
        // of samples in a case has to be even.
        std::vector<u8> chunk(size_t{contents.samples} / 2 * kBlockSize);
        for (u32 i = 0; i < 2; ++i) {
            if (withVideo) {
                ASSERT_EQ(Push(kVideoStream, frame.data(), static_cast<u32>(frame.size()), kSize.width * 4),
                          kOK);
            }
            ASSERT_EQ(Push(kAudioStream, chunk.data(), static_cast<u32>(chunk.size())), kOK);
        }
        ASSERT_EQ(mWriter->EndPass(1), kOK);

        // Open uses the name a.avi for both types, so the file type decides which headers to
        // expect, not the extension.
        if (fileType == 0)
            ExpectAviHeaders("a.avi", contents);
        else
            ExpectWaveHeaders("a.avi", contents);
    }
}

TEST_F(SampleWriter, RefusesAFrameThatIsTooSmall)
{
    // One row short of the default 640x360: 919040 bytes where 921600 are needed, with the row
    // length itself correct.
    std::vector<u8> frame(640 * 4 * 359);
    BeginPass(0);
    EXPECT_EQ(Push(kVideoStream, frame.data(), static_cast<u32>(frame.size()), 640 * 4),
              kErrIncompatibleFrameSize);
    ExpectOnlyTheEarlierFile();
}

TEST_F(SampleWriter, LeavesNothingBehindWhenReleasedDuringAPass)
{
    BeginPass(0);
    // Released without EndPass, so the pass counts as abandoned and must not replace the earlier
    // file.
    mWriter.Release();
    ExpectOnlyTheEarlierFile();
}

} // namespace
} // namespace Tessaro::Testing
