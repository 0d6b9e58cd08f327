#include "engine/TranscoderEngine.h"

#include "platform/foundation/Foundation.h"
#include "platform/framework/Application.h"
#include "services/BuiltInServices.h"
#include "services/PluginMutex.h"
#include "services/ServicesManager.h"
#include "services/WriterQueries.h"
#include "tessaro/ZELWrapper.h"
#include "tessaro/properties/PropertyLibrary.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <future>
#include <thread>

namespace Tessaro::Testing {
namespace {

using testing::ElementsAre;
using Names = std::vector<std::u16string>;

class EngineStart : public EngineFixture {
protected:
    static VInterfacePtr<IVTranscoderEngine> Create(VAcquireHook hook = PluginSandbox::NameFolders)
    {
        VInterfacePtr<IVTranscoderEngine> engine;
        EXPECT_EQ(CreateTranscoderEngine(engine.Put(), hook), kOK);
        return engine;
    }

    /// Shows the recording each request for a service.
    static void RecordingHook(const char* name, u32 version, void** service)
    {
        Calls().Record(std::string("hook ") + name);
        PluginSandbox::NameFolders(name, version, service);
    }

    void ExpectNothingRunning()
    {
        EXPECT_FALSE(GetProcessServicesManager());
        EXPECT_EQ(ZELFoundation::Terminate(nullptr), kErrEngineNotInitialized);
        EXPECT_EQ(TerminateZELProperties(nullptr), kErrEngineNotInitialized);
        EXPECT_EQ(CVCodecRegistry::GetInstance()->GetCodecCount(), 0);
        EXPECT_FALSE(mWriter.IsLoaded() || mCodec.IsLoaded());
        EXPECT_EQ(mWriter.liveObjects + mCodec.liveObjects, 0);
    }

    CodecScript& mCodec = mSandbox.InstallCodec();
};

TEST(HostFoundation, RunsUntilEveryStartHasItsStop)
{
    ::Initialize();
    ::Initialize();
    ::Terminate();
    EXPECT_TRUE(KSB::Foundation::IsInitialized());
    ::Terminate();
    EXPECT_FALSE(KSB::Foundation::IsInitialized());
}

TEST_F(EngineStart, HappensOnceAndIsUndoneByTheLastRelease)
{
    auto first = Create();
    Calls().Clear();
    auto second = Create(RecordingHook);
    EXPECT_EQ(second, first);
    EXPECT_THAT(Calls().All(), ElementsAre());

    auto pipeline =
        FetchOrThrow(QueryOrThrow<IVTranscoderEngine2>(first), &IVTranscoderEngine2::CreatePullPipeline);
    first.Release();
    second.Release();
    EXPECT_TRUE(mWriter.IsLoaded());
    pipeline.Release();
    ExpectNothingRunning();

    EXPECT_EQ(Create()->GetFileTypeRecords().size(), 1);
}

TEST_F(EngineStart, FailsWithAWriterThatCannotSayWhatItExports)
{
    Calls().Fail(Nth(1, "writer.GetInfo(0x2)"));
    EXPECT_FALSE(Create());
    ExpectNothingRunning();
    EXPECT_TRUE(Create());
}

TEST_F(EngineStart, LeavesNothingBehindWhicheverCallThrows)
{
    // The first call offers the memory service.
    for (size_t call = 2;; ++call) {
        SCOPED_TRACE(call);
        std::filesystem::remove_all(mSandbox.Root() / "config");
        Calls().Reset();
        Calls().Throw(Nth(call));
        Create(RecordingHook);
        ExpectNothingRunning();
        if (Calls().Failures().empty())
            break;
    }
}

TEST_F(EngineStart, KeepsACodecLibraryLoadedUntilItsExceptionIsGone)
{
    mCodec.throwsItsOwnException = true;
    EXPECT_FALSE(Create());
    ExpectNothingRunning();
}

TEST_F(EngineStart, DependsOnWhatTheHostMakesOfTheMemoryService)
{
    EXPECT_EQ(CreateTranscoderEngine(nullptr, nullptr), 0xC0080001);

    EXPECT_FALSE(Create([](const char*, u32, void** table) {
        DeleteMemoryServices(static_cast<VMemoryServices00*>(std::exchange(*table, nullptr)));
    }));
    EXPECT_FALSE(Create([](const char*, u32, void** table) {
        static_cast<VMemoryServices00*>(*table)->Alloc = [](u32, u32) -> void* { return nullptr; };
    }));

    auto* const untouched = reinterpret_cast<IVTranscoderEngine*>(this);
    auto* engine = untouched;
    Calls().Throw("hook Tess Memory Service", kErrAccessDenied);
    EXPECT_EQ(CreateTranscoderEngine(&engine, RecordingHook), 0xFFFFFFFF);
    EXPECT_EQ(engine, untouched);
    ExpectNothingRunning();
}

TEST_F(EngineStart, NeedsNoHook)
{
    const auto engine = QueryOrThrow<IVTranscoderEngine6>(Create(nullptr));
    u32 size = 1;
    EXPECT_EQ(engine->GetFileTypeList(nullptr, &size), kOK);
    EXPECT_EQ(size, 0);
    EXPECT_FALSE(FetchOrThrow(engine, &IVTranscoderEngine4::CreatePresetFileParser));
}

TEST_F(EngineStart, TakesOverTheServicesManagerThatWasAskedForMeanwhile)
{
    EXPECT_EQ(GetServiceManager(nullptr, nullptr), 0xC0080001);
    Create();

    VInterfacePtr<IVServicesManager> services;
    EXPECT_EQ(GetServiceManager(services.Put(), PluginSandbox::NameFolders), kOK);
    const auto engine = Create(nullptr);
    EXPECT_EQ(FetchOrThrow(engine, &IVTranscoderEngine::GetServicesManager), services);
    EXPECT_EQ(engine->GetFileTypeRecords().size(), 1);
}

TEST_F(EngineStart, DoesNotRaceWithOtherStartsOrTheLastRelease)
{
    const auto use = [] {
        for (int i = 0; i < 30; ++i) {
            const auto engine = Create();
            VInterfacePtr<IVUnknown> writer;
            EXPECT_EQ(engine->CreatePushWriter(0, writer.Put()), kOK);
            const auto services = FetchOrThrow(engine, &IVTranscoderEngine::GetServicesManager);
            EXPECT_EQ(ScopedService<VCodecInfoServices00>(services.get())->GetCodecCount(), 1);
        }
    };
    {
        const std::jthread threads[] = {std::jthread(use), std::jthread(use), std::jthread(use)};
    }
    ExpectNothingRunning();
}

class EngineOperations : public EngineFixture {
protected:
    EngineOperations()
    {
        mWriter.fileTypes = {{u"A0"}, {u"A1"}, {u"Vidéo 動画"}};
        mSandbox.InstallWriter("z.vwr").fileTypes = {{u"B0"}, {u"B1"}};
    }

