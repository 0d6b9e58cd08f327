// What push and pull pipelines have in common, the pull pipeline's own, and the input properties.
#include "PushPipelineFixture.h"
#include "engine/PullPipeline.h"
#include "engine/PushPipeline.h"
#include "tessaro/HintServices.h"
#include "tests/support/MemoryStream.h"
#include "tests/support/Positions.h"

namespace Tessaro::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Pipeline : public PushPipelineFixture {
protected:
    // The references are let go in each turn, so the pointers serve for comparing identity and
    // stay valid only while the pipeline or the test holds the objects.
    std::vector<IVUnknown*> Components(u32 kind)
    {
        std::vector<IVUnknown*> components;
        for (u32 i = 0; i < ValueOrThrow(mPipeline, &IVPipeline::GetComponentCount, kind); ++i)
            components.push_back(FetchOrThrow(mPipeline, &IVPipeline::GetComponent, kind, i).get());
        return components;
    }

    Bytes Hint(u32 id) { return AskInfo(*mPipeline, id).bytes; }
};

// Pins the place of these methods among the virtual ones. Adding, removing or moving a virtual
// method ahead of one of them shifts its number and fails here.
TEST(PipelineClasses, KeepTheirOwnPositionsAfterTheDeletingDestructor)
{
    using LoadWithWriterKind = VRESULT (CVPipeline::*)(IVPresetStream*, _VHeaderAttributes**, bool);
    // The cast names one overload of LoadPreset, the one with the extra bool, as the name alone
    // does not say which is meant.
    EXPECT_EQ(PositionOf(static_cast<LoadWithWriterKind>(&CVPipeline::LoadPreset)), 21u);
    EXPECT_EQ(PositionOf(&CVPipeline::SetInputProperties), 22u);
    EXPECT_EQ(PositionOf(&CVPullPipeline::SetInputProperties), 29u);
    EXPECT_EQ(PositionOf(&CVPushPipeline::SetInputProperties), 37u);
    EXPECT_EQ(PositionOf(&CVInputProperties::SetExtraValue1), 38u);
    EXPECT_EQ(PositionOf(&CVInputProperties::SetExtraValue2), 39u);
    EXPECT_EQ(PositionOf(&CVTimeline::Destroy), 8u);
}

TEST_F(Pipeline, StartsEmptyWithOnlyWritersSwitchedOn)
{
    // The fixture's pipeline already has a writer, so an empty one takes its place.
    mPipeline = NewPushPipeline();
    for (const u32 kind : {kFilterComponent, kWriterComponent, kPostEncodeComponent}) {
        EXPECT_THAT(Components(kind), IsEmpty());
        EXPECT_EQ(ValueOrThrow(mPipeline, &IVPipeline::IsComponentKindEnabled, kind), kind == kWriterComponent);
    }
    u32 passes = 0;
    EXPECT_EQ(mPipeline->GetPassCount(kVideoStream, &passes), kErrWriterNotFound);
    EXPECT_EQ(TextOrThrow(mPipeline, &IVPipeline::GetOutputPath), u"");
    EXPECT_EQ(ValueOrThrow(mPipeline, &IVPushPipeline2::GetGroupIndex), kNoGroup);
}

