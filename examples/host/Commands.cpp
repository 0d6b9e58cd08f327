/*
 * Carries out the sample host's commands. Listing needs only a running library, while the other
 * two build a `Job`, whose constructor starts the library, picks the file type and settles the
 * parameters, so that only printing or exporting is left. Parameters pass from defaults through a
 * preset to single assignments, each step overriding the one before, and the writer then accepts
 * or refuses the result. Failures leave as exceptions, and those raised through the console also
 * carry the library's messages.
 */
#include "Commands.h"

#include "Console.h"
#include "Landscape.h"
#include "platform/framework/DirectoryRegistry.h"
#include "platform/host/Exporter.h"
#include "platform/host/ParamText.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/support/SizeQuery.h"

#include <filesystem>
#include <iomanip>
#include <iostream>

namespace Sample {
namespace {

namespace Directories = KSB::DirectoryRegistry;
namespace fs = std::filesystem;
using Tessaro::FieldText;
using Tessaro::StringUtils::VUTF16ToUTF8;
using Tessaro::StringUtils::VUTF8ToUTF16;

std::string Quoted(const std::string& text)
{
    return '"' + text + '"';
}

/// The library looks for plug-ins as it starts, so their folder is named first.
Host::RunningLibrary StartLibrary()
{
    Directories::RegisterDirectory(Directories::kWriters,
                                   Directories::FindDirectory(Directories::kApplication) + u"writers");
    return {};
}

void RequireWriters(const Host::RunningLibrary& library)
{
    // An empty list is reported with the folder that was registered for writers, so the user can
    // see where plug-ins were expected.
    if (library.FileTypes().empty())
        throw std::runtime_error("there is no writer in " +
                                 Quoted(VUTF16ToUTF8(Directories::FindDirectory(Directories::kWriters))));
}

/// The library would say no more of these than that the file does not open.
void CheckOutputPath(const std::string& path)
{
    const auto require = [&](bool holds, const std::string& reason) {
        if (!holds)
            throw std::runtime_error("cannot export to " + Quoted(path) + ": " + reason);
    };
    require(!path.empty(), "the name is empty");
    // A name with broken UTF-8 does not come back from UTF-16 as the same bytes, so comparing the
    // round trip catches it.
    require(VUTF16ToUTF8(VUTF8ToUTF16(path)) == path, "the name is not UTF-8");
    const fs::path folder = fs::path(path).parent_path();
    // With an error code these queries return false instead of throwing, so a path that cannot be
    // examined still gets a message from here.
    std::error_code ignored;
    require(!fs::is_directory(path, ignored), "it is a folder");
    // A bare name such as `out.avi` has an empty parent, which means the current folder and needs
    // no check.
    require(folder.empty() || fs::is_directory(folder, ignored), "there is no folder " + Quoted(folder));
}

Host::FileType FindFileType(const Host::RunningLibrary& library, const std::string& name)
{
    // Comes first, so that a host without plug-ins is not told that its file type name is wrong.
    RequireWriters(library);
    if (const auto fileType = library.FindFileType(VUTF8ToUTF16(name)))
        return *fileType;
    throw std::runtime_error("there is no file type " + Quoted(name) + "; `sample-host list` shows them all");
}

/// One export, set up as the options say.
class Job {
public:
    explicit Job(const Options& options)
        : mSequence(options.seconds),
          mExporter(FindFileType(mLibrary, options.fileType.value_or(kDefaultFileType)), mSequence, mConsole)
    {
        // The order matters: a preset replaces the defaults, and assignments come after it so that
        // they win. `PostProcess` runs last because it has to judge the final combination.
        mExporter.MakeDefaultParams();
        if (options.preset)
            LoadPreset(*options.preset, options.fileType);
        for (const std::string& assignment : options.assignments)
            Assign(assignment);
        mConsole.Expect(mExporter.PostProcess() == kHostOK, "the writer refuses these settings");
    }

    void PrintParams() const { std::cout << Host::Describe(mExporter.Params()) << '\n'; }

    void PrintSummary()
    {
        const Host::Summary summary = mExporter.Summarize();
        std::cout << "Video:   " << VUTF16ToUTF8(summary.video) << '\n'
                  << "Audio:   " << VUTF16ToUTF8(summary.audio) << '\n'
                  << "Bitrate: " << VUTF16ToUTF8(summary.bitrate) << std::endl;
    }

