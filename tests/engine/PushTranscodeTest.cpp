/*
 * Runs PushTranscode against fake sources and a scripted writer, and compares the calls and pushed
 * data with values worked out by hand. A test adjusts mVideo, mAudio, mWriter and mRequest, then
 * calls Transcode(), which saves a preset if there is none, drops the previous run's records and
 * makes the call. The sources run their bodies through the shared call log, so a test can check
 * the order of calls or make one fail by naming part of it. Bytes are numbered by position, so an
 * expected byte shows which frame, row, sample or channel arrived.
 */
#include "engine/PushTranscode.h"

#include "platform/framework/FrameRate.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MemoryStream.h"

#include <gmock/gmock.h>

#include <numeric>

namespace Tessaro::Testing {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

/// Frames of one column and two rows. In memory, frame n is the bytes 10n to 10n + 7.
struct VideoSource final : RefCounted<VideoSource, IVVideoSource> {
    static constexpr u32 kFrameBytes = 8;

    VRESULT GetVideoInfo(VideoInfo* out) override
    {
        return Calls().Through("video.GetVideoInfo()", [&] { return Store(out, info); });
    }

    VRESULT Seek(const TessTimeCode* time) override
    {
        // Kept relative to origin, so a range that begins at origin reads frame 0 even when origin
        // is the lowest i64.
        return Calls().Through("video.Seek()", [&] { return Store(&next, time->value - origin); });
    }

    // A null buffer asks for the size: the answer is variableBytes, and next stays put so that the
    // frame is still there for the real read. The end of the stream is tested first, for both
    // kinds of call.
    VRESULT ReadFrame(u32*, void* buffer, u32* size, void*, void*) override
    {
        return Calls().Through("video.ReadFrame()", [&] {
            if (next >= available)
                return kWarnEndOfStream;
            if (!buffer)
                return Store(size, variableBytes);
            // Fills as many bytes as the caller's size says and then moves on: frame 2 with a size
            // of 8 becomes 20 to 27.
            std::iota(static_cast<u8*>(buffer), static_cast<u8*>(buffer) + *size, 10 * next++);
            return kOK;
        });
    }

    VideoInfo info{.frameRate = {30000, 1001},
                   .frameSize = {1, 2},
                   .frameCount = 3,
                   .length = 2.6,
                   .stride = 4,
                   .pixelFormat = kPixelBGRA};
    // ReadFrame stops here whatever info.frameCount says, so a test can make the two disagree.
    i64 available = 3;
    u32 variableBytes = kFrameBytes;
    i64 origin = 0; ///< The time of frame 0.
    i64 next = 0;
};

/// Stereo, one byte a sample: sample n is n on the left and 100 + n on the right. It never lowers the size.
struct AudioSource final : RefCounted<AudioSource, IVAudioSource> {
    VRESULT GetAudioInfo(AudioInfo* out) override
    {
        return Calls().Through("audio.GetAudioInfo()", [&] { return Store(out, info); });
    }

    VRESULT Seek(i64 sample) override
    {
        return Calls().Through("audio.Seek()", [&] { return Store(&next, static_cast<u32>(sample - origin)); });
    }

    // Cuts the count to what is left, then either gives the bytes needed or writes the samples and
    // advances next. Asked for 4 with 2 left and no buffer, it gives a count of 2 and a size of 4.
    VRESULT ReadAudio(u32* count, void* buffer, u32* size, void*) override
    {
        return Calls().Through("audio.ReadAudio()", [&] {
            *count = std::min(*count, available - next);
            if (*count == 0)
                return atEnd;
            if (!buffer)
                return Store(size, 2 * *count);
            const bool planar = info.interleave == kPlanar;
            for (u32 i = 0; i < *count; ++i, ++next) {
                // Planar data puts the right channel straight after the left samples of this read,
                // so a read cut to 2 samples has it at byte 2, not where a full chunk would.
                static_cast<u8*>(buffer)[planar ? i : 2 * i] = static_cast<u8>(next);
                static_cast<u8*>(buffer)[planar ? *count + i : 2 * i + 1] = static_cast<u8>(100 + next);
            }
            *count += boast;
            return kOK;
        });
    }