// The checks have a fixed order, and each call here breaks more than one rule or just the last, so
// that the result shows which check came first. Kind 2 with a null pointer reports the null, and
// kind 2 with index 9 reports the kind.
TEST_F(Pipeline, RefusesNullThenAnUnknownKindThenAnIndexOutOfRange)
{
    u32 word = 0;
    IVUnknown* object = nullptr;
    EXPECT_EQ(mPipeline->AddComponent(2, nullptr, 1), kErrNullArgument);
    EXPECT_EQ(mPipeline->IsComponentEnabled(2, 9, nullptr), kErrNullArgument);
    EXPECT_EQ(mPipeline->GetComponent(2, 9, nullptr), kErrNullArgument);
    EXPECT_EQ(mPipeline->SetOutputPath(nullptr), kErrNullArgument);
    for (const u32 kind : {0u, 2u, 5u}) {
        EXPECT_EQ(mPipeline->AddComponent(kind, mSource.get(), 1), kErrInvalidArgument);
        EXPECT_EQ(mPipeline->EnableComponentKind(kind, 1), kErrInvalidArgument);
        EXPECT_EQ(mPipeline->RemoveComponent(kind, 9), kErrInvalidArgument);
    }
    // The fixture's pipeline has a single writer at index 0, so index 1 is the first one out of
    // range.
    EXPECT_EQ(mPipeline->EnableComponent(kWriterComponent, 1, 1), kErrInvalidIndex);
    EXPECT_EQ(mPipeline->IsComponentEnabled(kWriterComponent, 1, &word), kErrInvalidIndex);
    EXPECT_EQ(mPipeline->GetComponent(kWriterComponent, 1, &object), kErrInvalidIndex);
    EXPECT_EQ(mPipeline->RemoveComponent(kWriterComponent, 1), kErrInvalidIndex);
}

// The list starts as other, repeated, repeated, other, repeated. Taking out index 0 leaves one of
// the two entries for other, and removing the object then drops its three entries, the adjacent
// pair included, as well as the one in the list of another kind.
TEST_F(Pipeline, RemovesAnObjectWhereverItIsListed)
{
    const auto repeated = NewFilter({});
    const auto other = NewFilter({});
    for (const auto& filter : {other, repeated, repeated, other, repeated})
        mPipeline->AddComponent(kFilterComponent, filter.get(), 1);
    mPipeline->AddComponent(kPostEncodeComponent, repeated.get(), 1);

    EXPECT_EQ(mPipeline->RemoveComponent(kFilterComponent, 0), kOK);
    EXPECT_EQ(mPipeline->RemoveComponentObject(repeated.get()), kOK);
    EXPECT_THAT(Components(kFilterComponent), ElementsAre(other.get()));
    EXPECT_THAT(Components(kPostEncodeComponent), IsEmpty());
}

// The pass count is still asked of the disabled writer, but a hint falls back on a fixed answer:
// any frame rate, a single byte for the sizes and for 0x10, and a warning for an id without a
// default.
TEST_F(Pipeline, ADisabledWriterGivesNoHintsButStillItsPassCount)
{
    mWriter.passes.resize(3);
    mPipeline->EnableComponent(kWriterComponent, 0, 0);

    EXPECT_EQ(ValueOrThrow(mPipeline, &IVPipeline::GetPassCount, kVideoStream), 3u);
    EXPECT_EQ(Hint(kInfoFrameRates), BytesOf(kAnyValue));
    EXPECT_EQ(Hint(kInfoFrameSizes), Bytes{1});
    EXPECT_EQ(Hint(0x10), Bytes{0});
    EXPECT_EQ(AskInfo(*mPipeline, 0x3).result, kWarnWriterAttributeNotSupported);
    EXPECT_EQ(mPipeline->GetHint(0x10, nullptr, nullptr, nullptr, nullptr, nullptr), kErrNullArgument);
    // Proves that the answers above were the pipeline's own: nobody was asked for any info.
    EXPECT_EQ(Calls().Count("GetInfo"), 0u);
}

TEST_F(Pipeline, TheFirstEnabledFilterThatAnswersAHintStandsInForTheWriter)
{
    // The trailing 0 adds this filter switched off, so its ARGB must be passed over even though it
    // comes first. The next filter is on but has no answer, which leaves the question to the
    // third.
    AddFilter({.info = {{kFilterInfoPixelFormats, Answer(kPixelARGB)}}}, 0);
    AddFilter({});
    AddFilter({.info = {{kFilterInfoPixelFormats, Answer(kPixelVUYA)}}});
    AddFilter({.info = {{kFilterInfoPixelFormats, Answer(kPixelBGRA)}}});

    EXPECT_EQ(Hint(kInfoPixelFormats), BytesOf(kPixelVUYA));
    // The same number as the filters' id for pixel formats, but a question for the writer.
    EXPECT_EQ(Hint(kInfoAudioInterleave), mWriter.info.at(kInfoAudioInterleave).bytes);
    mPipeline->EnableComponentKind(kFilterComponent, 0);
    EXPECT_EQ(Hint(kInfoPixelFormats), mWriter.info.at(kInfoPixelFormats).bytes);
}

