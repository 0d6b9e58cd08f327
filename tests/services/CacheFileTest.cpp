#include "services/CacheFile.h"

#include "tessaro/foundation/FileStreams.h"
#include "tests/support/Bytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <thread>

namespace Tessaro::Testing {
namespace {

using namespace std::string_literals;

constexpr u32 kMagic = 0x76707563;

struct CacheFile : testing::Test {
    void Set(u32 key, std::string_view blob)
    {
        cache.Set(key, reinterpret_cast<const u8*>(blob.data()), blob.size());
    }

    /// A "?" for each byte of the entry's size that is not copied.
    std::string Get(u32 key) const
    {
        u32 size = 0;
        cache.Get(key, nullptr, size);
        std::string blob(size, '?');
        cache.Get(key, reinterpret_cast<u8*>(blob.data()), size);
        return blob;
    }

    VRESULT Load(const std::string& bytes) { return cache.Load(sandbox.Write("cache", bytes)); }

    /// The names in the sandbox's folder.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(sandbox.Root()))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }

    /// Saves over and over in a copy of this process, and kills it `delay` after a save was seen under way, or
    /// at once without a delay.
    void KillWhileSaving(std::optional<std::chrono::microseconds> delay)
    {
        const auto before = Names();
        const auto savingAnew = [&] {
            return std::ranges::any_of(Names(), [&](const std::string& name) {
                return name != "cache" && std::ranges::find(before, name) == before.end();
            });
        };
        std::fflush(nullptr);
        const pid_t saver = fork();
        if (saver == 0) {
            for (;;)
                cache.Save(path);
        }
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (delay && !savingAnew() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::microseconds(10));
        std::this_thread::sleep_for(delay.value_or(std::chrono::microseconds(0)));
        kill(saver, SIGKILL);
        waitpid(saver, nullptr, 0);
    }