    AudioInfo info{.channelMask = kChannelsStereo,
                   .interleave = kInterleaved,
                   .sampleSize = kSampleInt8,
                   .sampleRate = 8,
                   .duration = TessTimeCode::Count(10)};
    u32 available = 10;
    VRESULT atEnd = kWarnEndOfStream;
    u32 boast = 0;  ///< Added to the count that it reports.
    i64 origin = 0; ///< The position of sample 0.
    u32 next = 0;
};

// The percents pile up over runs, since Transcode() does not clear them; compare the list after a
// single run.
struct Progress final : IVTranscodeProgress {
    bool OnProgress(f64 percent) override
    {
        percents.push_back(percent);
        return false;
    }

    std::vector<f64> percents;
};

class PushTranscodeTest : public EngineFixture {
protected:
    /// Runs the request from the preset of a pipeline with a new writer.
    VRESULT Transcode()
    {
        // Only an empty stream is filled, so a test may supply its own preset, and later runs
        // reuse the first one. A change to mWriter that the preset must hold has to come before
        // the first call.
        if (mPreset.Text().empty()) {
            const auto pipeline = NewPushPipeline();
            pipeline->AddComponent(kWriterComponent, NewWriter().get(), 1);
            Check(pipeline->SavePreset(&mPreset, nullptr));
        }
        // Comes after saving, so that building the preset leaves no calls in the log. Failures
        // armed with Fail() survive this; Reset() is what disarms them.
        Calls().Clear();
        mWriter.pushes.clear();
        const TranscodeRequest& job = mRequest;
        return Engine().PushTranscode(job.video, job.videoStart, job.videoEnd, job.audio, job.audioStart,
                                      job.audioEnd, job.presetStream, job.outputPath, job.blob, job.blobSize, 0,
                                      job.progress);
    }

    // Member may be a pointer to member or a callable. The reference is stripped from its result
    // because a vector cannot hold references.
    template <class Member>
    auto Pushed(u32 streamKind, Member member) const
    {
        std::vector<std::remove_cvref_t<std::invoke_result_t<Member, Push>>> values;
        std::ranges::transform(mWriter.Pushes(streamKind), std::back_inserter(values), member);
        return values;
    }

