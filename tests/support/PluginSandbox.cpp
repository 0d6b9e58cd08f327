/*
 * Lays out plug-in folders under `Root()`, enters them in the directory registry and fills them
 * with built test libraries, each paired with a script that a test edits. Code under test finds
 * the folders through the registry or through the host services that `NameFolders` fills in. The
 * Make functions skip discovery: they load a library directly and ask its entry function for an
 * object. Registry, language and scripts outlive a sandbox, so the destructor resets them.
 */
#include "tests/support/PluginSandbox.h"

#include "platform/framework/Application.h"
#include "platform/framework/DirectoryRegistry.h"
#include "platform/framework/Localizer.h"
#include "tessaro/HostServices.h"

namespace fs = std::filesystem;
namespace Directories = KSB::DirectoryRegistry;

namespace Tessaro::Testing {
namespace {

// Constructor and destructor both walk this table, so a folder added here is registered and
// cleared again. The empty name stands for the root itself.
constexpr std::pair<std::u16string_view, const char*> kFolders[] = {
    {Directories::kApplication, ""},          {Directories::kWriters, "writers"},
    {Directories::kCodecs, "codecs"},         {Directories::kFilters, "filters"},
    {Directories::kPostEncode, "postencode"}, {Directories::kSystemPresets, "presets"},
};

// `MakeFilter` installs under the default name of `InstallFilters` and then loads this path, so
// the two must agree.
constexpr char kDefaultFilters[] = "filters/filters.vfl";
constexpr char kDefaultCommands[] = "postencode/commands.vpe";

// The key is a template argument because the services take plain function pointers, which cannot
// carry captured state. `Result` fits both signatures: void drops the result code, VRESULT passes
// it on.
template <const std::u16string_view& kKey, class Result = void>
Result AnswerFolder(char16_t* buffer, u32* length)
{
    return static_cast<Result>(AnswerTerminatedText(Directories::FindDirectory(kKey), buffer, length));
}

} // namespace

// The language is saved before a test can change it, for the destructor to put back.
PluginSandbox::PluginSandbox() : mLanguageID(KSB::GetLanguageID()), mLanguageName(KSB::GetLanguageString())
{
    ResetScripts();
    for (const auto& [key, folder] : kFolders) {
        fs::create_directories(Root() / folder);
        Directories::RegisterDirectory(key, Path(folder));
    }
}

PluginSandbox::~PluginSandbox()
{
    // Objects from the Make functions run code of these libraries, so release them before the
    // sandbox goes.
    mLibraries.clear();
    ResetScripts();
    for (const auto& [key, folder] : kFolders)
        Directories::RegisterDirectory(key, {});
    STH::SetApplicationType(STH::kStandardApplication);
    KSB::SetLanguage(mLanguageID, mLanguageName);
    mxocore::config::Localizer::Get().SetTranslations({});
}

// Changes the table that `*service` already points to, and leaves it alone for another service
// name or version. The directories are looked up when a function is called, not here.
void PluginSandbox::NameFolders(const char* name, u32 version, void** service)
{
    if (name != std::string_view(VHostServices02::kServiceName) ||
        version != VHostServices02::kServiceVersion || !service || !*service)
        return;
    auto& host = *static_cast<VHostServices02*>(*service);
    host.GetApplicationFolder = AnswerFolder<Directories::kApplication>;
    host.GetWriterPluginFolder = AnswerFolder<Directories::kWriters>;
    host.GetCodecPluginFolder = AnswerFolder<Directories::kCodecs>;
    host.GetSystemPresetFolder = AnswerFolder<Directories::kSystemPresets>;
    host.GetFilterPluginFolder = AnswerFolder<Directories::kFilters, VRESULT>;
    host.GetPostEncodePluginFolder = AnswerFolder<Directories::kPostEncode, VRESULT>;
    host.GetFolder = [](u32 kind, char16_t* buffer, u32* length) {
        return kind == kFolderApplication ? AnswerFolder<Directories::kApplication, VRESULT>(buffer, length)
                                          : kWarnFunctionNotImplemented;
    };
}

template <class Script>
Script& PluginSandbox::Install(const char* builtLibrary, const fs::path& path)
{
    // A copy, not a link: the loader would take two links to one file for the same library.
    fs::create_directories((Root() / path).parent_path());
    // Skipping an existing file lets a test install the same library repeatedly, as `MakeFilter`
    // and `MakeCommand` do. It also means that a different library already at this path would
    // stay.
    fs::copy_file(BuildFolder() / "tests/plugins" / builtLibrary, Root() / path,
                  fs::copy_options::skip_existing);
    // The key is the file name without its folder.
    return ScriptFor<Script>(path.filename());
}

WriterScript& PluginSandbox::InstallWriter(const std::string& fileName)
{
    return Install<WriterScript>("Writer.so", "writers/" + fileName);
}

CodecScript& PluginSandbox::InstallCodec(const std::string& fileName)
{
    return Install<CodecScript>("Codec.so", "codecs/" + fileName);
}

FilterScript& PluginSandbox::InstallFilters(const std::string& fileName)
{
    return Install<FilterScript>("Filters.so", "filters/" + fileName);
}

CommandScript& PluginSandbox::InstallCommands(const std::string& fileName)
{
    return Install<CommandScript>("Commands.so", "postencode/" + fileName);
}

EncoderScript& PluginSandbox::InstallEncoder(const std::string& fileName)
{
    // This folder is not in `kFolders`, so it exists only once `Install` has made it, and it is
    // not registered.
    return Install<EncoderScript>("Encoder.so", "PLibs/" + fileName);
}

LibraryScript& PluginSandbox::InstallEmptyLibrary(const fs::path& path)
{
    return Install<LibraryScript>("Empty.so", path);
}

void PluginSandbox::InstallPresetReader()
{
    // Throws if the name is taken, so this works once per sandbox.
    fs::create_symlink(BuildFolder() / kPresetReaderLibrary, Root() / kPresetReaderLibrary);
}

PresetReaderScript& PluginSandbox::InstallRecordedPresetReader()
{
    // Removes the link, not the library behind it. Without this the copy would be skipped and the
    // unscripted reader would stay.
    fs::remove(Root() / kPresetReaderLibrary);
    auto& script = Install<PresetReaderScript>("Preset.so", kPresetReaderLibrary);
    script.realLibrary = (BuildFolder() / kPresetReaderLibrary).string();
    return script;
}

template <class Object>
VInterfacePtr<Object> PluginSandbox::Enter(const fs::path& path, const char* entry, IVServicesManager* services)
{
    // The library stays in `mLibraries` so that the code of the returned object remains loaded
    // after this call.
    const auto enter =
        mLibraries.emplace_back(Path(path)).Find<VRESULT (*)(Object**, IVServicesManager*)>(entry);
    Require(enter != nullptr, kErrCannotLoadLibrary);
    VInterfacePtr<Object> object;
    Check(enter(object.Put(), services));
    return object;
}

VInterfacePtr<IVPushWriter> PluginSandbox::MakeWriter(const WriterScript& script, IVServicesManager* services)
{
    return QueryOrThrow<IVPushWriter>(
        Enter<IVUnknown>("writers/" + script.name + ".vwr", kCreatePushWriterEntry, services));
}

VInterfacePtr<IVFilter> PluginSandbox::MakeFilter(FilterSpec blueprint, IVServicesManager* services)
{
    auto& filters = InstallFilters().filters;
    const u32 kind = blueprint.streamKind;
    // An index counts only filters of the same kind, and is taken before the new one joins: after
    // kinds 1, 2, 1, another of kind 1 gets index 2. `kind` is copied first because the blueprint
    // is moved away.
    const auto index = static_cast<u32>(std::ranges::count(filters, kind, &FilterSpec::streamKind));
    filters.push_back(std::move(blueprint));
    const auto iterator = Enter<IVFilterIterator>(kDefaultFilters, kFilterIteratorEntry, services);
    return QueryOrThrow<IVFilter>(FetchOrThrow(iterator, &IVFilterIterator::CreateFilter, kind, index));
}

VInterfacePtr<IVPostEncodeCmd> PluginSandbox::MakeCommand(CommandSpec blueprint, IVServicesManager* services)
{
    auto& commands = InstallCommands().commands;
    // Commands have no kinds, so the size before adding is the index of the new one.
    const auto index = static_cast<u32>(commands.size());
    commands.push_back(std::move(blueprint));
    const auto iterator =
        Enter<IVPostEncodeCmdIterator>(kDefaultCommands, kPostEncodeCmdIteratorEntry, services);
    return QueryOrThrow<IVPostEncodeCmd>(
        FetchOrThrow(iterator, &IVPostEncodeCmdIterator::CreateCommand, index));
}

FilterSpec& PluginSandbox::Filter(const std::string& name)
{
    auto& filters = InstallFilters().filters;
    // An unknown name gives the index one past the end, for which `at` throws. Of filters with the
    // same name, the first is returned.
    return filters.at(
        static_cast<size_t>(std::ranges::find(filters, name, &FilterSpec::name) - filters.begin()));
}

} // namespace Tessaro::Testing
