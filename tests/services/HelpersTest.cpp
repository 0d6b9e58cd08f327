/*
 * Exercises the small helpers around the services: splitting text, saving the error mode, locking
 * plug-ins, tracing, debug switches and the log file writer. Several of them work on state of the
 * whole process, such as the error mode, the application type and the trace levels, so a test sets
 * what it needs first and mostly resets it at the end. The log file tests share a fixture that
 * opens a writer in a sandbox, and they compare the bytes of the file only after letting go of
 * that writer.
 */
#include "platform/framework/Application.h"
#include "platform/framework/DebugDatabase.h"
#include "platform/framework/Trace.h"
#include "platform/system/Machine.h"
#include "services/Diagnostics.h"
#include "services/ErrorModeSaver.h"
#include "services/LogFileWriter.h"
#include "services/PluginMutex.h"
#include "services/StringTokenizer.h"
#include "tessaro/support/InterfacePtr.h"
#include "tests/support/Bytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

#include <thread>

namespace Tessaro::Testing {
namespace {

using namespace mxocore::debug;

// With a single delimiter a run of it ends one token, so "a,,bc,," gives "a" and "bc", though a
// leading run still yields an empty token first. With two delimiters each one counts, so "a,;b;"
// has an empty token in the middle. An empty source, or a start beyond the end, yields one empty
// token.
TEST(StringTokenizer, SkipsARunOnlyOfASingleDelimiter)
{
    const struct {
        std::u16string_view source;
        std::u16string_view delimiters;
        size_t start;
        std::vector<std::u16string> tokens;
    } cases[] = {
        {u"a,,bc,,", u",", 0, {u"a", u"bc"}},    {u",,a", u",", 0, {u"", u"a"}},   {u"", u",", 0, {u""}},
        {u"a,;b;", u",;", 0, {u"a", u"", u"b"}}, {u"ab,c", u",", 1, {u"b", u"c"}}, {u"a", u",", 5, {u""}},
    };
    for (const auto& [source, delimiters, start, expected] : cases) {
        VStringTokenizer tokenizer(source, delimiters, start);
        std::vector<std::u16string> tokens;
        while (tokenizer.HasMore())
            tokens.push_back(tokenizer.Next());
        EXPECT_EQ(tokens, expected);
        // Next gives an empty text at the end too, so only HasMore tells the end from an empty
        // token.
        EXPECT_EQ(tokenizer.Next(), u"");
    }
}

TEST(ErrorModeSaver, RestoresTheModeThatItFound)
{
    System::SetErrorMode(4);
    {
        const VErrorModeSaver saver;
        EXPECT_EQ(System::GetErrorMode(), 1u);
    }
    // SetErrorMode returns the mode it replaces, so this reads what the saver restored and resets
    // the mode in one call.
    EXPECT_EQ(System::SetErrorMode(0), 4u);
}

// The saver finds 4 and sets 1, and moving it onto itself changes neither. The temporary then
// finds 7. The assignment first restores the 4 that the saver held and then takes over the 7,
// which comes back at the end of the scope.
TEST(ErrorModeSaver, ReplacedByAnotherRestoresWhatItFoundAndByItselfNothing)
{
    System::SetErrorMode(4);
    {
        VErrorModeSaver saver;
        VErrorModeSaver& same = saver;
        saver = std::move(same);
        EXPECT_EQ(System::GetErrorMode(), 1u);

        System::SetErrorMode(7);
        saver = VErrorModeSaver();
        EXPECT_EQ(System::GetErrorMode(), 4u);
    }
    EXPECT_EQ(System::SetErrorMode(0), 7u);
}

TEST(PluginMutex, IsTakenOnlyForASerialHost)
{
    STH::SetApplicationType(STH::kSerialApplication);
    // The returned lock is a temporary, so it is released again before the application type
    // changes.
    EXPECT_TRUE(LockPluginsIfSerial().owns_lock());
    STH::SetApplicationType(STH::kStandardApplication);
    EXPECT_FALSE(LockPluginsIfSerial().owns_lock());
}

// Only the level of "ZELWrapper" counts: "Other" at 6 lets nothing through, nor does "ZELWrapper"
// at 5. Of the messages sent, two arrive.
TEST(Diagnostics, TracesWhileItsCategoryIsAtLevelSixOrMore)
{
    std::vector<std::string> lines;
    SetTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    Trace("off");
    SetTraceLevel("Other", 6);
    SetTraceLevel("ZELWrapper", 5);
    Trace("too low");
    SetTraceLevel("ZELWrapper", 6);
    Trace("on");
    TraceError("It failed.", -20);
    SetTraceLevel("ZELWrapper", 0);
    Trace("off again");
    // The sink refers to a local list, so it must be taken away before that list goes.
    SetTraceSink(nullptr);

    const std::string start = '<' + std::to_string(System::CurrentThreadID()) + "> <ZELWrapper> <6> ";
    EXPECT_THAT(lines, testing::ElementsAre(start + "on\r\n", start + "It failed. Error code: -20\r\n"));
}

TEST(Diagnostics, ASwitchThatIsSetIsOnOnlyForTheWordTrue)
{
    EXPECT_TRUE(GetDebugSwitch("unset", true));
    EXPECT_FALSE(GetDebugSwitch("unset", false));
    DebugDatabase::Instance().Set("switch", "true");
    EXPECT_TRUE(GetDebugSwitch("switch", false));
    DebugDatabase::Instance().Set("switch", "1");
    // A value that is set overrides the default, so "1" turns off a switch that is on by default.
    EXPECT_FALSE(GetDebugSwitch("switch", true));
}

struct LogFileWriter : testing::Test {
    std::string CloseAndRead()
    {
        // Gives up the writer before reading, so that the file is complete.
        log.Release();
        return sandbox.Read("log");
    }

