#include "services/CodecRegistry.h"

#include "DiscoveryFixture.h"
#include "platform/framework/Application.h"
#include "platform/framework/DirectoryRegistry.h"
#include "services/PluginMutex.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/properties/PropertyMediator.h"

#include <future>
#include <thread>

namespace Tessaro::Testing {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

const std::u16string kCacheKey = u"ZELCodecCache\\64\\en_US";

class Codecs : public DiscoveryFixture {
protected:
    /// One start of the engine. True when it scanned.
    bool Start()
    {
        mRegistry.Release();
        Calls().Clear();
        mRegistry = CVCodecRegistry::GetInstance();
        mRegistry->LoadCodecPlugins(*mServices);
        return Calls().Count() > 0;
    }

    /// A line for each record, as a writer sees it: the file, the media flags and the formats.
    Lines Offered() const
    {
        Lines lines;
        for (u32 codec = 0; codec < mTable->GetCodecCount(); ++codec) {
            const char16_t* text = nullptr;
            u32 flags = 0;
            u32 count = 0;
            Check(mTable->GetCodecFilePath(codec, &text));
            Check(mTable->GetCodecCapabilities(codec, &flags));
            Check(mTable->GetCodecFormatCount(codec, &count));
            lines.push_back(fs::path(text).stem().string() + ' ' + std::to_string(flags));
            for (u32 format = 0; format < count; ++format) {
                Check(mTable->GetCodecFormatName(codec, format, &text));
                lines.back() += '|' + StringUtils::VUTF16ToUTF8(text);
            }
        }
        return lines;
    }

    CodecScript& Install(const std::string& name, std::vector<std::u16string> mediaTypes,
                         std::vector<std::vector<std::u16string>> codecs)
    {
        CodecScript& script = mSandbox.InstallCodec(name + ".vca");
        script.mediaTypes = std::move(mediaTypes);
        script.codecs = std::move(codecs);
        return script;
    }

    VRESULT Enter(u32 codec)
    {
        VInterfacePtr<IVCodecIterator> iterator;
        return mTable->CallCodecEntryPoint(codec, mMediator.get(), mServices.get(), iterator.PutVoid());
    }

