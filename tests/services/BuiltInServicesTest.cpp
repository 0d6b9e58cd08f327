/*
 * Tests the services that the fixture's manager hands out: the host table, the hints, Verbix texts
 * and the listing of presets. Most tests concern preferences, which lie by key in one file below
 * the sandbox's config folder, so that each set has to keep what other threads, processes and
 * programs stored there. They race, kill and fork setters, then read the sizes back through
 * StoredSize. Code that gives up rights or changes the environment runs in a child process, which
 * leaves the test's own process as it was.
 */
#include "ManagerFixture.h"
#include "services/PresetService.h"
#include "services/VerbixService.h"
#include "tessaro/support/SizeQuery.h"
#include "tests/support/Bytes.h"
#include "tests/support/OtherProcess.h"
#include "tests/support/Sandbox.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace Tessaro::Testing {
namespace {

using testing::ElementsAre;

// Put into output variables before a call, so that a value left alone can be told from one set to
// 0. It fits into a byte too, since some of the outputs are u8.
constexpr u32 kUntouched = 77;

/// Makes this process, even if it runs as the superuser, obey the permissions of files.
void LoseTheRightToIgnorePermissions()
{
    // The 0 stands for the calling thread. Its present capabilities are read first, so that only
    // the two below are taken away and the others are written back as they were.
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct capabilities[_LINUX_CAPABILITY_U32S_3] = {};
    ASSERT_EQ(syscall(SYS_capget, &header, capabilities), 0);
    // The first of the two lets a process pass over the read, write and execute bits, the second
    // over the read and search bits. Only the effective set is cut, as it is the one the kernel
    // consults. Nothing here gives the rights back, which is why callers do this in a child
    // process.
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        capabilities[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
    ASSERT_EQ(syscall(SYS_capset, &header, capabilities), 0);
}

struct BuiltInServices : ManagerFixture {
    Sandbox sandbox;
};

TEST_F(BuiltInServices, TheHostTableKnowsNoFolders)
{
    const auto host = Acquire<VHostServices02>();
    // Asks with no buffer. An entry that answers an empty text sets the length to 0, and one that
    // does nothing leaves it at 77.
    const auto lengthFrom = [](auto entry) {
        u32 length = kUntouched;
        entry(nullptr, &length);
        return length;
    };
    EXPECT_EQ(lengthFrom(host->GetHostModuleName), 0u);
    EXPECT_EQ(lengthFrom(host->GetSystemPresetFolder), 0u);
    EXPECT_EQ(lengthFrom(host->GetWriterPluginFolder), kUntouched);
    EXPECT_EQ(host->GetMediaCacheFolder(nullptr, nullptr), 0x400D0003u);
    EXPECT_EQ(host->GetFolder(kFolderApplication, nullptr, nullptr), 0x400D0004u);
    // Here the table's entry itself is null, unlike those above, which can be called and answer
    // something. Callers have to check it before the call.
    EXPECT_EQ(host->GetPostEncodePluginFolder, nullptr);
    EXPECT_EQ(host->GetUILanguage(nullptr, nullptr), kOK);
}

TEST_F(BuiltInServices, TheRegistryRootIsCopiedOnlyWhereItFits)
{
    const auto host = Acquire<VHostServices02>();
    RegistryRoot root{};
    char16_t path[31] = {};
    // One too few: the path has 30 characters and needs 31 with its terminator. The call still
    // answers kOK, but leaves the path empty and raises the length to 31.
    u32 length = 30;
    EXPECT_EQ(host->GetRegistryRoot(&root, path, &length), kOK);
    EXPECT_EQ(root, RegistryRoot::kLocalMachine);
    EXPECT_EQ(length, 31u);
    EXPECT_EQ(FieldText(path), u"");
    // Uses the 31 that the first call stored, which is now exactly enough. The root may be null
    // when only the path is wanted.
    host->GetRegistryRoot(nullptr, path, &length);
    EXPECT_EQ(FieldText(path), u"SOFTWARE\\Torvik\\Stagehand\\7.0\\");
}

TEST_F(BuiltInServices, TheOnlyHostOptionIsOneByte)
{
    const auto host = Acquire<VHostServices02>();
    u8 value = kUntouched;
    u32 size = 2;
    // Option 0 insists on a size of 1, so 2 is refused. Option 5 is not known, yet it is answered
    // with kOK and without a value; the check after both calls shows that neither wrote one.
    EXPECT_EQ(host->GetHostOption(0, &value, &size), kErrInvalidArgument);
    EXPECT_EQ(host->GetHostOption(5, &value, &size), kOK);
    EXPECT_EQ(value, kUntouched);
    size = 1;
    EXPECT_EQ(host->GetHostOption(0, &value, &size), kOK);
    EXPECT_EQ(value, 0);
}

TEST_F(BuiltInServices, PreferencesAreKeptByKeyInAFileThatTheFirstSetCreates)
{
    const auto host = Acquire<VHostServices02>();
    const u8 bytes[] = {1, 2, 3};
    u32 size = kUntouched;
    EXPECT_EQ(host->GetPreferenceData(nullptr, &size), kErrFileOpen);
    EXPECT_EQ(host->SetPreferenceData(bytes, 3), kOK);
    // The file exists by now but has no entry for key 5. That is no error: the answer is kOK, and
    // the size that stays untouched is the only sign of it.
    EXPECT_EQ(host->GetKeyedPreferenceData(5, nullptr, &size), kOK);
    EXPECT_EQ(size, kUntouched);

    EXPECT_EQ(host->SetKeyedPreferenceData(5, bytes, 1), kOK);
    // This is the key that the calls without a key use. Reading without one therefore gives 2 and
    // 3, in place of the three bytes set above.
    EXPECT_EQ(host->SetKeyedPreferenceData(0x76756920, bytes + 1, 2), kOK);
    std::vector<u8> blob;
    AskBytes(blob, host->GetPreferenceData);
    EXPECT_THAT(blob, ElementsAre(2, 3));
    // Binding the key leaves a function of buffer and size, the same shape as GetPreferenceData,
    // so AskBytes can ask both.
    AskBytes(blob, std::bind_front(host->GetKeyedPreferenceData, 5));
    EXPECT_THAT(blob, ElementsAre(1));
}

TEST_F(BuiltInServices, AForeignPreferenceFileIsReportedAndReplaced)
{
    const auto host = Acquire<VHostServices02>();
    sandbox.Write("config/tessaro/services_tests_ZEL.pref", "foreign");
    u32 size = 0;
    EXPECT_EQ(host->GetPreferenceData(nullptr, &size), kErrProfileInvalid);
    // The set reports that the old content was unreadable but stores its entry all the same, so
    // the next read succeeds. Null data with a size is allowed and makes an entry of that size;
    // later tests use this to store a number as nothing but a size.
    EXPECT_EQ(host->SetPreferenceData(nullptr, 4), kErrProfileInvalid);
    EXPECT_EQ(host->GetPreferenceData(nullptr, &size), kOK);
    EXPECT_EQ(size, 4u);
}

TEST_F(BuiltInServices, APreferenceIsCopiedOnlyIntoABufferThatSaysItHasRoom)
{
    const auto host = Acquire<VHostServices02>();
    const u8 bytes[] = {1, 2, 3};
    host->SetKeyedPreferenceData(5, bytes, 3);
    // With room for 1 the answer is kOK and the size becomes 3, but no byte is copied, not even
    // the one that would fit. With room for 3 the bytes arrive.
    for (const u32 room : {1u, 3u}) {
        u8 buffer[3] = {kUntouched, kUntouched, kUntouched};
        u32 size = room;
        EXPECT_EQ(host->GetKeyedPreferenceData(5, buffer, &size), kOK);
        EXPECT_EQ(size, 3u);
        EXPECT_EQ(buffer[0], room == 3 ? 1 : kUntouched) << room;
    }
}

/// Answers the preference blob's size under `key`, or `kUntouched` when there is none.
u32 StoredSize(const ScopedService<VHostServices02>& host, u32 key)
{
    // The call's own answer is dropped, so a file that cannot be opened looks like a missing key.
    // Tests must not store a size of 77, which would look the same.
    u32 size = kUntouched;
    host->GetKeyedPreferenceData(key, nullptr, &size);
    return size;
}

TEST_F(BuiltInServices, SettingAPreferenceLosesNothingThatCouldBeRead)
{
    const auto host = Acquire<VHostServices02>();
    const std::filesystem::path file = "config/tessaro/services_tests_ZEL.pref";
    // An entry without a blob, one whose blob lies past the end of the file, two more without blobs, then the
    // end of the file where a fifth was promised.
    sandbox.Write(file, WordBytes({0x76707563, 0, 5, 1, 0xFFFFFFFF, 10, 0, 2, 0x7FFFFFF0, 4, 0, 3, 0xFFFFFFFF,
                                   20, 0, 4, 0xFFFFFFFF, 25, 0}));
    // The error tells of the damaged file, but the set is carried out: key 9 has its 30 below. The
    // next set finds a file that is whole again and answers kOK. Only entry 2, whose blob could
    // not be read, is gone.
    EXPECT_EQ(host->SetKeyedPreferenceData(9, nullptr, 30), kErrFileRead);
    EXPECT_EQ(host->SetKeyedPreferenceData(8, nullptr, 40), kOK);
    EXPECT_THAT((std::array{StoredSize(host, 1), StoredSize(host, 2), StoredSize(host, 3), StoredSize(host, 4),
                            StoredSize(host, 9), StoredSize(host, 8)}),
                ElementsAre(10, kUntouched, 20, 25, 30, 40));

    const std::string whole = sandbox.Read(file);
    // The file can now be written but not read. A set that went ahead would write a file without
    // the entries it could not see, so it has to fail and leave the content as it was.
    InAnotherProcess([&] {
        LoseTheRightToIgnorePermissions();
        std::filesystem::permissions(sandbox.Root() / file, std::filesystem::perms::owner_write);
        EXPECT_EQ(host->SetKeyedPreferenceData(7, nullptr, 50), kErrFileOpen);
    });
    EXPECT_EQ(sandbox.Read(file), whole);
}

TEST_F(BuiltInServices, ASetInAFolderThatTakesNoLockOrNoFileFailsAndChangesNothing)
{
    namespace fs = std::filesystem;
    const auto host = Acquire<VHostServices02>();
    host->SetKeyedPreferenceData(1, nullptr, 10);
    const fs::path folder = sandbox.Root() / "config/tessaro";
    const fs::path file = "config/tessaro/services_tests_ZEL.pref";
    const fs::path lock = "config/tessaro/services_tests_ZEL.pref.lock";
    const std::string whole = sandbox.Read(file);
    // Without the lock file, the read-only folder keeps the lock from being created. With it, the
    // lock can be opened, and what fails is making a new file in the folder. Either way the old
    // preferences must survive.
    for (const bool lockFileExists : {false, true}) {
        if (lockFileExists)
            sandbox.Write(lock, "");
        else
            fs::remove(sandbox.Root() / lock);
        InAnotherProcess([&] {
            LoseTheRightToIgnorePermissions();
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
            EXPECT_EQ(host->SetKeyedPreferenceData(2, nullptr, 20), kErrFileOpen) << lockFileExists;
        });
        // The child changed the real folder, not a view of its own. Unless the rights are restored
        // here, the next round could not write the lock file, nor could the last set succeed.
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(fs::exists(sandbox.Root() / lock), lockFileExists);
        EXPECT_EQ(sandbox.Read(file), whole) << lockFileExists;
    }
    // Shows that the failed sets left nothing behind that stands in the way of a later one.
    EXPECT_EQ(host->SetKeyedPreferenceData(2, nullptr, 20), kOK);
    EXPECT_THAT((std::array{StoredSize(host, 1), StoredSize(host, 2)}), ElementsAre(10, 20));
}

TEST_F(BuiltInServices, SetsThatRaceFollowOneAnother)
{
    const auto host = Acquire<VHostServices02>();
    constexpr u32 kRacers = 4;
    constexpr u32 kSets = 20;
    // Each racer sets its own key, to the number of the set as the size.
    const auto race = [&](u32 key) {
        // The keys share one file, so a set working from an old copy of it would undo a rival's
        // newer one. If that hit a racer's last set, its key would end below 20 or be missing.
        for (u32 set = 1; set <= kSets; ++set)
            EXPECT_EQ(host->SetKeyedPreferenceData(key, nullptr, set), kOK);
    };
    const auto lastSets = [&](u32 firstKey) {
        std::vector<u32> sizes;
        for (u32 key = firstKey; key < firstKey + kRacers; ++key)
            sizes.push_back(StoredSize(host, key));
        return sizes;
    };
    {
        // The processes belong to this block, so they are done with before the sizes are read. The
        // threads below are joined in the same way, as a jthread joins when it is destroyed.
        std::vector<std::unique_ptr<OtherProcess>> processes;
        for (u32 key = 0; key < kRacers; ++key)
            processes.push_back(std::make_unique<OtherProcess>([&, key] { race(key); }));
    }
    EXPECT_THAT(lastSets(0), testing::Each(kSets)) << "processes";
    {
        std::vector<std::jthread> threads;
        for (u32 key = kRacers; key < 2 * kRacers; ++key)
            threads.emplace_back(race, key);
    }
    // Reads keys 0 to 3 again, because the threads, which set keys 4 to 7, had to carry those
    // entries along through 80 further sets.
    EXPECT_THAT(lastSets(0), testing::Each(kSets)) << "processes, after the threads";
    EXPECT_THAT(lastSets(kRacers), testing::Each(kSets)) << "threads";
}

TEST_F(BuiltInServices, ASetThatIsKilledHoldsUpNoLaterOne)
{
    using std::chrono::microseconds;
    const auto host = Acquire<VHostServices02>();
    host->SetKeyedPreferenceData(1, nullptr, 10);
    // Different delays let the kill strike at different points, from before the first set to
    // somewhere within a long run of them.
    for (const microseconds moment : {microseconds(0), microseconds(300), microseconds(3000)}) {
        // Empties the output buffers, so that the child does not start with a copy of text still
        // waiting to be printed.
        std::fflush(nullptr);
        const pid_t setter = fork();
        if (setter == 0) {
            // The child must not return into the test, so it sets until the kill ends it.
            for (;;)
                host->SetKeyedPreferenceData(2, nullptr, 20);
        }
        std::this_thread::sleep_for(moment);
        kill(setter, SIGKILL);
        // Collects the child, so that it is certainly dead before the next round or the final set
        // begins.
        waitpid(setter, nullptr, 0);
    }
    InAnotherProcess([&] {
        // If the dead setter's lock still counted, this set could wait without end. The alarm
        // would then end the process after 10 seconds, so the test fails instead of hanging. Key 2
        // is not checked later, since the first child may die before it sets anything.
        alarm(10);
        EXPECT_EQ(host->SetKeyedPreferenceData(3, nullptr, 30), kOK);
    });
    EXPECT_EQ(StoredSize(host, 1), 10u);
    EXPECT_EQ(StoredSize(host, 3), 30u);
}

TEST_F(BuiltInServices, AChildForkedWhileASetHoldsTheLockHoldsUpNoSet)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The skip also returns from the test, so none of the forks below take place.
    GTEST_SKIP() << "a sanitizer's allocator may stay locked in a child forked while another thread allocates";
#endif
    using namespace std::chrono;
    const auto host = Acquire<VHostServices02>();
    constexpr int kChildren = 10;
    // The lives must be longer than kNoWait. A forked child gets copies of the open descriptors,
    // and a lock that belongs to an open file lasts until the last copy is closed. A setter held
    // up in that way would wait about 2 seconds, which is clearly more than the 1 allowed.
    constexpr auto kChildLives = seconds(2);
    constexpr auto kNoWait = seconds(1);
    // The children fork while a thread sets all the time, so that most of them fork while it holds the lock.
    // Each sets once, then lives on; one that cannot set in time is stopped.
    std::atomic<bool> stop = false;
    // Needs no atomic: the thread alone writes it, and the test reads it only after the join.
    steady_clock::duration longestSet{};
    std::thread setter([&] {
        while (!stop) {
            const auto start = steady_clock::now();
            host->SetKeyedPreferenceData(1, nullptr, 10);
            longestSet = std::max(longestSet, steady_clock::now() - start);
        }
    });
    std::vector<pid_t> children;
    for (int child = 0; child < kChildren; ++child) {
        // Ten children take about 30 milliseconds to start, so they are all still living when the
        // sets are measured.
        std::this_thread::sleep_for(milliseconds(3));
        std::fflush(nullptr);
        const pid_t id = fork();
        if (id == 0) {
            // The 5 seconds cover the child's set and the 2 seconds it lives on, which leaves the
            // set about 3 seconds.
            alarm(5);
            const VRESULT set = host->SetKeyedPreferenceData(2, nullptr, 20);
            std::this_thread::sleep_for(kChildLives);
            // Leaves without running destructors. The child has a copy of the setter object but
            // not its thread, and must not go on into the rest of the test.
            _exit(set == kOK ? 0 : 1);
        }
        children.push_back(id);
    }
    stop = true;
    setter.join();
    EXPECT_LT(longestSet, kNoWait) << "a set of the parent waited for a child";
    // Runs while the children are still asleep; after the waits below it would prove nothing. The
    // parent's own sets are judged above, by the longest of them.
    InAnotherProcess([&] {
        const auto start = steady_clock::now();
        EXPECT_EQ(host->SetKeyedPreferenceData(3, nullptr, 30), kOK);
        EXPECT_LT(steady_clock::now() - start, kNoWait) << "a set of another process waited for a child";
    });
    for (const pid_t id : children) {
        int status = -1;
        waitpid(id, &status, 0);
        // The status is 0 only for a child that left by itself with 0. One whose set failed, or
        // which the alarm stopped, gives another value.
        EXPECT_EQ(status, 0) << "a child's own set did not finish";
    }
    EXPECT_THAT((std::array{StoredSize(host, 1), StoredSize(host, 2), StoredSize(host, 3)}),
                ElementsAre(10, 20, 30));
}

TEST_F(BuiltInServices, ALockFileThatCanBeOpenedAtAllServesAsALock)
{
    namespace fs = std::filesystem;
    const auto host = Acquire<VHostServices02>();
    const fs::path lock = "config/tessaro/services_tests_ZEL.pref.lock";
    sandbox.Write(lock, "");
    // As one left by a run as the superuser, or by another user, that this one may only read or only write.
    const std::pair<fs::perms, VRESULT> cases[] = {
        {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, kOK},
        {fs::perms::owner_write, kOK},
        {fs::perms::none, kErrFileOpen},
    };
    u32 stored = kUntouched;
    for (u32 size = 1; const auto& [permissions, answer] : cases) {
        fs::permissions(sandbox.Root() / lock, permissions);
        InAnotherProcess([&] {
            LoseTheRightToIgnorePermissions();
            EXPECT_EQ(host->SetKeyedPreferenceData(1, nullptr, size), answer) << static_cast<int>(permissions);
        });
        // Follows what the file should hold. The sizes tried are 1, 2 and 3; the third is refused
        // for want of any permission, so 2 must still be there.
        stored = answer == kOK ? size : stored;
        EXPECT_EQ(StoredSize(host, 1), stored) << static_cast<int>(permissions);
        ++size;
    }
}

/// Copies the preference program to `name` in the sandbox, and answers where it is.
std::filesystem::path CopyPreferenceProgram(const Sandbox& sandbox, const std::filesystem::path& name)
{
    namespace fs = std::filesystem;
    const fs::path program = sandbox.Root() / name;
    fs::create_directories(program.parent_path());
    // Overwriting lets a test put a fresh copy back under a name it has used. No program may be
    // running from that file then, as the system refuses to write into it.
    fs::copy_file(BuildFolder() / "tests/preference_program", program, fs::copy_options::overwrite_existing);
    return program;
}

/// Runs a copy of the preference program with `steps`. Its "wait" steps wait for `Continue`.
class PreferenceProgram {
public:
    PreferenceProgram(const std::filesystem::path& program, std::vector<std::string> steps)
    {
        // These pointers lead into the path and into the steps, which are taken by value so that
        // they can be changed and live until the exec. The list is finished before the fork, which
        // leaves the child little to do, and ends in null as execv demands.
        std::vector<char*> arguments;
        arguments.push_back(const_cast<char*>(program.c_str()));
        for (std::string& step : steps)
            arguments.push_back(step.data());
        arguments.push_back(nullptr);

        int input[2] = {};
        int output[2] = {};
        int started[2] = {};
        // The flag closes these ends at the exec, while the copies that dup2 makes stay open as
        // standard input and output. It also keeps a program started later from holding the first
        // one's input open, in which case closing it here would not end it.
        for (int* ends : {input, output, started})
            EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        std::fflush(nullptr);
        mID = fork();
        if (mID == 0) {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            execv(program.c_str(), arguments.data());
            // Reached only if the exec fails. That closes the started pipe as well, so the
            // constructor goes on, and the status shows up as a failure in Output.
            _exit(127);
        }
        // The parent must let go of the writing ends, or its own copies would keep the reads of
        // started and of the output from ever coming to an end.
        for (const int end : {input[0], output[1], started[1]})
            close(end);
        // The exec closes the other end of `started`, so the program runs once the read ends.
        char ignored = 0;
        EXPECT_EQ(read(started[0], &ignored, 1), 0);
        close(started[0]);
        mInput = input[1];
        mOutput = output[0];
    }

