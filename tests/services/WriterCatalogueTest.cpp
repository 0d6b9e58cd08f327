/*
 * Runs writer discovery repeatedly over a sandbox of scripted libraries and checks when it scans
 * them, when it relies on its registry cache, and that both ways offer the same types. Start
 * counts the calls that reach the libraries, so a start without calls was served from the cache. A
 * typical test starts once, changes a file or a registry value, and then expects one more scan
 * followed by a start from the cache. Scripts decide what a library answers, while Calls() can
 * make a chosen call fail or run an action in the middle of a scan. Blacklists are set only in
 * other processes, so that they do not spill over into later starts.
 */
#include "services/WriterCatalogue.h"

#include "DiscoveryFixture.h"
#include "platform/framework/Application.h"
#include "platform/framework/DirectoryRegistry.h"
#include "platform/framework/Messages.h"
#include "platform/framework/RegistryDatabase.h"
#include "services/WriterCache.h"
#include "tessaro/foundation/StringUtils.h"
#include "tests/support/TraceLog.h"
#include "tests/support/WatchedCalls.h"

#include <list>

namespace Tessaro::Testing {
namespace {

namespace fs = std::filesystem;
using StringUtils::VUTF16ToUTF8;
using testing::ElementsAre;

// The language is part of the path, so each language has a cache of its own.
const std::u16string kCacheKey = u"ZELWriterCache\\64\\en_US";
// Each library has a key named after its file, with the values one level further down.
const std::u16string kFirstWriterKey = kCacheKey + u"\\a.vwr\\Writer";

class WriterDiscovery : public DiscoveryFixture {
protected:
    WriterDiscovery()
    {
        mA.fileTypes = {{u"A0"}, {u"A1"}, {u"A2"}};
        mB.fileTypes = {{u"B0"}, {u"B1"}};
    }

    /// One start of the engine. True when it scanned.
    bool Start()
    {
        // Forgets the calls of earlier starts, so that the count below speaks for this one alone.
        Calls().Clear();
        LoadedLibraries libraries;
        mCatalogue = {};
        mCatalogue.LoadWriterPlugins(*mServices, libraries);
        return Calls().Count() > 0;
    }

    /// A line for each file type: its name, its first index and its local index.
    Lines Offered() const
    {
        Lines lines;
        for (const VFileTypeRecord& type : mCatalogue.FileTypes())
            lines.push_back(VUTF16ToUTF8(type.name) + ' ' + std::to_string(type.firstIndex) + '/' +
                            std::to_string(type.localIndex));
        return lines;
    }

    // The first index is the number of types offered by the libraries before, and the local index
    // counts within the library. "B1 3/1" is thus type 4 of the whole list.
    const Lines kEverything = {"A0 0/0", "A1 0/1", "A2 0/2", "B0 3/0", "B1 3/1"};

