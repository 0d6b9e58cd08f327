/*
 * Drives a push pipeline through BeginPass, pushes and EndPass, and checks what reaches the
 * writer, the filters and the commands, in which order, and which code comes back. The evidence is
 * in two places: mWriter.pushes holds the media that arrived, and Calls() holds a log of component
 * calls, in which a test can also plant failures. Free disk space is faked by a statvfs defined
 * here that reports sFreeBytes. That variable is shared by the whole program, so the fixture's
 * destructor puts it back after each test.
 */
#include "engine/PushPipeline.h"

#include "PushPipelineFixture.h"
#include "engine/FrameDump.h"
#include "platform/framework/DebugDatabase.h"
#include "tessaro/ErrorManager.h"
#include "tessaro/support/ScopedService.h"

#include <malloc.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <atomic>
#include <numeric>
#include <thread>

namespace {

// The shift is done in 64 bits, since 1 << 40 does not fit an int.
constexpr u64 kPlentyOfSpace = u64{1} << 40;

u64 sFreeBytes = kPlentyOfSpace;
// Runs on from test to test, so a test that reads it sets it to zero first.
int sDriveQueries = 0;

} // namespace

/// Takes the place of the C library's for this whole program: every folder is on a drive with `sFreeBytes`
/// left.
extern "C" int statvfs(const char* path, struct statvfs* drive) noexcept
{
    ++sDriveQueries;
    *drive = {};
    // With a fragment size of one byte, f_bavail is the number of free bytes itself: 5 << 20 there
    // means exactly 5,242,880 bytes.
    drive->f_frsize = 1;
    drive->f_bavail = sFreeBytes;
    struct stat folder = {};
    // A folder that does not exist still has to fail, with -1 and errno from stat; a missing
    // output folder could not be tested otherwise.
    return stat(path, &folder);
}

namespace Tessaro::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

// Bytes that count up from `first` and wrap after 255, so Ramp(4, 100) is 100, 101, 102, 103.
// Bytes that are moved, lost or changed show up in a comparison.
Bytes Ramp(size_t size, int first = 0)
{
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), static_cast<u8>(first));
    return bytes;
}

class PushPipeline : public PushPipelineFixture {
protected:
    ~PushPipeline() override { sFreeBytes = kPlentyOfSpace; }

    /// Two frames, each followed by its audio, in each of two passes; answers the first failure.
    VRESULT RunTwoPasses()
    {
        mWriter.passes.resize(2);
        // A failing Check leaves both loops, so a pass that was already begun is not ended here.
        return Guarded([&] {
            for (u32 pass = 1; pass <= 2; ++pass) {
                Check(mPipeline->BeginPass(pass, kPassWriting));
                for (int frame = 0; frame < 2; ++frame) {
                    // Frame 0 holds 0 to 15 and frame 1 holds 16 to 31, while their audio starts
                    // at 100 and 104. No two pushes of a pass look alike, so a mix-up cannot go
                    // unnoticed.
                    Check(PushFrame(Ramp(16, 16 * frame), frame));
                    Check(PushAudio(Ramp(4, 100 + 4 * frame)));
                }
                Check(mPipeline->EndPass(pass));
            }
        });
    }

    // Checks the pushes of RunTwoPasses. A scripted filter without a transform of its own raises
    // each byte by one, so `addedByFilters` is the number of such filters that a frame went
    // through.
    void ExpectTwoPassesArrived(int addedByFilters)
    {
        ASSERT_THAT(mWriter.pushes, SizeIs(8));
        // Here `i` counts pairs of frame and audio. For i = 3 the pass is 3 / 2 + 1 = 2, the frame
        // is 1, and the pushes are numbers 6 and 7.
        for (int i = 0; i < 4; ++i) {
            const int frame = i % 2;
            const Push& video = mWriter.pushes[2 * i];
            const Push& audio = mWriter.pushes[2 * i + 1];
            EXPECT_EQ(std::tie(video.pass, video.streamKind, video.time, video.bytes),
                      std::tuple(i / 2 + 1u, kVideoStream, TessTimeCode::Count(frame),
                                 Ramp(16, 16 * frame + addedByFilters)));
            EXPECT_EQ(std::tie(audio.pass, audio.streamKind, audio.bytes),
                      std::tuple(i / 2 + 1u, kAudioStream, Ramp(4, 100 + 4 * frame)));
        }
    }

    void Describe51(u32 interleave, u32 bits)
    {
        mSource->SetAudioChannelMask(kChannels51);
        mSource->SetAudioChannelCount(6);
        mSource->SetInterleave(interleave);
        mSource->SetBitsPerSample(bits);
    }

    std::string LastErrorText()
    {
        const ScopedService<IVErrorManager> errors(Services().get());
        std::u16string text;
        AskText(text, [&](char16_t* buffer, u32* length) {
            return errors->GetErrorString(errors->GetLastError(), length, buffer);
        });
        // Narrows each UTF-16 unit to a char, which keeps ASCII text intact and is enough for the
        // English beginnings compared below.
        return {text.begin(), text.end()};
    }