    VideoSource mVideo;
    AudioSource mAudio;
    Progress mProgress;
    MemoryStream mPreset;
    const std::u16string mOutput = mSandbox.Path("out.tst");
    // Holds plain pointers, so test locals put in here must outlive the Transcode() call. mOutput
    // has to be declared above, as its characters are taken during construction.
    TranscodeRequest mRequest{.video = &mVideo,
                              .audio = &mAudio,
                              .presetStream = &mPreset,
                              .outputPath = mOutput.c_str(),
                              .progress = &mProgress};
};

// The first pass takes no audio. The questions are put again before each pass because the answers
// may differ, and a source is rewound only for a pass that takes it.
TEST_F(PushTranscodeTest, EachPassGetsTheMediaThatItAsksFor)
{
    mWriter.passes = {{.takesAudio = false}, {}};
    mWriter.passCounts[kAudioStream] = 1;
    const Bytes blob{1, 2, 3};
    mRequest.blob = blob.data();
    mRequest.blobSize = 3;

    ASSERT_EQ(Transcode(), kOK);

    const std::string video = "writer.PushData(video)", audio = "writer.PushData(audio)";
    const std::string asks = "writer.GetInfo(0x200000)", asksAudio = "writer.GetInfo(0x400000)";
    EXPECT_EQ(Calls().Only({"GetInfo(0x200000)", "GetInfo(0x400000)", "video.Seek", "audio.Seek", "BeginPass",
                            "PushData", "EndPass"}),
              (Lines{asks,
                     asksAudio,
                     "video.Seek()",
                     "writer.BeginPass(1)",
                     video,
                     video,
                     video,
                     "writer.EndPass(1, finished)",
                     asks,
                     asksAudio,
                     "video.Seek()",
                     "audio.Seek()",
                     "writer.BeginPass(2)",
                     video,
                     audio,
                     video,
                     audio,
                     video,
                     audio,
                     "writer.EndPass(2, finished)"}));
    EXPECT_EQ(mWriter.Pushes(kVideoStream).back().bytes, (Bytes{20, 21, 22, 23, 24, 25, 26, 27}));
    EXPECT_THAT(Pushed(kAudioStream, &Push::bytes),
                ElementsAre(Bytes{0, 100, 1, 101, 2, 102, 3, 103}, Bytes{4, 104, 5, 105, 6, 106, 7, 107},
                            Bytes{8, 108, 9, 109}));
    // Each of the two passes is worth 50 percent. Three frames add 16.7 each, and the end of a
    // pass reports its total once more, hence 50 and 100 twice.
    EXPECT_THAT(mProgress.percents, Pointwise(DoubleNear(0.1), {16.7, 33.3, 50., 50., 66.7, 83.3, 100., 100.}));
    EXPECT_EQ(mWriter.liveObjects, 0);
}

TEST_F(PushTranscodeTest, TheWriterIsToldWhatTheSourcesAre)
{
    mWriter.info[kInfoFrameRates] = Answer(RateRange<f32>{29.97f, 29.97f});
    // Checked inside BeginPass, while the writer exists and has its inputs. The count after the
    // run proves that this callback ran.
    Calls().On("writer.BeginPass", [&] {
        const WriterState& writer = mWriter.writers.Newest();
        EXPECT_EQ(writer.outputPath, mOutput);
        EXPECT_EQ(ValueOrThrow(writer.videoInput, &IVInputProperties::GetPixelFormat), kPixelBGRA);
        EXPECT_NEAR(ValueOrThrow(writer.videoInput, &IVInputProperties::GetFrameRate), 29.97, 0.001);
        EXPECT_EQ(ValueOrThrow(writer.videoInput, &IVInputProperties::GetVideoDuration),
                  TessTimeCode::Length(3));
        EXPECT_EQ(ValueOrThrow(writer.audioInput, &IVInputProperties::GetSampleRate), 8u);
        EXPECT_EQ(ValueOrThrow(writer.audioInput, &IVInputProperties::GetBitsPerSample), 8u);
        EXPECT_EQ(ValueOrThrow(writer.audioInput, &IVInputProperties::GetAudioChunkSize), 4u);
    });
    EXPECT_EQ(Transcode(), kOK);
    EXPECT_EQ(Calls().Count("writer.BeginPass"), 1u);
}

TEST_F(PushTranscodeTest, ARangeIncludesItsEndAndTimesCountFromItsStart)
{
    // More than the ranges need, so the range's end is what stops the reading. Video 2 to 4 is
    // three frames; audio 2 to 6 is five samples, pushed as four and one.
    mVideo.available = mAudio.available = 20;
    const auto two = TessTimeCode::Count(2), four = TessTimeCode::Count(4), six = TessTimeCode::Count(6);
    mRequest.videoStart = mRequest.audioStart = &two;
    mRequest.videoEnd = &four;
    mRequest.audioEnd = &six;

    ASSERT_EQ(Transcode(), kOK);

    const auto firstByte = [](const Push& push) { return push.bytes[0]; };
    EXPECT_THAT(Pushed(kVideoStream, firstByte), ElementsAre(20, 30, 40));
    EXPECT_THAT(Pushed(kVideoStream, &Push::time),
                ElementsAre(TessTimeCode::Count(0), TessTimeCode::Count(1), TessTimeCode::Count(2)));
    EXPECT_THAT(Pushed(kAudioStream, &Push::bytes),
                ElementsAre(Bytes{2, 102, 3, 103, 4, 104, 5, 105}, Bytes{6, 106}));
    // The second chunk starts four samples in, which at 8 samples a second is half a second, or
    // 5,000,000 units of 100 ns.
    EXPECT_THAT(Pushed(kAudioStream, &Push::time),
                ElementsAre(TessTimeCode::HundredNanos(0), TessTimeCode::HundredNanos(5'000'000)));
    EXPECT_THAT(mProgress.percents, ElementsAre(50, 100, 100, 100));
}

// Each range holds all that the source has, or the source has more: the range's end stops it.
TEST_F(PushTranscodeTest, ARangeMayReachEitherEndOfTheClock)
{
    // Counting both ends, this range has 2^64 ticks, one more than a u64 holds, and a position
    // stepped past kLast would overflow an i64.
    constexpr i64 kFirst = std::numeric_limits<i64>::min(), kLast = std::numeric_limits<i64>::max();
    struct Case {
        const char* name;
        std::optional<i64> start;
        i64 end;
        i64 origin;    ///< Where the source's first frame or sample lies.
        i64 available; ///< What the source has from there on.
    };
    const auto rangeOf = [](const Case& range, TessTimeCode& start, TessTimeCode& end) {
        start = TessTimeCode::Count(range.start.value_or(0));
        end = TessTimeCode::Count(range.end);
        return range.start ? &start : nullptr;
    };
    TessTimeCode start, end;

    // Fixed, because the chunk would otherwise be worked out from the audio's length, and a length
    // of kLast would make it huge.
    mWriter.info[kInfoAudioChunkSize] = Answer(4u);
    const Case audioCases[] = {
        {"all of a source whose length is the last tick", std::nullopt, kLast, 0, 10},
        {"from the first tick to the last", kFirst, kLast, kFirst, 10},
        {"the last ten ticks of a longer source", kLast - 9, kLast, kLast - 9, 1000},
    };
    for (const Case& range : audioCases) {
        SCOPED_TRACE(range.name);
        mRequest.audioStart = rangeOf(range, start, end);
        mRequest.audioEnd = range.start ? &end : nullptr; // Else the source's length ends it.
        mAudio.info.duration = end;
        mAudio.origin = range.origin;
        mAudio.available = static_cast<u32>(range.available);
        ASSERT_EQ(Transcode(), kOK);
        ASSERT_THAT(Pushed(kAudioStream, &Push::size), ElementsAre(8, 8, 4));
        EXPECT_EQ(mWriter.Pushes(kAudioStream).back().bytes, (Bytes{8, 108, 9, 109}));
    }

    // The video cases reuse start and end, so the audio must stop pointing at them. Its ten
    // samples are restored to check that all 20 bytes still arrive.
    mRequest.audioStart = mRequest.audioEnd = nullptr;
    mAudio.info.duration = TessTimeCode::Count(10);
    mAudio.origin = 0;
    mAudio.available = 10;
    const Case videoCases[] = {
        {"from the first frame to the last tick", std::nullopt, kLast, 0, 3},
        {"from the first tick to the last", kFirst, kLast, kFirst, 3},
        {"the last three ticks of a longer source", kLast - 2, kLast, kLast - 2, 20},
    };
    for (const Case& range : videoCases) {
        SCOPED_TRACE(range.name);
        mRequest.videoStart = rangeOf(range, start, end);
        mRequest.videoEnd = &end;
        mVideo.origin = range.origin;
        mVideo.available = range.available;
        ASSERT_EQ(Transcode(), kOK);
        EXPECT_THAT(Pushed(kVideoStream, [](const Push& push) { return push.bytes[0]; }),
                    ElementsAre(0, 10, 20));
        EXPECT_THAT(Pushed(kVideoStream, &Push::time),
                    ElementsAre(TessTimeCode::Count(0), TessTimeCode::Count(1), TessTimeCode::Count(2)));
        EXPECT_EQ(mWriter.PushedBytes(kAudioStream).size(), 20u);
    }
}

TEST_F(PushTranscodeTest, ABottomUpFrameIsPushedByItsTopRow)
{
    // A negative stride means that the bottom row comes first in memory: the top row is bytes 4 to
    // 7 and has to be pushed first.
    mVideo.info.stride = -4;
    mVideo.info.variableSize = 1;
    ASSERT_EQ(Transcode(), kOK);
    EXPECT_EQ(mWriter.Pushes(kVideoStream)[0].bytes, (Bytes{4, 5, 6, 7, 0, 1, 2, 3}));

    // One byte short of two rows of 4, so the run has to fail before anything is pushed.
    mVideo.variableBytes = VideoSource::kFrameBytes - 1;
    EXPECT_EQ(Transcode(), kErrInvalidArgument);
    EXPECT_EQ(mWriter.pushes.size(), 0u);
}

TEST_F(PushTranscodeTest, PlanarAudioHasAPointerForEachChannel)
{
    mRequest.video = nullptr;
    mAudio.info.interleave = kPlanar;
    for (const bool variableSize : {false, true}) {
        mAudio.info.variableSize = variableSize;
        ASSERT_EQ(Transcode(), kOK);
        EXPECT_EQ(Calls().Only({"RemoveStream", "video.Get"}), Lines{"writer.parameters.RemoveStream(video)"});
        // Without video the chunk is one second, 8 samples. The last read returns 2 and has its
        // right channel at byte 2, so that channel's pointer must follow the count read.
        EXPECT_THAT(Pushed(kAudioStream, &Push::bytes),
                    ElementsAre(Bytes{0, 1, 2, 3, 4, 5, 6, 7, 100, 101, 102, 103, 104, 105, 106, 107},
                                Bytes{8, 9, 108, 109}));
    }
}

// The writer's own chunk is used as it stands: 6 samples are 12 bytes. If it gives any value, a
// failure or zero, the chunk is one frame's share of the ten samples, and the sizes here fit
// rounding that up to a multiple of 4: 10 / 2 = 5 gives 8 samples, 10 / 100 gives 4. With no
// frames it is one second, 8 samples.
TEST_F(PushTranscodeTest, TheChunkIsTheWritersOrAFramesOrASeconds)
{
    const struct {
        Answer writer;
        u32 frameCount;
        std::vector<u32> bytes;
    } cases[] = {
        {Answer(6u), 3, {12, 8}},
        {Answer(kAnyValue), 2, {16, 4}},
        {Answer::Failure(kErrAPIFailure), 10, {8, 8, 4}},
        {Answer(kAnyValue), 0, {16, 4}},
        {Answer(kAnyValue), 100, {8, 8, 4}},
        {Answer(0u), 3, {8, 8, 4}},
    };
    for (const auto& [writer, frameCount, bytes] : cases) {
        mWriter.info[kInfoAudioChunkSize] = writer;
        mVideo.info.frameCount = frameCount;
        ASSERT_EQ(Transcode(), kOK);
        EXPECT_EQ(Pushed(kAudioStream, &Push::size), bytes);
    }
}

TEST_F(PushTranscodeTest, AWindowsMediaWriterAnswersFrameRatesInTicks)
{
    // A slower rate has more ticks a frame, so 10 to 60 frames a second is a falling pair of
    // numbers that still has to contain 29.97. Floats, which other writers answer with, are
    // refused here.
    const auto ticks = [](f64 rate) { return mxomediatypes::FrameRate(rate).GetTicksPerFrame(); };
    mWriter.fileTypes = {{u"Windows Media", kFourCCWindowsMedia}};
    const std::pair<Answer, VRESULT> cases[] = {
        {Answer(ticks(29.97), ticks(29.97)), kOK},
        {Answer(ticks(10), ticks(60)), kOK},
        {Answer(ticks(30), ticks(60)), kErrIncompatibleFrameRate},
        {Answer(29.97f, 29.97f), kErrIncompatibleFrameRate},
    };
    for (const auto& [answer, result] : cases) {
        mWriter.info[kInfoFrameRates] = answer;
        EXPECT_EQ(Transcode(), result);
        EXPECT_EQ(mWriter.Pushes(kVideoStream).size(), result == kOK ? 3u : 0u);
    }
}

TEST_F(PushTranscodeTest, ThePassQuestionIsPutToThePipelineWithRoomForAWord)
{
    mWriter.info[kInfoPassTakesVideo] = Answer(u32{1}).RefusingLessRoom();
    ASSERT_EQ(Transcode(), kOK);
    EXPECT_EQ(mWriter.Pushes(kVideoStream).size(), 3u);
}

// Zero samples with kOK must count as the end, or the loop would go on asking for the ten samples
// that info promises. The second read is the empty one.
TEST_F(PushTranscodeTest, AudioEndsWhenASourceSucceedsWithNoSamples)
{
    mAudio.available = 4;
    mAudio.atEnd = kOK;
    ASSERT_EQ(Transcode(), kOK);
    EXPECT_EQ(Calls().Count("audio.ReadAudio"), 2u);
    EXPECT_THAT(Pushed(kAudioStream, &Push::size), ElementsAre(8));
}

TEST_F(PushTranscodeTest, ASourceIsNotBelievedBeyondWhatItWasAskedFor)
{
    // Each read of 4 samples now reports 1004. Believing it would push 2008 bytes when only 8 were
    // written.
    mAudio.available = 8;
    mAudio.boast = 1000;
    ASSERT_EQ(Transcode(), kOK);
    EXPECT_THAT(Pushed(kAudioStream, &Push::size), ElementsAre(8, 8));

    // At 4 bytes a row this needs 0x100000004 bytes, which cut to 32 bits would be 4: a tiny
    // buffer for a huge frame. The full size has to be seen and refused.
    mVideo.info.frameSize.height = 0x40000001;
    EXPECT_EQ(Transcode(), kErrMemoryNotAvailable);
}

TEST_F(PushTranscodeTest, ZeroRatesAndLengthsDivideNothing)
{
    // The frame count would divide the progress and the sample rate the time of a push; with
    // zeros, both come out as 0.
    mVideo.info.frameCount = mAudio.info.sampleRate = 0;
    mAudio.info.duration = TessTimeCode::Count(0);

    ASSERT_EQ(Transcode(), kOK);

    EXPECT_THAT(Pushed(kAudioStream, &Push::time), ElementsAre(TessTimeCode::HundredNanos(0)));
    EXPECT_THAT(mProgress.percents, ElementsAre(0, 0));

    mVideo.info.frameRate.denominator = 0;
    EXPECT_EQ(Transcode(), kErrIncompatibleFrameRate);
}

TEST_F(PushTranscodeTest, ASourceThatTheWriterDoesNotAcceptFailsBeforeAnyOutput)
{
    const Answer noAnswer = Answer::Failure(kErrAPIFailure);
    // Lists open with a count, and one match among the values is enough. The count of 1000 has a
    // single size behind it. The source's 30000/1001 is about 29.97003, so ranges that start at
    // 29.971 or end at 29.969 miss it. Three floats are no whole number of pairs and are refused,
    // though the first pair would hold the rate. A failed answer refuses the sample size but is
    // let through for the audio features.
    const struct {
        u32 hint;
        Answer answer;
        VRESULT result;
    } cases[] = {
        {kInfoFrameSizes, Answer(2u, FrameSize{9, 9}, FrameSize{1, 2}), kOK},
        {kInfoFrameSizes, Answer(1000u, FrameSize{2, 1}), kErrIncompatibleFrameSize},
        {kInfoPixelFormats, Answer(kPixelARGB).Preferring(kPixelBGRA), kOK},
        {kInfoPixelFormats, Answer(kPixelARGB), kErrIncompatibleColorSpace},
        {kInfoPixelAspects, Answer(Ratio{1, 1}), kOK},
        {kInfoPixelAspects, Answer(1u, Ratio{10, 11}), kErrIncompatiblePixelAspect},
        {kInfoFrameRates, Answer(RateRange<f32>{29.971f, 60}), kErrIncompatibleFrameRate},
        {kInfoFrameRates, Answer(RateRange<f32>{1, 29.969f}), kErrIncompatibleFrameRate},
        {kInfoFrameRates, Answer(RateRange<f32>{2, 25}), kErrIncompatibleFrameRate},
        {kInfoFrameRates, Answer(kAnyValue, kAnyValue), kErrIncompatibleFrameRate}, // 2.0f to 2.0f.
        {kInfoFrameRates, Answer(1.f, 60.f, 0.f), kErrIncompatibleFrameRate},
        {kInfoChannelMasks, Answer(1u, kChannelsMono), kErrIncompatibleAudioChannels},
        {kInfoAudioInterleave, Answer(kPlanar), kErrIncompatibleInterleave},
        {kInfoSampleSizes, noAnswer, kErrIncompatibleSampleSize},
        {kInfoSampleRates, Answer(1u, 48000u), kErrIncompatibleSampleRate},
        {kInfoAudioFeatures, Answer(2u), kErrIncompatibleAudioEncoding},
        {kInfoAudioFeatures, noAnswer, kOK},
    };
    for (const auto& [hint, answer, result] : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << hint << " gives " << result);
        // Each case starts from a writer that accepts everything, so only the hint under test can
        // refuse.
        mWriter.info = WriterScript::AcceptEverything();
        mWriter.info[hint] = answer;
        EXPECT_EQ(Transcode(), result);
        EXPECT_EQ(Calls().Count("SetOutputPath"), result == kOK ? 1u : 0u);
    }
}