    // The scripts stay changeable after the installation, but a change shows only when a start
    // scans again.
    WriterScript& mA = mSandbox.InstallWriter("a.vwr");
    WriterScript& mB = mSandbox.InstallWriter("b.vwr");
    WriterCatalogue mCatalogue;
};

// Covers values that a cache could easily lose: a type number close to the 32-bit limit, empty
// names, letters beyond ASCII and names that are too long. The last name has 254 units before a
// character that takes two. A field holds 255, so half of that character would fit, and it is
// dropped as a whole.
TEST_F(WriterDiscovery, DescribesEveryTypeAndReadsExactlyThatBack)
{
    mA.fileTypes = {
        {u"Vidéo 動画", 0xFFFFFFFE, u"", true, false, true, 8},
        {u"", 2, u"", false, true, false, 1},
        {std::u16string(254, u'x') + u"\U0001F600 and more", 3, std::u16string(254, u'e') + u"\U0001F600"},
    };
    ASSERT_TRUE(Start());
    const auto scanned = mCatalogue.FileTypes();
    ASSERT_EQ(scanned.size(), 5);
    EXPECT_EQ(scanned[0], (VFileTypeRecord{0xFFFFFFFE, u"Vidéo 動画", u"", 0x5A454C20, 1, 1, 0, 8, 0, 0}));
    EXPECT_EQ(scanned[1], (VFileTypeRecord{2, u"", u"", 0x5A454C20, 0, 0, 1, 1, 0, 1}));
    EXPECT_EQ(scanned[2].name, std::u16string(254, u'x')) << "cut before a whole character";
    EXPECT_EQ(scanned[2].defaultExtension, std::u16string(254, u'e'));

    EXPECT_FALSE(Start());
    // Read from the cache, the records must equal the scanned ones in every field.
    EXPECT_EQ(mCatalogue.FileTypes(), scanned);
    // Index 3 is the first type of the second library, after the three of the first.
    EXPECT_EQ(mCatalogue.LibraryPathAt(3), mSandbox.Path("writers/b.vwr"));
    EXPECT_EQ(mA.loads, 1);
}

TEST_F(WriterDiscovery, ListsItsTypesOnlyIntoABufferWithRoomForAllOfThem)
{
    Start();
    u32 size = 0;
    ASSERT_EQ(mCatalogue.GetFileTypeList(nullptr, &size), kOK);
    // A header of 16 bytes, five entries of 16, and five names of two characters and a terminator
    // at two bytes each: 16 + 80 + 30 = 126.
    ASSERT_EQ(size, 16 + 5 * 16 + 5 * 6);
    for (const u32 room : {0u, 16u, size - 1, size, size + 10}) {
        SCOPED_TRACE(room);
        Bytes block(std::max(room, 1u), 0xEE); // As long as it says, for the sanitizer's sake.
        auto* list = reinterpret_cast<VFileTypeList*>(block.data());
        u32 declared = room;
        const VRESULT result = mCatalogue.GetFileTypeList(list, &declared);
        // The size needed is reported in every case, so a caller with 136 bytes also learns that
        // 126 were used.
        EXPECT_EQ(declared, size);
        if (room < size) {
            EXPECT_EQ(result, kWarnBufferTooSmall);
            // A buffer that is even one byte short stays untouched, so no partial list can be
            // mistaken for a whole one.
            EXPECT_EQ(block, Bytes(block.size(), 0xEE));
        } else {
            EXPECT_EQ(result, kOK);
            ASSERT_EQ(list->count, 5u);
            EXPECT_EQ(std::u16string(list->entries[4].name), u"B1");
        }
    }
    EXPECT_EQ(mCatalogue.GetFileTypeList(nullptr, nullptr), kErrNullArgument);
}

// The digits sort these files before the two real writers, so any of them that took up an index
// would shift the expected list. The file with another ending is not considered at all.
TEST_F(WriterDiscovery, SkipsWhatIsNoWriterAndForgivesOptionalAnswers)
{
    mSandbox.Write("writers/0-text.vwr", "not a library");
    mSandbox.InstallEmptyLibrary("writers/1-empty.vwr");
    mSandbox.InstallWriter("2-refusing.vwr").creationResult = kErrWriterInitialization;
    mSandbox.InstallWriter("3-typeless.vwr").fileTypes.clear();
    mSandbox.InstallWriter("4-other.dll");
    mA.fileTypes[0] = {.name = u"A0", .hidden = true, .maxAudiences = 4};
    Calls().Fail("GetInfo(0x2000000)");
    Calls().Fail("GetParameterValue");

    Start();
    EXPECT_EQ(Offered(), kEverything);
    // Both queries fail, so the defaults replace the scripted values: not hidden, and one
    // audience.
    EXPECT_EQ(mCatalogue.FileTypeAt(0).hidden, 0);
    EXPECT_EQ(mCatalogue.FileTypeAt(0).maxAudiences, 1);
}

// The value is the first 32-bit word of the answer, and 1 stands in when no whole word arrives.
// Six bytes give 3 if the writer fills whatever room it gets, but 1 if it insists on room for all
// six. Eight bytes give 3 even from such a writer, as they are two whole words.
TEST_F(WriterDiscovery, TakesTheMaximumAudiencesInWholeWords)
{
    const struct {
        const char* what;
        Answer reply;
        u32 audiences;
    } cases[] = {
        {"one word", Answer(3u), 3},
        {"a word and a half, whatever fits", Answer(3u, u16{9}), 3},
        {"a word and a half or nothing", Answer(3u, u16{9}).RefusingLessRoom(), 1},
        {"half a word", Answer(u16{3}), 1},
        {"two words", Answer(3u, 9u).RefusingLessRoom(), 3},
    };
    for (const auto& [what, reply, audiences] : cases) {
        SCOPED_TRACE(what);
        mA.fileTypes[0].maxAudiencesReply = reply;
        // Makes the cache stale, since the changed script would go unnoticed otherwise.
        Touch("writers/a.vwr");
        Start();
        EXPECT_EQ(mCatalogue.FileTypeAt(0).maxAudiences, audiences);
    }
}

// A warning does not discard the answer: video export reads 1 although the type's own script says
// no. A failure does, but only for the type concerned, so of the second library's types the first
// stays visible and the other is hidden.
TEST_F(WriterDiscovery, ReadsTheAnswerThatCameWithAWarning)
{
    mA.fileTypes[0] = {.name = u"A0", .canExportVideo = false, .canExportAudio = false};
    mA.info[kInfoCanExportVideo] = Answer(u8{1}).Warning(kWarnFunctionNotImplemented);
    mA.info[kInfoHiddenInUI] = Answer(u8{1}).Warning(kWarnFunctionNotImplemented);
    mB.info[kInfoHiddenInUI] = Answer(u8{1}).Warning(kWarnFunctionNotImplemented);
    Calls().Fail(Nth(1, "b.GetInfo(0x2000000)"));

    ASSERT_NO_THROW(Start());
    const VFileTypeRecord& first = mCatalogue.FileTypeAt(0);
    EXPECT_EQ(std::tuple(first.canExportVideo, first.canExportAudio, first.hidden), std::tuple(1, 0, 1));
    EXPECT_EQ(mCatalogue.FileTypeAt(3).hidden, 0);
    EXPECT_EQ(mCatalogue.FileTypeAt(4).hidden, 1);
}

TEST_F(WriterDiscovery, TellsTheHostOfEachTypeThatItLoads)
{
    mA.fileTypes = {{u"Whole"}};
    mB.fileTypes = {{u"Partial"}};
    mB.creationResult = kWarnWriterPartlyAvailable;
    Lines status;
    Lines trace;
    KSB::StationUtils::SetListener(KSB::kStation_AboutDialog, [&](const KSB::Message& message) {
        status.push_back(VUTF16ToUTF8(static_cast<const KSB::SetStatusTextMessage&>(message).GetText()));
    });
    const TraceLog log(trace);

    Start();
    // Comes from the cache and loads no writer, so it must add neither a status text nor a trace
    // line.
    Start();
    // Status texts are posted, not sent, and reach the listener only here.
    KSB::StationUtils::DispatchPostedMessages();
    KSB::StationUtils::SetListener(KSB::kStation_AboutDialog, nullptr);

    EXPECT_THAT(status, ElementsAre("Loading Whole", "Loading Partial"));
    // A writer that is only partly available shows its status text but is not traced as loaded
    // successfully.
    EXPECT_THAT(trace, ElementsAre("Writer loaded successfully: Whole"));
}

// Fixes the names and formats of the stored values, because a cache written in another form would
// not be understood by whoever shares it. Each list has one item per type and a comma after every
// item, so an empty extension followed by "two" is stored as ",two,". Numbers are unsigned
// decimals, and 1514490912 is the class identifier 0x5A454C20.
TEST_F(WriterDiscovery, StoresItsCacheInTheAgreedForm)
{
    mA.fileTypes = {{u"One", 7, u"", true, false}, {u"Two", 4294967295, u"two", false, true, true, 3}};
    ZELWrapper::SetPluginCacheKey(u"Host");
    Start();

    // A cache key adds one more level below the language.
    VisitKey(kCacheKey + u"\\Host", [&](KSB::RegistryKey key) {
        EXPECT_EQ(key.GetNumber(u"Version"), 2);
        EXPECT_EQ(key.GetText(u"AppRootPath"), mSandbox.Path());
        EXPECT_THAT(VUTF16ToUTF8(key.GetText(u"ModTime").value()),
                    testing::MatchesRegex("(2[0-9]{7}T[0-9]{6}(\\.[0-9]+)?,){3}"));
    });
    VisitKey(kCacheKey + u"\\Host\\a.vwr\\Writer", [&](KSB::RegistryKey key) {
        EXPECT_EQ(key.GetText(u"WriterPath"), mSandbox.Path("writers/a.vwr"));
        EXPECT_EQ(key.GetNumber(u"Capabilities"), 0);
        EXPECT_EQ(key.GetNumber(u"WriterCount"), 2);
        const std::pair<std::u16string, std::u16string> lists[] = {
            {u"FileTypeNameList", u"One,Two,"},  {u"FileTypeDefaultExtensionList", u",two,"},
            {u"FileTypeList", u"7,4294967295,"}, {u"CanExportVideoList", u"1,0,"},
            {u"CanExportAudioList", u"0,1,"},    {u"ClassIDList", u"1514490912,1514490912,"},
            {u"MaxAudiencesList", u"1,3,"},      {u"HiddenInUIList", u"0,1,"},
        };
        for (const auto& [name, text] : lists)
            EXPECT_EQ(key.GetText(name), text);
    });
}

TEST_F(WriterDiscovery, OffersFromItsCacheWhatItsScanOfferedWhateverTheLibrariesAreCalled)
{
    // Backslashes, which part the names of registry keys, beside the names that they would part.
    mSandbox.InstallWriter("a.vwr\\c.vwr").fileTypes = {{u"C0"}};
    // A backslash sorts before the small letters, so this library comes first and pushes the
    // others back by one.
    mSandbox.InstallWriter("\\b.vwr").fileTypes = {{u"D0"}};
    const Lines everything = {"D0 0/0", "A0 1/0", "A1 1/1", "A2 1/2", "C0 4/0", "B0 5/0", "B1 5/1"};
    EXPECT_TRUE(Start());
    EXPECT_EQ(Offered(), everything);
    EXPECT_FALSE(Start());
    EXPECT_EQ(Offered(), everything);

    // Where a cache holds a library below another's key, as caches once did, the libraries are scanned.
    VisitKey(kCacheKey, [&](KSB::RegistryKey cache) {
        // The cache stores a backslash in a file name as a slash, which no file name can contain,
        // so two libraries cannot end up under one key.
        cache.Delete(u"a.vwr/c.vwr");
        cache.Create(u"a.vwr\\c.vwr\\Writer").SetText(u"WriterPath", mSandbox.Path("writers/a.vwr\\c.vwr"));
    });
    EXPECT_TRUE(Start());
    EXPECT_FALSE(Start());
    EXPECT_EQ(Offered(), everything);
}

TEST_F(WriterDiscovery, ScansOnceMoreAfterAnyChange)
{
    // Copies its arguments into the function it returns, which runs long after this call has
    // ended.
    const auto setNumber = [](std::u16string path, std::u16string name, u32 value) {
        return [=] { VisitKey(path, [&](KSB::RegistryKey key) { key.SetNumber(name, value); }); };
    };
    const auto setText = [](std::u16string path, std::u16string name, std::u16string value) {
        return [=] { VisitKey(path, [&](KSB::RegistryKey key) { key.SetText(name, value); }); };
    };
    // The registry's own setter cannot store a number beyond 32 bits.
    const auto setWideNumber = [&](std::u16string name, i64 value) {
        // The wide values equal the valid ones once cut to 32 bits: 2^32 + 2 would pass as version
        // 2 and 2^32 + 3 as a count of three. They must be rejected, not shortened.
        return [=, this] {
            KSB::RegistryDatabase database(mSandbox.Root() / "config/tessaro/Registry.sqlite");
            // Selects by name alone, so every entry of that name changes, whichever key it is
            // under.
            database.Run("UPDATE entries SET data = ? WHERE name = ?", {value, name});
        };
    };
    const auto moveFolder = [&] {
        fs::rename(mSandbox.Root() / "writers", mSandbox.Root() / "moved");
        KSB::DirectoryRegistry::RegisterDirectory(KSB::DirectoryRegistry::kWriters, mSandbox.Path("moved"));
    };
    // The changes build on each other: the file added far below is touched and removed by later
    // ones. Those that alter the language or the cache key must stay last, since the starts after
    // them use another key than the one that the setters edit.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"library touched", [&] { Touch("writers/b.vwr"); }},
        {"file added far below", [&] { mSandbox.Write("writers/x/y/data", ""); }},
        {"that file touched", [&] { Touch("writers/x/y/data"); }},
        {"its folder touched", [&] { Touch("writers/x/y"); }},
        {"that file removed", [&] { fs::remove(mSandbox.Root() / "writers/x/y/data"); }},
        {"link to nowhere", [&] { fs::create_symlink("gone", mSandbox.Root() / "writers/x/link"); }},
        {"library below the folder", setText(kFirstWriterKey, u"WriterPath", mSandbox.Path("writers/x/a.vwr"))},
        {"library through a link", setText(kFirstWriterKey, u"WriterPath", mSandbox.Path("writers/out/a.vwr"))},
        {"plug-in folder moved", moveFolder},
        {"other application", setText(kCacheKey, u"AppRootPath", u"/elsewhere/")},
        {"other version", setNumber(kCacheKey, u"Version", 1)},
        {"version beyond 32 bits", setWideNumber(u"Version", (i64{1} << 32) + 2)},
        {"count beyond 32 bits", setWideNumber(u"WriterCount", (i64{1} << 32) + 3)},
        {"item not a number", setText(kFirstWriterKey, u"CanExportVideoList", u"1,yes,1,")},
        {"item with a tail", setText(kFirstWriterKey, u"MaxAudiencesList", u"1,1,12abc,")},
        {"item beyond 32 bits", setText(kFirstWriterKey, u"FileTypeList", u"4294967298,0,0,")},
        {"name longer than its field",
         setText(kFirstWriterKey, u"FileTypeNameList", u"A0," + std::u16string(256, u'x') + u",A2,")},
        {"library elsewhere", setText(kFirstWriterKey, u"WriterPath", mSandbox.Path("elsewhere/a.vwr"))},
        {"library led out by ..", setText(kFirstWriterKey, u"WriterPath", mSandbox.Path("writers/../a.vwr"))},
        {"library at the folder", setText(kFirstWriterKey, u"WriterPath", mSandbox.Path("writers/x/.."))},
        {"count too low", setNumber(kFirstWriterKey, u"WriterCount", 2)},
        {"count absurd", setNumber(kFirstWriterKey, u"WriterCount", 0xFFFFFFFF)},
        {"list too short", setText(kFirstWriterKey, u"HiddenInUIList", u"0,0,")},
        {"list too long", setText(kFirstWriterKey, u"LocalIndexList", u"0,1,2,3,")},
        {"cache cleared", ClearWriterCache},
        {"other language", [] { KSB::SetLanguage(0x407, u"de_DE"); }},
        {"other cache key", [] { ZELWrapper::SetPluginCacheKey(u"Host"); }},
    };
    fs::create_directory(mSandbox.Root() / "elsewhere");
    // A path through this link looks as if it were inside the plug-in folder but leads out of it.
    // The link is made before the first start, so it is not itself a change.
    fs::create_directory_symlink(mSandbox.Root() / "elsewhere", mSandbox.Root() / "writers/out");
    Start();
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_TRUE(Start());
        // The scan has to replace the bad value, or every later start would scan as well.
        EXPECT_FALSE(Start());
        EXPECT_EQ(Offered(), kEverything);
    }
}