    // Cuts the log down to calls that open, feed or close something, so the expected lists need
    // not name the queries in between.
    static Lines PassCalls() { return Calls().Only({"Begin", "End", "Push", "Execute", "AddInput"}); }
};

// Media

TEST_F(PushPipeline, MediaReachesTheWriterByteForByteOverTwoPasses)
{
    ASSERT_EQ(RunTwoPasses(), kOK);
    ExpectTwoPassesArrived(0);
}

TEST_F(PushPipeline, OnlyVideoGoesThroughTheEnabledFilters)
{
    AddFilter({.name = "first"});
    AddFilter({.name = "disabled"}, 0);
    AddFilter({.name = "sound", .streamKind = kAudioStream});
    AddFilter({.name = "second"});

    ASSERT_EQ(RunTwoPasses(), kOK);
    ExpectTwoPassesArrived(2);
    // The second filter sees what the first made of frame 0: 0 to 15, each raised by one.
    EXPECT_EQ(mSandbox.Filter("second").received.at(0).bytes, Ramp(16, 1));
    EXPECT_THAT(Calls().Only({"disabled.", "sound.PushFrame"}), IsEmpty());
}

TEST_F(PushPipeline, WithoutFiltersAFrameIsNeitherCopiedNorAllocated)
{
    // malloc may serve large blocks by mmap, and mallinfo2 counts those in hblkhd, apart from
    // uordblks. The sum catches a copy of the frame wherever it is put.
    const auto heapInUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    Bytes frame(1 << 20);
    size_t heapInWriter = 0;
    // Measured inside the writer's call, because a copy that is freed before PushData returns
    // would not show afterwards.
    Calls().On("PushData", [&] { heapInWriter = heapInUse(); });
    mSource->SetFrameSize(512, 512);

    const size_t heapBefore = heapInUse();
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    ASSERT_EQ(PushPlane(kVideoStream, frame.data(), frame.size(), 2048), kOK);
    // Half a frame, 512 KiB, is left for small allocations such as log entries; a copy of the 1
    // MiB frame would go past it.
    EXPECT_LT(heapInWriter, heapBefore + frame.size() / 2);
    EXPECT_THAT(mWriter.pushes.at(0).pointers, ElementsAre(frame.data()));
}

TEST_F(PushPipeline, FiltersGetATopDownCopy)
{
    AddFilter({});
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    // Stored with the lower row first. The push starts at the third byte, the upper row 1, 2, and
    // a row length of -2 steps back to 3, 4.
    Bytes bottomUp = {3, 4, 1, 2};

    ASSERT_EQ(PushPlane(kVideoStream, &bottomUp[2], bottomUp.size(), -2), kOK);
    const Frame& received = mSandbox.Filter("filter").received.at(0);
    EXPECT_THAT(received.bytes, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(received.rowBytes, 2);
    // The filter works on a copy, so the caller's own bytes must stay as they were.
    EXPECT_THAT(bottomUp, ElementsAre(3, 4, 1, 2));
}

TEST_F(PushPipeline, AFrameSmallerThanItsRowsIsRefused)
{
    AddFilter({});
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    Bytes frame(15);

    // Two rows of 8 bytes need 16, and there are 15. The smallest i32 has no positive counterpart
    // in its type, so the size check has to withstand it as well.
    for (const i32 rowBytes : {kRowBytes, -kRowBytes, std::numeric_limits<i32>::min()})
        EXPECT_EQ(PushPlane(kVideoStream, frame.data(), frame.size(), rowBytes), kErrInvalidArgument);
    EXPECT_THAT(Calls().Only({"Push"}), IsEmpty());
}

TEST_F(PushPipeline, AFrameSmallerThanItsRowsIsRefusedUnlessItGoesStraightToTheWriter)
{
    const struct {
        u32 flags;
        u32 writerSwitch;
        VRESULT result;
    } cases[] = {
        {kPassPreview, 1, kErrInvalidArgument},
        {kPassWriting, 0, kErrInvalidArgument},
        {kPassWriting, 1, kOK},
    };
    for (const auto& [flags, writerSwitch, result] : cases) {
        StartOver();
        // Must follow StartOver, which replaces the pipeline and its switches.
        mPipeline->EnableComponentKind(kWriterComponent, writerSwitch);
        ASSERT_EQ(mPipeline->BeginPass(1, flags), kOK);
        EXPECT_EQ(PushFrame(Bytes(15)), result) << flags << writerSwitch;
        EXPECT_EQ(PushFrame(), kOK);
    }
    // Both come from the last case, where the frame of 15 bytes goes to the writer unchecked. The
    // writer's list is not emptied by StartOver, so it covers all three cases.
    EXPECT_THAT(mWriter.pushes, SizeIs(2));
}

TEST_F(PushPipeline, AFilterMayHoldFramesBackAndChangeTheirSize)
{
    AddFilter(
        {.name = "delay", .transform = [](Frame& frame) { frame.bytes = Ramp(64); }, .framesHeldBack = 1});
    AddFilter({.name = "next"});
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);

    // A filter that has no frame to give yet is no error: the push succeeds and the writer gets
    // nothing.
    EXPECT_EQ(PushFrame(Ramp(16), 0), kOK);
    EXPECT_THAT(mWriter.pushes, IsEmpty());
    EXPECT_EQ(PushFrame(Ramp(16), 1), kOK);
    ASSERT_THAT(mWriter.pushes, SizeIs(1));
    // The frame that comes out during the second push still carries the time of the first.
    EXPECT_EQ(mWriter.pushes[0].time, TessTimeCode::Count(0));
    // All 64 bytes of the new size go through the next filter, which raises them by one.
    EXPECT_EQ(mWriter.pushes[0].bytes, Ramp(64, 1));
}

