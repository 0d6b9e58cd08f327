// Drives the library as a host does, so that no caller fills its records by hand. Exporter thread only.
// Whoever uses this header links the library; the rest of the host side does without.
#pragma once

#include "platform/host/ExporterState.h"
#include "platform/host/StandardParameters.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Host {

using FileType = SR::ZELExportModuleInfo;

/// The library runs while this lives. Name the plug-in folders first, and let every exporter go before it.
class RunningLibrary {
public:
    RunningLibrary();
    ~RunningLibrary();
    RunningLibrary(const RunningLibrary&) = delete;
    RunningLibrary& operator=(const RunningLibrary&) = delete;

    std::vector<FileType> FileTypes() const;
    std::optional<FileType> FindFileType(std::u16string_view name) const;
};

struct Streams {
    bool video = false;
    bool audio = false;

    friend bool operator==(const Streams&, const Streams&) = default;
};

struct LoadedPreset {
    HostResult result;
    Streams streams;
};

struct Summary {
    std::u16string video;
    std::u16string audio;
    std::u16string bitrate;

    friend bool operator==(const Summary&, const Summary&) = default;
};

struct ExportOptions {
    HostTicks start = 0;
    std::optional<HostTicks> end; ///< By default the sequence's.
    i32 writerOption = 0;
    bool maximumQuality = false;
};

/// One instance of the library's exporter. What the library throws travels out of these functions.
class Exporter {
public:
    /// The sequence and the listener must outlive it. The tree is empty until `MakeDefaultParams`. 0 render
    /// threads means one for each processor.
    Exporter(const FileType& fileType, Sequence& sequence, Listener& listener,
             exportStdParms stdParms = StandardParameters(), u32 renderThreads = 0);
    ~Exporter();
    Exporter(const Exporter&) = delete;
    Exporter& operator=(const Exporter&) = delete;

    void* Instance() const { return mInstance; }
    ExporterState& State() { return mState; }
    ParamTree& Params() const { return mState.Params(); }

    /// The streams that every later call asks for; at first, all that the file type has.
    void SetStreams(Streams streams) { mStreams = streams; }

    void MakeDefaultParams();

    /// Edits a parameter and tells the library, as `NotifyChanged` does. Throws `std::out_of_range` for an
    /// unknown identifier, and `std::invalid_argument` for a value that is not of the parameter's type.
    bool Change(std::u16string_view identifier, Value value, u32 multiGroup = 0);
    /// Tells the library of an edit made in `Params`. Answers whether the library has rebuilt the tree.
    bool NotifyChanged(std::u16string_view identifier, u32 multiGroup = 0);
    HostResult PressButton(std::u16string_view identifier, u32 multiGroup = 0);

    /// Applies the whole tree to the writer.
    HostResult PostProcess();

    LoadedPreset LoadPreset(const std::u16string& path);
    /// Nothing when the library cannot count them or give one of them.
    std::optional<std::vector<std::u16string>> NativeProfileExtensions();
    KSB::InterfaceRef<ParamTree> SystemPresetParams();

    Summary Summarize();

    /// Each gives nothing when the library answers with a failure.
    std::optional<std::u16string> OutputExtension();
    std::optional<std::vector<std::u16string>> OutputFiles(const std::u16string& path);
    std::optional<exQueryOutputSettingsRec> PreviewSettings(u32 multiGroup = 0);

    /// `kHostUnsupported` when there is nothing to object to.
    HostResult Validate();

    HostResult Export(const std::u16string& path, const ExportOptions& options = {});

private:
    /// A zeroed record that names this exporter, to whom the events of the coming call will go.
    template <class Record>
    Record BeginCall();

    ExporterState mState;
    const FileType mFileType;
    exportStdParms mStdParms;
    Streams mStreams;
    void* mInstance = nullptr;
};

} // namespace Host