// Unlike the other lists, this one may be missing: the indexes are then counted from 0 for each
// library, with no scan. A list that is present but has the wrong length does cause one.
TEST_F(WriterDiscovery, CountsLocalIndexesWhereTheCacheHoldsNone)
{
    Start();
    // A value of the other type reads as missing.
    VisitKey(kFirstWriterKey, [](KSB::RegistryKey key) { key.SetNumber(u"LocalIndexList", 0); });

    EXPECT_FALSE(Start());
    EXPECT_EQ(Offered(), kEverything);
}

TEST_F(WriterDiscovery, LeavesNoCurrentCacheUnlessItIsWhole)
{
    Start();
    Touch("writers");
    // Breaks off the scan at the second library, when the first has already been read.
    Calls().Fail(Nth(1, "b.GetInfo(0x1)"));
    EXPECT_THROW(Start(), ZEL::ZELVRException);
    VisitKey(kCacheKey, [](KSB::RegistryKey key) {
        EXPECT_EQ(key.GetNumber(u"Version"), 2);
        // The version is there but the times are not, so the half-written cache cannot pass as
        // current.
        EXPECT_FALSE(key.GetText(u"ModTime"));
    });

    // A comma parts the items of a list, so this name cannot be stored faithfully. No cache is
    // kept, and each start scans but still offers the right types.
    mB.fileTypes[0].name = u"Fast, small";
    EXPECT_TRUE(Start());
    EXPECT_TRUE(Start());
    EXPECT_THAT(Offered(), ElementsAre("A0 0/0", "A1 0/1", "A2 0/2", "Fast, small 3/0", "B1 3/1"));
}