TEST_F(PushPipeline, AFailingFilterEndsThePushWithItsCode)
{
    AddFilter({});
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);

    // The case that gets through stands last, because mWriter.pushes adds up over the loop and has
    // to be empty until then.
    const std::pair<const char*, VRESULT> cases[] = {
        {"PushFrame", kErrScaleParameters},
        {"GetFrame(data)", kErrScaleParameters},
        // Only "no frame yet" keeps a filter from being asked for its frame.
        {"GetFrame(size)", kOK},
    };
    for (const auto& [call, result] : cases) {
        Calls().Fail(Nth(1, call), kErrScaleParameters);
        EXPECT_EQ(PushFrame(), result) << call;
        EXPECT_THAT(mWriter.pushes, SizeIs(result == kOK ? 1 : 0)) << call;
    }
}

TEST_F(PushPipeline, AFilterIsNotBelievedBeyondTheSizeThatItAnnounced)
{
    AddFilter({.boast = 1});
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);

    // The whole push fails; the frame is not cut down to the announced size and passed on.
    EXPECT_EQ(PushFrame(), kErrInvalidArgument);
    EXPECT_THAT(mWriter.pushes, IsEmpty());
}

TEST_F(PushPipeline, ThePassFlagsDecideWhatReachesTheWriter)
{
    const struct {
        u32 flags;
        bool filtered;
        Lines pushes;
    } cases[] = {
        {kPassPreview, false, {}},
        {kPassPreview, true, {"filter.PushFrame()"}},
        {kPassPreview | kPassWriting, false, {"writer.PushData(video)"}},
        {kPassPreview | kPassWriting, true, {"filter.PushFrame()"}},
    };
    // With no byte free, a look at the drive would fail the push. That each case answers kOK shows
    // that passes with the preview flag skip the drive check, even where the frame goes to the
    // writer.
    sFreeBytes = 0;
    for (const auto& [flags, filtered, pushes] : cases) {
        StartOver();
        AddFilter({}, filtered);
        ASSERT_EQ(mPipeline->BeginPass(1, flags), kOK);
        EXPECT_EQ(PushFrame(), kOK);
        EXPECT_EQ(PushAudio(), kOK);
        // Audio is pushed in each case and is in none of the lists: with the preview flag it is
        // dropped, and a filtered frame ends at its filter.
        EXPECT_EQ(Calls().Only({"Push"}), pushes) << flags;
    }
}

TEST_F(PushPipeline, WithoutAWriterMediaIsDropped)
{
    const auto expectDropped = [&] {
        EXPECT_EQ(PushFrame(), kOK);
        EXPECT_EQ(PushAudio(), kOK);
        EXPECT_THAT(mWriter.pushes, IsEmpty());
    };
    // Three situations without a writer follow: before the first pass, after the job has ended,
    // and in a pass with the writers switched off.
    expectDropped();

    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    ASSERT_EQ(mPipeline->EndPass(1), kOK);
    expectDropped();

    // With a filter the frame is copied and processed, and must then be dropped without an error.
    AddFilter({});
    mPipeline->EnableComponentKind(kWriterComponent, 0);
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    expectDropped();
}

TEST_F(PushPipeline, MissingArgumentsAreRefused)
{
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    void* plane = nullptr;
    u32 size = 0;
    i32 rowBytes = 0;
    const TessTimeCode time;

    EXPECT_EQ(mPipeline->PushData(kVideoStream, 0, &plane, &size, nullptr, &time, 0), kErrInvalidArgument);
    EXPECT_EQ(mPipeline->PushData(kVideoStream, 0, &plane, &size, &rowBytes, nullptr, 0), kErrNullArgument);
    EXPECT_EQ(mPipeline->PushData(kVideoStream, 0, &plane, nullptr, &rowBytes, &time, 0), kErrNullArgument);
    EXPECT_EQ(mPipeline->PushData(kAudioStream, 0, nullptr, &size, &rowBytes, &time, 0), kErrNullArgument);
    // A stream kind that is neither video nor audio is accepted and ignored before its null
    // pointers are looked at.
    EXPECT_EQ(mPipeline->PushData(2, 0, nullptr, nullptr, &rowBytes, &time, 0), kOK);
    EXPECT_THAT(mWriter.pushes, IsEmpty());
}