TEST_F(PushTranscodeTest, RefusesAnIncompleteRequestOrABackwardAudioRange)
{
    const TranscodeRequest whole = mRequest;
    mRequest.outputPath = nullptr;
    EXPECT_EQ(Transcode(), kErrNullArgument);

    mRequest = {.presetStream = whole.presetStream, .outputPath = whole.outputPath};
    EXPECT_EQ(Transcode(), kErrNullArgument);

    // With no audioEnd, the source's length of 10 ends the range, and a start of 11 lies past it.
    const auto afterTheEnd = TessTimeCode::Count(11);
    mRequest = whole;
    mRequest.audioStart = &afterTheEnd;
    EXPECT_EQ(Transcode(), kErrInvalidArgument);
}

TEST_F(PushTranscodeTest, NeverSucceedsWithoutWritingAPass)
{
    // Zero for both streams still gives one pass; otherwise the run would return kOK with nothing
    // written.
    mWriter.passCounts = {{kVideoStream, 0}, {kAudioStream, 0}};
    EXPECT_EQ(Transcode(), kOK);
    EXPECT_EQ(Calls().Only({"EndPass"}), Lines{"writer.EndPass(1, finished)"});

    // The writer now has no video while the request has nothing else, so no stream is left to
    // write. The preset needs its own stream because the first run has filled mPreset.
    mWriter.configure = [](WriterState& writer) { writer.video.present = false; };
    MemoryStream audioOnlyPreset;
    Check(Engine().SavePreset(&audioOnlyPreset, NewWriter().get(), nullptr));
    mRequest.presetStream = &audioOnlyPreset;
    mRequest.audio = nullptr;
    EXPECT_EQ(Transcode(), kErrWriterMediaNotFound);
    EXPECT_EQ(Calls().Count("SetOutputPath"), 0u);
}