TEST_F(WriterDiscovery, FindsALibraryThatArrivedDuringTheLastScan)
{
    // Moves the folder's time a second on, so that the arrival of the library gives the folder a
    // time that differs from this one.
    Touch("writers");
    // By now the folder has been listed, so this start misses the new library, and the next one
    // has to notice it.
    Calls().On(Nth(1, "b.VCreatePushWriter"), [&] { mSandbox.InstallWriter("c.vwr"); });
    Start();
    Start();
    EXPECT_EQ(Offered().back(), "Scripted 5/0");
}

TEST_F(WriterDiscovery, FindsALibraryThatArrivedWhileTheFolderWasListedAtAnyTime)
{
    // The watched calls are compared by path, so links have to be resolved first.
    const fs::path folder = fs::canonical(mSandbox.Root() / "writers");
    // Each round drops a library into the folder as one listing of it ends: the first of the start, then the
    // second, until the start has no more.
    int listings = 0;
    // The condition uses the count of the round before: as long as that start made at least
    // `round` listings, there is one left to disturb.
    for (int round = 1; round == 1 || listings >= round; ++round) {
        SCOPED_TRACE(round);
        const std::string name = "c" + std::to_string(round);
        listings = 0;
        Touch("writers");
        {
            const CallWatch watch([&](const WatchedCall& call) {
                if (call.name == "listed" && call.path == folder && ++listings == round)
                    mSandbox.InstallWriter(name + ".vwr").fileTypes = {{StringUtils::VUTF8ToUTF16(name)}};
            });
            Start();
        }
        // Whether this start scans is left open. After it the library must be offered and the
        // cache current.
        Start();
        EXPECT_FALSE(Start());
        EXPECT_THAT(Offered(), testing::Contains(testing::StartsWith(name + ' ')));
    }
}