TEST_F(PushPipeline, OnlyAudioKeepsItsStreamIndex)
{
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    Bytes bytes(4);
    void* plane = bytes.data();
    u32 size = 4;
    i32 rowBytes = 0;
    const TessTimeCode time;

    for (const auto& [kind, index] : {std::pair{kAudioStream, 3u}, {kVideoStream, 0u}}) {
        // Video goes out with index 0 whatever the caller passed, while the flags arrive unchanged
        // for both kinds. The row length of 0 does no harm to the video push, as it goes straight
        // to the writer.
        ASSERT_EQ(mPipeline->PushData(kind, 3, &plane, &size, &rowBytes, &time, 0x10), kOK);
        EXPECT_EQ(mWriter.pushes.back().streamIndex, index);
        EXPECT_EQ(mWriter.pushes.back().flags, 0x10u);
    }
}

TEST_F(PushPipeline, InterleavedSurroundIsReorderedInACopy)
{
    Describe51(kInterleaved, 16);
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    // Six channels of two bytes make 12 bytes per sample, so this is two samples. In each of them
    // bytes 4 to 7, the third and fourth channel, change places with bytes 8 to 11, the fifth and
    // sixth.
    Bytes samples = Ramp(24);

    ASSERT_EQ(PushPlane(kAudioStream, samples.data(), samples.size(), 0), kOK);
    EXPECT_EQ(mWriter.PushedBytes(kAudioStream),
              (Bytes{0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15, 20, 21, 22, 23, 16, 17, 18, 19}));
    EXPECT_EQ(samples, Ramp(24));
    // 22 bytes are one sample of 12 and a rest of 10, which cannot be reordered.
    EXPECT_EQ(PushAudio(Ramp(22)), kErrInvalidArgument);
}

TEST_F(PushPipeline, PlanarSurroundIsReorderedByPointer)
{
    Describe51(kPlanar, 8);
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    // Sample s of channel c lies at 6 * s + c, so channel 1 is made of bytes 1 and 7. Each plane
    // starts one byte after the last and advances by `step`.
    Bytes samples = Ramp(12);
    std::vector<void*> planes;
    for (size_t channel = 0; channel < 6; ++channel)
        planes.push_back(&samples[channel]);
    u32 size = 2; // One is enough for the pipeline, which only hands these on.
    i32 step = 6;
    const TessTimeCode time;

    ASSERT_EQ(mPipeline->PushData(kAudioStream, 0, planes.data(), &size, &step, &time, 0), kOK);
    // No sample is moved: the same six pointers arrive, with the third and fourth pair exchanged
    // as in the interleaved case.
    EXPECT_THAT(mWriter.pushes.at(0).pointers,
                ElementsAre(planes[0], planes[1], planes[4], planes[5], planes[2], planes[3]));
    EXPECT_EQ(mWriter.pushes.at(0).bytes, (Bytes{0, 6, 1, 7, 4, 10, 5, 11, 2, 8, 3, 9}));
}

TEST_F(PushPipeline, SurroundThatCannotBeReorderedIsRefused)
{
    Describe51(kInterleaved, 4);
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    // Six channels of 4 bits take 3 bytes, so 6 bytes are two whole samples. The refusal is
    // therefore due to the half-byte samples and not to the length.
    EXPECT_EQ(PushAudio(Bytes(6)), kErrInvalidArgument);

    Describe51(kPlanar, 16);
    // The mask still speaks of six channels but there is one plane, so reordering would read
    // pointers that the caller did not pass.
    mSource->SetAudioChannelCount(1);
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    EXPECT_EQ(PushAudio(), kErrInvalidArgument);
}

