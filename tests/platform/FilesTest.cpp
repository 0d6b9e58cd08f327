/*
 * Runs the file classes against real files in a sandbox folder, and against real processes where a
 * crash or a second lock holder matters. Streams buffer their bytes over an open port, and a
 * replacement is opened, written through such a stream, flushed and then committed under the final
 * name. Several tests fork a child that kills itself halfway, then check what the next replacement
 * or lock makes of the remains. Error codes are compared exactly, and folder listings show whether
 * temporary files were left behind.
 */
#include "platform/foundation/BMPFileWriter.h"
#include "platform/foundation/FileLock.h"
#include "platform/foundation/Folder.h"
#include "platform/foundation/Library.h"
#include "platform/framework/File.h"
#include "platform/system/ErrorMode.h"
#include "tessaro/foundation/FileStreams.h"
#include "tessaro/support/InterfacePtr.h"
#include "tests/support/Bytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/OtherProcess.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WatchedCalls.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <optional>
#include <thread>

namespace fs = std::filesystem;

namespace Tessaro::Testing {
namespace {

using namespace FileUtils;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using Access = CFilePort::Access;

// The test framework makes a new fixture for each test, so no test sees the files of another.
struct Files : testing::Test {
    // The empty extension matches files of any name, and the last argument takes in subfolders, so
    // a forgotten temporary file would show up in the result.
    std::vector<std::u16string> AllFiles() const { return Folder::ListFiles(sandbox.Path(), u"", true); }

    VRESULT Replace(const fs::path& name, std::string_view bytes) const
    {
        return ReplaceAt(sandbox.Path(name), bytes);
    }

    /// Replaces the file at `path`, taken as it is written.
    static VRESULT ReplaceAt(std::u16string_view path, std::string_view bytes)
    {
        // A failed Check ends the sequence, and its code becomes the result. Commit is then not
        // reached, and the old file keeps its name.
        return Guarded([&] {
            ReplacementFile file;
            Check(file.Open(path));
            // The result of Write can be ignored, because the stream keeps its first failure and
            // Flush reports it.
            CWriteStream stream(file.Port());
            stream.Write(bytes.size(), bytes.data());
            // Must come before Commit, or bytes still in the stream's buffer would be missing from
            // the file that takes the name.
            Check(stream.Flush());
            Check(file.Commit());
        });
    }

    /// The names in `folder` of the sandbox.
    std::vector<std::string> Names(const fs::path& folder) const
    {
        std::vector<std::string> names;
        // An absolute folder replaces the root in this expression, so callers may pass either kind
        // of path.
        for (const auto& entry : fs::directory_iterator(sandbox.Root() / folder))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order.
        std::ranges::sort(names);
        return names;
    }

    /// Leaves what a replacement of the file at `path` leaves behind when its process is killed while it
    /// writes.
    static void KillWhileReplacing(std::u16string_view path)
    {
        // Empties the output buffers, so the child has no copy of pending text that could be
        // printed twice.
        std::fflush(nullptr);
        const pid_t writer = fork();
        if (writer == 0) {
            ReplacementFile file;
            file.Open(path);
            // This signal cannot be caught and no destructor runs, so the partial file stays where
            // it is. The child ends here and never returns into the test.
            raise(SIGKILL);
        }
        int status = 0;
        // Waiting makes sure the child is dead before its remains are examined.
        waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
    }