    const ScopedService<VCodecInfoServices00> mTable{mServices.get()};
    const VInterfacePtr<IVPropertyMediator> mMediator = Make<CVPropertyMediator>(mServices.get());
    VInterfacePtr<CVCodecRegistry> mRegistry;
};

TEST_F(Codecs, AreListedAlikeByTheScanAndByTheCache)
{
    Install("SurCodeWrapper", {u"Video"}, {{u"A", u"B"}});
    const CodecScript& video = Install("a-Dolby", {u"Video", u"Audio"}, {{u"V1", u"", u"V2"}, {u"Vidéo"}});
    Install("b", {u"Audio"}, {{u"lost"}, {u"lost too"}, {u"kept"}});
    Install("c", {u"Text"}, {{u"T"}});
    // Backslashes, which part the names of registry keys, beside the names that they would part.
    Install("b.vca\\c", {u"Text"}, {{u"below b"}});
    Install("\\c", {u"Text"}, {{u"beside c"}});
    Install("d", {u"video"}, {{u"lower case"}});
    Install("e", {}, {{u"no media"}});
    Install("formatless", {u"Video"}, {{}});
    Install("refusing", {u"Video"}, {{u"R"}}).creationResult = kWarnWriterPartlyAvailable;
    mSandbox.InstallEmptyLibrary("codecs/empty.vca");
    mSandbox.Write("codecs/text-Dolby.vca", "not a library");
    Calls().Fail("b.GetCodec(0)");
    Calls().Fail(Nth(1, "b.GetFormatCount"));
    const Lines expected = {
        "SurCodeWrapper 64|DOLBY|B", "\\c 32|beside c", "a-Dolby 128|V1|V2|Vidéo", "b 64|kept",
        "b.vca\\c 32|below b",       "c 32|T",          "d 0|lower case",          "e 0|no media"};

    EXPECT_TRUE(Start());
    EXPECT_EQ(Offered(), expected);
    EXPECT_FALSE(video.IsLoaded());
    EXPECT_EQ(video.liveObjects, 0);

    EXPECT_FALSE(Start());
    EXPECT_EQ(Offered(), expected);
    EXPECT_EQ(video.loads, 1);
}

TEST_F(Codecs, AreScannedAgainUnlessTheCacheIsWholeAndCurrent)
{
    CodecScript& codec = Install("a", {u"Video"}, {{u"One", u"Two"}});
    Start();
    VisitKey(kCacheKey + u"\\a.vca\\Codec", [](KSB::RegistryKey key) {
        EXPECT_EQ(key.GetText(u"Formats"), u"One,Two,");
        EXPECT_EQ(key.GetText(u"EntryPoint"), u"VGetCodecIterator");
        key.SetNumber(u"FormatCount", 3);
    });
    EXPECT_TRUE(Start());
    EXPECT_FALSE(Start());

    const std::pair<std::u16string, std::u16string> damages[] = {
        {u"EntryPoint", u"abort"},
        {u"FilePath", mSandbox.Path("codecs/../a.vca")},
    };
    for (const auto& [name, text] : damages) {
        VisitKey(kCacheKey + u"\\a.vca\\Codec", [&](KSB::RegistryKey key) { key.SetText(name, text); });
        EXPECT_TRUE(Start());
        EXPECT_FALSE(Start());
    }

    codec.codecs = {{u"Fast, small"}};
    Touch("codecs/a.vca");
    EXPECT_TRUE(Start());
    EXPECT_TRUE(Start());
    EXPECT_THAT(Offered(), ElementsAre("a 128|Fast, small"));
}

TEST_F(Codecs, GoWithTheirFolder)
{
    Install("a", {u"Video"}, {{u"One"}});
    Start();
    fs::remove_all(mSandbox.Root() / "codecs");

    Start();
    EXPECT_THAT(Offered(), ElementsAre());
    VisitKey(kCacheKey, [](KSB::RegistryKey key) {
        EXPECT_EQ(key.GetNumber(u"Version"), 1);
        EXPECT_TRUE(key.Subkeys().empty());
    });
}

TEST_F(Codecs, FollowTheBlackListsOfEachStart)
{
    Install("a", {u"Video"}, {{u"Old one", u"New"}});
    Install("b", {u"Video"}, {{u"Old two"}});
    Install("banned", {u"Video"}, {{u"Any"}});
    const auto setBlacklists = [] {
        ZELWrapper::AddPluginsToBlacklist({u"banned.vca"});
        ZELWrapper::AddPluginFormatsToBlacklist({u"Old"});
    };

    InAnotherProcess([&] {
        setBlacklists();
        Start();
        EXPECT_THAT(Offered(), ElementsAre("a 128|New"));
        EXPECT_EQ(Calls().Count("banned."), 0);
    });

    Start();
    EXPECT_THAT(Offered(), ElementsAre("a 128|Old one|New", "b 128|Old two", "banned 128|Any"));

    InAnotherProcess([&] {
        setBlacklists();
        EXPECT_FALSE(Start());
        EXPECT_THAT(Offered(), ElementsAre("a 128|New"));
    });
}

TEST_F(Codecs, TableRefusesBadArguments)
{
    mSandbox.InstallCodec();
    Start();
    u32 kind = 0;
    const char16_t* name = nullptr;
    void* out = &kind;

    EXPECT_EQ(mTable->GetCodecKind(0, &kind), kOK);
    EXPECT_EQ(kind, 0x76436463);
    EXPECT_EQ(mTable->GetCodecReserved(0, &out), kOK);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(mTable->GetCodecKind(1, nullptr), 0xC0010003);
    EXPECT_EQ(mTable->GetCodecKind(1, &kind), 0xC0080002);
    EXPECT_EQ(mTable->GetCodecFormatName(0, 1, &name), 0xC0080002);
    EXPECT_EQ(Enter(1), 0xC0080002);
    EXPECT_EQ(mRegistry->CallEntryPoint(1, nullptr, nullptr, &out), 0x40040004);
    EXPECT_EQ(mTable->AddCodecCleanupCallback(nullptr), 0xC0080001);
    EXPECT_EQ(mServices->AcquireService("Tess Codec Info Service", 2, &out), 0xC0090002);
}

TEST_F(Codecs, LoadOnFirstUseAndStayUntilTheRegistryGoes)
{
    const CodecScript& codec = mSandbox.InstallCodec();
    Start();
    Calls().Clear();

    void* out = nullptr;
    EXPECT_EQ(mTable->CallCodecEntryPoint(0, nullptr, mServices.get(), &out), kOK);
    EXPECT_EQ(mTable->CallCodecEntryPoint(0, mMediator.get(), nullptr, &out), kOK);
    EXPECT_TRUE(codec.IsLoaded());
    EXPECT_EQ(Enter(0), kOK);
    EXPECT_THAT(Calls().All(), ElementsAre("codec.VGetCodecIterator()"));

    mRegistry.Release();
    EXPECT_FALSE(codec.IsLoaded());
}

TEST_F(Codecs, ReportALibraryThatCanNoLongerBeEnteredAndKeepItUntilTheRegistryGoes)
{
    mSandbox.InstallCodec();
    Start();

    fs::remove(mSandbox.Root() / "codecs/codec.vca");
    EXPECT_EQ(Enter(0), 0xC00C000A);
    const LibraryScript& empty = mSandbox.InstallEmptyLibrary("codecs/codec.vca");
    EXPECT_EQ(Enter(0), 0xC00C000A);
    EXPECT_EQ(Enter(0), 0xC00C000A);
    EXPECT_TRUE(empty.IsLoaded());

    mRegistry.Release();
    EXPECT_FALSE(empty.IsLoaded());
}

TEST_F(Codecs, WaitForThePluginMutexOnlyToLoad)
{
    mSandbox.InstallCodec();
    Start();
    STH::SetApplicationType(STH::kSerialApplication);
    const auto enterElsewhere = [&] { return std::async(std::launch::async, [&] { return Enter(0); }); };

    auto serial = LockPluginsIfSerial();
    auto first = enterElsewhere();
    EXPECT_EQ(first.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    serial.unlock();
    EXPECT_EQ(first.get(), kOK);

    serial.lock();
    EXPECT_EQ(enterElsewhere().get(), kOK);
}

TEST_F(Codecs, CleanUpOnceBeforeEachUnloading)
{
    mSandbox.InstallCodec().onEntry = [&](IVServicesManager*) {
        mTable->AddCodecCleanupCallback([] {
            // A callback may well turn to the registry that is going away.
            CVCodecRegistry::GetInstance()->GetCodecCount();
            Calls().Record(ScriptFor<CodecScript>("codec.vca").IsLoaded() ? "clean-up" : "late clean-up");
        });
    };
    Start();
    EXPECT_THAT(Calls().Only({"clean-up"}), ElementsAre("clean-up"));

    Enter(0);
    mRegistry.Release();
    EXPECT_THAT(Calls().Only({"clean-up"}), ElementsAre("clean-up", "clean-up"));
}

TEST_F(Codecs, RegistryComesAndGoesOnManyThreads)
{
    std::array<std::jthread, 4> threads;
    for (auto& thread : threads) {
        thread = std::jthread([&] {
            for (int i = 0; i < 2000; ++i)
                EXPECT_EQ(mTable->AddCodecCleanupCallback([] {}), kOK);
        });
    }
}

class Encoders : public Codecs {
protected:
    using Entry = decltype(&VMCCodecInfoServices01::GetH264EncoderFunctions);

    static constexpr Entry kH264 = &VMCCodecInfoServices01::GetH264EncoderFunctions;
    static constexpr Entry kMPEG2 = &VMCCodecInfoServices01::GetMPEG2EncoderFunctions;

    Encoders() { Start(); }

    VRESULT Request(Entry entry)
    {
        mFunctions = {};
        return (mEncoders.get()->*entry)(mFunctions.data());
    }

    /// What the functions of the last request say that they are, without the `prefix` of their library.
    std::string Names(std::string_view prefix) const
    {
        std::string names;
        for (void* function : mFunctions)
            names +=
                function
                    ? std::string(reinterpret_cast<EncoderFunction>(function)()).substr(prefix.size()) + ' '
                    : "- ";
        return names;
    }

    const ScopedService<VMCCodecInfoServices01> mEncoders{mServices.get()};
    std::array<VEncoderFunctionTable, 10> mFunctions{};
};

TEST_F(Encoders, AreBothLoadedByTheFirstRequestAndFillTheirTablesInOrder)
{
    const EncoderScript& h264 = mSandbox.InstallEncoder("mc_enc_avc.dll");
    mSandbox.InstallEncoder("mc_enc_mp2v.dll");
    EXPECT_EQ(mEncoders->GetH264EncoderFunctions(nullptr), 0xC0080001);

    EXPECT_EQ(Request(kMPEG2), kOK);
    EXPECT_EQ(Names("mpegOutVideo"), "New Done Free Init Defaults ChkSettings PutFrame Performance - - ");
    EXPECT_TRUE(h264.IsLoaded());
    EXPECT_EQ(Request(kH264), kOK);
    EXPECT_EQ(Names("h264OutVideo"), "New Done Free Init Defaults ChkSettings PutFrame - Performance - ");

    mRegistry.Release();
    EXPECT_FALSE(h264.IsLoaded());
}

TEST_F(Encoders, AreLookedForOnlyOnce)
{
    mSandbox.InstallEncoder("mc_enc_mp2v.dll");
    EXPECT_EQ(Request(kH264), 0xFFFFFFFF);
    mSandbox.InstallEncoder("mc_enc_avc.dll");
    EXPECT_EQ(Request(kH264), 0xFFFFFFFF);
    EXPECT_EQ(Request(kMPEG2), kOK);
}

TEST_F(Encoders, ReportAFolderThatMakesNoPath)
{
    KSB::DirectoryRegistry::RegisterDirectory(KSB::DirectoryRegistry::kApplication,
                                              std::u16string(40000, u'x'));
    EXPECT_EQ(Request(kH264), 0xC00C000A);
    EXPECT_EQ(Request(kH264), 0xFFFFFFFF);
}

} // namespace
} // namespace Tessaro::Testing