    PreferenceProgram(const PreferenceProgram&) = delete;
    PreferenceProgram& operator=(const PreferenceProgram&) = delete;

    // The pipe keeps the line until the program reads it, so this may come before the program has
    // reached its wait step.
    void Continue() const { EXPECT_EQ(write(mInput, "\n", 1), 1); }

    /// Waits for the program to print a line, and answers it.
    std::string NextLine() const
    {
        // Reads single characters, so that nothing after the line is taken away from Output. If
        // the program ends first, the answer is what came before that, perhaps nothing.
        std::string line;
        char character = 0;
        while (character != '\n' && read(mOutput, &character, 1) == 1)
            line += character;
        return line;
    }

    /// Waits for the program to end, and answers what it printed after the lines that were asked for.
    std::string Output()
    {
        // Closing the input first means that a program still reading it meets its end. The output
        // is read to its end before the wait, because a program blocked on a full pipe would not
        // exit. Both descriptors become -1, which tells the destructor that this has been done.
        close(std::exchange(mInput, -1));
        std::string printed;
        char buffer[256];
        for (ssize_t got = 0; (got = read(mOutput, buffer, sizeof buffer)) > 0;)
            printed.append(buffer, got);
        close(std::exchange(mOutput, -1));
        int status = -1;
        waitpid(mID, &status, 0);
        EXPECT_EQ(status, 0) << printed;
        return printed;
    }

