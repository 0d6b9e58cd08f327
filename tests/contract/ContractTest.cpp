// The library as a host sees it that has only the binary contract: names, positions, offsets and codes.

#include "../support/OtherProcess.h"

#include <dlfcn.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;
using Tessaro::Testing::InAnotherProcess;
using u32 = std::uint32_t;
using Texts = std::vector<std::u16string>;

// Loads the built library at run time and uses it as a host without its headers would: exports by
// name, operations by position in a table, records by byte offset, results by number. Host owns
// the loaded library and starts engines, CallEntry and Call make the calls, and the Contract
// fixture lays out a plug-in folder that NameFolders passes to the engine. Engines, writers and
// services are counted references, to be released before Host terminates and unloads the library.
// As the compiler cannot check these calls, the argument types written at each call have to match
// the real ones. The Exports tests only list the library's symbols.
struct Guid {
    u32 data1;
    std::uint16_t data2, data3;
    std::uint8_t data4[8];
};

constexpr Guid kEngine6 = {0x22843795, 0x5904, 0x4CDF, {0x8C, 0xBC, 0xBB, 0x41, 0xB1, 0xA9, 0x1E, 0xD7}};
constexpr Guid kWriter = {0x6DCDD2CA, 0x746C, 0x4AF7, {0xB8, 0xB7, 0xF3, 0x8F, 0x23, 0x0E, 0xBD, 0x95}};

/// Calls an entry of a function table.
template <class... Arguments>
u32 CallEntry(void* table, size_t position, Arguments... arguments)
{
    // The signature is made up from the arguments as they are passed, so their types matter: 0u
    // passes an unsigned 32-bit value, and a 64-bit parameter needs a std::uint64_t.
    return static_cast<u32 (**)(Arguments...)>(table)[position](arguments...);
}

/// Calls an operation of an interface.
template <class... Arguments>
u32 Call(void* object, size_t position, Arguments... arguments)
{
    // An object starts with the pointer to its function table, and each operation takes the object
    // itself as its first argument.
    return CallEntry(*static_cast<void**>(object), position, object, arguments...);
}

// Returns the number of references left, so 0 means that the object is gone.
u32 Release(void* object)
{
    return Call(object, 2);
}

// Copies the bytes instead of casting the pointer, so the offset need not be aligned for the type.
template <class T>
T At(const char* block, size_t offset)
{
    T value;
    std::memcpy(&value, block + offset, sizeof value);
    return value;
}

// Kept outside the fixture because GetPluginFolder is a plain function with no context argument.
// It has to be set before an engine starts.
std::u16string sPluginFolder;

// The length counts the terminator. Without a buffer only the length is given; a buffer must have
// room for all of it, since the incoming length is not read.
void GetPluginFolder(char16_t* buffer, u32* length)
{
    *length = static_cast<u32>(sPluginFolder.size() + 1);
    if (buffer)
        std::copy_n(sPluginFolder.c_str(), *length, buffer);
}

// The engine passes its services here by name. The one for the host's folders gets its table
// changed in place, and others are left alone.
void NameFolders(const char* name, u32, void** service)
{
    if (name != std::string_view("Tess Host Service"))
        return;
    auto* entries = static_cast<decltype(&GetPluginFolder)*>(*service);
    // Both positions answer with the same folder, and the tests still expect each plug-in to be
    // listed once.
    entries[4] = entries[5] = GetPluginFolder;
}

/// The library, loaded and initialised, and the engine while it runs.
class Host {
public:
    // The library is already loaded at this point, because the initialiser of mLibrary runs before
    // the body.
    Host() { EXPECT_EQ(CallExport("Initialize"), 0); }

    // Terminate has to come before the unloading, as its code lies in the library. Engines must
    // have been released by then.
    ~Host()
    {
        EXPECT_EQ(CallExport("Terminate"), 0);
        dlclose(mLibrary);
    }