// The second pass asks the same questions, and the lists of what was kept out must not grow by it.
TEST_F(WriterDiscovery, NotesWhatTheBlackListsKeepOutOnceHoweverOftenItIsAsked)
{
    InAnotherProcess([&] {
        ZELWrapper::AddPluginsToBlacklist({u"b.vwr"});
        ZELWrapper::AddPluginFormatsToBlacklist({u"A1"});
        PluginFolder folder(mSandbox.Path("writers/"), u".vwr");
        for (int call = 0; call < 2; ++call) {
            EXPECT_THAT(folder.AdmitLibraries(), ElementsAre(mSandbox.Path("writers/a.vwr")));
            EXPECT_FALSE(folder.AdmitFormat(u"A1"));
            EXPECT_TRUE(folder.AdmitFormat(u"A0"));
        }
        EXPECT_THAT(folder.ExcludedLibraries(), ElementsAre(mSandbox.Path("writers/b.vwr")));
        EXPECT_THAT(folder.ExcludedFormats(), ElementsAre(u"A1"));
    });
}

TEST_F(WriterDiscovery, StampsTheFolderAfterTheScanYetSeesALibraryThatChangedOrWentMeanwhile)
{
    // The writers change their own folder while they load. If the folder were stamped before the
    // scan, this file would make every cache stale at once.
    Calls().On("VCreatePushWriter", [&] { mSandbox.Write("writers/log", "loaded"); });
    EXPECT_TRUE(Start());
    EXPECT_FALSE(Start());

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"changed", [&] { Touch("writers/a.vwr"); }},
        {"went", [&] { fs::remove(mSandbox.Root() / "writers/a.vwr"); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        Touch("writers");
        // The first library has been scanned by the time the second is created, so what was read
        // of it is out of date. The stamp taken afterwards must not hide that: the next start
        // scans, and only the one after it uses the cache.
        Calls().On(Nth(1, "b.VCreatePushWriter"), change);
        EXPECT_TRUE(Start());
        EXPECT_TRUE(Start());
        EXPECT_FALSE(Start());
    }
    // With the first library gone, the other one's types move up to index 0.
    EXPECT_THAT(Offered(), ElementsAre("B0 0/0", "B1 0/1"));
}

