#include "examples/host/Landscape.h"
#include "platform/foundation/Library.h"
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
#include <set>

namespace fs = std::filesystem;

namespace Tessaro::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kEarlierFile[] = "an earlier file";

class OutputFolder : public testing::Test {
protected:
    OutputFolder() { fs::create_directory(mSandbox.Root() / "out"); }

    std::set<std::string> Files() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(mSandbox.Root() / "out"))
            names.insert(entry.path().filename());
        return names;
    }

    void ExpectOnlyTheEarlierFile() const
    {
        EXPECT_THAT(Files(), ElementsAre("a.avi"));
        EXPECT_EQ(mSandbox.Read("out/a.avi"), kEarlierFile);
    }

    Sandbox mSandbox;
};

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
        const std::string line = "cd '" + mSandbox.Root().string() + "/out' && PATH='" +
                                 BuildFolder().string() + "':$PATH && (" + script +
                                 ") </dev/null >../stdout 2>../stderr";
        const int status = std::system(line.c_str());
        return {WEXITSTATUS(status), mSandbox.Read("stdout"), mSandbox.Read("stderr")};
    }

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
        ASSERT_EQ(decoded.size(), count * frame.size());

        std::set<std::vector<u8>> distinct;
        for (size_t i = 0; i < count; ++i) {
            const HostTicks time = static_cast<i64>(i) * mxomediatypes::FrameRate(rate).GetTicksPerFrame();
            Sample::Landscape(0).DrawFrame(time,
                                           {kHostPixelBGRA, size.width, size.height, rowBytes, false, frame});
            ASSERT_EQ(std::memcmp(decoded.data() + i * frame.size(), frame.data(), frame.size()), 0)
                << "frame " << i;
            distinct.insert(frame);
        }
        EXPECT_EQ(distinct.size(), count);
        const auto [blue, red] = std::pair<u8, u8>(decoded[0], decoded[2]);
        EXPECT_GT(blue, red + 100) << "the sky belongs at the top";
    }

    void ExpectSamples(const std::string& file, f64 rate, u32 count) const
    {
        const std::string decoded = OutputOf("ffmpeg -v error -i " + file + " -f s16le -");
        std::vector<int16_t> samples(2 * count);
        ASSERT_EQ(decoded.size(), samples.size() * sizeof(int16_t));
        std::memcpy(samples.data(), decoded.data(), decoded.size());

        std::vector<f32> left(count), right(count);
        f32* const channels[] = {left.data(), right.data()};
        Sample::Landscape(0).FillAudio({rate, 0, count, channels});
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

    EXPECT_THAT(Files(), ElementsAre("a.avi"));
    EXPECT_THAT(Probe("a.avi"), testing::StartsWith("rawvideo,640,360,30000/1001,15\npcm_s16le,48000,2,"));
    ExpectFrames("a.avi", {640, 360}, 30000.0 / 1001, 15);
    ExpectSamples("a.avi", 48000, 24024);
}

TEST_F(SampleHost, ExportsTheSourceAsWAV)
{
    OutputOf("sample-host export --type 'Audio Only' --seconds 1.5 --set TRVKAudioRatePerSecond=44100 a.wav");

    EXPECT_EQ(Probe("a.wav"), "pcm_s16le,44100,2,0/0,66150\n");
    ExpectSamples("a.wav", 44100, 66150);
}

TEST_F(SampleHost, SettingsAndPresetsShapeTheFile)
{
    const std::string preset = "--preset '" EXAMPLES_FOLDER "/small.vpr'";
    const struct {
        std::string options;
        FrameSize size;
        f64 frameRate;
        size_t frames;
        u32 sampleRate;
        u32 samples;
    } cases[] = {
        {"--set TRVKVideoWidth=320 --set TRVKVideoHeight=180", {320, 180}, 30000.0 / 1001, 30, 48000, 48048},
        {"--set TRVKVideoWidth=33 --set TRVKVideoHeight=17 --set TRVKVideoFPS=120",
         {33, 17},
         120,
         120,
         48000,
         48000},
        {preset, {480, 270}, 25, 25, 44100, 44100},
        {preset + " --set TRVKVideoWidth=100", {100, 270}, 25, 25, 44100, 44100},
    };
    for (const auto& [options, size, frameRate, frames, sampleRate, samples] : cases) {
        SCOPED_TRACE(options);
        OutputOf("sample-host export --seconds 1 " + options + " a.avi");
        EXPECT_THAT(Probe("a.avi"), HasSubstr(std::to_string(size.width) + ',' + std::to_string(size.height)));
        ExpectFrames("a.avi", size, frameRate, frames);
        ExpectSamples("a.avi", sampleRate, samples);
    }
}