// The pipeline reads audio by the source's description, while the writer is told what the filters
// describe. If the writer expects more planes than the caller passes, it would read past the array
// of pointers. With one channel from the source and two announced, the push must fail; once the
// writer is told that the audio is interleaved, one plane is enough, even with six channels
// announced.
TEST_F(PushPipeline, PlanarAudioIsRefusedWhenTheWriterWasToldOfMoreChannelsThanItWouldGet)
{
    struct Audio {
        u32 interleave;
        u32 channels;
    };
    struct Case {
        const char* what;
        std::optional<Audio> source; ///< None: input properties that answer only that the audio is planar.
        std::optional<Audio> filterOutput;
        VRESULT result;
    };
    const Case cases[] = {
        {"planar stereo", Audio{kPlanar, 2}, {}, kOK},
        {"a channel count that cannot be read", {}, {}, kErrInvalidArgument},
        {"a filter that adds a channel", Audio{kPlanar, 1}, Audio{kPlanar, 2}, kErrInvalidArgument},
        {"interleaved audio that a filter calls planar", Audio{kInterleaved, 2}, Audio{kPlanar, 2},
         kErrInvalidArgument},
        {"planar audio that a filter calls interleaved", Audio{kPlanar, 2}, Audio{kInterleaved, 6}, kOK},
    };
    for (const auto& [what, source, filterOutput, result] : cases) {
        StartOver();
        if (source) {
            mSource->SetInterleave(source->interleave);
            mSource->SetAudioChannelCount(source->channels);
        } else {
            // Goes through the class, as the fixture's helpers offer no way to replace the
            // properties. The channel count can then not be read, so the number of planes stays
            // unknown.
            Check(static_cast<CVPushPipeline&>(*mPipeline)
                      .SetInputProperties(Make<SilentInputProperties>(kPlanar).get()));
        }
        if (filterOutput) {
            AddFilter({.streamKind = kAudioStream, .describeOutput = [&](IVInputProperties& output) {
                           output.SetInterleave(filterOutput->interleave);
                           output.SetAudioChannelCount(filterOutput->channels);
                       }});
        }
        ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK) << what;
        Bytes samples = Ramp(4);
        std::array<void*, 2> planes{samples.data(), samples.data() + 2};
        u32 size = 2;
        i32 rowBytes = 0;
        const TessTimeCode time;
        // The writer's list outlives StartOver, so each case compares with the length before its
        // own push.
        const size_t pushed = mWriter.pushes.size();

        EXPECT_EQ(mPipeline->PushData(kAudioStream, 0, planes.data(), &size, &rowBytes, &time, 0), result)
            << what;
        EXPECT_EQ(mWriter.pushes.size(), pushed + (result == kOK)) << what;
    }
}

TEST_F(PushPipeline, AudioIsReadAsTheSourcesWhateverAnAudioFilterClaims)
{
    AddFilter({.streamKind = kAudioStream,
               .describeOutput = [](IVInputProperties& output) { output.SetAudioChannelMask(kChannels51); }});
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);

    // The filter's claim of surround sound does not count, since pushed audio does not run through
    // audio filters. Had it counted, bytes would have changed places.
    ASSERT_EQ(PushAudio(Ramp(12)), kOK);
    EXPECT_EQ(mWriter.PushedBytes(kAudioStream), Ramp(12));
}

// Passes

TEST_F(PushPipeline, ComponentsAreCalledInOrder)
{
    // The two media ask for different numbers of passes, and the job runs for the larger, 2:
    // `upload` is executed after the second pass and not after the first.
    mWriter.passCounts = {{kVideoStream, 1}, {kAudioStream, 2}};
    mWriter.outputFiles = {u"/a", u"", u"/b"};
    AddFilter({.name = "sound", .streamKind = kAudioStream});
    AddFilter({.name = "picture"});
    AddCommand({.name = "upload", .wantsFileNames = true, .wantsWriter = true});
    AddCommand({.name = "disabled", .wantsWriter = true}, 0);

    for (u32 pass = 1; pass <= 2; ++pass) {
        ASSERT_EQ(mPipeline->BeginPass(pass, kPassWriting), kOK);
        ASSERT_EQ(mPipeline->EndPass(pass), kOK);
    }
    // Video filters come before audio filters although `sound` was added first. Filters begin
    // before the writer and end after it. The empty output file name is skipped, so `upload` is
    // given /a and /b.
    EXPECT_THAT(PassCalls(),
                ElementsAre("upload.AddInput(writer)", "picture.BeginPass()", "sound.BeginPass()",
                            "upload.Begin()", "writer.BeginPass(1)", "writer.EndPass(1, finished)",
                            "picture.EndPass()", "sound.EndPass()", "picture.BeginPass()", "sound.BeginPass()",
                            "writer.BeginPass(2)", "writer.EndPass(2, finished)", "picture.EndPass()",
                            "sound.EndPass()", "upload.AddInput(/a)", "upload.AddInput(/b)", "upload.Execute()",
                            "upload.End()", "disabled.Execute()", "disabled.End()", "upload.End()"));
    EXPECT_EQ(mWriter.writers.Newest().outputPath, mSandbox.Path("out.tst"));
}

TEST_F(PushPipeline, AJobWhoseWriterAsksForNoPassEndsWithItsFirst)
{
    mWriter.passCounts = {{kVideoStream, 0}, {kAudioStream, 0}};
    AddCommand({});

    // Zero passes wanted still makes a job of one: its first EndPass runs the command.
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    ASSERT_EQ(mPipeline->EndPass(1), kOK);
    EXPECT_EQ(Calls().Count("Execute"), 1u);
}