TEST_F(WriterDiscovery, PaysForADamagedRegistryWithOneScan)
{
    const fs::path file = "config/tessaro/Registry.sqlite";
    Start();
    const std::string whole = mSandbox.Read(file);
    // SQLite keeps its header in the first page. The last two damages leave that page whole, so
    // the file still looks like a database and fails only further in.
    const std::string firstPage = whole.substr(0, 4096);
    const std::pair<const char*, std::string> damages[] = {
        {"no database", std::string(5000, '?')},
        {"cut short", firstPage},
        {"tables overwritten", firstPage + std::string(whole.size() - firstPage.size(), '?')},
    };
    for (const auto& [what, bytes] : damages) {
        SCOPED_TRACE(what);
        mSandbox.Write(file, bytes);
        EXPECT_TRUE(Start());
        // The registry must be usable again after one scan, not merely ignored.
        EXPECT_FALSE(Start());
        EXPECT_EQ(Offered(), kEverything);
    }
}

TEST_F(WriterDiscovery, OnlyLosesTheCacheWithAnUnusableRegistry)
{
    fs::remove_all(mSandbox.Root() / "config");
    // A plain file where the folder should be keeps the registry from being created. Discovery
    // must still offer everything from its scan.
    mSandbox.Write("config", "not a folder");
    EXPECT_TRUE(Start());
    EXPECT_EQ(Offered(), kEverything);
}

