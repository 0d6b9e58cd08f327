/*
 * Translates a pipeline configuration into a preset and back, with a preset file parser between
 * the two and the stream. `Save` clears the parser, fills it with settings, filters, commands and
 * writer, and lets `PresetSaver` write it out. `Load` parses the stream first and then has a
 * `Loader` change the configuration in place: settings, then filters and commands, then the
 * writer. A load that fails midway is not rolled back, so the order of these steps decides what
 * has already changed.
 */
#include "engine/PipelinePresets.h"

#include "engine/FormatNames.h"
#include "engine/PresetLoading.h"
#include "engine/PresetSaver.h"
#include "services/WriterQueries.h"
#include "tessaro/Filter.h"
#include "tessaro/PostEncodeCommand.h"

namespace Tessaro::PipelinePresets {
namespace {

constexpr char16_t kLowestVersion[] = u"1.05";

void SaveSettings(const PipelineConfiguration& configuration, IVPresetFileParser& preset, PresetSaver& saver)
{
    // A parser without the newer interface cannot hold these settings; they are then left out and
    // the save goes on.
    if (const auto third = Query<IVPresetFileParser3>(&preset)) {
        const SettingRecord& record = configuration.settingRecord;
        saver.Record(third->SetPipelineFlagA(configuration.flagA));
        saver.Record(third->SetPipelineSettingRecord(record.a, record.values.data(), record.b));
    }
    if (const auto fourth = Query<IVPresetFileParser4>(&preset))
        saver.Record(fourth->SetPipelineFlagB(configuration.flagB));
}

// Filters and commands without an id are left out, so the preset counts them by an index of its own.

void SaveFilters(const ComponentList& filters, IVPresetFileParser2& preset, PresetSaver& saver)
{
    if (!filters.entries.empty())
        saver.Record(preset.SetFiltersEnabled(filters.enabled));
    // Counts the filters that the preset has accepted, not the entries. With the ids 7, 0 and 9
    // the last filter gets index 1, and its properties must be stored under 1, not under its list
    // position 2.
    u32 index = 0;
    for (const VComponentEntry& entry : filters.entries) {
        const auto filter = Query<IVFilter>(entry.component);
        const u32 id = ValueOr(0, filter, &IVFilter::GetID);
        // An id of 0 also covers an entry that does not offer `IVFilter`. A refused `AddFilter`
        // must not advance `index`, or the properties of later filters would land on the wrong
        // one.
        if (id == 0 || !saver.Record(preset.AddFilter(id, entry.enabled)))
            continue;
        // A filter without properties is still in the preset, so it takes up an index all the
        // same.
        if (const auto vault = Fetch(filter, &IVFilter::GetProperties))
            saver.Record(preset.SetFilterProperties(index, vault.get()));
        ++index;
    }
}

void SaveCommands(const ComponentList& commands, IVPresetFileParser2& preset, PresetSaver& saver)
{
    if (!commands.entries.empty())
        saver.Record(preset.SetPostEncodeCmdsEnabled(commands.enabled));
    u32 index = 0;
    for (const VComponentEntry& entry : commands.entries) {
        const auto command = Query<IVPostEncodeCmd>(entry.component);
        const u32 id = ValueOr(0, command, &IVPostEncodeCmd::GetID);
        // Only the id is passed on, not the entry's `enabled`, so a command that was disabled
        // comes back enabled.
        if (id == 0 || !saver.Record(preset.AddPostEncodeCmd(id)))
            continue;
        if (const auto vault = Fetch(command, &IVPostEncodeCmd::GetProperties))
            saver.Record(preset.SetPostEncodeCmdProperties(index, vault.get()));
        ++index;
    }
}

/// A writer that cannot say what it writes is left out, and the save fails: a preset without a format name
/// would load without a writer. A writer whose name is empty fails the save the same way, but its settings are
/// kept in the preset.
void SaveWriter(IVWriter& writer, IVPresetFileParser& preset, PresetSaver& saver)
{
    u32 type = 0;
    if (!saver.Record(writer.GetSelectedFileType(&type)))
        return;
    const auto name = ExtendedFormatNameOf(writer, type);
    if (!name) {
        saver.Record(kErrWriterNotConfigured);
        return;
    }
    // With an empty name only the failure is recorded, and the writer's settings are stored by the
    // next step.
    saver.Record(name->empty() ? kErrWriterNotConfigured : preset.SetFormatName(name->c_str()));
    saver.StoreWriterSettings(writer);
}

/// An empty stream stands for an empty preset.
void Parse(IVPresetFileParser& preset, IVPresetStream& stream)
{
    // Cleared even if the stream turns out to be empty, so that nothing from an earlier load or
    // save is taken for this preset.
    preset.Clear();
    if (const u32 bytes = ValueOrThrow(&stream, &IVPresetStream::GetSize)) {
        // Reading starts at the beginning, wherever the caller left the stream.
        stream.Seek(0);
        ParsePreset(preset, stream, bytes);
    }
}

/// Brings a configuration into line with a parsed preset.
class Loader {
public:
    // Keeps references only, so the configuration, the parser and the source must outlive the
    // loader.
    Loader(PipelineConfiguration& configuration, IVPresetFileParser& preset, const ComponentSource& source)
        : mConfiguration(configuration), mPreset(preset), mSource(source)
    {
    }