TEST_F(PushTranscodeTest, APresetThatMakesNoWriterIsRefusedBeforeTheSourcesAreRead)
{
    // A pipeline without a writer. Filling mPreset here keeps Transcode() from saving its usual
    // preset.
    Check(NewPushPipeline()->SavePreset(&mPreset, nullptr));
    EXPECT_EQ(Transcode(), kErrPresetNotSupplied);
    // Matches the sources' GetVideoInfo() and GetAudioInfo() but not the writer's GetInfo, which
    // is logged with a number in its parentheses.
    EXPECT_EQ(Calls().Count("Info()"), 0u);

    // The format has this name only while the preset is saved. Once the old name is back, no
    // writer matches the preset.
    mWriter.fileTypes[0].name = u"Renamed";
    MemoryStream unknownFormat;
    Check(Engine().SavePreset(&unknownFormat, NewWriter().get(), nullptr));
    mWriter.fileTypes[0].name = u"Scripted";
    mRequest.presetStream = &unknownFormat;
    EXPECT_EQ(Transcode(), kErrWriterNotFound);
    EXPECT_EQ(Calls().Count("Info()"), 0u);
}

TEST_F(PushTranscodeTest, AFailureIsReportedAndNeverCalledFinished)
{
    mRequest.progress = nullptr;
    // Shows that progress is optional, and saves the preset before any failure is armed, so that
    // the failures below strike PushTranscode alone.
    ASSERT_EQ(Transcode(), kOK);

    for (const char* call :
         {"stream.Read", "ApplyPreset", "GetVideoInfo", "GetAudioInfo", "GetPassCount", "video.Seek",
          "audio.Seek", "BeginPass", "ReadFrame", "ReadAudio", "PushData(video)", "PushData(audio)"}) {
        Calls().Reset();
        Calls().Fail(call, kErrEncoder);
        EXPECT_EQ(Transcode(), kErrEncoder) << call;
        EXPECT_EQ(Calls().Count("finished"), 0u) << call;
        EXPECT_EQ(mWriter.liveObjects, 0) << call;
    }

    Calls().Reset();
    Calls().Fail("EndPass", kErrFileClose);
    EXPECT_EQ(Transcode(), kErrFileClose);
    // An exception thrown in a source has to come back as a result code and not leave
    // PushTranscode.
    Calls().Throw("ReadFrame");
    EXPECT_EQ(Transcode(), kErrUnknown);
}