    Names ListedNames()
    {
        u32 size = 0;
        Check(Engine().GetFileTypeList(nullptr, &size));
        Bytes block(size);
        auto* list = reinterpret_cast<VFileTypeList*>(block.data());
        Check(Engine().GetFileTypeList(list, &size));

        Names names;
        const u8* next = block.data() + 16 + 16 * list->count;
        for (const VFileTypeListEntry& entry : std::span(list->entries, list->count)) {
            EXPECT_EQ(static_cast<const void*>(entry.name), next);
            next += 2 * (names.emplace_back(entry.name).size() + 1);
        }
        EXPECT_EQ(next, block.data() + size);
        return names;
    }

    CVTranscoderEngine& Internals() { return static_cast<CVTranscoderEngine&>(Engine()); }

    VInterfacePtr<IVUnknown> mObject;
};

TEST_F(EngineOperations, MeanTheSameTypeByAnIndexWhateverIsBlacklisted)
{
    // A black list lasts as long as the process, so no other test has a type of such a name.
    mWriter.fileTypes[1].name = u"Banned A1";
    mSandbox.InstallWriter("z.vwr").fileTypes[0].name = u"Banned B0";
    ZELWrapper::AddPluginFormatsToBlacklist({u"Banned A1", u"Banned B0"});
    const Names offered = {u"A0", u"Vidéo 動画", u"B1"};
    for (const char* source : {"scan", "cache"}) {
        SCOPED_TRACE(source);
        EXPECT_EQ(ValueOrThrow(&Engine(), &IVTranscoderEngine::GetFileTypeCount), 3);
        EXPECT_EQ(ListedNames(), offered);
        for (u32 index = 0; const VFileTypeRecord& record : Engine().GetFileTypeRecords()) {
            EXPECT_EQ(SelectedFileTypeName(*NewWriter(index)), offered[index]);
            const auto sibling = NewWriter(record.firstIndex);
            sibling->SelectFileType(record.localIndex);
            EXPECT_EQ(SelectedFileTypeName(*sibling), offered[index++]);
        }
        EXPECT_EQ(Engine().CreatePushWriter(3, mObject.Put()), 0xC0080002);
        StopEngine();
    }
}

TEST_F(EngineOperations, MakePullWritersWhoseLibraryOutlivesTheEngine)
{
    EXPECT_EQ(Engine().CreatePullWriter(1, mObject.Put()), kOK);
    EXPECT_THAT(Calls().All(), ElementsAre("writer.VCreatePullWriter()", "writer.SelectFileType(1)"));
    mObject.Release();
    StopEngine();
    EXPECT_TRUE(mWriter.IsLoaded());
}

TEST_F(EngineOperations, ReportWhyThereIsNoWriter)
{
    EXPECT_EQ(Engine().CreatePushWriter(0, nullptr), 0xC0080001);
    EXPECT_EQ(Engine().CreatePullWriter(5, mObject.Put()), 0xC0080002);

    Calls().Fail(Nth(1, "SelectFileType"), kErrWriterNotConfigured);
    EXPECT_EQ(Engine().CreatePushWriter(0, mObject.Put()), kErrWriterNotConfigured);
    mWriter.creationResult = kWarnWriterPartlyAvailable;
    EXPECT_EQ(Engine().CreatePushWriter(0, mObject.Put()), kWarnWriterPartlyAvailable);
    Calls().Throw("VCreatePushWriter");
    EXPECT_EQ(Engine().CreatePushWriter(0, mObject.Put()), 0xC0010005);
    EXPECT_EQ(mWriter.liveObjects, 0);

    std::filesystem::remove(mSandbox.Root() / "writers/z.vwr");
    auto* const untouched = reinterpret_cast<IVUnknown*>(this);
    auto* writer = untouched;
    EXPECT_EQ(Engine().CreatePushWriter(4, &writer), 0xC0050001);
    EXPECT_EQ(Engine().CreatePullWriter(4, &writer), 0xC0050001);
    EXPECT_EQ(writer, untouched);
}

TEST_F(EngineOperations, LoadAPushWriterUnderThePluginMutexForASerialHost)
{
    Engine();
    STH::SetApplicationType(STH::kSerialApplication);
    auto serial = LockPluginsIfSerial();
    auto writer = std::async(std::launch::async, [&] { return NewWriter(); });
    EXPECT_EQ(writer.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    serial.unlock();
    EXPECT_TRUE(writer.get());
}

TEST_F(EngineOperations, GiveAWriterItsOwnServicesManagerWithTheSameHook)
{
    const auto services = FetchOrThrow(&Engine(), &IVTranscoderEngine6::CreateServicesManager, 42);
    EXPECT_EQ(static_cast<IVServicesManager01&>(*services).GetHostData(), 42);
    EXPECT_EQ(ValueOrThrow(services, &IVServicesManager::GetAcquireHook), &PluginSandbox::NameFolders);

    VInterfacePtr<IVUnknown> writer;
    EXPECT_EQ(Engine().CreatePushWriter(0, writer.Put(), services.get()), kOK);
    EXPECT_EQ(mWriter.writers.Newest().services, services.get());
}

TEST_F(EngineOperations, OfferFiltersOnceTheyAreLoaded)
{
    FilterScript& first = mSandbox.InstallFilters("a.vfl");
    first.filters = {{"sound", 7, kAudioStream}, {"blur", 1}, {"crop", 7}};
    mSandbox.InstallFilters("b.vfl").creationResult = kErrAPIFailure;
    mSandbox.InstallFilters("c.vfl").filters = {{"scale", 3}, {"gain", 4, kAudioStream}};
    mSandbox.InstallEmptyLibrary("filters/d.vfl");
    const auto id = [&] {
        return ValueOrThrow(QueryOrThrow<IVFilter>(std::exchange(mObject, {})), &IVFilter::GetID);
    };

    EXPECT_EQ(Engine().CreateFilter(1, mObject.Put()), 0xC00B0002);
    EXPECT_EQ(Engine().GetFilter(kVideoStream, 0, mObject.Put()), 0xC0080002);

    Internals().LoadFilterPlugins();
    Internals().LoadFilterPlugins();
    EXPECT_EQ(ValueOrThrow(&Engine(), &IVTranscoderEngine2::GetFilterCount, kVideoStream), 3);
    EXPECT_EQ(Engine().GetFilter(kAudioStream, 1, mObject.Put()), kOK);
    EXPECT_EQ(id(), 4);
    EXPECT_EQ(Engine().GetFilter(kVideoStream, 3, mObject.Put()), 0xC0080002);

    Calls().Clear();
    EXPECT_EQ(Engine().CreateFilter(7, mObject.Put()), kOK);
    EXPECT_THAT(Calls().Only({"GetID"}), ElementsAre("blur.GetID()", "crop.GetID()"));
    EXPECT_EQ(Engine().CreateFilter(4, mObject.Put()), kOK);
    EXPECT_EQ(id(), 4);
    EXPECT_EQ(Engine().CreateFilter(5, mObject.Put()), 0xC00B0002);

    StopEngine();
    EXPECT_EQ(first.liveObjects, 0);
    EXPECT_FALSE(first.IsLoaded());
}

TEST_F(EngineOperations, HandOutTheFirstComponentThatGivesTheIdWhateverItsAnswer)
{
    FilterScript& filters = mSandbox.InstallFilters();
    CommandScript& commands = mSandbox.InstallCommands();
    for (const VRESULT idResult : {kWarnOptionNotSupported, kErrAPIFailure}) {
        SCOPED_TRACE(idResult);
        filters.filters = {{.name = "blur", .id = 0, .idResult = idResult}, {.name = "crop", .id = 0}};
        commands.commands = {{.name = "copy", .id = 0, .idResult = idResult}, {.name = "mail", .id = 0}};
        Internals().LoadFilterPlugins();
        Internals().LoadPostEncodePlugins();

        Calls().Clear();
        EXPECT_EQ(Engine().CreateFilter(0, mObject.Put()), idResult);
        EXPECT_EQ(Engine().CreatePostEncodeCmd(0, mObject.Put()), kOK);
        EXPECT_THAT(Calls().Only({"GetID"}), ElementsAre("blur.GetID()", "copy.GetID()"));
    }

    // One that gives no id has none.
    Calls().Clear();
    Calls().Fail(Nth(1, "blur.GetID()"));
    Calls().Fail(Nth(1, "copy.GetID()"));
    EXPECT_EQ(Engine().CreateFilter(0, mObject.Put()), kOK);
    EXPECT_EQ(Engine().CreatePostEncodeCmd(0, mObject.Put()), kOK);
    EXPECT_THAT(Calls().Only({"GetID"}),
                ElementsAre("blur.GetID()", "crop.GetID()", "copy.GetID()", "mail.GetID()"));
}

TEST_F(EngineOperations, OfferPostEncodeCommandsOnceTheyAreLoaded)
{
    mSandbox.InstallCommands("a.vpe").commands = {{"copy", 1}, {"mail", 2}};
    mSandbox.InstallCommands("b.vpe").commands = {{"upload", 3}};
    const auto id = [&] {
        return ValueOrThrow(QueryOrThrow<IVPostEncodeCmd>(std::exchange(mObject, {})), &IVPostEncodeCmd::GetID);
    };

    EXPECT_EQ(Engine().CreatePostEncodeCmd(1, mObject.Put()), 0xC00B0002);

    Internals().LoadPostEncodePlugins();
    EXPECT_EQ(ValueOrThrow(&Engine(), &IVTranscoderEngine2::GetPostEncodeCmdCount), 3);
    EXPECT_EQ(Engine().GetPostEncodeCmd(2, mObject.Put()), kOK);
    EXPECT_EQ(id(), 3);
    EXPECT_EQ(Engine().CreatePostEncodeCmd(2, mObject.Put()), kOK);
    EXPECT_EQ(id(), 2);
    EXPECT_EQ(Engine().GetPostEncodeCmd(3, mObject.Put()), 0xC0080002);
    EXPECT_EQ(Engine().CreatePostEncodeCmd(4, mObject.Put()), 0xC00B0002);

    Services()->SetAcquireHook(nullptr);
    EXPECT_EQ(Internals().LoadPostEncodePlugins(), kOK);
    EXPECT_EQ(ValueOrThrow(&Engine(), &IVTranscoderEngine2::GetPostEncodeCmdCount), 0);
}

} // namespace
} // namespace Tessaro::Testing