    ~PreferenceProgram()
    {
        // Collects a program whose output was not asked for, for instance when a test leaves
        // early, and still checks its status.
        if (mOutput >= 0)
            Output();
    }

private:
    pid_t mID = -1;
    int mInput = -1;
    int mOutput = -1;
};

/// The program's answers, as it prints them.
constexpr std::string_view kSetAnswer = "00000000\n";

std::string GetAnswer(u32 size)
{
    // For 10 this is "00000000 10" and a line break: the result, then the size.
    return "00000000 " + std::to_string(size) + "\n";
}

TEST_F(BuiltInServices, AChildForkedAsTheFirstSetOfAProgramBeginsCanSet)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator may stay locked in a child forked while another thread allocates";
#endif
    // In a program of its own, which has set nothing yet: what a first set makes once, a child must not find
    // half made.
    PreferenceProgram program(BuildFolder() / "tests/preference_program", {"fork-during-first-set", "200"});
    EXPECT_EQ(program.Output(), "0\n");
}

TEST_F(BuiltInServices, APreferenceFileWhoseNameFitsCanBeSetAndRead)
{
    namespace fs = std::filesystem;
    const fs::path folder = sandbox.Root() / "config/tessaro";
    // The letter takes two bytes in UTF-8, so 123 of them make 246 bytes. The limit is on bytes,
    // not on characters.
    std::string accented;
    for (int character = 0; character < 123; ++character)
        accented += "\u00E9";
    // The longest of them leaves no byte to spare in the preference file's name.
    for (const std::string& module :
         {std::string(241, 'p'), std::string(242, 'p'), std::string(246, 'p'), accented}) {
        // A file name may have 255 bytes, and "_ZEL.pref" takes 9 of them, so 246 is the longest
        // module name that fits. Adding ".lock" takes 5 more: 241 still fits with exactly 255,
        // while 242 would need 256. From there on the lock cannot simply be the file's name with
        // that ending. The folder is emptied so that the count below concerns this module alone.
        fs::remove_all(folder);
        const fs::path program = CopyPreferenceProgram(sandbox, "bin" / fs::path(module));
        PreferenceProgram first(program, {"set", "1", "10"});
        EXPECT_EQ(first.Output(), kSetAnswer) << module.size();
        // A second run must find the first one's entry and keep it, so both have to arrive at the
        // same file name.
        PreferenceProgram second(program, {"set", "2", "20", "get", "1", "get", "2"});
        EXPECT_EQ(second.Output(), std::string(kSetAnswer) + GetAnswer(10) + GetAnswer(20)) << module.size();
        EXPECT_TRUE(fs::is_regular_file(folder / (module + "_ZEL.pref"))) << module.size();
        // Two entries also mean that both runs used the same lock and left no other file behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2) << "the file and one lock";
    }
}