    Sandbox sandbox;
    VRESULT opened = kErrUnknown;
    // Uses the sandbox and stores its result in `opened`, so it must be declared after both.
    VInterfacePtr<IVLogFileWriter> log = Make<CVLogFileWriter>(sandbox.Path("log").c_str(), &opened);
};

// A message is written when its category shares a bit with the mask: 0x5 and 0x3 share 0x1, while
// 0x4 and 0x3 share none. The mask starts at zero, and a message held back still returns kOK. The
// indent comes before the prefix.
TEST_F(LogFileWriter, WritesIndentedLinesOfTheCategoriesInItsMask)
{
    EXPECT_EQ(opened, kOK);
    EXPECT_EQ(log->Write(u"no mask yet", 0x1, nullptr), kOK);
    log->SetCategoryMask(0x3);
    log->Write(u"plain", 0x2, nullptr);
    log->Write(u"masked", 0x4, nullptr);
    log->SetIndent(2);
    log->Write(u"é", 0x5, u"> ");
    log->WriteNewLines(0);
    log->WriteTabs(1);
    log->WriteNewLines(2);

    EXPECT_EQ(log->Write(nullptr, 0x1, nullptr), kErrNullArgument);
    EXPECT_EQ(ValueOr(0, log, &IVLogFileWriter::GetIndent), 2u);
    EXPECT_EQ(ValueOr(0, log, &IVLogFileWriter::GetCategoryMask), 0x3u);
    EXPECT_EQ(CloseAndRead(), UTF16Bytes(u"plain\r\n\t\t> é\r\n\t\r\n\r\n"));
}

TEST_F(LogFileWriter, ReportsAMissingFileAndAFullDisk)
{
    // The first writer has no folder to open its file in. The second gets no place for its result
    // and so does not open its file, even though the path is usable. It also comes without a
    // reference, hence Retain.
    for (const auto& unopened : {Make<CVLogFileWriter>(sandbox.Path("missing/log").c_str(), &opened),
                                 Retain(new CVLogFileWriter(sandbox.Path("other").c_str(), nullptr))}) {
        EXPECT_EQ(unopened->Write(u"text", 0x1, nullptr), kErrFileOpen);
        EXPECT_EQ(unopened->WriteNewLines(0), kErrFileOpen);
    }
    EXPECT_EQ(opened, kErrFileOpen);

    const FileSizeLimit full(100);
    // 10,000 tabs of two bytes each far exceed the 100 bytes allowed.
    EXPECT_EQ(log->WriteTabs(10'000), kErrFileWrite);
}

// AddRef shows the count after creation: 2 when a result pointer was given, even if the opening
// failed, and 1 when none was. The loop then releases down to 0, which ends the writer.
TEST_F(LogFileWriter, GivesItsCreatorAReferenceOnlyWhenItCanSayHowTheOpeningWent)
{
    const struct {
        const char* path;
        VRESULT* result;
        u32 references;
    } cases[] = {{"opened", &opened, 1}, {"missing/log", &opened, 1}, {"unasked", nullptr, 0}};
    for (const auto& [path, result, references] : cases) {
        auto* writer = new CVLogFileWriter(sandbox.Path(path).c_str(), result);
        EXPECT_EQ(writer->AddRef(), references + 1) << path;
        for (u32 left = references + 1; left > 0; --left)
            EXPECT_EQ(writer->Release(), left - 1) << path;
    }
}

// Both threads write the same line, so the expected file does not depend on their order, and any
// line torn apart would change it.
TEST_F(LogFileWriter, KeepsTheLinesOfTwoThreadsWhole)
{
    log->SetCategoryMask(0x1);
    std::u16string expected;
    for (int i = 0; i < 2000; ++i)
        expected += u"> line\r\n";
    const auto writeHalf = [&] {
        for (int i = 0; i < 1000; ++i)
            log->Write(u"line", 0x1, u"> ");
    };
    std::thread other(writeHalf);
    writeHalf();
    other.join();
    EXPECT_EQ(CloseAndRead(), UTF16Bytes(expected));
}

} // namespace
} // namespace Tessaro::Testing