    template <class... Arguments>
    u32 CallExport(const char* name, Arguments... arguments)
    {
        // A null handle is kept away from dlsym, which could take it as a request to search the
        // whole process. In either case dlerror then has the reason.
        void* function = mLibrary ? dlsym(mLibrary, name) : nullptr;
        if (!function)
            throw std::runtime_error(dlerror());
        // The address of the single pointer serves as a table with one entry.
        return CallEntry(&function, 0, arguments...);
    }

    // The caller owns the reference and has to release it before this Host is destroyed.
    void* StartEngine()
    {
        void* engine = nullptr;
        if (CallExport("CreateTranscoderEngine", &engine, NameFolders) != 0 || !engine)
            throw std::runtime_error("the engine does not start");
        return engine;
    }

private:
    // RTLD_NOW resolves every symbol at once, so a missing one fails the loading and not some
    // later call.
    void* mLibrary = dlopen(LIBRARY_PATH, RTLD_NOW);
};

Texts FileTypeNames(void* engine)
{
    u32 size = 0;
    // Asked twice: without a block for the size, then with a block of that size.
    EXPECT_EQ(Call(engine, 4, nullptr, &size), 0);
    std::vector<char> block(size);
    EXPECT_EQ(Call(engine, 4, block.data(), &size), 0);
    Texts names;
    // The block starts with a pointer to the records, and their count is at offset 8. A record
    // takes 16 bytes and begins with the pointer to its name. An empty block has no count to read,
    // hence the test of the size.
    for (u32 i = 0; size != 0 && i < At<u32>(block.data(), 8); ++i)
        names.push_back(At<const char16_t*>(At<const char*>(block.data(), 0), 16 * i));
    return names;
}

/// The path and the first format of each codec library.
Texts Codecs(void* engine)
{
    void* services = nullptr;
    void* table = nullptr;
    EXPECT_EQ(Call(engine, 12, &services), 0);
    // Position 3 of the service manager hands out a service and position 4 takes it back.
    EXPECT_EQ(Call(services, 3, "Tess Codec Info Service", 0u, &table), 0);
    Texts texts;
    // The service is a bare table without an object, so the codec's index comes first. Entry 0
    // gives the number of codecs, entry 7 the path and entry 4 a format.
    for (u32 codec = 0; codec < CallEntry(table, 0); ++codec) {
        const char16_t* path = u"";
        const char16_t* format = u"";
        EXPECT_EQ(CallEntry(table, 7, codec, &path), 0);
        EXPECT_EQ(CallEntry(table, 4, codec, 0u, &format), 0);
        texts.insert(texts.end(), {path, format});
    }
    // The service goes back before the manager that it came from is released.
    EXPECT_EQ(Call(services, 4, "Tess Codec Info Service", 0u, &table), 0);
    Release(services);
    return texts;
}

std::u16string NameOfNewWriter(void* engine, u32 fileTypeIndex)
{
    void* object = nullptr;
    void* writer = nullptr;
    // Position 6 makes the object, and position 0 asks it for its writer interface. The second
    // call runs only if the first has succeeded, as object would be null otherwise.
    if (Call(engine, 6, fileTypeIndex, &object) != 0 || Call(object, 0, &kWriter, &writer) != 0)
        return u"no writer";
    // Not an index of the two file types, so a call that succeeds without writing the value would
    // be noticed.
    u32 selected = 99;
    char16_t name[64] = {};
    // One less than the array, which is zeroed, so the name is terminated in any case.
    u32 length = 63;
    EXPECT_EQ(Call(writer, 8, &selected), 0);
    EXPECT_EQ(Call(writer, 4, selected, name, &length), 0);
    Release(writer);
    // The writer interface was a second reference to the object. Only this last release may bring
    // the count to 0.
    EXPECT_EQ(Release(object), 0);
    return name;
}

class Contract : public testing::Test {
protected:
    Contract()
    {
        fs::create_directories(mPlugins);
        // The same writer is copied under two names, so two file types with equal names are
        // expected.
        fs::copy_file(WRITER_PATH, mPlugins / "a.vwr");
        fs::copy_file(WRITER_PATH, mPlugins / "b.vwr");
        fs::copy_file(CODEC_PATH, mPlugins / "c.vca");
        sPluginFolder = mPlugins.u16string();
        // Turns the user's configuration folder to the test's own, so that nothing kept there
        // outlasts the test or comes from an earlier one. It has to happen before the library is
        // loaded.
        setenv("XDG_CONFIG_HOME", mRoot.c_str(), true);
    }

