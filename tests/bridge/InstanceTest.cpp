// The life of the bridge and of its instances, and what the exports do outside it.
#include "InstanceFixture.h"
#include "bridge/WriterNotificationSink.h"
#include "platform/framework/ClassFactory.h"
#include "platform/framework/DebugDatabase.h"
#include "tessaro/ErrorManager.h"
#include "tessaro/support/ScopeExit.h"
#include "tessaro/support/ScopedService.h"
#include "tests/support/Positions.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace Tessaro::Testing {
namespace {

using namespace ZELWrapper;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Must match the text the bridge traces when it stops with instances still unreleased. Tests look
// for it both where it is due and where it must be absent.
constexpr char kUnreleasedWarning[] = "The static ZELWrapperInstance is not NULL.";

// Exempts an object from the leak check in builds with the address sanitizer; elsewhere it does
// nothing and its parameter goes unused.
void ExpectToLeak([[maybe_unused]] const void* object)
{
#ifdef __SANITIZE_ADDRESS__
    __lsan_ignore_object(object);
#endif
}

// Adds to the recorded host a sweep over the exports that take an instance, which tests repeat for
// each state in which an instance is unusable.
class Instance : public InstanceFixture {
protected:
    /// Makes every call that takes an instance. None may reach a writer or the host, or write an answer.
    void ExpectEveryCallRefused(void* instance, VRESULT lastError)
    {
        // Empties the record, so that the check at the end sees the calls of this sweep alone.
        Calls().Clear();
        exGenerateDefaultParamRec defaults{.instance = instance};
        MakeDefaultExporterParams(&mStdParms, &defaults);

        // The 7 and the "kept" below are markers: a refused call must leave the host's records as
        // they were, even where it returns 0.
        exParamChangedRec change{.instance = instance, .treeChanged = 7};
        EXPECT_EQ(OneParamChanged(&mStdParms, &change), 0);
        EXPECT_EQ(change.treeChanged, 7);

        exParamSummaryRec summary{.instance = instance, .videoSummary = u"kept"};
        EXPECT_EQ(GenerateSummary(&mStdParms, &summary), 0);
        EXPECT_EQ(FieldText(summary.videoSummary), u"kept");

        exPostProcessParamsRec postProcess{.instance = instance};
        exParamButtonRec button{.instance = instance};
        exPrivateLoadLegacyParamsFromFileRec load{.instance = instance};
        exPrivateCountNativeProfileExtensionsRec count{.instance = instance};
        exPrivateGetNativeProfileExtensionRec nativeExtension{.instance = instance};
        exQueryOutputSettingsRec preview{.instance = instance, .wantVideo = 1};
        exValidateOutputSettingsRec validation{.instance = instance};
        std::u16string extension;
        std::vector<std::u16string> files;
        // The refusals differ by export: 0, -1, -100, or 6 from ExportFromWriter. A host depends
        // on each, so they cannot be unified.
        EXPECT_EQ(PostProcessParams(&mStdParms, &postProcess), -1);
        EXPECT_EQ(NotifyButton(&mStdParms, &button), 0);
        EXPECT_EQ(LoadLegacyParamsFromFile(&mStdParms, &load), -1);
        EXPECT_EQ(CountNativeProfileExtensions(&count), -100);
        EXPECT_EQ(GetNativeProfileExtension(&nativeExtension), -1);
        EXPECT_EQ(QueryPreviewSettings(&preview), -100);
        EXPECT_EQ(ValidateOutputSettings(&validation), -100);
        EXPECT_EQ(QueryOutputExtension(instance, extension), -1);
        EXPECT_EQ(QueryOutputFileList(instance, u"/out.tst", files), -1);
        EXPECT_EQ(ExportFromWriter(&mStdParms, 1, 1, instance, 0, 1, 1, 0, kSecond, 1, 0, false), 6);
        // Tells the two causes apart: callers expect kErrEngineNotInitialized while the bridge is
        // stopped, and kErrWriterNotFound when it runs but the instance has no usable writer.
        EXPECT_EQ(GetLastEncoderErrorVRESULT(), lastError);
        EXPECT_THAT(Calls().All(), IsEmpty());
    }