TEST_F(BuiltInServices, AProgramWhoseFileIsReplacedWhileItRunsKeepsItsPreferences)
{
    namespace fs = std::filesystem;
    const fs::path program = sandbox.Root() / "bin/host";
    // The new copy is made under another name and moved into place, as a running program's file
    // cannot be written to. The running programs keep the old file, which no longer has a name.
    const std::pair<std::string_view, std::function<void()>> changes[] = {
        {"replaced", [&] { fs::rename(CopyPreferenceProgram(sandbox, "bin/host.new"), program); }},
        {"removed", [&] { fs::remove(program); }},
    };
    for (const auto& [change, make] : changes) {
        fs::remove_all(sandbox.Root() / "config");
        CopyPreferenceProgram(sandbox, "bin/host");
        // One program sets before the change and after it, the other only after it, once it has asked the
        // system what its own file is now.
        PreferenceProgram before(program, {"set", "1", "10", "wait", "set", "2", "20"});
        // The constructor returns only once the program has started, so this one too runs from the
        // old file, though it sets nothing until the change is made. On Linux the link to a
        // running program's own file then reads as deleted, and that must not find its way into
        // the preference file's name.
        PreferenceProgram after(program, {"wait", "program", "set", "3", "30", "get", "1"});
        // Waits until the first set is finished, so that it surely comes before the change. The
        // line is used up here, which is why Output later holds only the second answer.
        EXPECT_EQ(before.NextLine(), kSetAnswer) << change;
        make();
        before.Continue();
        after.Continue();
        EXPECT_EQ(before.Output(), kSetAnswer) << change;
        // Asks for key 1 but not for key 2, because the other program sets that one at the same
        // time. The program started next checks all three.
        EXPECT_EQ(after.Output(), "host\n" + std::string(kSetAnswer) + GetAnswer(10)) << change;

        CopyPreferenceProgram(sandbox, "bin/host");
        PreferenceProgram next(program, {"get", "1", "get", "2", "get", "3"});
        EXPECT_EQ(next.Output(), GetAnswer(10) + GetAnswer(20) + GetAnswer(30)) << change;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(sandbox.Root() / "config/tessaro"))
            names.push_back(entry.path().filename());
        // A name made anew after the change would show up here as a second preference file.
        EXPECT_THAT(names, testing::UnorderedElementsAre("host_ZEL.pref", "host_ZEL.pref.lock")) << change;
    }
}