    ~Contract() override { fs::remove_all(mRoot); }

    void ExpectEveryPluginListed(void* engine) const
    {
        EXPECT_EQ(FileTypeNames(engine), (Texts{u"Scripted", u"Scripted"}));
        EXPECT_EQ(Codecs(engine), (Texts{(mPlugins / "c.vca").u16string(), u"Scripted format"}));
    }

    // The process number keeps test programs that run at the same time apart. This member must
    // stay before mPlugins, which is built from it.
    const fs::path mRoot = fs::temp_directory_path() / ("tessaro-contract-" + std::to_string(getpid()));
    const fs::path mPlugins = mRoot / "plug-ins";
};

TEST_F(Contract, ServicesFileTypesAndWritersWorkByPositionStartAfterStart)
{
    // Two loads with two starts each show that neither a released engine nor an unloaded library
    // leaves anything behind that hinders the next.
    for (int load = 0; load < 2; ++load) {
        Host host;
        for (int start = 0; start < 2; ++start) {
            void* engine = host.StartEngine();
            ExpectEveryPluginListed(engine);
            EXPECT_EQ(NameOfNewWriter(engine, 1), u"Scripted");
            // Two writers give the indexes 0 and 1, so 2 is the first beyond the end.
            EXPECT_EQ(NameOfNewWriter(engine, 2), u"no writer");
            EXPECT_EQ(Release(engine), 0);
        }
    }
}

TEST_F(Contract, TheEngineAnswersItsLaterLevels)
{
    Host host;
    void* engine = host.StartEngine();
    // Starts out non-null, so the check below proves that a refused interface sets the result to
    // null.
    void* found = engine;
    EXPECT_EQ(Call(engine, 0, &kWriter, &found), 0x400D0001);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(Call(engine, 0, &kEngine6, &found), 0);
    EXPECT_EQ(found, engine);
    // The successful lookup returned the same object with one more reference. Releasing that one
    // leaves the engine's own.
    EXPECT_EQ(Release(engine), 1);

    // Starts at 1 so that the 0 expected below must have been written by the call.
    u32 number = 1;
    EXPECT_EQ(Call(engine, 21), 0x400B0001);
    EXPECT_EQ(Call(engine, 22, &number), 0);
    EXPECT_EQ(number, 0);

    void* services = nullptr;
    // The number is passed as 64 bits, and the manager that comes back gives it as its own at
    // position 7.
    EXPECT_EQ(Call(engine, 27, std::uint64_t{42}, &services), 0);
    EXPECT_EQ(Call(services, 7), 42);
    EXPECT_EQ(Release(services), 0);

    void* shared = nullptr;
    EXPECT_EQ(host.CallExport("GetServiceManager", &shared, nullptr), 0);
    EXPECT_EQ(Call(engine, 12, &services), 0);
    // Without a number of its own the engine uses the manager that the library's export hands out,
    // so the two pointers are equal.
    EXPECT_EQ(services, shared);
    Release(services);
    Release(shared);
    EXPECT_EQ(Release(engine), 0);
}

TEST_F(Contract, ASecondProcessListsThePluginsWithoutLoadingAny)
{
    const auto list = [&] {
        Host host;
        void* engine = host.StartEngine();
        ExpectEveryPluginListed(engine);
        Release(engine);
    };
    // The first listing happens in another process, so this one can know of the plug-ins only from
    // what that process stored.
    InAnotherProcess(list);

    // From here on no library could be loaded, though nothing seems to have changed.
    for (const auto& library : fs::directory_iterator(mPlugins)) {
        // Read before the file is emptied, since that changes the time, which is put back
        // afterwards.
        const auto modified = library.last_write_time();
        fs::resize_file(library, 0);
        fs::last_write_time(library, modified);
    }
    list();
}

