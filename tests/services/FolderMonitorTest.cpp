/*
 * Watches a sandbox folder with a real monitor and compares the changes it reports, as short lines
 * of text, with the file operations just made. The fixture is itself the monitor: its handler
 * appends to a list under a mutex and signals a condition variable, while the test body waits in
 * TakeChanges for a marker file to show up. Start is called only once the folder exists and has
 * been set. Two tests need no folder, as they look only at how a monitor is deleted and at how a
 * change record is walked.
 */
#include "services/FolderMonitor.h"

#include "tests/support/Positions.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <future>
#include <mutex>

namespace fs = std::filesystem;

namespace Tessaro::Testing {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// Notes "action name" for each change below the sandbox's folder "watched".
struct FolderMonitor : testing::Test, CFolderMonitorEx {
    FolderMonitor()
    {
        sandbox.Write("watched/old/file", "");
        SetFolder(sandbox.Path("watched/"));
    }

    // The handler uses the members below, so it must have come to rest before they are destroyed.
    ~FolderMonitor() override { Stop(); }

    /// The test framework owns the fixture.
    void Destroy() override {}

    void OnFolderChanged(FolderChangeRecord& record) override
    {
        // Called before the lock is taken, so a hook that sleeps does not hold up a test that
        // wants the list.
        beforeNoting();
        const std::lock_guard lock(mutex);
        // A record starts at its first change, so that one is described before Next moves on. Next
        // returns null at the end without leaving the last change.
        for (FolderChangeRecord* change = &record; change; change = change->Next())
            changes.push_back(Describe(*change));
        EXPECT_EQ(Describe(record), changes.back()) << "the last change stays current";
        noted.notify_all();
    }

    std::string Describe(const FolderChangeRecord& change) const
    {
        // Indexed by the numeric value of the action, so the words must keep the order of the
        // enumeration.
        constexpr const char* kActions[] = {"none ", "added ", "removed ", "modified ", "from ", "to "};
        const fs::path name = fs::path(change.GetFullPath()).lexically_relative(root);
        return kActions[static_cast<u32>(change.GetAction())] + name.string();
    }

    /// Changes arrive in order, so all that came before a marker file are in once it is.
    std::vector<std::string> TakeChanges()
    {
        // The number makes each marker a new file, since the wait is for an "added" line. It is
        // written empty because text would also give a "modified" line, which could slip into the
        // next result.
        const std::string marker = "marker" + std::to_string(++markers);
        sandbox.Write("watched/" + marker, "");
        std::unique_lock lock(mutex);
        // The erase both finds the marker and drops it, so callers see only their own changes.
        EXPECT_TRUE(noted.wait_for(lock, 60s, [&] { return std::erase(changes, "added " + marker) > 0; }));
        return std::exchange(changes, {});
    }

    Sandbox sandbox;
    // Built from the sandbox, so it must be declared after it.
    fs::path root = sandbox.Root() / "watched";
    std::function<void()> beforeNoting = [] {};
    std::mutex mutex;
    std::condition_variable noted;
    std::vector<std::string> changes;
    int markers = 0;
};

/// A monitor that is deleted the way its callers delete it.
struct CountedMonitor final : CFolderMonitorEx {
    using CFolderMonitorEx::OnFolderChanged;

    explicit CountedMonitor(int& count) : alive(count) { ++alive; }
    ~CountedMonitor() { --alive; }
    void Destroy() override { delete this; }
    void OnFolderChanged(FolderChangeRecord&) override {}