TEST_F(PushPipeline, FiltersOfAMediumThatTheWriterLacksAreLeftOut)
{
    // Changes the writer that StartOver made last, so this has to come before BeginPass and
    // without another StartOver.
    mWriter.writers.Newest().audio.present = false;
    AddFilter({.name = "sound", .streamKind = kAudioStream});
    AddFilter({.name = "neither", .streamKind = 7});
    AddFilter({.name = "picture"});

    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    EXPECT_THAT(PassCalls(), ElementsAre("picture.BeginPass()", "writer.BeginPass(1)"));
}

TEST_F(PushPipeline, AnAbortedPassTellsTheWriterAndClearsFlagB)
{
    // Sets the flag before each job, so that a 0 afterwards can come from this job alone.
    const auto flagAfter = [&](u32 status) {
        mPipeline->SetFlagB(1);
        mPipeline->BeginPass(1, kPassWriting);
        mPipeline->EndPassWithStatus(1, status);
        return ValueOrThrow(mPipeline, &IVPushPipeline3::GetFlagB);
    };
    EXPECT_EQ(flagAfter(kPassAborted), 0);
    EXPECT_EQ(flagAfter(kPassFinished), 1);
    // A writer that does not offer the call with a status is ended by the plain one, which the log
    // shows without a second argument. The flag is cleared all the same.
    mWriter.offers.endPass = false;
    EXPECT_EQ(flagAfter(kPassAborted), 0);
    EXPECT_THAT(Calls().Only({"EndPass"}),
                ElementsAre("writer.EndPass(1, aborted)", "writer.EndPass(1, finished)", "writer.EndPass(1)"));
}

TEST_F(PushPipeline, TheFirstFailureAtTheEndOfAJobIsItsResult)
{
    AddFilter({});
    AddCommand({.name = "failing"});
    AddCommand({.name = "later"});
    Calls().Fail("failing.Execute", kErrAccessDenied);
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    EXPECT_EQ(mPipeline->EndPass(1), kErrAccessDenied);

    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    Calls().Clear();
    Calls().Fail("writer.EndPass", kErrFileClose);
    EXPECT_EQ(mPipeline->EndPass(1), kErrFileClose);
    // A failed end of a pass still ends the job, so this frame is dropped without reaching the
    // filter or the writer.
    EXPECT_EQ(PushFrame(), kOK);
    // The commands run even after the writer has failed, and the writer's code is returned because
    // it came first. After the failed Execute the command still gets its End, but `later` is not
    // run.
    EXPECT_THAT(PassCalls(), ElementsAre("writer.EndPass(1, finished)", "failing.Execute()", "failing.End()"));
}

TEST_F(PushPipeline, TheFiltersOfAnAbandonedJobDoNotRunTwice)
{
    AddFilter({});
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    // The filters have begun by the time the writer fails. Were they kept for the next job, each
    // frame would pass through the filter more than once and arrive raised by more than one.
    Calls().Fail(Nth(1, "writer.BeginPass"), kErrFileOpen);
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kErrFileOpen);

    ASSERT_EQ(RunTwoPasses(), kOK);
    ExpectTwoPassesArrived(1);
}

TEST_F(PushPipeline, TimelineItemsAreHandedOverAtTheFirstPassOnly)
{
    const auto timeline = Fetch(mPipeline, &IVPushPipeline5::GetTimeline);
    std::u16string name = u"Chapter";
    for (const i64 frame : {9, 4}) {
        const VTimelineItem item{.name = name.data(), .kind = VTimelineItem::kMarker};
        const auto time = TessTimeCode::Count(frame);
        ASSERT_EQ(timeline->AddItem(&item, &time), kOK);
    }
    ASSERT_EQ(RunTwoPasses(), kOK);

    const auto received = mWriter.writers.Newest().timeline;
    // Two passes were run, so items handed over in each of them would have made four.
    ASSERT_EQ(ValueOrThrow(received, &IVTimeline::GetItemCount), 2u);
    VTimelineItem buffer[2];
    u32 size = sizeof buffer;
    TessTimeCode time;
    // Item 1 is the one added second, at frame 4: the items keep the order in which they were
    // added and are not sorted by time.
    ASSERT_EQ(received->GetItem(1, buffer, &size, &time), kOK);
    EXPECT_EQ(buffer[0].name, name);
    EXPECT_EQ(time, TessTimeCode::Count(4));
}