// A host's static object that was made before the library was loaded is destroyed after the library's own.
TEST_F(Contract, AnEngineKeptInAStaticOfTheHostStopsAfterTheLibrarysOwnStaticsAreGone)
{
    // Needs a process of its own, because what is tested happens while that process ends.
    InAnotherProcess([&] {
        struct KeptEngine {
            void* engine = nullptr;
            ~KeptEngine()
            {
                // Runs after the test framework has had its say, so a failure can only be told by
                // the exit code. _Exit leaves at once, without running further destructors.
                if (Release(engine) != 0)
                    std::_Exit(2);
            }
        };
        // Has to be constructed before the library is loaded on the next line, as statics are
        // destroyed in the reverse order.
        static KeptEngine kept;
        // Never terminated nor unloaded, as by a host that leaves that to the end of the process.
        static Host* host = new Host;
        kept.engine = host->StartEngine();
        ExpectEveryPluginListed(kept.engine);
        // Unlike a plain return, this runs the static destructors. The code is non-zero if an
        // expectation has failed so far.
        std::exit(testing::Test::HasFailure());
    });
}

/// Without their parameters; the members of a record go by the name of the record.
std::set<std::string> ExportedNames()
{
    // Lists the defined dynamic symbols in readable form, one name to a line.
    std::FILE* listing =
        popen("'" NM_PATH "' -D -C --defined-only --format=just-symbols '" LIBRARY_PATH "'", "r");
    // A member such as Tessaro::VCustomData::VCustomData() is cut to Tessaro::VCustomData by the
    // first alternative, which therefore has to stand first. Other names end at the parenthesis or
    // bracket, and the set merges what has become equal.
    const std::regex name(R"(^(Tessaro::\w+|[^(\[\n]+))");
    std::set<std::string> names;
    for (char line[4096]; std::fgets(line, sizeof line, listing);) {
        if (std::cmatch match; std::regex_search(line, match, name))
            names.insert(match.str());
    }
    pclose(listing);
    return names;
}

TEST(Exports, AreThePublicFunctionsAndRecordsAndNothingElse)
{
    std::set<std::string> expected = {"Initialize",
                                      "Terminate",
                                      "CreateTranscoderEngine",
                                      "GetServiceManager",
                                      "Tessaro::VCustomData",
                                      "Tessaro::_VHeaderAttributes"};
    // These are the bridge's functions. The namespace is put before each one, which also keeps its
    // Initialize apart from the plain one above.
    for (const std::string function : {"Initialize",
                                       "Shutdown",
                                       "GetTranscoderInstance",
                                       "SetPluginCacheKey",
                                       "ClearPluginCache",
                                       "AddPluginsToBlacklist",
                                       "AddPluginFormatsToBlacklist",
                                       "GetWriterList",
                                       "MakeInstance",
                                       "ReleaseInstance",
                                       "GetSystemPresetParams",
                                       "MakeDefaultExporterParams",
                                       "OneParamChanged",
                                       "PostProcessParams",
                                       "NotifyButton",
                                       "LoadLegacyParamsFromFile",
                                       "CountNativeProfileExtensions",
                                       "GetNativeProfileExtension",
                                       "GenerateSummary",
                                       "ExportFromWriter",
                                       "GetLastEncoderErrorVRESULT",
                                       "QueryOutputExtension",
                                       "QueryOutputFileList",
                                       "QueryPreviewSettings",
                                       "ValidateOutputSettings"})
        expected.insert("ZELWrapper::" + function);
    // Compares both ways: a missing export fails, and so does one that is exported by accident.
    EXPECT_THAT(ExportedNames(), testing::ContainerEq(expected));
}