    int& alive;
};

TEST(FolderMonitorObject, IsDeletedThroughItsFirstPositionAndNotifiedThroughItsSecond)
{
    EXPECT_EQ(PositionOf(&CFolderMonitorEx::Destroy), 0u);
    EXPECT_EQ(PositionOf(&CountedMonitor::OnFolderChanged), 1u);
    int alive = 0;
    CFolderMonitorEx* monitor = new CountedMonitor(alive);
    EXPECT_EQ(alive, 1);
    // `delete this` runs in the final class, so the count falls from 1 to 0 although the caller
    // holds only a base pointer.
    monitor->Destroy();
    EXPECT_EQ(alive, 0);
}

TEST(FolderChangeRecord, KeepsTheLastChangeOnceThereIsNoFurther)
{
    const System::FileChange changes[] = {{System::FileAction::kAdded, "a"},
                                          {System::FileAction::kRemoved, "b"}};
    FolderChangeRecord record(u"/folder/", changes);
    // Two changes allow one successful step: the first Next returns the record itself, now at "b",
    // and later calls return null and stay there.
    EXPECT_EQ(record.Next(), &record);
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(record.Next(), nullptr);
        EXPECT_EQ(record.GetAction(), System::FileAction::kRemoved);
        EXPECT_EQ(record.GetFullPath(), u"/folder/b");
    }

    FolderChangeRecord empty(u"/folder/", {});
    EXPECT_EQ(empty.Next(), nullptr);
    EXPECT_EQ(empty.GetAction(), System::FileAction::kNone);
    // Without a change the path is empty, not the bare folder.
    EXPECT_EQ(empty.GetFullPath(), u"");
}

TEST_F(FolderMonitor, ReportsTheLifeOfAFileInASubfolder)
{
    ASSERT_EQ(Start(), kOK);
    sandbox.Write("watched/old/a", "text");
    fs::rename(root / "old/a", root / "b");
    fs::remove(root / "b");
    // A rename inside the watched folder is a pair, "from" and then "to". Writing text gives
    // "added" followed by "modified".
    EXPECT_THAT(TakeChanges(), ElementsAre("added old/a", "modified old/a", "from old/a", "to b", "removed b"));
}

TEST_F(FolderMonitor, FollowsFoldersThatComeMoveAndGo)
{
    const std::string longName = std::string(200, 'd') + '/' + std::string(200, 'f');
    ASSERT_EQ(Start(), kOK);
    // The folder and the file in it are made in one go, and the file must still be reported, with
    // a relative path of 401 characters.
    sandbox.Write("watched/" + longName, "");
    EXPECT_THAT(TakeChanges(), Contains("added " + longName));

    fs::rename(root / "old", root / "new");
    TakeChanges();
    fs::remove(root / "new/file");
    // The folder was renamed while watched, so the path must already carry its new name.
    EXPECT_THAT(TakeChanges(), ElementsAre("removed new/file"));

    fs::rename(root / "new", sandbox.Root() / "outside");
    sandbox.Write("outside/file", "text");
    fs::create_directory(root / "empty");
    // Writing in a folder that has moved out gives nothing, and neither does the making of an
    // empty folder.
    EXPECT_THAT(TakeChanges(), IsEmpty());
}

TEST_F(FolderMonitor, StopsOnlyAfterARunningHandlerAndCanStartAgain)
{
    std::promise<void> entered;
    beforeNoting = [&] {
        // A promise can be set only once, so just one change may reach this hook. It is replaced
        // before the monitor starts again.
        entered.set_value();
        std::this_thread::sleep_for(50ms);
    };
    ASSERT_EQ(Start(), kOK);
    sandbox.Write("watched/seen", "");
    entered.get_future().wait();
    EXPECT_EQ(Stop(), kOK);
    // Read without the lock, which relies on Stop having waited out the sleeping handler.
    EXPECT_THAT(std::exchange(changes, {}), ElementsAre("added seen"));

    beforeNoting = [] {};
    sandbox.Write("watched/unseen", "");
    ASSERT_EQ(Start(), kOK);
    ASSERT_EQ(Start(), kOK);
    // What happened between Stop and Start is not reported later, and starting a running monitor
    // succeeds without effect on the list.
    EXPECT_THAT(TakeChanges(), IsEmpty());
}

TEST_F(FolderMonitor, StaysIdleWithoutAFolderToWatch)
{
    // An empty path, a missing folder and a file in place of a folder all fail alike.
    for (const std::u16string& folder :
         {std::u16string(), sandbox.Path("missing"), sandbox.Path("watched/old/file")}) {
        SetFolder(folder);
        EXPECT_EQ(Start(), kErrAPIFailure);
    }
    EXPECT_EQ(Stop(), kOK);
}

} // namespace
} // namespace Tessaro::Testing