TEST_F(SampleHost, BadArgumentsAreNamedAndWriteNoFile)
{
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
        {"/dev/null", "cannot export to \"/dev/null\": File I/O Open Error!"},
    };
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
        const Outcome outcome =
            Shell("env --default-signal sample-host export --seconds 3600 --set TRVKVideoHeight=16 a.avi & "
                  "while kill -0 $! && [ $(ls -A | wc -l) = 1 ]; do sleep 0.01; done; "
                  "kill -" +
                  signal + " $!; wait $!");

        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.errors, HasSubstr("cancelled"));
        ExpectOnlyTheEarlierFile();
    }
}

TEST_F(SampleHost, AFailedWriteLeavesAnEarlierFileUntouched)
{
    mSandbox.Write("out/a.avi", kEarlierFile);
    for (const std::string obstacle : {"ulimit -f 4000", "chmod a-w a.avi"}) {
        SCOPED_TRACE(obstacle);
        const Outcome outcome = Shell(obstacle + "; sample-host export a.avi");

        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.errors, HasSubstr("cannot export to \"a.avi\": "));
        ExpectOnlyTheEarlierFile();
    }
}

/// The sample writer on its own, in the middle of a pass that is to replace an earlier file.
class SampleWriter : public OutputFolder {
protected:
    void BeginPass(u32 fileType)
    {
        VInterfacePtr<IVUnknown> object;
        Check(mLibrary.Find<VCreateWriterProc>(kCreatePushWriterEntry)(object.Put(), nullptr));
        mWriter = QueryOrThrow<IVPushWriter>(object);
        Check(mWriter->SelectFileType(fileType));
        Check(mWriter->SetOutputPath(mSandbox.Write("out/a.avi", kEarlierFile).c_str()));
        Check(mWriter->BeginPass(1));
    }

    VRESULT Push(u32 streamKind, void* data, u32 size, i32 rowBytes = 0)
    {
        const TessTimeCode time;
        return mWriter->PushData(streamKind, 0, &data, &size, &rowBytes, &time, 0);
    }

    Library mLibrary{(BuildFolder() / "writers/Sample.vwr").u16string()};
    VInterfacePtr<IVPushWriter> mWriter;
};

TEST_F(SampleWriter, RefusesToOutgrowFourGibibytes)
{
    // Pages that are never touched cost nothing. Either piece would fit, but not both.
    constexpr u32 kSmall = 8192;
    constexpr u32 kHuge = 0u - kSmall;
    void* silence = mmap(nullptr, kHuge, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(silence, MAP_FAILED);
    const ScopeExit unmap([&] { munmap(silence, kHuge); });

    for (const u32 fileType : {0, 1}) {
        BeginPass(fileType);
        EXPECT_EQ(Push(kAudioStream, silence, kSmall), kOK);
        EXPECT_EQ(Push(kAudioStream, silence, kHuge), 0x40050008u);
        EXPECT_NE(mWriter->EndPass(1), kOK);
        ExpectOnlyTheEarlierFile();
    }
}

TEST_F(SampleWriter, RefusesAFrameThatIsTooSmall)
{
    std::vector<u8> frame(640 * 4 * 359);
    BeginPass(0);
    EXPECT_EQ(Push(kVideoStream, frame.data(), static_cast<u32>(frame.size()), 640 * 4),
              kErrIncompatibleFrameSize);
    ExpectOnlyTheEarlierFile();
}

TEST_F(SampleWriter, LeavesNothingBehindWhenReleasedDuringAPass)
{
    BeginPass(0);
    mWriter.Release();
    ExpectOnlyTheEarlierFile();
}

} // namespace
} // namespace Tessaro::Testing