    void LoadSettings()
    {
        if (const auto third = Query<IVPresetFileParser3>(&mPreset)) {
            SettingRecord& record = mConfiguration.settingRecord;
            // The results are not looked at: where the parser writes no value, the configuration
            // keeps the one it had.
            third->GetPipelineFlagA(&mConfiguration.flagA);
            third->GetPipelineSettingRecord(&record.a, record.values.data(), &record.b);
        }
        if (const auto fourth = Query<IVPresetFileParser4>(&mPreset))
            fourth->GetPipelineFlagB(&mConfiguration.flagB);
    }

    /// Answers the first refusal of a component to take its settings.
    VRESULT LoadFiltersAndCommands()
    {
        // Both lists are emptied before the parser is asked for the interface. A parser without it
        // leaves no filters and no commands, while the switches of both kinds stay as they were.
        mConfiguration.filters.entries.clear();
        mConfiguration.commands.entries.clear();
        if (const auto second = Query<IVPresetFileParser2>(&mPreset)) {
            LoadFilters(*second);
            LoadCommands(*second);
        }
        return mFirstRefusal;
    }

    /// A format that no file type stands for leaves no writer, and throws `kErrWriterNotFound`.
    VRESULT LoadWriter()
    {
        const std::u16string format = GetPresetFormatName(mPreset);
        // A preset without a format name is no failure: the present writer stays and is not given
        // the preset.
        if (format.empty())
            return kOK;
        const FileTypeMatch match(mSource.engine, format);
        // A writer that already fits the format is kept and only takes the new settings. Otherwise
        // a writer of the first matching type takes its place.
        if (const auto current = mConfiguration.Writer(); !current || !match.Includes(*current))
            ReplaceWriter(match.First());
        // Looked up again because `ReplaceWriter` may have changed the list. It is null if the
        // first entry does not offer `IVWriter`, and then there is nothing to apply.
        const auto writer = mConfiguration.Writer();
        return writer ? writer->ApplyPreset(&mPreset) : kOK;
    }

    bool FoundNoWriter() const { return mFoundNoWriter; }

private:
    void LoadFilters(IVPresetFileParser2& preset)
    {
        ComponentList& filters = mConfiguration.filters;
        filters.enabled = ValueOr(0, &preset, &IVPresetFileParser2::GetFiltersEnabled);
        const u32 count = ValueOr(0, &preset, &IVPresetFileParser2::GetFilterCount);
        for (u32 index = 0; index < count; ++index) {
            const u32 id = ValueOr(0, &preset, &IVPresetFileParser2::GetFilterID, index);
            const auto made = Create(&IVTranscoderEngine2::CreateFilter, id);
            if (const auto filter = Query<IVFilter>(made)) {
                // `index` is the place in the preset, which may differ from the place in the list.
                // If the second of three filters cannot be created, the third still loads from
                // index 2 but becomes entry 1. A filter that refuses its settings is recorded and
                // added all the same.
                Record(filter->LoadFromPreset(index, &mPreset));
                filters.entries.push_back(
                    {made, ValueOr(0, &preset, &IVPresetFileParser2::GetFilterEnabled, index)});
            }
        }
    }