// Runs a whole job with one planted failure and answers how many calls it made. Whatever happens,
// no object of the writer may be left once the pipeline is released.
TEST_F(PushPipeline, NoFailingCallLeavesAComponentBehind)
{
    const auto runJob = [&](const std::function<void()>& arrangeFailure) {
        StartOver();
        AddFilter({});
        AddCommand({.wantsFileNames = true, .wantsWriter = true});
        // Comes after the setup, so that the failure lands in a call of the job itself.
        arrangeFailure();
        const VRESULT result = RunTwoPasses();
        const size_t calls = Calls().Count();
        const Lines failures = Calls().Failures();
        // Taken after the count and the failures have been read, and before the release, which
        // should run without planted failures.
        Calls().Reset();
        mPipeline.Release();

        EXPECT_EQ(mWriter.liveObjects, 0) << testing::PrintToString(failures);
        // Failures that must fail the job. Others may be survived, such as that of GetFrame(size),
        // after which the frame is still asked for.
        const auto spoilsTheJob = testing::ContainsRegex("SetOutputPath|Pass\\(|Push|GetFrame\\(data|Execute");
        if (testing::Value(failures, testing::Contains(spoilsTheJob))) {
            EXPECT_NE(result, kOK) << failures[0];
        }
        return calls;
    };
    // The clean run gives the number of calls. Then each of them, from the last to the first, is
    // made to fail once and to throw once.
    for (size_t n = runJob([] {}); n > 0; --n) {
        runJob([&] { Calls().Fail(Nth(n)); });
        runJob([&] { Calls().Throw(Nth(n)); });
    }
}

TEST_F(PushPipeline, ReleasedInMidPassItLetsGoOfTheWriterBeforeItsLibrary)
{
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    // The pipeline must be the last to hold on to the writer's library, so the test gives up its
    // own reference and stops the engine first.
    mSource.Release();
    StopEngine();
    ASSERT_EQ(PushFrame(), kOK);

    mPipeline.Release();
    // Both are checked, since a library that is unloaded while its objects live takes away the
    // code that their release needs.
    EXPECT_EQ(mWriter.liveObjects, 0);
    EXPECT_FALSE(mWriter.IsLoaded());
}

// Threads

TEST_F(PushPipeline, APushOnAnotherThreadWaitsForTheBeginOrEndOfAPass)
{
    constexpr int kJobs = 40;
    std::atomic<bool> stop = false;
    std::atomic<int> failures = 0;
    {
        // The threads are joined when this vector goes at the end of the block, so the log and the
        // counters are read after the last push.
        std::vector<std::jthread> pushers;
        for (const bool audio : {false, true, false}) {
            pushers.emplace_back([&, audio] {
                while (!stop) {
                    if ((audio ? PushAudio() : PushFrame()) != kOK)
                        ++failures;
                    // Else the pushers could keep the lock among themselves.
                    std::this_thread::yield();
                }
            });
        }
        for (int job = 0; job < kJobs; ++job) {
            const size_t before = Calls().Count("writer.PushData");
            // Expectations that go on after a failure are used here. An ASSERT would return with
            // `stop` still false, and joining the threads would then wait for ever.
            EXPECT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
            // Holds the pass open until a push has arrived in it, which gives the total of at
            // least kJobs below.
            while (Calls().Count("writer.PushData") == before)
                std::this_thread::yield();
            EXPECT_EQ(mPipeline->EndPass(1), kOK);
        }
        stop = true;
    }

    EXPECT_EQ(failures, 0);
    // Between jobs a push finds no writer, and is dropped.
    bool inPass = false;
    size_t pushes = 0;
    for (const std::string& line : Calls().Only({"writer.BeginPass", "writer.PushData", "writer.EndPass"})) {
        if (line.starts_with("writer.PushData")) {
            EXPECT_TRUE(inPass) << "push " << pushes;
            ++pushes;
        } else {
            // A pass may begin only outside a pass and end only inside one, so the two values have
            // to differ each time.
            EXPECT_NE(inPass, line.starts_with("writer.BeginPass")) << line;
            inPass = line.starts_with("writer.BeginPass");
        }
    }
    EXPECT_GE(pushes, size_t{kJobs});
    EXPECT_THAT(mWriter.pushes, SizeIs(pushes));
}

// The output drive

TEST_F(PushPipeline, EveryFifthPushNeedsFiveMegabytesFree)
{
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);
    // Reset after BeginPass, so that only queries made by pushes are counted.
    sDriveQueries = 0;
    sFreeBytes = 5 << 20;
    EXPECT_EQ(PushFrame(), kOK);

    --sFreeBytes;
    // One byte too few goes unnoticed here, because push 1 looked at the drive and pushes 2 to 5
    // do not. Frames and audio take turns to show that they share one count.
    for (int push = 2; push <= 5; ++push)
        EXPECT_EQ(push % 2 ? PushFrame() : PushAudio(), kOK);
    EXPECT_EQ(sDriveQueries, 1);
    EXPECT_EQ(PushAudio(), kErrAPIFailure);
    // The seventh push is refused too: after a failed check the next push looks again and does not
    // get four free ones.
    EXPECT_EQ(PushAudio(), kErrAPIFailure);
    EXPECT_THAT(mWriter.pushes, SizeIs(5));
    EXPECT_THAT(LastErrorText(), StartsWith("The destination drive is almost full."));
}