TEST_F(BuiltInServices, SetsThroughLinksToOneFileFollowOneAnother)
{
    namespace fs = std::filesystem;
    const auto host = Acquire<VHostServices02>();
    const fs::path shared = sandbox.Root() / "elsewhere/prefs";
    const fs::path name = "tessaro/services_tests_ZEL.pref";
    // Creates the file in its usual place, so that it can be moved elsewhere and linked to. The
    // lock left at the old place is removed, so that the sets have to make one where they need it.
    host->SetKeyedPreferenceData(0, nullptr, 1);
    fs::create_directories(shared.parent_path());
    fs::rename(sandbox.Root() / "config" / name, shared);
    fs::remove(sandbox.Root() / "config" / (name.string() + ".lock"));
    // Two preference folders, the second by way of a link to a link.
    const fs::path configurations[] = {sandbox.Root() / "config", sandbox.Root() / "other"};
    fs::create_directories(configurations[1] / "tessaro");
    fs::create_symlink(shared, configurations[0] / name);
    // A relative link is read from the folder it lies in: from other/tessaro, two steps up lead to
    // the sandbox's root. The link found in elsewhere then leads on to prefs beside it.
    fs::create_symlink("../../elsewhere/link", configurations[1] / name);
    fs::create_symlink("prefs", shared.parent_path() / "link");

    constexpr u32 kRacers = 4;
    constexpr u32 kSets = 30;
    constexpr u32 kKilledKey = 999;
    {
        // One more setter, by way of the links, is killed while the others race: it holds up none of them.
        std::fflush(nullptr);
        const pid_t killed = fork();
        if (killed == 0) {
            // Changes the environment of this child only. The service follows it at the next call,
            // though it was acquired before the fork.
            setenv("XDG_CONFIG_HOME", configurations[1].c_str(), true);
            for (;;)
                host->SetKeyedPreferenceData(kKilledKey, nullptr, 1);
        }
        // Each racer sets keys of its own, a new one each time, so that any set that is lost leaves a key out.
        std::vector<std::unique_ptr<OtherProcess>> processes;
        for (u32 racer = 0; racer < kRacers; ++racer) {
            processes.push_back(std::make_unique<OtherProcess>([&, racer] {
                // Even racers come by the first folder, odd ones by the second. Their sets exclude
                // one another only if both paths lead to the same lock.
                setenv("XDG_CONFIG_HOME", configurations[racer % 2].c_str(), true);
                alarm(20);
                for (u32 set = 1; set <= kSets; ++set)
                    EXPECT_EQ(host->SetKeyedPreferenceData(racer * 100 + set, nullptr, set), kOK);
            }));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        kill(killed, SIGKILL);
        waitpid(killed, nullptr, 0);
    }
    u32 lost = 0;
    for (u32 racer = 0; racer < kRacers; ++racer)
        for (u32 set = 1; set <= kSets; ++set)
            lost += StoredSize(host, racer * 100 + set) != set;
    EXPECT_EQ(lost, 0u);
    // Moving a new file onto the link's own path would have replaced the link and parted the two
    // folders, so the set has to work on the file that the link leads to.
    EXPECT_TRUE(fs::is_symlink(configurations[0] / name));
    EXPECT_TRUE(fs::exists(shared.parent_path() / "prefs.lock")) << "the lock lies beside the file";
}

/// Leaves a socket's name at `path`, as a program that listens there does.
void BindASocket(const std::filesystem::path& path)
{
    sockaddr_un address = {.sun_family = AF_UNIX};
    // Strictly less, because the path needs a zero after it; the address starts out zeroed, and
    // the copy leaves the last byte alone.
    ASSERT_LT(path.native().size(), sizeof address.sun_path);
    path.native().copy(address.sun_path, sizeof address.sun_path - 1);
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Closing the socket does not remove its name, so the path still leads to a socket, with
    // nobody listening.
    close(listener);
}

TEST_F(BuiltInServices, APreferencePathThatIsNoFileIsRefusedAtOnceAndLeftAlone)
{
    namespace fs = std::filesystem;
    const auto host = Acquire<VHostServices02>();
    const fs::path path = sandbox.Root() / "config/tessaro/services_tests_ZEL.pref";
    const fs::path pipe = sandbox.Root() / "pipe";
    fs::create_directories(path.parent_path());
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::pair<std::string_view, std::function<void()>> shapes[] = {
        {"pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"link to a pipe", [&] { fs::create_symlink(pipe, path); }},
        {"socket", [&] { BindASocket(path); }},
        {"link to a device", [&] { fs::create_symlink("/dev/zero", path); }},
        {"folder", [&] { fs::create_directory(path); }},
    };
    for (const auto& [shape, make] : shapes) {
        // Removes a link without following it, so the pipe that the second shape points to is
        // still there.
        fs::remove_all(path);
        make();
        // Looks at the path itself and not at what it links to, so a link that was replaced by a
        // file would be noticed.
        const fs::file_type type = fs::symlink_status(path).type();
        InAnotherProcess([&] {
            // Opening a pipe can wait for somebody at its other end, and /dev/zero can be read
            // without end. The alarm turns either into a failure after 5 seconds.
            alarm(5);
            u32 size = kUntouched;
            EXPECT_EQ(host->GetKeyedPreferenceData(1, nullptr, &size), kErrFileOpen) << shape;
            EXPECT_EQ(host->SetKeyedPreferenceData(1, nullptr, 10), kErrFileOpen) << shape;
            EXPECT_EQ(size, kUntouched) << shape;
        });
        EXPECT_EQ(fs::symlink_status(path).type(), type) << shape;
    }
}

TEST_F(BuiltInServices, HintsCarryTheManagersHostDataAndKnowNothing)
{
    // The value needs more than 32 bits, so it also shows that the context is handed on whole.
    manager->SetHostData(0x1234567890);
    const auto hints = Acquire<VHintServices01>();
    EXPECT_EQ(ValueOr(0, hints, &VHintServices00::GetContext), 0x1234567890u);
    const VRESULT answers[] = {
        hints->GetFrameSize(nullptr, nullptr, 0),
        hints->GetFrameRate(nullptr, 0),
        hints->GetFieldType(nullptr, 0),
        hints->GetTimeField4(nullptr, 0),
        hints->GetChannelMask(nullptr, 0),
        hints->HintField6(nullptr, 0),
        hints->HintField7(nullptr, 0),
        hints->GetSampleRate(nullptr, 0),
        hints->HintField9(nullptr, 0),
        hints->GetTimeField10(nullptr, 0),
        hints->GetIdentifierText(nullptr, nullptr, 0),
    };
    EXPECT_THAT(answers, testing::Each(0xC00D0002));

    const auto advance = Acquire<VAdvanceHintServices00>();
    u32 both[2] = {};
    // Both outputs are required; one null is enough for the refusal.
    EXPECT_EQ(advance->GetAdvanceHints(&both[0], nullptr, 0), kErrNullArgument);
    EXPECT_EQ(advance->GetAdvanceHints(&both[0], &both[1], 0), kOK);
    EXPECT_THAT(both, ElementsAre(1, 1));
}

TEST_F(BuiltInServices, AVerbixTextIsCountedWithItsTerminator)
{
    const auto verbix = Acquire<ZELVerbixService>();
    const char* key = "$$$/Test/Failed=Encoding Failed.";
    // The part after the equals sign is the text when no dictionary has another. "Encoding
    // Failed." has 16 characters, and the terminator makes 17.
    EXPECT_EQ(ValueOr(0, verbix, &ZELVerbixService::GetString, key, nullptr), 17u);
    EXPECT_EQ(TextOf(verbix, &ZELVerbixService::GetString, key), u"Encoding Failed.");
    EXPECT_EQ(verbix->GetString(key, nullptr, nullptr), 0xC0010003);
}

/// A host with a folder of dictionaries, and a Verbix service of its own that notes which it is offered.
struct TranslatedHost final : ZELVerbixService {
    // Sees the services as they are acquired and may exchange them. Any name but the Verbix one is
    // taken to be the host table, so the hook suits only code that acquires just those two.
    static void Hook(const char* name, u32, void** service)
    {
        static TranslatedHost verbix;
        if (std::string_view(name) == kServiceName) {
            // Puts this object in the place of the manager's and gives back the reference to the
            // one it displaces, which nobody else would release.
            static_cast<ZELVerbixService*>(std::exchange(*service, &verbix))->Release();
            return;
        }
        auto& host = *static_cast<VHostServices02*>(*service);
        // The table holds plain function pointers, so these lambdas cannot capture anything. That
        // is why the language is a static member.
        host.GetUILanguage = [](u32* out, u32*) { return Store(out, language); };
        host.GetFolder = [](u32 kind, char16_t* to, u32* length) {
            return AnswerTerminatedText(kind == 2 ? u"/words" : u"", to, length);
        };
    }

    VRESULT LoadDictionary(const char16_t* path) override
    {
        offered.push_back(path);
        // Refuses every dictionary, so the loader has no success to stop at, and the path is noted
        // either way.
        return kErrDictionaryNotLoaded;
    }
    VRESULT GetString(const char*, char16_t*, u32*) override { return kOK; }
    std::u16string& GetWString(std::u16string& out, const char*) override { return out; }
    // The object is static and is not destroyed by its last release, so it does not count.
    u32 AddRef() override { return 1; }
    u32 Release() override { return 1; }

    static inline u32 language = 0;
    static inline std::vector<std::u16string> offered;
};

TEST_F(BuiltInServices, ADictionaryIsOfferedForEachLanguageThatHasOne)
{
    // Without the hook there is no dictionary folder to look in, and that passes as success.
    EXPECT_EQ(LoadLanguageDictionary(manager.get()), kOK);
    manager->SetAcquireHook(TranslatedHost::Hook);
    // Four languages lead to two offers; for the others the loader asks nothing of the Verbix
    // service.
    for (const u32 language : {0, 1, 15, 16}) {
        TranslatedHost::language = language;
        LoadLanguageDictionary(manager.get());
    }
    EXPECT_THAT(TranslatedHost::offered, ElementsAre(u"/words/de_de/zel.dat", u"/words/zh_tw/zel.dat"));
}

/// Notes "file|format|name" for each preset, and turns every one down.
struct PresetList : BuiltInServices, ZEL::PresetEnumerator {
    bool OnPresetFound(const char16_t* path, const char16_t* format, ZEL::PresetMetadata* metadata) override
    {
        // Value 1 is the preset's name; value 0 has to repeat the format that is passed as an
        // argument.
        const std::u16string name = TextOf(metadata, &ZEL::PresetMetadata::GetValue, 1);
        found.push_back(std::u16string(path).substr(sandbox.Path().size()) + u'|' + format + u'|' + name);
        EXPECT_EQ(TextOf(metadata, &ZEL::PresetMetadata::GetValue, 0), format);

        char16_t tooSmall[1] = {};
        u32 size = 1;
        // An unknown value gives a warning. A known one that does not fit still gives kOK, with
        // the size it needs and nothing copied. An empty name needs 1, which does fit, and the
        // character is then its terminator, so the same checks hold.
        EXPECT_EQ(metadata->GetValue(7, tooSmall, &size), kWarnPropertyNotFound);
        EXPECT_EQ(metadata->GetValue(1, tooSmall, &size), kOK);
        EXPECT_EQ(size, name.size() + 1);
        EXPECT_EQ(tooSmall[0], 0);
        // Turning a preset down does not end the listing, as the tests that expect several show.
        return false;
    }

    std::vector<std::u16string> List(bool recursive)
    {
        EXPECT_EQ(service->EnumeratePresets(sandbox.Path().c_str(), recursive, this), kOK);
        // Takes the list and leaves an empty one, so the next listing starts afresh.
        return std::exchange(found, {});
    }

    // Made after the manager in the base and released before it.
    ScopedService<ZEL::ZELPresetService00> service{manager.get()};
    std::vector<std::u16string> found;
};

TEST_F(PresetList, ReadsTheNamesFromTheHeaderTag)
{
    // Long enough to show that neither the tag nor the name is cut to a small fixed size.
    const std::u16string longName(3000, u'n');
    // Attributes may come in any order, with spaces or line breaks around them, and only the exact
    // name counts: not NickName, nor "Name=" inside another value. References are resolved once,
    // so "&amp;gt;" becomes "&gt;" and stays so, and U+1F3AC takes two UTF-16 units. What is no
    // proper reference, such as "&#0;" or a lone "&", is kept as written. A value whose closing
    // quote is missing counts as absent, while the name before it is still read.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"\uFEFF<?xml version=\"1.0\"?>\r\n<Preset><Header Name=\"N\" WriterFormatName=\"F\">", u"F|N"},
        {u"<Header WriterFormatName=\"F\" Name=\"N\"/>", u"F|N"},
        {u"<Header WriterFormatName=\"F\" NickName=\"x\" Names=\"y\"/>", u"F|"},
        {u"<Header Comments=\"the Name=\" WriterFormatName=\"F\" Name = \"N\"/>", u"F|N"},
        {u"<Header\nName=\"N\"\r\nWriterFormatName=\"F\"\n>", u"F|N"},
        {u"<Header Name=\"" + longName + u"\" WriterFormatName=\"F\">", u"F|" + longName},
        {u"<Header Name=\"&lt;&amp;gt;&quot;&#10;&#x1F3AC;\">", u"|<&gt;\"\n\U0001F3AC"},
        {u"<Header Name=\"R&D &amp; &odd; &#; &#0; &#1z; &\">", u"|R&D & &odd; &#; &#0; &#1z; &"},
        {u"<Header Name=\"N\" WriterFormatName=\"F>", u"|N"},
    };
    for (const auto& [text, names] : cases) {
        // Each case overwrites the same file, so exactly one preset is listed.
        sandbox.Write("a.vpr", UTF16Bytes(text));
        EXPECT_THAT(List(false), ElementsAre(u"a.vpr|" + names));
    }
}

TEST_F(PresetList, OffersEveryPresetFileThatHasAHeader)
{
    // Written out of order, while the lists below are sorted. The .xml file is passed over even
    // with a good header, and the one in the folder below appears only in the recursive listing.
    for (const char* name : {"b.vpr", "a.vpr", "c.xml", "below/d.vpr"})
        sandbox.Write(name, UTF16Bytes(u"<Header WriterFormatName=\"F\">"));
    // The word as plain text is no tag, and the tag at the end breaks off before it is closed. The
    // next file has 3 bytes, which is not a whole number of UTF-16 units. Both are left out
    // without making the listing fail.
    sandbox.Write("headless.vpr", UTF16Bytes(u"<Preset>Header</Preset><Header"));
    sandbox.Write("odd.vpr", "abc");

    EXPECT_THAT(List(false), ElementsAre(u"a.vpr|F|", u"b.vpr|F|"));
    EXPECT_THAT(List(true), ElementsAre(u"a.vpr|F|", u"b.vpr|F|", u"below/d.vpr|F|"));
    EXPECT_EQ(service->EnumeratePresets(sandbox.Path("missing").c_str(), false, this), kErrPathNotFound);
    EXPECT_EQ(service->EnumeratePresets(nullptr, false, this), kErrNullArgument);
    EXPECT_EQ(service->EnumeratePresets(u"/", false, nullptr), kErrNullArgument);
}

} // namespace
} // namespace Tessaro::Testing