    static IVTranscoderEngine2* Engine()
    {
        // The reference from Query ends with this statement, so the pointer is borrowed and relies
        // on the bridge, or a pipeline, to hold the engine.
        return Query<IVTranscoderEngine2>(static_cast<IVTranscoderEngine*>(GetTranscoderInstance())).get();
    }
};

TEST_F(Instance, TheWriterListDescribesEachFileTypeAndHowToOpenIt)
{
    // Two writers with two types each give four entries. The last one carries fileTypeIndex 2 and
    // writerFileTypeIndex 1, which add up to its position, 3.
    mWriter.fileTypes = {{.name = u"First"}, {.name = u"Second"}};
    WriterScript& other = mSandbox.InstallWriter("zeta.vwr");
    other.fileTypes = {{}, {u"Sound", FourCC("snd "), u"wav", false, true, true, 3}};

    const auto types = FileTypes();
    ASSERT_EQ(types.size(), 4u);
    const Host::FileType expected{.fourCC = FourCC("snd "),
                                  .name = u"Sound",
                                  .defaultExtension = u"wav",
                                  .classID = FourCC("ZEL "),
                                  .hidden = 1,
                                  .canExportAudio = 1,
                                  .maxAudiences = 3,
                                  .interfaceVersion = 4,
                                  .fileTypeIndex = 2,
                                  .writerFileTypeIndex = 1};
    // Compared as bytes, so a field that is not named in the expected value must hold its default.
    EXPECT_EQ(BytesOf(types[3]), BytesOf(expected));

    EXPECT_EQ(Open(types[3]).OutputExtension(), u"wav");
    // The order is part of the contract: the type is selected before its streams are made, and the
    // callback and sink are set last. A type with sound alone gets no video stream.
    EXPECT_EQ(Calls().Only({"VCreate", "SelectFileType", "Stream(", "Callback", "Sink"}),
              (Lines{"zeta.VCreatePushWriter()", "zeta.SelectFileType(0)", "zeta.SelectFileType(1)",
                     "zeta.CreateStream(audio)", "zeta.parameters.AddStream(audio)",
                     "zeta.SetPropertyChangeCallback(set)", "zeta.SetNotificationSink(set)"}));

    mxocore::debug::DebugDatabase::Instance().Set("ZEL.zelwrapper.donothide", "true");
    EXPECT_EQ(FileTypes().at(3).hidden, 0u);
    // The database is shared by the whole process, so the override must not linger into other
    // tests.
    mxocore::debug::DebugDatabase::Instance().Set("ZEL.zelwrapper.donothide", "false");
}

TEST_F(Instance, ClearingTheCacheMakesTheNextStartAskThePluginsAgain)
{
    const CodecScript& codec = mSandbox.InstallCodec();
    StartBridge();
    StopBridge();
    // The name changes while the bridge is stopped. The next start still reports "Scripted",
    // because it reads the cache instead of asking the writer.
    mWriter.fileTypes[0].name = u"Renamed";
    EXPECT_EQ(FieldText(FileTypes().at(0).name), u"Scripted");
    StopBridge();

    // Counted after the cached start, so that a rise can only come from the start that follows the
    // clearing.
    const int codecLoads = codec.loads;
    ClearPluginCache();
    EXPECT_EQ(FieldText(FileTypes().at(0).name), u"Renamed");
    EXPECT_GT(codec.loads, codecLoads);
}

TEST_F(Instance, NothingCanBeHadBeforeTheStartOrAfterTheStop)
{
    for (const char* when : {"before", "after"}) {
        SCOPED_TRACE(when);
        // Three entries that a stopped bridge must leave alone. Once started, it replaces them
        // with its single type instead of appending to them.
        std::vector<Host::FileType> types(3);
        GetWriterList(types);
        EXPECT_EQ(types.size(), 3u);
        EXPECT_EQ(GetTranscoderInstance(), nullptr);

        // Anything but null, so that the clearing of the caller's pointer can be seen.
        void* instance = this;
        MakeInstance(&mStdParms, 1, 0, 0, 0, &instance);
        EXPECT_EQ(instance, nullptr);
        EXPECT_FALSE(GetSystemPresetParams(&mStdParms, 1, 0, 0, 0));
        ExpectEveryCallRefused(nullptr, kErrEngineNotInitialized);
        // Nothing is running here in either round, so this shows that a stop without a start is
        // harmless.
        Shutdown();

        StartBridge();
        GetWriterList(types);
        EXPECT_EQ(types.size(), 1u);
        StopBridge();
    }
}

TEST_F(Instance, ASecondStartNeedsNoSecondStop)
{
    Open();
    // Starts are not counted: the instance opened before keeps working, and the one StopBridge()
    // below unloads the writer.
    ZELWrapper::Initialize();
    EXPECT_EQ(mExporter->OutputExtension(), u"tst");

    mExporter.reset();
    StopBridge();
    EXPECT_FALSE(mWriter.IsLoaded());
    EXPECT_EQ(mWriter.liveObjects, 0);
}

TEST_F(Instance, CallsWithoutAnInstanceOrAWriterAreRefused)
{
    // Listing the types also starts the bridge, so the refusal names a missing writer and not a
    // missing engine.
    const Host::FileType type = FileTypes().at(0);
    ExpectEveryCallRefused(nullptr, kErrWriterNotFound);
    ReleaseInstance(nullptr);

    // With one writer of one type, index 1 is just past the end in either field. The host still
    // gets an instance, but one without a writer, which must be refused everywhere and still be
    // released.
    for (const Host::FileType& unknown :
         {Host::FileType{.fileTypeIndex = 1}, {.fileTypeIndex = 0xFFFFFFFF}, {.writerFileTypeIndex = 1}}) {
        ASSERT_NE(Open(unknown).Instance(), nullptr);
        EXPECT_EQ(mWriter.liveObjects, 0);
        ExpectEveryCallRefused(mExporter->Instance(), kErrWriterNotFound);
        EXPECT_FALSE(mExporter->SystemPresetParams());
    }

    // A writer that cannot be created ends the same way: an instance without a writer, whose later
    // calls report kErrWriterNotFound and not the creation's own code.
    mWriter.creationResult = kErrWriterInitialization;
    ExpectEveryCallRefused(Open(type).Instance(), kErrWriterNotFound);
}

TEST_F(Instance, NullRecordsAndStandardParametersAreRefused)
{
    // A working instance, so that the null argument alone can cause the refusals.
    void* instance = Open().Instance();
    Calls().Clear();

    exPostProcessParamsRec record{.instance = instance};
    EXPECT_EQ(PostProcessParams(nullptr, &record), -1);
    EXPECT_EQ(PostProcessParams(&mStdParms, nullptr), -1);
    EXPECT_EQ(ValidateOutputSettings(nullptr), -100);
    EXPECT_EQ(ExportFromWriter(nullptr, 1, 1, instance, 0, 1, 1, 0, kSecond, 1, 0, false), 6);
    MakeInstance(&mStdParms, 1, 0, 0, 0, nullptr);
    // Overwrites just the local copy of the pointer; mExporter still owns the real instance.
    MakeInstance(nullptr, 1, 0, 0, 0, &instance);
    EXPECT_EQ(instance, nullptr);
    EXPECT_THAT(Calls().All(), IsEmpty());
}

TEST_F(Instance, AWriterThatThrowsAtAnyStepOfItsSetUpLeavesNothingBehind)
{
    Open();
    // A clean run tells how many recorded calls there are to interrupt. A round whose step lies
    // beyond the calls of MakeInstance makes a whole instance instead.
    const size_t steps = Calls().Count();
    mExporter.reset();

    for (size_t step = 1; step <= steps; ++step) {
        Calls().Reset();
        Calls().Throw(Nth(step));
        void* instance = nullptr;
        Guarded([&] { MakeInstance(&mStdParms, 1, 0, 0, 0, &instance); });
        // Serves both outcomes: it frees an instance that was completed and accepts the null that
        // an interrupted set-up leaves.
        ReleaseInstance(instance);
        EXPECT_EQ(mWriter.liveObjects, 0) << testing::PrintToString(Calls().Failures());
    }
    StopBridge();
    EXPECT_THAT(mTraces, Not(Contains(HasSubstr(kUnreleasedWarning))));
}

TEST_F(Instance, AFailureInTheSetUpReachesTheHostWithTheWritersCode)
{
    StartBridge();
    // Once the writer exists, a failure is thrown to the host with its code and no instance is
    // handed out, unlike a failed creation, which yields an instance without a writer.
    for (const char* call : {"GetInfo", "GetParameters", "CreateStream", "AddStream"}) {
        Calls().Reset();
        Calls().Fail(call, kErrFileWrite);
        void* instance = this;
        EXPECT_EQ(Guarded([&] { MakeInstance(&mStdParms, 1, 0, 0, 0, &instance); }), kErrFileWrite) << call;
        EXPECT_EQ(instance, nullptr);
    }
}

TEST_F(Instance, ReleasingItReleasesItsWriterAndItsOwnServicesManager)
{
    Open().MakeDefaultParams();
    // The test's own reference, which lets the count be examined after the instance is gone.
    const auto services = Retain(Writer().services);
    EXPECT_NE(services, Fetch(Engine(), &IVTranscoderEngine::GetServicesManager));

    mExporter.reset();
    EXPECT_EQ(mWriter.liveObjects, 0);
    // Two means that just the test's reference was left before this call. The extra one is given
    // back at once.
    EXPECT_EQ(services->AddRef(), 2u);
    services->Release();
}

TEST_F(Instance, OneThatOutlivesTheEngineNeverTouchesItsWriterAgain)
{
    Open().MakeDefaultParams();
    // The instance will outlive the plugin's code, so its writer can no longer be released and
    // stays allocated on purpose.
    ExpectToLeak(&Writer());
    // Releasing another instance must not make the bridge forget this one.
    void* other = nullptr;
    MakeInstance(&mStdParms, 1, 0, 0, 0, &other);
    mExporter->Validate();
    ReleaseInstance(other);

    StopBridge();
    EXPECT_THAT(mTraces, Contains(HasSubstr(kUnreleasedWarning)));
    // The stop unloads the plugin although the instance is still open, so any later use of the
    // writer would run code that is gone.
    ASSERT_FALSE(mWriter.IsLoaded());
    ExpectEveryCallRefused(mExporter->Instance(), kErrEngineNotInitialized);

    StartBridge();
    // A restart does not revive the old instance; only the reported cause changes.
    ExpectEveryCallRefused(mExporter->Instance(), kErrWriterNotFound);
    // The parameter tree belongs to the host and can still be released. The count of two below
    // shows that the instance gave up its reference, while the empty record shows that the writer
    // was left alone.
    const auto tree = RX::ContainerRef::Retain(&mExporter->Params());
    mExporter.reset();
    EXPECT_THAT(Calls().All(), IsEmpty());
    EXPECT_EQ(tree->AddRef(), 2u);
    tree->Release();

    mTraces.clear();
    StopBridge();
    EXPECT_THAT(mTraces, Not(Contains(HasSubstr(kUnreleasedWarning))));
}

TEST_F(Instance, APipelineThatTheHostHoldsKeepsTheEngineWholeBeyondTheStop)
{
    StartBridge();
    auto pipeline = FetchOrThrow(Engine(), &IVTranscoderEngine2::CreatePushPipeline);
    {
        // The inner block ends this service's use before the pipeline is let go, since the engine
        // behind it may vanish with the pipeline.
        const ScopedService<IVErrorManager> errors(
            Fetch(Engine(), &IVTranscoderEngine::GetServicesManager).get());
        errors->SetLastError(kErrFileWrite, kSeverityError, nullptr, nullptr);
        StopBridge();
        // The stop hides the engine from new callers at once, yet the error stored in its services
        // can still be read.
        EXPECT_EQ(GetTranscoderInstance(), nullptr);
        EXPECT_EQ(errors->GetLastError(), kErrFileWrite);
    }
    // The last hold on the engine: the plugin is unloaded here and not in StopBridge().
    pipeline.Release();
    EXPECT_FALSE(mWriter.IsLoaded());

    EXPECT_EQ(Open().Export(mSandbox.Path("out.tst")), 0);
}

TEST_F(Instance, TheLastErrorIsThatOfTheLatestExport)
{
    Calls().Fail(Nth(1, "BeginPass"), kErrFileWrite);
    EXPECT_EQ(Open().Export(mSandbox.Path("out.tst")), 20);
    EXPECT_EQ(GetLastEncoderErrorVRESULT(), kErrFileWrite);

    // This export ends before a writer reports anything, so the kOK below shows that the earlier
    // kErrFileWrite was cleared and not left over.
    Calls().Throw(Nth(1, "AcquireSuite"));
    EXPECT_EQ(mExporter->Export(mSandbox.Path("out.tst")), 6);
    EXPECT_EQ(GetLastEncoderErrorVRESULT(), kOK);
}

TEST_F(Instance, ParametersNeedTheHostsContainer)
{
    // No container answers to ID 999, so the call throws. The same instance then works with its
    // proper ID, so the failure did no damage.
    exGenerateDefaultParamRec record{.exporterID = 999, .instance = Open().Instance()};
    EXPECT_THROW(MakeDefaultExporterParams(&mStdParms, &record), KSB::NullInterfaceException);

    mExporter->MakeDefaultParams();
    EXPECT_EQ(mExporter->PostProcess(), 0);
}

TEST_F(Instance, ASettingsFileIsNotReadWithoutTheHostsParameterHelper)
{
    Open().MakeDefaultParams();
    const auto helper = KSB::CreateClassInstanceRef(RX::kExporterParamHelperClassID);
    KSB::RegisterClass(RX::kExporterParamHelperClassID, nullptr);
    // The registration is shared, so it is restored even if a check throws. The new factory hands
    // out the helper that was saved above.
    const ScopeExit restore(
        [&] { KSB::RegisterClass(RX::kExporterParamHelperClassID, [helper] { return helper; }); });
    Calls().Clear();
    EXPECT_THROW(mExporter->LoadPreset(mSandbox.Path("settings.prs")), KSB::NullInterfaceException);
    // The missing helper is noticed before the writer is asked for anything.
    EXPECT_THAT(Calls().Only({"writer."}), IsEmpty());
}

TEST_F(Instance, AnIdentifierThatFillsItsFieldIsReadWithinIt)
{
    Open().MakeDefaultParams();
    // On the heap, where the address sanitizer sees a read past the end.
    const auto button = std::make_unique<exParamButtonRec>();
    *button = {.exporterID = mExporter->State().ID(), .instance = mExporter->Instance()};
    // Leaves no terminator in the field, so the reader must stop at its size and not search for a
    // zero.
    std::ranges::fill(button->identifier, 'x');
    EXPECT_EQ(NotifyButton(&mStdParms, button.get()), 0);
}

TEST_F(Instance, ASummaryLineIsCutToItsFieldAndAnEmptyOneLeavesIt)
{
    mWriter.offers.summary = true;
    mWriter.summary = {{"Video", std::u16string(300, u'v')}, {"Bitrate", u"short"}};
    exParamSummaryRec record{.instance = Open().Instance(), .bitrateSummary = u"a longer text"};

    // The first Prepare fails, so there are no lines to write. The call still returns 0 and the
    // field keeps its text.
    Calls().Fail(Nth(1, "Prepare"));
    EXPECT_EQ(GenerateSummary(&mStdParms, &record), 0);
    EXPECT_EQ(FieldText(record.bitrateSummary), u"a longer text");

    EXPECT_EQ(GenerateSummary(&mStdParms, &record), 0);
    // Of the 300 characters 255 remain, which leaves room for the terminator.
    EXPECT_EQ(FieldText(record.videoSummary), std::u16string(255, u'v'));
    EXPECT_EQ(FieldText(record.bitrateSummary), u"short");
}

TEST_F(Instance, TheSinkAnswersOnlyItsOwnIdentifierAndOutlivesItsCount)
{
    Open();
    IVNotificationSink2* sink = Writer().sink;
    // Not null, so that a refused query is seen to clear it.
    void* unknown = this;
    EXPECT_EQ(sink->QueryInterface(IVUnknown::kIID, &unknown), 0x400D0001u);
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(Query<IVNotificationSink2>(sink).get(), sink);

    // The count reaches 0 here, yet the sink is used again below: its lifetime follows the
    // instance and not its references.
    EXPECT_EQ(sink->Release(), 0u);
    EXPECT_EQ((std::vector{sink->Notify(), sink->OnPropertiesChanged(nullptr, nullptr),
                           sink->OnSettingsChanged(), sink->OnNotify6(), sink->OnNotify7(), sink->OnNotify8()}),
              (std::vector<VRESULT>{0xC0050002, 0, 0, 0, 0, 0xC0050002}));

    // The deleting destructor follows the interface, and leaves the sink to its instance.
    EXPECT_EQ(PositionOf(&MyWriterNotificationSink::DeletingDestructor), 9u);
    // Nine interface methods, QueryInterface to OnNotify8, fill positions 0 to 8, which puts the
    // destructor at 9. Even when told to free the memory it must not, or the next call would use a
    // dead sink.
    static_cast<MyWriterNotificationSink*>(sink)->DeletingDestructor(true);
    EXPECT_EQ(sink->OnSettingsChanged(), kOK);
}

TEST_F(Instance, AWriterMayCallTheSinkAsSoonAsItIsGivenIt)
{
    VRESULT answer = kErrUnknown;
    // Called from within Open(), while the instance is still being made, so the sink must be ready
    // before the writer receives it. The initial kErrUnknown would remain if the callback never
    // ran.
    mWriter.onSinkGiven = [&](IVNotificationSink2& sink) { answer = sink.OnSettingsChanged(); };
    Open();
    EXPECT_EQ(answer, kOK);
}

} // namespace
} // namespace Tessaro::Testing