/// The decorated names of the bridge's exports, which a host that declares them as the contract does links to.
std::set<std::string> ExportedBridgeSymbols()
{
    // Without -C the names stay decorated, so parameter types count here, which the list above
    // drops.
    std::FILE* listing = popen("'" NM_PATH "' -D --defined-only --format=just-symbols '" LIBRARY_PATH "'", "r");
    std::set<std::string> symbols;
    for (char line[4096]; std::fgets(line, sizeof line, listing);) {
        const std::string symbol(line, std::strcspn(line, "\n"));
        // The 10 is the length of the namespace's name, as the decoration puts a length before
        // each part.
        if (symbol.starts_with("_ZN10ZELWrapper"))
            symbols.insert(symbol);
    }
    pclose(listing);
    return symbols;
}

TEST(Exports, OfTheBridgeHaveTheDecoratedNamesOfTheirDeclarations)
{
    // Texts are UTF-16 strings and vectors of them; ticks are 64-bit, the export option signed.
    const std::string text = "NSt7__cxx1112basic_stringIDsSt11char_traitsIDsESaIDsEEE";
    // S6_ refers back to the string type spelled out earlier in the same name. Its number depends
    // on the parts before it, so this piece fits only where the vector directly follows the
    // function's own name.
    const std::string texts = "St6vectorI" + text + "SaIS6_EE";
    // Return types are not part of these names, so a changed one would not be noticed here.
    const std::set<std::string> expected = {
        "_ZN10ZELWrapper10InitializeEv",
        "_ZN10ZELWrapper8ShutdownEv",
        "_ZN10ZELWrapper21GetTranscoderInstanceEv",
        "_ZN10ZELWrapper17SetPluginCacheKeyERK" + text,
        "_ZN10ZELWrapper16ClearPluginCacheEv",
        "_ZN10ZELWrapper21AddPluginsToBlacklistERK" + texts,
        "_ZN10ZELWrapper27AddPluginFormatsToBlacklistERK" + texts,
        "_ZN10ZELWrapper13GetWriterListERSt6vectorIN2SR19ZELExportModuleInfoESaIS2_EE",
        "_ZN10ZELWrapper12MakeInstanceEP14exportStdParmsjiiiPPv",
        "_ZN10ZELWrapper15ReleaseInstanceEPv",
        "_ZN10ZELWrapper21GetSystemPresetParamsEP14exportStdParmsjiii",
        "_ZN10ZELWrapper25MakeDefaultExporterParamsEP14exportStdParmsP25exGenerateDefaultParamRec",
        "_ZN10ZELWrapper15OneParamChangedEP14exportStdParmsP17exParamChangedRec",
        "_ZN10ZELWrapper17PostProcessParamsEP14exportStdParmsP22exPostProcessParamsRec",
        "_ZN10ZELWrapper12NotifyButtonEP14exportStdParmsP16exParamButtonRec",
        "_ZN10ZELWrapper24LoadLegacyParamsFromFileEP14exportStdParmsP36exPrivateLoadLegacyParamsFromFileRec",
        "_ZN10ZELWrapper28CountNativeProfileExtensionsEP40exPrivateCountNativeProfileExtensionsRec",
        "_ZN10ZELWrapper25GetNativeProfileExtensionEP37exPrivateGetNativeProfileExtensionRec",
        "_ZN10ZELWrapper15GenerateSummaryEP14exportStdParmsP17exParamSummaryRec",
        "_ZN10ZELWrapper16ExportFromWriterEP14exportStdParmsjiPviiilljib",
        "_ZN10ZELWrapper26GetLastEncoderErrorVRESULTEv",
        "_ZN10ZELWrapper20QueryOutputExtensionEPvR" + text,
        "_ZN10ZELWrapper19QueryOutputFileListEPv" + text + "R" + "St6vectorIS6_SaIS6_EE",
        "_ZN10ZELWrapper20QueryPreviewSettingsEP24exQueryOutputSettingsRec",
        "_ZN10ZELWrapper22ValidateOutputSettingsEP27exValidateOutputSettingsRec",
    };
    // A set swallows duplicates, so an entry pasted twice in place of another would show up as a
    // count below 25.
    ASSERT_EQ(expected.size(), 25u);
    EXPECT_THAT(ExportedBridgeSymbols(), testing::ContainerEq(expected));
}

} // namespace