// What counts is that the host's table has a GetFieldType function, not what it returns. With a
// null entry the writer's answer stands; with one that always fails, the field type becomes 0 all
// the same.
TEST_F(Pipeline, WithFlagAAHostThatHintsAtFieldsMakesTheVideoProgressive)
{
    mWriter.info.insert_or_assign(kInfoFieldType, Answer(kFieldsInterlaced));
    mPipeline->SetUseHintService(1);
    Services()->SetAcquireHook([](const char*, u32, void** service) {
        static_cast<VHintServices01*>(*service)->GetFieldType = nullptr;
    });
    EXPECT_EQ(Hint(kInfoFieldType), BytesOf(kFieldsInterlaced));

    Services()->SetAcquireHook([](const char*, u32, void** service) {
        static_cast<VHintServices01*>(*service)->GetFieldType = [](u32*, u64) { return kErrAPIFailure; };
    });
    const InfoAnswer answer = AskInfo(*mPipeline, kInfoFieldType);
    EXPECT_EQ(answer.bytes, BytesOf(0u));
    EXPECT_EQ(answer.Preferred<u32>(), 0u);
    // Each half of the preferred value is given where there is room for it.
    u32 fields = 7, size = sizeof fields, preferred = 7, preferredSize = 7;
    EXPECT_EQ(mPipeline->GetHint(kInfoFieldType, nullptr, &fields, &size, nullptr, &preferredSize), kOK);
    EXPECT_EQ(preferredSize, 4u);
    EXPECT_EQ(mPipeline->GetHint(kInfoFieldType, nullptr, &fields, &size, &preferred, nullptr), kOK);
    EXPECT_EQ(std::tuple(fields, size, preferred), std::tuple(0u, 4u, 0u));

    // The hook is still in place here, so it is the flag alone that brings the writer's answer
    // back.
    mPipeline->SetUseHintService(0);
    EXPECT_EQ(Hint(kInfoFieldType), BytesOf(kFieldsInterlaced));
    Services()->SetAcquireHook(nullptr);
}

TEST_F(Pipeline, KeepsTheCallersSettings)
{
    const auto blob = [&] {
        Bytes bytes;
        Check(AskBytes(bytes, [&](u8* buffer, u32* size) { return mPipeline->GetBlob(buffer, size); }));
        return bytes;
    };
    mPipeline->SetBlob("ab", 2);
    EXPECT_THAT(blob(), ElementsAre('a', 'b'));
    // A null pointer clears the blob whatever the size says, and a size of 0 clears it whatever
    // the pointer says.
    mPipeline->SetBlob(nullptr, 5);
    EXPECT_THAT(blob(), IsEmpty());
    mPipeline->SetBlob("ab", 2);
    EXPECT_EQ(mPipeline->SetBlob("ab", 0), kOK);
    EXPECT_THAT(blob(), IsEmpty());
    // Reading an empty blob succeeds, sets the size to 0 and writes no byte. The size pointer is
    // needed in any case.
    u8 untouched = 7;
    u32 size = 9;
    EXPECT_EQ(mPipeline->GetBlob(&untouched, &size), kOK);
    EXPECT_EQ(std::pair(untouched, size), std::pair(u8{7}, 0u));
    EXPECT_EQ(mPipeline->GetBlob(&untouched, nullptr), kErrNullArgument);

    const u32 given[] = {2, 3, 4, 5};
    u32 values[4] = {};
    u8 a = 0;
    u8 b = 0;
    EXPECT_EQ(mPipeline->SetSettingRecord(1, given, 6), kOK);
    // A refused record leaves the stored one whole: the read below still gives 1 and 6, not the
    // nines.
    EXPECT_EQ(mPipeline->SetSettingRecord(9, nullptr, 9), kErrNullArgument);
    EXPECT_EQ(mPipeline->GetSettingRecord(&a, values, nullptr), kErrNullArgument);
    EXPECT_EQ(mPipeline->GetSettingRecord(&a, values, &b), kOK);
    EXPECT_EQ(BytesOf(a, values, b), BytesOf(u8{1}, given, u8{6}));

    // The path is normalised when it is kept, so the doubled slash and the dot are gone on reading
    // it back.
    mPipeline->SetOutputPath(u"/videos//./out.tst");
    EXPECT_EQ(TextOrThrow(mPipeline, &IVPipeline::GetOutputPath), u"/videos/out.tst");
}