// Four processes clear and rebuild the same cache at once, so any of them may find it gone or half
// written. None may offer a partial list because of that, and the cache left at the end must serve
// a start without a scan.
TEST_F(WriterDiscovery, GivesEachOfSeveralProcessesTheWholeList)
{
    std::list<OtherProcess> hosts;
    for (int i = 0; i < 4; ++i) {
        hosts.emplace_back([&] {
            for (int round = 0; round < 3; ++round) {
                ClearWriterCache();
                Start();
                EXPECT_EQ(Offered(), kEverything);
            }
        });
    }
    // Destroys the other processes' objects before the final check of what they left behind.
    hosts.clear();

    Start();
    EXPECT_FALSE(Start());
    EXPECT_EQ(Offered(), kEverything);
}

// The entries are parts of a name or path, and case counts. "0" therefore shuts out A0 and B0, and
// "/a.v" the whole of a.vwr, while "b0" and "/B.vwr" match nothing.
struct BlacklistCase {
    const char* name;
    std::vector<std::u16string> libraries;
    std::vector<std::u16string> formats;
    Lines offered;
};

class BlacklistedWriters : public WriterDiscovery, public testing::WithParamInterface<BlacklistCase> {
protected:
    static void SetBlacklists()
    {
        ZELWrapper::AddPluginsToBlacklist(GetParam().libraries);
        ZELWrapper::AddPluginFormatsToBlacklist(GetParam().formats);
    }
};

// A cache written under a blacklist lacks what was kept out, so a start without the list must
// scan. That scan stores everything, from which the next process with the list can leave out its
// entries without scanning.
TEST_P(BlacklistedWriters, ShiftNoOtherWheneverTheyAreListedAndReturnWhenTheyAreNot)
{
    InAnotherProcess([&] {
        SetBlacklists();
        EXPECT_TRUE(Start());
        EXPECT_EQ(Offered(), GetParam().offered);
        // A library on the list is not even loaded. If only formats are listed, it has to be
        // loaded to learn its types.
        EXPECT_EQ(mA.loads, GetParam().libraries.empty() ? 1 : 0);
        EXPECT_FALSE(Start());
        EXPECT_EQ(Offered(), GetParam().offered);
    });

    EXPECT_TRUE(Start());
    EXPECT_EQ(Offered(), kEverything);

    InAnotherProcess([&] {
        SetBlacklists();
        EXPECT_FALSE(Start());
        EXPECT_EQ(Offered(), GetParam().offered);
    });
}

// A type left out closes the gap for the libraries after it but not within its own: without A1, A2
// keeps local index 2, while the first index of the second library falls from 3 to 2.
const BlacklistCase kBlacklistCases[] = {
    {"MiddleType", {}, {u"b0", u"A1"}, {"A0 0/0", "A2 0/2", "B0 2/0", "B1 2/1"}},
    {"FirstTypes", {}, {u"0"}, {"A1 0/1", "A2 0/2", "B1 2/1"}},
    {"EveryTypeOfALibrary", {}, {u"A"}, {"B0 0/0", "B1 0/1"}},
    {"Library", {u"/B.vwr", u"/a.v"}, {}, {"B0 0/0", "B1 0/1"}},
};

// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(, BlacklistedWriters, testing::ValuesIn(kBlacklistCases),
                         [](const auto& test) { return test.param.name; });

} // namespace
} // namespace Tessaro::Testing