    Sandbox sandbox;
    std::u16string path = sandbox.Path("cache");
    CCacheFile cache;
};

TEST_F(CacheFile, IsLaidOutByAscendingKeyWithPaddedBlobs)
{
    EXPECT_EQ(cache.Save(path), kOK);
    EXPECT_EQ(sandbox.Read("cache"), WordBytes({kMagic, 0, 0}));

    Set(9, "replaced");
    Set(9, "nine");
    Set(2, "hello");
    cache.Set(5, nullptr, 3);
    EXPECT_EQ(cache.Save(path), kOK);
    EXPECT_EQ(sandbox.Read("cache"), WordBytes({kMagic, 0, 3}) + WordBytes({2, 60, 5, 0}) +
                                         WordBytes({5, 0xFFFFFFFF, 3, 0}) + WordBytes({9, 68, 4, 0}) +
                                         "hello\0\0\0nine"s);
}

TEST_F(CacheFile, ReadsBackWhatWasSavedWithOrWithoutABlob)
{
    const std::string large(10'001, 'x');
    Set(1, large);
    cache.Set(2, nullptr, 10);
    Set(3, "last");
    cache.Save(path);
    Set(4, "unsaved");

    EXPECT_EQ(cache.Load(path), kOK);
    EXPECT_THAT((std::array{Get(1), Get(2), Get(3), Get(4)}),
                testing::ElementsAre(large, "??????????", "last", ""));
}

TEST_F(CacheFile, AcceptsAnyVersionAndKeepsTheFirstEntryOfAKey)
{
    EXPECT_EQ(Load(WordBytes({kMagic, 9, 2, 7, 44, 1, 0, 7, 45, 1, 0}) + "ab"), kOK);
    EXPECT_EQ(Get(7), "a");
    EXPECT_EQ(Load(WordBytes({kMagic, 0, 0xFFFFFFFF})), kOK);
    EXPECT_EQ(Get(7), "");
}

TEST_F(CacheFile, BelievesNoNumberThatTheFileIsTooShortFor)
{
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"cut header", WordBytes({kMagic, 0})},
        {"count", WordBytes({kMagic, 0, 0x7FFFFFFF})},
        {"size", WordBytes({kMagic, 0, 1, 7, 28, 0xFFFFFFF0, 0})},
        {"offset", WordBytes({kMagic, 0, 1, 7, 29, 4, 0}) + "blob"},
        {"negative offset", WordBytes({kMagic, 0, 1, 7, 0xFFFFFFFE, 4, 0}) + "blob"},
        {"shared bytes", WordBytes({kMagic, 0, 2, 7, 44, 40, 0, 8, 44, 40, 0}) + std::string(40, 'x')},
    };
    for (const auto& [fault, bytes] : cases)
        EXPECT_EQ(Load(bytes), kErrFileRead) << fault;
    EXPECT_EQ(Load("RIFF"), 0xC0060002);
    EXPECT_EQ(cache.Load(sandbox.Path("missing")), kErrFileOpen);
}

TEST_F(CacheFile, KeepsTheEntriesBeforeTheDamage)
{
    // The directory promises a third record where the file ends.
    EXPECT_EQ(Load(WordBytes({kMagic, 0, 3, 7, 44, 2, 0, 8, 0xFFFFFFFF, 4, 0}) + "ab"), kErrFileRead);
    EXPECT_EQ(Get(7), "ab");
    EXPECT_EQ(Get(8), "????");
}

TEST_F(CacheFile, DropsADamagedRecordAndKeepsTheWholeOnesAfterIt)
{
    // The second and third records name "bb" at 60 and "cc" at 64.
    const std::pair<const char*, std::string> firstRecords[] = {
        {"offset past the end", WordBytes({1, 68, 2, 0})},
        {"offset far past the end", WordBytes({1, 0x7FFFFFF0, 2, 0})},
        {"size past the end", WordBytes({1, 64, 5, 0})},
        {"size larger than the file", WordBytes({1, 60, 0xFFFFFFF0, 0})},
        {"negative offset", WordBytes({1, 0xFFFFFFFE, 2, 0})},
    };
    for (const auto& [fault, first] : firstRecords) {
        const std::string file =
            WordBytes({kMagic, 0, 3}) + first + WordBytes({2, 60, 2, 0, 3, 64, 2, 0}) + "bb\0\0cc\0\0"s;
        EXPECT_EQ(Load(file), kErrFileRead) << fault;
        EXPECT_THAT((std::array{Get(1), Get(2), Get(3)}), testing::ElementsAre("", "bb", "cc")) << fault;
    }
}

TEST_F(CacheFile, CopiesOnlyIntoABufferThatSaysItIsLargeEnough)
{
    Set(7, "hello");
    for (const u32 room : {0u, 4u, 5u, 9u}) {
        std::string buffer(9, '?');
        u32 size = room;
        cache.Get(7, reinterpret_cast<u8*>(buffer.data()), size);
        EXPECT_EQ(size, 5u);
        EXPECT_EQ(buffer, room < 5 ? "?????????" : "hello????") << room;
    }
}

TEST_F(CacheFile, ASaveKilledAtAnyMomentLeavesNothingThatTheNextSaveKeeps)
{
    using std::chrono::microseconds;
    Set(7, std::string(size_t{1} << 22, 'x'));
    const std::optional<microseconds> moments[] = {
        std::nullopt,       microseconds(0),    microseconds(30),    microseconds(100),
        microseconds(1000), microseconds(3000), microseconds(10000), microseconds(0),
    };
    for (const auto& moment : moments) {
        KillWhileSaving(moment);
        CCacheFile found;
        const VRESULT loaded = found.Load(path);
        EXPECT_TRUE(loaded == kOK || loaded == kErrFileOpen) << "neither whole nor absent";
    }
    EXPECT_TRUE(std::ranges::any_of(Names(), [](const std::string& name) { return name != "cache"; }))
        << "the last save was not cut short";

    Set(8, "later");
    EXPECT_EQ(cache.Save(path), kOK);
    EXPECT_THAT(Names(), testing::ElementsAre("cache"));
}

TEST_F(CacheFile, TakesNoSaveInProgressForALeftover)
{
    ReplacementFile first;
    ReplacementFile second;
    ASSERT_EQ(first.Open(path), kOK);
    ASSERT_EQ(second.Open(sandbox.Path("other")), kOK);
    ASSERT_EQ(first.Port().WriteAt(0, std::span<const u8>(reinterpret_cast<const u8*>("first"), 5)), kOK);
    EXPECT_EQ(first.Commit(), kOK);
    EXPECT_EQ(second.Commit(), kOK);
    EXPECT_EQ(sandbox.Read("cache"), "first");
    EXPECT_THAT(Names(), testing::ElementsAre("cache", "other"));
}

TEST_F(CacheFile, LeavesTheOldFileWholeWhereverTheDiskFills)
{
    sandbox.Write("cache", "old");
    Set(7, "hello");
    for (u32 room = 0; room < 36; ++room) {
        const FileSizeLimit full(room);
        EXPECT_EQ(cache.Save(path), kErrFileWrite) << room;
        EXPECT_EQ(sandbox.Read("cache"), "old") << room;
    }
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(sandbox.Root())), 1);
}

} // namespace
} // namespace Tessaro::Testing