    void Export(const std::string& path)
    {
        Console::CatchSignals();
        const HostResult result = mExporter.Export(VUTF8ToUTF16(path));
        // The bar goes before either check can throw, so that the error text starts on a clean
        // line.
        mConsole.EraseProgressBar();
        // Tested ahead of the general failure, which would otherwise report a cancel as an export
        // that went wrong.
        mConsole.Expect(result != kHostCancelled, "cancelled; nothing was written");
        mConsole.Expect(result == kHostOK, "cannot export to " + Quoted(path));
    }

private:
    /// A preset brings its own file type, which must not contradict one that the user named.
    void LoadPreset(const std::string& path, const std::optional<std::string>& fileType)
    {
        // Must be read before `OpenPreset`, which may switch the exporter to the preset's file
        // type. The two types are compared by their extensions.
        const auto extension = mExporter.OutputExtension();
        const Host::LoadedPreset loaded = OpenPreset(path);
        mConsole.Expect(loaded.result == kHostOK, Quoted(path) + " is not a preset that any writer accepts");
        if (fileType)
            mConsole.Expect(mExporter.OutputExtension() == extension,
                            Quoted(path) + " is not a preset for " + Quoted(*fileType));
        mExporter.SetStreams(loaded.streams);
    }

    Host::LoadedPreset OpenPreset(const std::string& path)
    {
        try {
            return mExporter.LoadPreset(VUTF8ToUTF16(path));
        } catch (const ZEL::ZELVRException&) {
            throw std::runtime_error("cannot open " + Quoted(path));
        }
    }

    void Assign(const std::string& assignment)
    {
        // Only the first equals sign separates, so `a=b=c` assigns `b=c` to `a`.
        const size_t equals = assignment.find('=');
        mConsole.Expect(equals != std::string::npos,
                        Quoted(assignment) + " is not of the form IDENTIFIER=VALUE");
        const std::string name = assignment.substr(0, equals);
        const std::string text = assignment.substr(equals + 1);
        const std::u16string identifier = VUTF8ToUTF16(name);

        const Host::Param* param = mExporter.Params().Find(identifier);
        mConsole.Expect(param != nullptr,
                        "there is no parameter " + Quoted(name) + "; `sample-host params` shows them all");
        // Worded before `Change`, so it describes the parameter as it stood when the value was
        // offered.
        const std::string refusal = Quoted(text) + " is not a value for " + Host::Describe(*param);
        const std::optional<Host::Value> value = Host::ParseValue(*param, text);
        mConsole.Expect(value.has_value(), refusal);

        // When the writer refuses a value, the library puts the old one back into the tree.
        mExporter.Change(identifier, *value);
        // Looks the parameter up afresh and compares, since a refusal shows only as a value that
        // differs from the one requested.
        mConsole.Expect(mExporter.Params().At(identifier).value == *value, refusal);
    }

    // Members are built in this order and destroyed in reverse. The exporter takes the library's
    // file type, the sequence and the console in its constructor, so it must stay last, and the
    // library must stay first.
    Host::RunningLibrary mLibrary = StartLibrary();
    Landscape mSequence;
    Console mConsole;
    Host::Exporter mExporter;
};

} // namespace

void ListFileTypes()
{
    const Host::RunningLibrary library = StartLibrary();
    RequireWriters(library);
    for (const Host::FileType& type : library.FileTypes()) {
        // The video test comes first, so a type without video is listed as audio whatever its
        // audio flag says.
        const char* media = !type.canExportVideo ? "audio" : type.canExportAudio ? "video and audio" : "video";
        std::cout << std::left << std::setw(20) << VUTF16ToUTF8(FieldText(type.name)) << " ." << std::setw(6)
                  << VUTF16ToUTF8(FieldText(type.defaultExtension)) << media << '\n';
    }
}

void PrintParams(const Options& options)
{
    Job job(options);
    job.PrintParams();
    job.PrintSummary();
}

void Export(const Options& options)
{
    // Checked before the job exists, so a bad path fails without starting the library.
    CheckOutputPath(options.output);
    Job job(options);
    job.PrintSummary();
    job.Export(options.output);
    std::cout << "Wrote " << options.output << '\n';
}

} // namespace Sample