TEST_F(PushTranscodeTest, ADiscFormatGetsItsSideFilesWhoseFailureIsIgnored)
{
    mWriter.fileTypes = {{u"MPEG2-DVD", kFourCCDVD}};
    mWriter.configure = [](WriterState& writer) { writer.video.codecs[0].offersSessionFile = true; };
    mWriter.offers.nativeProfileConverter = mWriter.offers.sideFileWriter = true;
    const Lines sideFileCalls{"CreateSessionFile", "WriteSideFile"};
    const std::string session =
        "writer.codec.CreateSessionFile(" + (mSandbox.Root() / "out.tst.xmpses)").string();
    // Both failures stay armed for the two runs below, and both runs still return kOK.
    Calls().Fail("CreateSessionFile");
    Calls().Fail("WriteSideFile");

    ASSERT_EQ(Transcode(), kOK);
    // No side file yet, although the writer offers one: it is written only once there is text for
    // it.
    EXPECT_EQ(Calls().Only(sideFileCalls), Lines{session});

    Engine().SetSideFileText(u"notes");
    ASSERT_EQ(Transcode(), kOK);
    EXPECT_EQ(Calls().Only(sideFileCalls), (Lines{session, "writer.converter.WriteSideFile(notes)"}));
}

} // namespace
} // namespace Tessaro::Testing