    void LoadCommands(IVPresetFileParser2& preset)
    {
        ComponentList& commands = mConfiguration.commands;
        commands.enabled = ValueOr(0, &preset, &IVPresetFileParser2::GetPostEncodeCmdsEnabled);
        const u32 count = ValueOr(0, &preset, &IVPresetFileParser2::GetPostEncodeCmdCount);
        for (u32 index = 0; index < count; ++index) {
            const u32 id = ValueOr(0, &preset, &IVPresetFileParser2::GetPostEncodeCmdID, index);
            const auto made = Create(&IVTranscoderEngine2::CreatePostEncodeCmd, id);
            if (const auto command = Query<IVPostEncodeCmd>(made)) {
                // A command without stored properties keeps its own defaults. This differs from
                // the filters, which are asked to load in each case.
                if (Fetch(&preset, &IVPresetFileParser2::GetPostEncodeCmdProperties, index))
                    Record(command->LoadFromPreset(index, &mPreset));
                commands.entries.push_back({made});
            }
        }
    }

    void ReplaceWriter(std::optional<u32> type)
    {
        mConfiguration.writers.entries.clear();
        // Must be set before the next line throws, because `Load` reads it afterwards to decide
        // about the header. The list has been cleared by then, so the old writer is gone.
        mFoundNoWriter = !type;
        Require(type.has_value(), kErrWriterNotFound);
        VInterfacePtr<IVUnknown> writer;
        // If creation fails the list stays empty, but `mFoundNoWriter` stays false, so `Load`
        // still hands out the header.
        Check(mSource.pushWriter ? mSource.engine.CreatePushWriter(*type, writer.Put(), mSource.services)
                                 : mSource.engine.CreatePullWriter(*type, writer.Put()));
        mConfiguration.writers.entries.push_back({writer});
    }

    VInterfacePtr<IVUnknown> Create(VRESULT (IVTranscoderEngine2::*create)(u32, IVUnknown**), u32 id) const
    {
        return id != 0 ? Fetch(&mSource.engine, create, id) : nullptr;
    }

    void Record(VRESULT result)
    {
        // Later results cannot replace the first failure. Recording does not stop the loop, so the
        // remaining components are still loaded.
        if (mFirstRefusal == kOK)
            mFirstRefusal = result;
    }

    PipelineConfiguration& mConfiguration;
    IVPresetFileParser& mPreset;
    const ComponentSource& mSource;
    VRESULT mFirstRefusal = kOK;
    bool mFoundNoWriter = false;
};

} // namespace

VRESULT Save(const PipelineConfiguration& configuration, IVPresetFileParser& preset, IVPresetStream& target,
             const _VHeaderAttributes* header)
{
    return Guarded([&] {
        preset.Clear();
        PresetSaver saver(preset, PresetSaver::OnFailure::kCarryOn, PresetSaver::CodecIds::kUnsigned);
        if (header)
            saver.StoreHeader(*header, kLowestVersion);
        SaveSettings(configuration, preset, saver);
        if (const auto second = Query<IVPresetFileParser2>(&preset)) {
            SaveFilters(configuration.filters, *second, saver);
            SaveCommands(configuration.commands, *second, saver);
        }
        if (const auto writer = configuration.Writer())
            SaveWriter(*writer, preset, saver);
        return saver.Save(target);
    });
}

VRESULT Load(PipelineConfiguration& configuration, IVPresetFileParser& preset, IVPresetStream& stream,
             _VHeaderAttributes** header, const ComponentSource& source)
{
    return Guarded([&] {
        // Comes before the loader exists: a stream that cannot be parsed leaves the configuration
        // untouched.
        Parse(preset, stream);
        Loader loader(configuration, preset, source);
        loader.LoadSettings();
        // A refusal ends the load here. Settings, filters and commands are then already the
        // preset's, while the writer and `*header` are as before.
        Check(loader.LoadFiltersAndCommands());
        auto loaded = header ? ReadPresetHeader(preset, EmptyHeaderTexts::kKeepCodeAndVersion) : nullptr;
        // The inner `Guarded` turns a throw from the writer step into a result, so that the header
        // can still be handed out when, for example, the writer refuses the preset.
        const VRESULT result = Guarded([&] { return loader.LoadWriter(); });
        // The header of a preset that has no writer here would be taken for that of the pipeline's job.
        if (header && !loader.FoundNoWriter())
            *header = loaded.release();
        return result;
    });
}

} // namespace Tessaro::PipelinePresets