class PullPipeline : public PushPipelineFixture {
protected:
    // Hands the pull pipeline a writer by saving the push pipeline's preset and loading it, since
    // adding a component is not enough for it. The calls made on the way are then forgotten, so a
    // test sees only its own.
    void LoadWriter()
    {
        MemoryStream preset;
        Check(mPipeline->SavePreset(&preset, nullptr));
        Check(mPull->LoadPreset(&preset, nullptr));
        Calls().Clear();
    }

    /// Operations A to G.
    std::vector<VRESULT> CallEachOperation()
    {
        // The elements of a braced list are evaluated from left to right, so the operations run,
        // and are recorded, in the order A to G.
        return {mPull->PullOperationA(&mFirst, nullptr, nullptr),
                mPull->PullOperationB(2, nullptr, nullptr),
                mPull->PullOperationC(3, nullptr),
                mPull->PullOperationD(nullptr, nullptr, nullptr),
                mPull->PullOperationE(5),
                mPull->PullOperationF(),
                mPull->PullOperationG()};
    }

    VInterfacePtr<IVPullPipeline> mPull = FetchOrThrow(&Engine(), &IVTranscoderEngine2::CreatePullPipeline);
    // Operation A needs somewhere to write its result and refuses a null pointer.
    u32 mFirst = 0;
};

// A writer that was merely added is listed but not used, so Encode finds none. Operations A to D
// succeed without a writer, and A even writes 1, while E to G report that it is missing.
TEST_F(PullPipeline, HasNoPullWriterUntilAPresetBringsOne)
{
    VInterfacePtr<IVUnknown> writer;
    Check(Engine().CreatePullWriter(0, writer.Put()));
    mPull->AddComponent(kWriterComponent, writer.get(), 1);

    EXPECT_EQ(mPull->Encode(), kErrWriterNotFound);
    EXPECT_THAT(CallEachOperation(),
                ElementsAre(kOK, kOK, kOK, kOK, kErrWriterNotFound, kErrWriterNotFound, kErrWriterNotFound));
    EXPECT_EQ(mFirst, 1u);

    // The load fails to parse, yet Encode works afterwards, so a failed load can still change
    // which writer is in use.
    MemoryStream malformed(u"<");
    EXPECT_EQ(mPull->LoadPreset(&malformed, nullptr), kErrProfileInvalid);
    EXPECT_EQ(mPull->Encode(), kOK);
}

// A null pointer for A and a zero for B are refused with the same error as a missing writer,
// before the writer is called: the record below has just the seven later calls. A result other
// than success, here kFalse, comes back unchanged.
TEST_F(PullPipeline, ForwardsItsOperationsToTheWriter)
{
    LoadWriter();
    Calls().Fail("PullOperation", kFalse);

    EXPECT_EQ(mPull->PullOperationA(nullptr, nullptr, nullptr), kErrWriterNotFound);
    EXPECT_EQ(mPull->PullOperationB(0, nullptr, nullptr), kErrWriterNotFound);
    EXPECT_THAT(CallEachOperation(), testing::Each(kFalse));
    EXPECT_THAT(Calls().All(),
                ElementsAre("writer.PullOperationA()", "writer.PullOperationB(2)", "writer.PullOperationC(3)",
                            "writer.PullOperationD()", "writer.PullOperationE(5)", "writer.PullOperationF()",
                            "writer.PullOperationG()"));
}

