/*
 * Covers the services manager, the allocation of objects through the installed memory table, and
 * the error manager. The fixtures install a built-in memory table and a process-wide services
 * manager for each test, and take down the error manager before the services manager is withdrawn.
 * Tests then change a single part, namely the hook that sees requests, entries of the memory
 * table, or the manager in force, and look at results, stored pointers and the order of calls.
 * Table entries and hooks here capture nothing, so what they note goes into static variables.
 */
#include "ManagerFixture.h"
#include "platform/framework/Localizer.h"
#include "tessaro/VerbixService.h"
#include "tessaro/support/SizeQuery.h"
#include "tests/support/Positions.h"

#include <functional>
#include <thread>
#include <utility>

namespace Tessaro::Testing {
namespace {

using testing::ElementsAre;

// Holds requests seen by the hook or calls to the allocator, in order. The ServicesManager fixture
// clears it before each of its tests.
std::vector<std::string> sCalls;

void RecordRequest(const char* name, u32 version, void**)
{
    // The parentheses matter: `name + ' '` on its own would advance the pointer instead of
    // appending a space.
    sCalls.push_back(name + (' ' + std::to_string(version)));
}

struct ServicesManager : ManagerFixture {
    ServicesManager() { sCalls.clear(); }
};

// Names must match exactly, so a small letter or a trailing blank makes them unknown (0xC0090001),
// while a version that is too high gives 0xC0090002. The preset and string resource services
// accept even version 9. The latter succeeds without storing anything, so kOK alone does not mean
// that there is a pointer.
TEST_F(ServicesManager, ServesEachNameAndVersionAndShowsEveryRequestToTheHook)
{
    const struct {
        const char* name;
        u32 version;
        VRESULT result;
        bool stored;
    } cases[] = {
        {"Tess Host Service", 0, kOK, true},
        {"Tess Host Service", 2, kOK, true},
        {"Tess Host Service", 3, 0xC0090002, false},
        {"Tess Memory Service", 0, kOK, true},
        {"Tess Memory Service", 1, 0xC0090002, false},
        {"Tess String Resource Service", 9, kOK, false},
        {"Tess Hint Service", 0, kOK, true},
        {"Tess Hint Service", 1, kOK, true},
        {"Tess Hint Service", 2, 0xC0090002, false},
        {"Tess Advance Hint Service", 0, kOK, true},
        {"Tess Advance Hint Service", 1, 0xC0090002, false},
        {"Tess Error Manager Service", 1, 0xC0090002, false},
        {"Tess Preset Caching Service", 0, 0xC0090001, false},
        {"Tess Log Service", 0, 0xC0090001, false},
        {"ZEL Verbix Service", 0, kOK, true},
        {"ZEL Verbix Service", 1, 0xC0090002, false},
        {"ZEL Preset Service", 9, kOK, true},
        {"Tess Codec Info Service", 1, kOK, true},
        {"Tess MCCodec Info Service", 0, kOK, true},
        {"Tess MCCodec Info Service", 2, 0xC0090002, false},
        {"tess host service", 0, 0xC0090001, false},
        {"Tess Host Service ", 0, 0xC0090001, false},
    };
    manager->SetAcquireHook(RecordRequest);
    for (const auto& [name, version, result, stored] : cases) {
        const std::string request = name + (' ' + std::to_string(version));
        SCOPED_TRACE(request);
        // The address of the fixture serves as a mark: if it is still there afterwards, nothing
        // was written, not even null.
        void* service = this;
        EXPECT_EQ(manager->AcquireService(name, version, &service), result);
        ASSERT_EQ(service != this, stored);
        EXPECT_TRUE(!stored || manager->ReleaseService(name, version, &service) == kOK);
        // The hook sees refused requests as well, and exactly one entry shows that the release did
        // not call it.
        EXPECT_THAT(std::exchange(sCalls, {}), ElementsAre(request));
    }
}

// The name is looked up before the pointer is checked, so an unknown name gives 0xC0090001 even
// with null. The preset service differs from the others only when acquired, where its error is
// 0xC0080001.
TEST_F(ServicesManager, RefusesANullServicePointerWhereItWouldUseOne)
{
    for (const char* name :
         {"Tess Host Service", "Tess Memory Service", "Tess Hint Service", "ZEL Verbix Service",
          "Tess Advance Hint Service", "Tess Error Manager Service", "Tess Codec Info Service"}) {
        EXPECT_EQ(manager->AcquireService(name, 0, nullptr), 0xC0090003) << name;
        EXPECT_EQ(manager->ReleaseService(name, 0, nullptr), 0xC0090003) << name;
    }
    EXPECT_EQ(manager->AcquireService("ZEL Preset Service", 0, nullptr), 0xC0080001);
    EXPECT_EQ(manager->ReleaseService("ZEL Preset Service", 0, nullptr), 0xC0090003);
    EXPECT_EQ(manager->ReleaseService("Unknown", 0, nullptr), 0xC0090001);
    // Nothing is handed out or taken back under this name.
    EXPECT_EQ(manager->AcquireService("Tess String Resource Service", 0, nullptr), kOK);
    EXPECT_EQ(manager->ReleaseService("Tess String Resource Service", 0, nullptr), kOK);
}

TEST_F(ServicesManager, FreesATableThatTheHookSuppliedWhateverTheVersion)
{
    // No service of this name is built in, so the hook's pointer is the only one. The request
    // still returns kErrUnknownService, yet the pointer stays with the caller and has to be
    // released.
    manager->SetAcquireHook([](const char*, u32, void** service) { *service = new u64(42); });
    void* service = nullptr;
    EXPECT_EQ(manager->AcquireService("Tess Log Service", 0, &service), kErrUnknownService);
    EXPECT_EQ(*static_cast<u64*>(service), 42u);
    // Version 7 releases what was asked for as version 0, and the caller's pointer is cleared.
    EXPECT_EQ(manager->ReleaseService("Tess Log Service", 7, &service), kOK);
    EXPECT_EQ(service, nullptr);
}

TEST_F(ServicesManager, AFactoryThatFailsOnItsWayShowsTheHookNoTable)
{
    static void* seen = nullptr;
    manager->SetAcquireHook([](const char*, u32, void** service) { seen = *service; });
    memory.Alloc = [](u32, u32) -> void* { return nullptr; };
    // Starts as something other than null, to show that the failure overwrites it.
    void* service = this;
    EXPECT_EQ(manager->AcquireService("Tess Error Manager Service", 0, &service), kErrMemoryNotAvailable);
    EXPECT_EQ(service, nullptr);
    EXPECT_EQ(seen, nullptr);
    // Brings back a working allocator before the fixture is torn down.
    InstallBuiltInMemoryService();
}

// The table has already been handed out when the hook runs. The exception passes through to the
// caller, whose pointer is null again, so there is nothing left to release.
TEST_F(ServicesManager, TakesTheTableBackWhenTheHookThrows)
{
    manager->SetAcquireHook([](const char*, u32, void**) { throw std::runtime_error("host"); });
    void* service = nullptr;
    EXPECT_THROW(manager->AcquireService("Tess Host Service", 2, &service), std::runtime_error);
    EXPECT_EQ(service, nullptr);
}

TEST_F(ServicesManager, AnswersOnlyItsOwnIdentifier)
{
    EXPECT_EQ(Query<IVServicesManager>(manager).get(), manager.get());
    // A query for the general base interface fails too, so callers must ask for the manager's own
    // interface.
    EXPECT_FALSE(Query<IVUnknown>(manager));
    // Position 8 is part of the interface, so a virtual function inserted before this one would
    // break it.
    EXPECT_EQ(PositionOf(&IVServicesManager01::SetHostData), 8u);
}

// Inherits its operators new and delete, which turn to the installed memory table. The alignment
// requires that blocks still start at a multiple of 16.
struct Allocated : MemoryServiceAllocated {
    alignas(16) u8 bytes[16];
};

// Notes each call and passes it to the global operators, which do not come back to the table.
void UseRecordingAllocator(VMemoryServices00& table)
{
    table.Alloc = [](u32 size, u32) {
        sCalls.push_back("Alloc");
        return ::operator new(size);
    };
    table.Free = [](void* block) {
        sCalls.push_back("Free");
        ::operator delete(block);
    };
    table.FreeArray = [](void* block) {
        sCalls.push_back("FreeArray");
        ::operator delete(block);
    };
}

using MemoryService = ServicesManager;

// A block must remember the function that frees it, not just its table, because the table is
// altered in place here. `early` came before the change, so its release leaves no note. The other
// two came after it and are freed by the recording functions, although the built-in ones are
// installed again by then.
TEST_F(MemoryService, GivesEachBlockBackToTheAllocatorThatItCameFrom)
{
    auto early = std::make_unique<Allocated>();
    UseRecordingAllocator(memory);
    InstallMemoryService(&memory);
    auto object = std::make_unique<Allocated>();
    auto array = std::make_unique<Allocated[]>(3);
    early.reset();

    InstallBuiltInMemoryService();
    object.reset();
    array.reset();
    EXPECT_THAT(sCalls, ElementsAre("Alloc", "Alloc", "Free", "FreeArray"));
}

/// The text of the `std::bad_alloc` that `allocate` throws.
std::string AllocationFailure(const std::function<void()>& allocate)
{
    try {
        allocate();
    } catch (const std::bad_alloc& failure) {
        return failure.what();
    }
    return "nothing thrown";
}

TEST_F(MemoryService, ThrowsWhenThereIsNoBlockToBeHad)
{
    UseRecordingAllocator(memory);
    // The table takes a size of 32 bits, which this one exceeds by one. The next size fits by
    // itself, yet it is refused as well before Alloc is called, as the empty list shows.
    EXPECT_EQ(AllocationFailure([] { Allocated::operator new (size_t{1} << 32); }), "bad allocation");
    EXPECT_EQ(AllocationFailure([] { Allocated::operator new[](0xFFFFFFFF); }), "bad allocation");
    EXPECT_THAT(sCalls, ElementsAre());

    memory.Alloc = [](u32, u32) -> void* { return nullptr; };
    EXPECT_EQ(AllocationFailure([] { std::make_unique<Allocated>(); }), "bad allocation");
    // Out of memory reaches a caller of the services manager as a result code, not as an
    // exception.
    EXPECT_EQ(Acquire<IVErrorManager>().Result(), kErrMemoryNotAvailable);

    memory.Alloc = nullptr;
    EXPECT_EQ(AllocationFailure([] { std::make_unique<Allocated[]>(2); }), "bad allocation");

    InstallMemoryService(nullptr);
    EXPECT_EQ(AllocationFailure([] { std::make_unique<Allocated>(); }), "bad allocation");
    // With no table installed, delete must leave its argument alone, since `this` never came from
    // the allocator.
    Allocated::operator delete(this);
    InstallBuiltInMemoryService();
}

TEST_F(MemoryService, KeepsABlockWhoseTableHadNoFreeFunction)
{
    // Blocks come from an arena that nothing may free. The table gains its free functions only once the first
    // two blocks are given, and those two must stay where they are.
    alignas(std::max_align_t) static u8 arena[256];
    static size_t used = 0;
    // Static, so it has to be reset in case the test runs more than once in a process.
    used = 0;
    memory.Alloc = [](u32 size, u32) -> void* {
        sCalls.push_back("Alloc");
        // Rounds up to a multiple of 16 to keep the blocks aligned: a size of 20 gives 35 / 16 = 2
        // and takes 32 bytes. The exchange returns the old end, which is where the new block
        // starts.
        const size_t start = std::exchange(used, used + (size + 15) / 16 * 16);
        return used <= sizeof arena ? arena + start : nullptr;
    };
    memory.Free = nullptr;
    memory.FreeArray = nullptr;
    auto object = std::make_unique<Allocated>();
    auto array = std::make_unique<Allocated[]>(2);
    memory.Free = [](void*) { sCalls.push_back("Free"); };
    memory.FreeArray = [](void*) { sCalls.push_back("FreeArray"); };
    object.reset();
    array.reset();
    Allocated::operator delete(nullptr);
    // Neither of the two early blocks is freed, and deleting null calls nothing either.
    EXPECT_THAT(sCalls, ElementsAre("Alloc", "Alloc"));

    std::make_unique<Allocated>().reset();
    std::make_unique<Allocated[]>(2).reset();
    // Blocks given after the change are freed, each by the function for its kind.
    EXPECT_THAT(sCalls, ElementsAre("Alloc", "Alloc", "Alloc", "Free", "Alloc", "FreeArray"));
}

// Both managers live in blocks from the memory table, so leaving through exit must print "freed;"
// twice. Free is replaced before they are made because a block keeps the function that was in
// force when it was given. The exit happens in a child process, whose error output is compared.
TEST(ProcessExit, FreesTheManagersThatWereLeftBehind)
{
    const auto leaveBehind = [] {
        InstallBuiltInMemoryService().Free = [](void* block) {
            std::fputs("freed;", stderr);
            std::free(block);
        };
        SetProcessServicesManager(Make<CVServicesManager>());
        GetErrorManager();
        std::exit(0);
    };
    EXPECT_EXIT(leaveBehind(), testing::ExitedWithCode(0), "^freed;freed;$");
}

struct ErrorManager : ManagerFixture {
    static std::u16string TextOf(VRESULT code)
    {
        std::u16string text;
        AskText(text,
                [&](char16_t* to, u32* length) { return GetErrorManager()->GetErrorString(code, length, to); });
        return text;
    }
};

// A code without a text of its own gives "Unknown Error!". Translations are found by key and
// belong to the whole process, so they are emptied again at the end.
TEST_F(ErrorManager, GivesTheLocalisedTextOfACode)
{
    EXPECT_EQ(TextOf(0xC0060001), u"Profile Not Found!");
    EXPECT_EQ(TextOf(0x40150004), u"Marker import/export not supported!");
    EXPECT_EQ(TextOf(0x12345678), u"Unknown Error!");
    mxocore::config::Localizer::Get().SetTranslations({{"$$$/ZEL/TranscoderEngine/ErrorUnknown", u"Hoppla"}});
    EXPECT_EQ(TextOf(kErrUnknown), u"Hoppla");
    mxocore::config::Localizer::Get().SetTranslations({});
}

TEST_F(ErrorManager, PrefersAReportedMessageUntilTheNextReport)
{
    const auto errors = Acquire<IVErrorManager>();
    // The text is a temporary that is gone after this statement, so the error manager must have
    // copied it.
    errors->SetLastError(kErrWriterNotFound, 0, nullptr, std::u16string(u"no writer").c_str());
    u32 length = 0;
    errors->GetErrorString(kErrWriterNotFound, &length, nullptr);
    // The nine characters of "no writer", without the terminator.
    EXPECT_EQ(length, 9u);
    EXPECT_EQ(errors->GetLastError(), kErrWriterNotFound);
    EXPECT_EQ(TextOf(kErrWriterNotFound), u"no writer");
    // The reported message belongs to its code alone, so another code keeps its standard text.
    EXPECT_EQ(TextOf(kErrWriterInitialization), u"Writer Initialization Error!");

    // A report without a message drops the earlier one, and the standard text returns.
    errors->SetLastError(kErrWriterNotFound, 0, nullptr, nullptr);
    EXPECT_EQ(TextOf(kErrWriterNotFound), u"Writer Not Found!");
}

TEST_F(ErrorManager, KnowsOnlyTheReportedMessageWithoutTheVerbixService)
{
    // Releases the Verbix service that was just acquired and leaves null in its place. The
    // standard texts are then out of reach, while a reported message still is not.
    manager->SetAcquireHook([](const char*, u32, void** service) {
        static_cast<ZELVerbixService*>(std::exchange(*service, nullptr))->Release();
    });
    GetErrorManager()->SetLastError(kErrEncoder, 0, nullptr, u"reported");
    EXPECT_EQ(TextOf(kErrEncoder), u"reported");
    u32 length = 77;
    GetErrorManager()->GetErrorString(kErrFileOpen, &length, nullptr);
    // With no text to give, the length is left as it was.
    EXPECT_EQ(length, 77u);
}

// The last error is kept for the process, so it survives the change of services manager and of
// allocator, and the new manager hands out the same state.
TEST_F(ErrorManager, OutlivesItsServicesManagerUntilItIsDestroyed)
{
    Acquire<IVErrorManager>()->SetLastError(kErrEncoder, 0, nullptr, nullptr);
    SetProcessServicesManager(nullptr);
    UseRecordingAllocator(InstallBuiltInMemoryService());
    manager = Make<CVServicesManager>();
    EXPECT_EQ(TextOf(Acquire<IVErrorManager>()->GetLastError()), u"Encoder Error.");

    DestroyErrorManager();
    // With no error manager and no process-wide services manager, the request succeeds but yields
    // null, so callers must check the pointer as well as the result.
    EXPECT_EQ(Acquire<IVErrorManager>().Result(), kOK);
    EXPECT_FALSE(Acquire<IVErrorManager>());
    SetProcessServicesManager(manager);
    // A new error manager starts without an error.
    EXPECT_EQ(Acquire<IVErrorManager>()->GetLastError(), kOK);
}

// Asking for the length settles which text this thread gets next. The other thread then reports
// 100 characters, but the buffer is still filled with the "Encoder Error." that was announced.
// Only a new question sees the longer message.
TEST_F(ErrorManager, FillsNoMoreThanItAnnouncedWhateverAnotherThreadReports)
{
    const auto errors = Acquire<IVErrorManager>();
    const std::u16string longer(100, u'x');
    u32 length = 0;
    errors->GetErrorString(kErrEncoder, &length, nullptr);
    std::thread([&] {
        errors->SetLastError(kErrEncoder, 0, nullptr, longer.c_str());
        EXPECT_EQ(TextOf(kErrEncoder), longer);
    }).join();

    // Has room for the longer text and its terminator, so a wrong answer would show as a wrong
    // text and not as an overrun.
    char16_t buffer[101] = {};
    errors->GetErrorString(kErrEncoder, &length, buffer);
    EXPECT_EQ(std::u16string(buffer), u"Encoder Error.");
    EXPECT_EQ(TextOf(kErrEncoder), longer);
}

// Two threads keep replacing the message for one code while reading it. Whichever was reported
// last, a reader must get 50 times "a" or 100 times "b", never a mixture or a cut.
TEST_F(ErrorManager, NeverGivesHalfOfAMessageThatIsBeingReplaced)
{
    const std::u16string messages[] = {std::u16string(50, u'a'), std::u16string(100, u'b')};
    const auto reportAndRead = [&](const std::u16string& message) {
        for (int i = 0; i < 2000; ++i) {
            GetErrorManager()->SetLastError(kErrEncoder, 0, nullptr, message.c_str());
            ASSERT_THAT(TextOf(GetErrorManager()->GetLastError()), testing::AnyOfArray(messages));
        }
    };
    // Declared last, so it is joined before the messages that its function refers to are
    // destroyed.
    const std::jthread other(reportAndRead, messages[0]);
    reportAndRead(messages[1]);
}

} // namespace
} // namespace Tessaro::Testing