    Sandbox sandbox;
    // Declared after the sandbox and therefore destroyed before it.
    CFilePort port;
};

TEST_F(Files, StreamsCarryPiecesOfEverySizeAcrossTheirBuffers)
{
    // The sizes lie around 4096: 1 and 4094 make 4095, and the next 2 step across. The empty piece
    // must change nothing, and 10,000 spans several such blocks. Together they are 22,291 bytes.
    const std::vector<u32> pieces = {1, 4094, 2, 0, 10'000, 4096, 3, 4095};
    std::vector<u8> bytes(std::reduce(pieces.begin(), pieces.end()));
    // The pattern repeats every 251 bytes, which does not divide 4096, so a block written or read
    // at the wrong place would not match.
    std::ranges::generate(bytes, [next = 0]() mutable { return next++ % 251; });
    ASSERT_EQ(port.Open(sandbox.Path("file"), Access::kCreateNew), kOK);

    CWriteStream out(port);
    for (const u32 piece : pieces)
        EXPECT_EQ(out.Write(piece, &bytes[out.Position()]), kOK);
    // Asked before the flush, so the size has to include bytes that are still in the buffer.
    EXPECT_EQ(ValueOr(0, &out, &IVPresetStream::GetSize), bytes.size());
    // The pattern stops at 250, so 255 can only come from this later write, far behind the current
    // position.
    bytes[7] = 255;
    out.Seek(7);
    out.Write(1, &bytes[7]);
    ASSERT_EQ(out.Flush(), kOK);

    // Starts reading at position 0, although the port was last used for writing.
    CReadStream in(port);
    std::vector<u8> read(bytes.size());
    for (const u32 piece : pieces)
        EXPECT_EQ(in.Read(piece, &read[in.Position()]), kOK);
    EXPECT_EQ(read, bytes);

    // One byte is left but two are asked for: that is an error and not a short read. The stream is
    // still usable after the next Seek.
    in.Seek(bytes.size() - 1);
    EXPECT_EQ(in.Read(2, read.data()), kErrFileRead);
    in.Seek(7);
    EXPECT_EQ(in.Read(1, read.data()), kOK);
    EXPECT_EQ(read[0], 255);
}

TEST_F(Files, AWriteStreamKeepsItsFirstFailure)
{
    port.Open(sandbox.Path("file"), Access::kWrite);
    CWriteStream stream(port);
    {
        // Lets the file grow to 2 bytes, so "ab" arrives and "c" does not.
        const FileSizeLimit full(2);
        stream.Write(3, "abc");
        stream.Flush();
    }
    // The limit is gone and this byte would fit, but writing it would leave "abd", a gap nobody
    // notices.
    EXPECT_EQ(stream.Write(1, "d"), kErrFileWrite);
    EXPECT_EQ(stream.Flush(), kErrFileWrite);
    EXPECT_EQ(sandbox.Read("file"), "ab");
}

TEST_F(Files, APortOpensOnlyWhatItsAccessAllows)
{
    EXPECT_EQ(port.Open(sandbox.Path("missing"), Access::kRead), kErrFileOpen);
    // A folder exists at this path, yet it cannot be opened as a file.
    EXPECT_EQ(port.Open(sandbox.Path(), Access::kRead), kErrFileOpen);
    EXPECT_EQ(port.Open(sandbox.Write("taken", "x"), Access::kCreateNew), kErrFileOpen);
    EXPECT_EQ(port.Open(sandbox.Path("taken"), Access::kCreatePrivate), kErrFileOpen);
    EXPECT_EQ(port.Open(sandbox.Path("secret"), Access::kCreatePrivate), kOK);
    EXPECT_EQ(fs::status(sandbox.Root() / "secret").permissions(), fs::perms(0600));
}

TEST_F(Files, LinesAreReadWithTheirEndsAndLongOnesInPieces)
{
    port.Open(sandbox.Write("text", UTF16Bytes(u"ab\r\n\nlonger")), Access::kRead);
    CReadStream stream(port);
    std::vector<std::u16string> lines;
    // The limit of 4 counts the line end too: "ab\r\n" just fits, while "longer" comes as "long"
    // and "er". The last line has no end and is still delivered before the loop stops.
    for (std::u16string line; VUtilsReadStringFromStream(stream, line, 4) == kOK;)
        lines.push_back(line);
    EXPECT_THAT(lines, ElementsAre(u"ab\r\n", u"\n", u"long", u"er"));
}

TEST_F(Files, AReplacementKeepsTheLinkAndThePermissionsOfWhatItReplaces)
{
    sandbox.Write("file", "old");
    fs::permissions(sandbox.Root() / "file", fs::perms(0640));
    // The target is relative to the link's own folder.
    fs::create_symlink("file", sandbox.Root() / "link");

    // Renaming over the link itself would turn it into a file of its own and leave "old" in the
    // target.
    EXPECT_EQ(Replace("link", "new"), kOK);
    EXPECT_EQ(sandbox.Read("file"), "new");
    EXPECT_EQ(fs::status(sandbox.Root() / "file").permissions(), fs::perms(0640));
    EXPECT_THAT(AllFiles(), ElementsAre(sandbox.Path("file"), sandbox.Path("link")));
}

TEST_F(Files, AReplacementIsOnTheDiskBeforeItTakesTheName)
{
    sandbox.Write("file", "old");
    // Links in the sandbox's own path are resolved, so that it compares equal to the paths the
    // watch reports.
    const fs::path folder = fs::canonical(sandbox.Root());
    // Its own name is random.
    const auto name = [&](const fs::path& path) {
        return path.filename().string().ends_with(".tessaro-partial") ? "partial" : path.filename().string();
    };
    std::vector<std::string> calls;
    {
        const CallWatch watch([&](const WatchedCall& call) {
            // Listings of the folder are dropped, as they change nothing on the disk. What remains
            // is the order that matters: had the rename come before the sync, a power cut could
            // leave the name on incomplete contents.
            if (call.path == folder && call.name != "listed")
                calls.push_back(call.name + " folder");
            else if (call.path.parent_path() == folder)
                calls.push_back(call.name + ' ' + name(call.path) +
                                (call.to.empty() ? "" : ' ' + name(call.to)));
        });
        ASSERT_EQ(Replace("file", "new"), kOK);
    }
    // The folder last, so that the new name, too, is on the disk before the replacement counts as done.
    EXPECT_THAT(calls, ElementsAre(testing::AnyOf("fsync partial", "fdatasync partial"), "rename partial file",
                                   testing::AnyOf("fsync folder", "fdatasync folder")));
}

TEST_F(Files, AFailedReplacementLeavesNoTrace)
{
    sandbox.Write("folder/file", "old");
    sandbox.Write("folder/protected", "old");
    // A rename needs write permission for the folder alone, so a read-only file would be replaced
    // unless its own permissions were looked at.
    fs::permissions(sandbox.Root() / "folder/protected", fs::perms(0444));
    EXPECT_EQ(Replace("folder", "new"), kErrFileOpen);
    EXPECT_EQ(Replace("missing/file", "new"), kErrFileOpen);
    EXPECT_EQ(Replace("folder/protected", "new"), kErrFileOpen);
    {
        const FileSizeLimit full(2);
        // Three bytes do not fit into two, so this one fails while writing, after the temporary
        // file has been made.
        EXPECT_EQ(Replace("folder/file", "new"), kErrFileWrite);
    }
    EXPECT_EQ(sandbox.Read("folder/file"), "old");
    EXPECT_EQ(sandbox.Read("folder/protected"), "old");
    EXPECT_THAT(AllFiles(), ElementsAre(sandbox.Path("folder/file"), sandbox.Path("folder/protected")));
}

TEST_F(Files, AFileOfAnyNameThatTheFileSystemTakesCanBeReplaced)
{
    std::string accented;
    // 127 letters of two bytes each are 254 bytes; with the "x" added below the name reaches 255,
    // the usual limit for a file name.
    for (int letter = 0; letter < 127; ++letter)
        accented += "\xC3\xA9";
    // A temporary name adds 34 bytes: a dot, a tilde, 16 digits and a 16-byte ending. A name of
    // 221 bytes thus just fits into 255, and one of 222 does not. Cutting the accented names at
    // 221 would fall inside a two-byte letter.
    const std::string names[] = {"a",
                                 std::string(217, 'n'),
                                 std::string(218, 'n'),
                                 std::string(221, 'n'),
                                 std::string(222, 'n'),
                                 std::string(255, 'n'),
                                 accented,
                                 accented + "x"};
    int folder = 0;
    for (const std::string& name : names) {
        // A folder for each name keeps the counts below apart.
        const fs::path inFolder = fs::path(std::to_string(++folder)) / name;
        sandbox.Write(inFolder, "old");
        EXPECT_EQ(Replace(inFolder, "new"), kOK) << name.size();
        EXPECT_EQ(sandbox.Read(inFolder), "new") << name.size();

        KillWhileReplacing(sandbox.Path(inFolder));
        EXPECT_EQ(Names(inFolder.parent_path()).size(), 2u) << "nothing left by the killed one " << name.size();
        // Replacing a different file must clear the remains too, since the killed one's target may
        // never be written again.
        EXPECT_EQ(Replace(inFolder.parent_path() / "other", ""), kOK);
        EXPECT_THAT(Names(inFolder.parent_path()), testing::UnorderedElementsAre(name, "other")) << name.size();
    }
}

TEST_F(Files, AReplacementByAnyPathClearsWhatKilledOnesLeftInItsFolder)
{
    // A bare name has an empty parent path, for which the folder to clear is the current one.
    const struct {
        const char* what;
        fs::path path;
        bool absolute;
        bool existing;
    } cases[] = {
        {"bare name", "file", false, false},
        {"bare name of an existing file", "file", false, true},
        {"relative path", "folder/file", false, false},
        {"relative path of an existing file", "folder/file", false, true},
        {"absolute path", "folder/file", true, false},
        {"absolute path of an existing file", "folder/file", true, true},
    };
    int number = 0;
    for (const auto& [what, relative, absolute, existing] : cases) {
        SCOPED_TRACE(what);
        const fs::path workingFolder = sandbox.Root() / std::to_string(++number);
        const fs::path path = absolute ? workingFolder / relative : relative;
        const fs::path file = workingFolder / relative;
        fs::create_directories(file.parent_path());
        if (existing)
            sandbox.Write(file, "old");
        // The working folder belongs to the whole process, so it is changed in a child and the
        // test's own stays as it was.
        InAnotherProcess([&] {
            fs::current_path(workingFolder);
            KillWhileReplacing((path.parent_path() / "killed").u16string());
            // Makes sure there is something to clear; otherwise the check after the replacement
            // would prove nothing.
            ASSERT_EQ(Names(file.parent_path()).size(), existing ? 2u : 1u) << "the killed one left its file";

            EXPECT_EQ(ReplaceAt(path.u16string(), "new"), kOK);
            EXPECT_THAT(Names(file.parent_path()), ElementsAre("file"));
            EXPECT_EQ(sandbox.Read(file), "new");
        });
    }
}

TEST_F(Files, AReplacementClearsOnlyTheNamesThatReplacementsWrite)
{
    const std::string number = "0123456789abcdef";
    // The flag says whether the file must be removed. The pattern is a dot, a non-empty name, a
    // tilde, exactly 16 lower-case hexadecimal digits and the ending. The name may itself contain
    // a tilde; capitals, 15 or 17 digits, a "g" or anything after the ending spare the file.
    const std::pair<std::string, bool> names[] = {
        {".file~" + number + ".tessaro-partial", true},
        {".gone~" + number + ".tessaro-partial", true},
        {".a~b~" + number + ".tessaro-partial", true},
        {"." + std::string(221, 'n') + "~" + number + ".tessaro-partial", true},
        {".unrelated.tessaro-partial", false},
        {"file~" + number + ".tessaro-partial", false},
        {".~" + number + ".tessaro-partial", false},
        {".file" + number + ".tessaro-partial", false},
        {".file~0123456789ABCDEF.tessaro-partial", false},
        {".file~0123456789abcde.tessaro-partial", false},
        {".file~0123456789abcdef0.tessaro-partial", false},
        {".file~0123456789abcdeg.tessaro-partial", false},
        {".file~" + number + ".tessaro-partial~", false},
    };
    std::vector<std::string> all = {"file"};
    std::vector<std::string> kept = {"file"};
    for (const auto& [name, removed] : names) {
        // Both folders get the same files, so the comparison shows which of them was cleared.
        sandbox.Write(fs::path("links") / name, "");
        sandbox.Write(fs::path("files") / name, "");
        all.push_back(name);
        if (!removed)
            kept.push_back(name);
    }
    sandbox.Write("files/file", "old");
    fs::create_symlink("../files/file", sandbox.Root() / "links/file");

    // Through a link, the replacement is written beside the file that the link names.
    EXPECT_EQ(Replace("links/file", "new"), kOK);
    std::ranges::sort(all);
    std::ranges::sort(kept);
    EXPECT_EQ(Names("links"), all);
    EXPECT_EQ(Names("files"), kept);
}

TEST_F(Files, AFileLockHasOneHolderAtATimeAndGoesWithAKilledOne)
{
    const std::u16string path = sandbox.Path("lock");
    std::atomic<bool> taken = false;
    // Held in an optional, so that the lock can be released at a chosen moment.
    auto held = std::make_optional<FileLock>();
    ASSERT_EQ(held->Lock(path), kOK);
    // Locks that belong to a process as a whole would let this thread straight through; the second
    // holder has to wait here as well.
    std::thread other([&] {
        FileLock waiting;
        EXPECT_EQ(waiting.Lock(path), kOK);
        taken = true;
    });
    // Time for the thread to take the lock wrongly. A slow thread can hide such a mistake but
    // cannot make the test fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(taken) << "taken by a second holder in the same process";
    // Must come before the join, which would otherwise wait for a thread that waits for this lock.
    held.reset();
    other.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(FileLock().Lock(sandbox.Path("missing/lock")), kErrFileOpen);

    std::fflush(nullptr);
    const pid_t holder = fork();
    if (holder == 0) {
        FileLock killed;
        killed.Lock(path);
        raise(SIGKILL);
    }
    waitpid(holder, nullptr, 0);
    InAnotherProcess([&] {
        // Ends the child if the lock never comes free, so the test fails instead of hanging.
        alarm(10);
        EXPECT_EQ(FileLock().Lock(path), kOK);
    });
}

TEST_F(Files, AChildMadeByForkHoldsNoCopyOfALock)
{
    using namespace std::chrono;
    const std::u16string path = sandbox.Path("lock");
    auto held = std::make_optional<FileLock>();
    ASSERT_EQ(held->Lock(path), kOK);
    std::fflush(nullptr);
    // Forked while the lock is held, so the child inherits the open files of its parent. If the
    // lock lived on in such a copy, releasing it in the parent would not free it.
    const pid_t child = fork();
    if (child == 0) {
        alarm(10);
        // Its own waits for the parent's, and no longer; then it lives on.
        const bool locked = FileLock().Lock(path) == kOK;
        std::this_thread::sleep_for(seconds(2));
        // Leaves at once, without the clean-up and reports that belong to the parent, and hands
        // its result over as the exit status.
        _exit(locked ? 0 : 1);
    }
    std::this_thread::sleep_for(milliseconds(50));
    held.reset();
    const auto start = steady_clock::now();
    InAnotherProcess([&] {
        alarm(10);
        EXPECT_EQ(FileLock().Lock(path), kOK);
    });
    EXPECT_EQ(FileLock().Lock(path), kOK);
    // The child sleeps for two seconds after its turn. A copy of the lock in it would delay the
    // others for about that long, well over this limit.
    EXPECT_LT(steady_clock::now() - start, seconds(1)) << "waited for the child";
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
}

TEST_F(Files, AFrameworkFileTakesWritesOnlyWhileItIsOpen)
{
    KSB::File file;
    EXPECT_EQ(file.Write("a", 1), kErrFileWrite);
    // Opening empties an existing file, so nothing of the old text follows "bcd".
    EXPECT_EQ(file.Open(sandbox.Write("dump", "what was there")), kOK);
    file.Write("bc", 2);
    file.Write("d", 1);
    EXPECT_EQ(file.Close(), kOK);
    EXPECT_EQ(file.Write("e", 1), kErrFileWrite);
    EXPECT_EQ(sandbox.Read("dump"), "bcd");
}

TEST_F(Files, AFolderListsItsOwnLibrariesOfOneKindByName)
{
    // Made out of order to show the sorting. "d.vwr.bak" merely contains the extension, and a
    // folder that ends in it is neither listed nor searched.
    for (const char* name : {"b.vwr", "a.vwr", "c.vca", "d.vwr.bak", "folder.vwr/e.vwr"})
        sandbox.Write(name, "");
    EXPECT_THAT(Folder::GetDynamicLoadObjects(sandbox.Path(), u".vwr"),
                ElementsAre(sandbox.Path("a.vwr"), sandbox.Path("b.vwr")));
    EXPECT_THAT(Folder::GetDynamicLoadObjects(sandbox.Path("missing"), u".vwr"), IsEmpty());
}

TEST_F(Files, AFolderHasFreeSpaceOnceItIsCreated)
{
    VRESULT error = kOK;
    EXPECT_EQ(Folder::GetFreeSpaceOnDisk(sandbox.Path("a/b"), &error), 0u);
    EXPECT_EQ(error, kErrPathNotFound);
    EXPECT_EQ(Folder::Create(sandbox.Path("a/b")), kOK);
    // The variable still holds the earlier error, so the call has to reset it on success.
    EXPECT_GT(Folder::GetFreeSpaceOnDisk(sandbox.Path("a/b"), &error), 0u);
    EXPECT_EQ(error, kOK);
    EXPECT_EQ(Folder::Create(sandbox.Write("file", "")), kErrPathNotFound);
}

TEST_F(Files, ALibraryIsLoadedByItsPathAndNeverSearchedFor)
{
    const Library library((BuildFolder() / "libtessaro_system.so").u16string());
    EXPECT_TRUE(library);
    // The search reaches the libraries that this one depends on, and so finds an entry of the C
    // library.
    EXPECT_NE(library.Find<void*>("malloc"), nullptr);
    EXPECT_EQ(library.Find<void*>("NoSuchEntry"), nullptr);
    // The system's loader would look up a name without a separator in its own folders; it has to
    // be refused.
    EXPECT_FALSE(Library(u"libm.so.6"));
    EXPECT_FALSE(Library(u""));
}

TEST_F(Files, TheErrorModeDecidesWhetherABrokenLibraryIsReported)
{
    // The mode is set before the capture starts, and the capture is ended in every call, as the
    // next one begins its own.
    const auto reportIn = [&](u32 mode) {
        System::SetErrorMode(mode);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Library(sandbox.Write("broken.vca", "no library")));
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_EQ(reportIn(System::kFailCriticalErrors), "");
    EXPECT_THAT(reportIn(System::kReportCriticalErrors), testing::HasSubstr("broken.vca"));
}

TEST_F(Files, APictureIsSavedBottomRowFirstWhicheverWayItIsStored)
{
    // The picture has 1 by 2 pixels of 4 bytes, so the size is 54 + 8 = 62 and the pixels start at
    // 54. One word packs the plane count, 1, below the 32 bits per pixel.
    const std::string header = "BM" + WordBytes({62, 0, 54, 40, 1, 2, 32 << 16 | 1, 0, 0, 0, 0, 0, 0});
    // Two rows of 6 bytes: one pixel of 4 bytes, then 2 bytes of padding that must not reach the
    // file.
    const char* rows = "abcd..efgh..";
    const auto save = [&](u32 format, const char* topRow, i32 rowBytes) {
        ZEL::BMPFileWriter writer(sandbox.Path("frame.bmp"));
        writer.SetBMPProperties({1, 2}, format);
        u32 written = 0;
        writer.WriteBMP(topRow, rowBytes, 12, &written);
        // A refused picture reports 0 bytes written, which makes the result empty whatever the
        // file holds.
        return sandbox.Read("frame.bmp").substr(0, written);
    };
    EXPECT_EQ(save(kPixelRGB32, rows, 6), header + "efg\0abc\0"s);
    // A negative row size means the top row lies last in memory. Here "efgh" is the top row, so
    // "abc" is written first.
    EXPECT_EQ(save(kPixelRGB32, rows + 6, -6), header + "abc\0efg\0"s);
    // Alpha comes first in this format and is dropped, and the colours are turned round: "efgh"
    // becomes "hgf" and a zero.
    EXPECT_EQ(save(kPixelARGB, rows, 6), header + "hgf\0dcb\0"s);

    // Two rows of 7 bytes need 14, and 12 are given.
    EXPECT_EQ(save(kPixelRGB32, rows, 7), "") << "more rows than bytes";
    EXPECT_EQ(save(kPixelRGB32, rows, 3), "") << "rows narrower than the frame";
    EXPECT_EQ(save(0, rows, 6), "") << "no format";
}

} // namespace
} // namespace Tessaro::Testing