// The path goes to the writer when encoding starts and not when it is set. If the writer refuses
// it, Encode stops there and the next attempt sends it again.
TEST_F(PullPipeline, EncodesOnlyOnceTheWriterHasTakenTheOutputPath)
{
    LoadWriter();
    mPull->SetOutputPath(u"/out.tst");
    Calls().Fail(Nth(1, "SetOutputPath"), kErrAccessDenied);

    EXPECT_EQ(mPull->Encode(), kErrAccessDenied);
    EXPECT_EQ(mPull->Encode(), kOK);
    EXPECT_THAT(Calls().All(), ElementsAre("writer.SetOutputPath(/out.tst)", "writer.SetOutputPath(/out.tst)",
                                           "writer.Encode()"));
}

// Gathers the fields in one tuple so that whole sets can be compared. The pixel aspect is left
// out, so a difference there goes unnoticed by the tests that use this.
auto Fields(IVInputProperties& properties)
{
    const auto video = VideoStreamFormat::Of(properties);
    const auto audio = AudioStreamFormat::Of(properties);
    return std::tuple(video.size, video.frameRate, video.pixelFormat, video.duration, video.value, video.flag,
                      audio.channelMask, audio.channelCount, audio.sampleRate, audio.bitsPerSample,
                      audio.sampleSize, audio.interleave, audio.feature, audio.chunkSize, audio.duration,
                      ValueOrThrow(&properties, &IVInputProperties::GetExtraValue1),
                      ValueOrThrow(&properties, &IVInputProperties::GetExtraValue2));
}

TEST(InputProperties, StartWithTheirDefaults)
{
    constexpr auto kNoLength = TessTimeCode::Count(0);
    EXPECT_EQ(Fields(*Make<CVInputProperties>(nullptr)),
              std::tuple(FrameSize{}, 29.7f, 0x80u, kNoLength, 1u, 1, 3u, 2u, 32000u, 16u, kSampleInt16, 1u, 1u,
                         0u, kNoLength, 1u, 0u));
}

// Bits and sample size describe one thing, and setting either updates the other: 24 bits gives
// kSampleInt24, and kSampleFloat32 gives 32 bits.
TEST(InputProperties, KeepBitsAndSampleSizeInStep)
{
    const auto properties = Make<CVInputProperties>(nullptr);
    properties->SetBitsPerSample(24);
    EXPECT_EQ(ValueOrThrow(properties, &IVInputProperties2::GetAudioSampleSize), kSampleInt24);
    properties->SetAudioSampleSize(kSampleFloat32);
    EXPECT_EQ(ValueOrThrow(properties, &IVInputProperties::GetBitsPerSample), 32u);
}

// All pointers are checked before any is written through, so width keeps its 7 although it was a
// usable target.
TEST(InputProperties, RefuseNullAndWriteNothing)
{
    const auto properties = Make<CVInputProperties>(nullptr);
    u32 width = 7;
    EXPECT_EQ(properties->GetFrameSize(&width, nullptr), kErrNullArgument);
    EXPECT_EQ(width, 7u);
    EXPECT_EQ(properties->SetVideoDuration(nullptr), kErrNullArgument);
    EXPECT_EQ(properties->SetAudioDuration(nullptr), kErrNullArgument);
}

TEST(InputProperties, AreCopiedWithTheirExtraValues)
{
    const auto source = Make<CVInputProperties>(nullptr);
    // The fields get different numbers, so a field that is skipped or swapped in the copy shows.
    // The 24 bits and kSampleInt24 below have to agree, because each setter overwrites the other's
    // value.
    VideoStreamFormat{{2, 3}, {}, 4, 5, TessTimeCode::Length(6), 7, 8}.WriteTo(*source);
    AudioStreamFormat{9, 10, 11, 24, kSampleInt24, 12, 13, 14, TessTimeCode::Length(15)}.WriteTo(*source);
    source->SetExtraValue1(16);
    source->SetExtraValue2(17);

    const auto target = Make<CVInputProperties>(nullptr);
    CopyInputProperties(*source, *target);
    EXPECT_EQ(Fields(*target), Fields(*source));
}

} // namespace
} // namespace Tessaro::Testing