TEST_F(PushPipeline, AMissingOutputFolderFailsThePush)
{
    // The folder does not exist, so the replaced statvfs fails for it. The pass still begins, and
    // the error appears with the first push.
    mPipeline->SetOutputPath(mSandbox.Path("gone/out.tst").c_str());
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);

    EXPECT_EQ(PushFrame(), kErrPathNotFound);
    EXPECT_THAT(LastErrorText(), StartsWith("An error was encountered while writing the output file."));
}

TEST_F(PushPipeline, WithoutAnOutputPathNothingReachesTheWriter)
{
    // Made without StartOver, which would set an output path.
    mPipeline = NewPushPipeline();
    Check(mPipeline->AddComponent(kWriterComponent, NewWriter().get(), 1));
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);

    EXPECT_EQ(PushAudio(), kErrPathNotFound);
    EXPECT_THAT(mWriter.pushes, IsEmpty());
}

// The frame dump

TEST_F(PushPipeline, FramesAreDumpedAsTheyWerePushedWhileTheSwitchIsOn)
{
    setenv("TMPDIR", mSandbox.Root().c_str(), 1);
    // The filter announces 64 by 64 pixels, yet the dump has to keep to the 2 by 2 of the source.
    AddFilter({.describeOutput = [](IVInputProperties& output) { output.SetFrameSize(64, 64); }});
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);

    ASSERT_EQ(PushFrame(Ramp(16), 6), kOK);
    mxocore::debug::DebugDatabase::Instance().Set("zel.pipeline.dumpframes", "true");
    ASSERT_EQ(PushFrame(Ramp(16), 7), kOK);
    mxocore::debug::DebugDatabase::Instance().Set("zel.pipeline.dumpframes", "false");
    unsetenv("TMPDIR");

    // A BMP file header of 14 bytes and an info header of 40, followed by the 16 bytes of the
    // pushed frame.
    constexpr size_t kHeaderBytes = 54;
    EXPECT_FALSE(exists(mSandbox.Root() / "zel/pipeline-frames/6.bmp"));
    EXPECT_THAT(mSandbox.Read("zel/pipeline-frames/7.bmp"), SizeIs(kHeaderBytes + 16));
}

TEST_F(PushPipeline, AFrameThatCannotBeDumpedIsStillPushed)
{
    // A temporary folder that exists, but leaves no room for the dump's folders in a path.
    std::filesystem::path deep = mSandbox.Root();
    // Each name stays at 200 characters or fewer, below the usual limit of 255. The path ends up
    // 15 or 16 short of PATH_MAX, so the 20 characters of /zel/pipeline-frames no longer fit.
    while (deep.native().size() < PATH_MAX - 16)
        deep /= std::string(std::min<size_t>(200, PATH_MAX - 16 - deep.native().size()), 'x');
    std::filesystem::create_directories(deep);
    setenv("TMPDIR", deep.c_str(), 1);
    mxocore::debug::DebugDatabase::Instance().Set("zel.pipeline.dumpframes", "true");
    ASSERT_EQ(mPipeline->BeginPass(1, kPassWriting), kOK);

    EXPECT_EQ(PushFrame(), kOK);
    mxocore::debug::DebugDatabase::Instance().Set("zel.pipeline.dumpframes", "false");
    unsetenv("TMPDIR");
    EXPECT_THAT(mWriter.pushes, SizeIs(1));
}

TEST(FrameDump, NamesAFileByTheKindOfItsTime)
{
    // Counts keep their low 32 bits, so 0x1'0000'0007 gives 7. Hundreds of nanoseconds become
    // milliseconds, rounded towards zero: -19,999 / 10,000 is -1. A clock time gives the low and
    // high half of `value` and then the low half of `extra`. Kinds 5 and 8 give the high half of
    // `extra`, here 9, and kinds 4 and 9 give an empty name.
    const std::pair<TessTimeCode, std::u16string> cases[] = {
        {TessTimeCode::Length(12), u"12"},
        {TessTimeCode::Count(0x1'0000'0007), u"7"},
        {TessTimeCode::HundredNanos(-19'999), u"-1"},
        {{.kind = TessTimeCode::kClock, .value = 0x2'0000'0001, .extra = 0x9'0000'0003}, u"1_2_3"},
        {{.kind = 5, .extra = 0x9'0000'0003}, u"9"},
        {{.kind = 8, .extra = 0x9'0000'0003}, u"9"},
        {{.kind = 4, .value = 1}, u""},
        {{.kind = 9, .value = 1}, u""},
    };
    for (const auto& [time, name] : cases)
        EXPECT_EQ(FormatTimeCodeForFileName(time), name) << time.kind;
}

} // namespace
} // namespace Tessaro::Testing
