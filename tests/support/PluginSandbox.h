#pragma once

#include "platform/foundation/Library.h"
#include "tests/plugins/script/CodecScript.h"
#include "tests/plugins/script/ComponentScripts.h"
#include "tests/plugins/script/WriterScript.h"
#include "tests/support/Printers.h"
#include "tests/support/Sandbox.h"

namespace Tessaro::Testing {

/// A sandbox that is an application folder, with the empty folders "writers", "codecs", "filters", "postencode"
/// and "presets". While it lives the directory registry names them, and the scripts and the recording are its
/// own. With it go the application type, the language and the translations that a test has set. Release every
/// object of a plug-in before it.
class PluginSandbox : public Sandbox {
public:
    PluginSandbox();
    ~PluginSandbox();

    /// An acquire hook that answers the host service's folder entries from the directory registry.
    static void NameFolders(const char* name, u32 version, void** service);

    // Each puts a copy of a scripted library into its folder, and answers the copy's script.
    WriterScript& InstallWriter(const std::string& fileName = "writer.vwr");
    CodecScript& InstallCodec(const std::string& fileName = "codec.vca");
    FilterScript& InstallFilters(const std::string& fileName = "filters.vfl");
    CommandScript& InstallCommands(const std::string& fileName = "commands.vpe");
    /// "mc_enc_avc.dll" or "mc_enc_mp2v.dll", into "PLibs".
    EncoderScript& InstallEncoder(const std::string& fileName);
    /// A library that loads but has no entry point, at `path` inside the sandbox.
    LibraryScript& InstallEmptyLibrary(const std::filesystem::path& path);
    void InstallPresetReader();
    /// In place of the real one: a reader whose objects record their calls.
    PresetReaderScript& InstallRecordedPresetReader();

    // Objects straight from a library, without the engine's loaders. The library stays loaded.

    /// A push writer of an installed library.
    VInterfacePtr<IVPushWriter> MakeWriter(const WriterScript& script, IVServicesManager* services = nullptr);
    /// Both add the blueprint to the library of the default name, which they install if need be.
    VInterfacePtr<IVFilter> MakeFilter(FilterSpec blueprint, IVServicesManager* services = nullptr);
    VInterfacePtr<IVPostEncodeCmd> MakeCommand(CommandSpec blueprint, IVServicesManager* services = nullptr);

    /// The blueprint of that name, as `MakeFilter` stored it.
    FilterSpec& Filter(const std::string& name);

private:
    template <class Script>
    Script& Install(const char* builtLibrary, const std::filesystem::path& path);
    template <class Object>
    VInterfacePtr<Object> Enter(const std::filesystem::path& path, const char* entry,
                                IVServicesManager* services);

    const u32 mLanguageID;
    const std::u16string mLanguageName;
    std::vector<Library> mLibraries;
};

} // namespace Tessaro::Testing
