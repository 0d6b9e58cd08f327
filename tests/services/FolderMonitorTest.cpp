#include "services/FolderMonitor.h"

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

    ~FolderMonitor() override { Stop(); }

    void OnFolderChanged(FolderChangeRecord& record) override
    {
        constexpr const char* kActions[] = {"none ", "added ", "removed ", "modified ", "from ", "to "};
        beforeNoting();
        const std::lock_guard lock(mutex);
        for (FolderChangeRecord* change = &record; change; change = change->Next()) {
            const fs::path name = fs::path(change->GetFullPath()).lexically_relative(root);
            changes.push_back(kActions[static_cast<u32>(change->GetAction())] + name.string());
        }
        EXPECT_EQ(record.GetAction(), System::FileAction::kNone);
        EXPECT_EQ(record.GetFullPath(), u"");
        noted.notify_all();
    }

    /// Changes arrive in order, so all that came before a marker file are in once it is.
    std::vector<std::string> TakeChanges()
    {
        const std::string marker = "marker" + std::to_string(++markers);
        sandbox.Write("watched/" + marker, "");
        std::unique_lock lock(mutex);
        EXPECT_TRUE(noted.wait_for(lock, 60s, [&] { return std::erase(changes, "added " + marker) > 0; }));
        return std::exchange(changes, {});
    }

    Sandbox sandbox;
    fs::path root = sandbox.Root() / "watched";
    std::function<void()> beforeNoting = [] {};
    std::mutex mutex;
    std::condition_variable noted;
    std::vector<std::string> changes;
    int markers = 0;
};

TEST_F(FolderMonitor, ReportsTheLifeOfAFileInASubfolder)
{
    ASSERT_EQ(Start(), kOK);
    sandbox.Write("watched/old/a", "text");
    fs::rename(root / "old/a", root / "b");
    fs::remove(root / "b");
    EXPECT_THAT(TakeChanges(), ElementsAre("added old/a", "modified old/a", "from old/a", "to b", "removed b"));
}

TEST_F(FolderMonitor, FollowsFoldersThatComeMoveAndGo)
{
    const std::string longName = std::string(200, 'd') + '/' + std::string(200, 'f');
    ASSERT_EQ(Start(), kOK);
    sandbox.Write("watched/" + longName, "");
    EXPECT_THAT(TakeChanges(), Contains("added " + longName));

    fs::rename(root / "old", root / "new");
    TakeChanges();
    fs::remove(root / "new/file");
    EXPECT_THAT(TakeChanges(), ElementsAre("removed new/file"));

    fs::rename(root / "new", sandbox.Root() / "outside");
    sandbox.Write("outside/file", "text");
    fs::create_directory(root / "empty");
    EXPECT_THAT(TakeChanges(), IsEmpty());
}

TEST_F(FolderMonitor, StopsOnlyAfterARunningHandlerAndCanStartAgain)
{
    std::promise<void> entered;
    beforeNoting = [&] {
        entered.set_value();
        std::this_thread::sleep_for(50ms);
    };
    ASSERT_EQ(Start(), kOK);
    sandbox.Write("watched/seen", "");
    entered.get_future().wait();
    EXPECT_EQ(Stop(), kOK);
    EXPECT_THAT(std::exchange(changes, {}), ElementsAre("added seen"));

    beforeNoting = [] {};
    sandbox.Write("watched/unseen", "");
    ASSERT_EQ(Start(), kOK);
    ASSERT_EQ(Start(), kOK);
    EXPECT_THAT(TakeChanges(), IsEmpty());
}

TEST_F(FolderMonitor, StaysIdleWithoutAFolderToWatch)
{
    for (const std::u16string& folder :
         {std::u16string(), sandbox.Path("missing"), sandbox.Path("watched/old/file")}) {
        SetFolder(folder);
        EXPECT_EQ(Start(), kErrAPIFailure);
    }
    EXPECT_EQ(Stop(), kOK);
}

} // namespace
} // namespace Tessaro::Testing
