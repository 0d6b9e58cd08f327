/*
 * Keeps the components and settings of one transcode job, and prepares what the passes need from
 * them. Changes to the component lists, the output path and the input properties run inside
 * `Locked`, which turns a throw into a result, so the helpers may throw for a bad kind or index.
 * Around the passes, `PrepareOutput` sets up the writer, `CollectPassComponents` gathers the
 * components that take part, and `RunPostEncodeCommands` comes last. The pass flags decide in
 * `OutputWriter` and `RunsCommands` whether writer and commands are used.
 */
#include "engine/Pipeline.h"

#include "engine/HintQuery.h"
#include "engine/InputProperties.h"
#include "engine/Locked.h"
#include "engine/PipelinePresets.h"
#include "engine/PostEncodeCommands.h"
#include "services/WriterQueries.h"
#include "tessaro/support/SizeQuery.h"

namespace Tessaro {

namespace {

/// The request is all that the writer needs; its object is of no use here.
void AnnouncePreview(IVWriter& writer, u32 flags)
{
    if (flags & kPassPreview)
        Fetch(&writer, &IVWriter::GetPreviewObject);
}

/// Asks the filter its media type anew, though the caller has just asked it: what the filter says now decides
/// which list it joins, also after the first question failed.
void AddByMediaType(const VInterfacePtr<IVFilter>& filter, PassComponents& components)
{
    // The start value counts when the filter fails without writing a type: it then joins the video
    // chain. A type that is neither video nor audio puts the filter in no list.
    u32 type = kVideoStream;
    filter->GetMediaType(&type);
    if (type == kVideoStream)
        components.videoChain.push_back(filter);
    else if (type == kAudioStream)
        components.audioFilters.push_back(filter);
}

/// Leaves out the filters of a medium for which `writer`, which may be null, has no stream.
VRESULT CollectFilters(const ComponentList& filters, IVWriter* writer, PassComponents& components)
{
    // Without a writer both are false, so video and audio filters are left out alike.
    const bool hasVideo = writer && StreamOf(*writer, kVideoStream);
    const bool hasAudio = writer && StreamOf(*writer, kAudioStream);
    for (const auto& filter : filters.EnabledAs<IVFilter>()) {
        u32 type = kVideoStream;
        const VRESULT result = filter->GetMediaType(&type);
        // With a writer that has only an audio stream, a video filter is skipped and an audio
        // filter passes. A filter of another type passes here too, but `AddByMediaType` then adds
        // it nowhere.
        const bool lacksStream = (type == kVideoStream && !hasVideo) || (type == kAudioStream && !hasAudio);
        if (result != kOK || !lacksStream)
            AddByMediaType(filter, components);
        // The filter that failed has already been added at this point; the filters after it are
        // not asked.
        if (result != kOK)
            return result;
    }
    return kOK;
}

} // namespace

// `mPreset` may end up null, which is no failure here: `RequirePresetSupport` tests for it before
// presets are used.
CVPipeline::CVPipeline(IVServicesManager* services, IVTranscoderEngine6* engine)
    : mEngine(Retain(engine)), mServices(Retain(services)),
      mPreset(Fetch(engine, &IVTranscoderEngine4::CreatePresetFileParser)),
      mInputProperties(Make<CVInputProperties>(services))
{
}

// Components

VRESULT CVPipeline::AddComponent(u32 kind, IVUnknown* component, u32 enabled)
{
    return Locked(mLock, [&] {
        // The entry is built before the list is looked up, so a throw here leaves the lists as
        // they were, and a bad component is reported ahead of a bad kind.
        VComponentEntry entry{VInterfacePtr<IVUnknown>::RetainChecked(component), enabled};
        Components(kind).entries.push_back(std::move(entry));
    });
}

VRESULT CVPipeline::EnableComponentKind(u32 kind, u32 enabled)
{
    return Locked(mLock, [&] { Components(kind).enabled = enabled; });
}

VRESULT CVPipeline::IsComponentKindEnabled(u32 kind, u32* enabled)
{
    return Guarded([&] {
        // The pointer is checked before the kind. The assignment comes after the lookup, so an
        // unknown kind leaves `*enabled` unchanged. The other reads that fill a number work the
        // same way.
        u32& out = Required(enabled);
        out = Components(kind).enabled;
    });
}

VRESULT CVPipeline::EnableComponent(u32 kind, u32 index, u32 enabled)
{
    return Locked(mLock, [&] { Components(kind).At(index).enabled = enabled; });
}

VRESULT CVPipeline::IsComponentEnabled(u32 kind, u32 index, u32* enabled)
{
    return Guarded([&] {
        u32& out = Required(enabled);
        out = Components(kind).At(index).enabled;
    });
}

VRESULT CVPipeline::GetComponentCount(u32 kind, u32* count)
{
    return Guarded([&] {
        u32& out = Required(count);
        out = static_cast<u32>(Components(kind).entries.size());
    });
}

VRESULT CVPipeline::GetComponent(u32 kind, u32 index, IVUnknown** out)
{
    return Guarded([&] {
        Required(out);
        return HandOut(out, Components(kind).At(index).component);
    });
}

VRESULT CVPipeline::RemoveComponent(u32 kind, u32 index)
{
    return Locked(mLock, [&] {
        ComponentList& list = Components(kind);
        // Released only once the list is whole again.
        const VComponentEntry removed = std::move(list.At(index));
        // `At` has already checked the index, so the iterator is valid. Later entries move down by
        // one: after removing index 1 from A, B, C, C has index 1. `removed` goes out of scope
        // while the lock is still held.
        list.entries.erase(list.entries.begin() + index);
    });
}

VRESULT CVPipeline::RemoveComponentObject(IVUnknown* component)
{
    // Compares the stored pointer itself and queries no interface, so the caller has to pass the
    // pointer that the list holds.
    const auto holdsIt = [&](const VComponentEntry& entry) { return entry.component.get() == component; };
    return Locked(mLock, [&] {
        // Each kind is searched and every match goes: removing A from A, B, A leaves B. Finding no
        // match is not a failure.
        for (const u32 kind : {kFilterComponent, kWriterComponent, kPostEncodeComponent})
            std::erase_if(Components(kind).entries, holdsIt);
    });
}

ComponentList& CVPipeline::Components(u32 kind)
{
    switch (kind) {
    case kFilterComponent:
        return mConfiguration.filters;
    case kWriterComponent:
        return mConfiguration.writers;
    case kPostEncodeComponent:
        return mConfiguration.commands;
    default:
        throw ZEL::ZELVRException(kErrInvalidArgument);
    }
}

// Source and output

VRESULT CVPipeline::SetOutputPath(const char16_t* path)
{
    // The text is copied into the configuration, so the caller's buffer need not outlive the call.
    return Locked(mLock, [&] { mConfiguration.outputPath = &Required(path); });
}

VRESULT CVPipeline::GetOutputPath(char16_t* buffer, u32* length)
{
    return AnswerText(TextOrEmpty(OutputPath()), buffer, length);
}

const char16_t* CVPipeline::OutputPath() const
{
    // The pointer leads into the stored string and is good only until the path is set again.
    return mConfiguration.outputPath ? mConfiguration.outputPath->c_str() : nullptr;
}

VRESULT CVPipeline::GetInputProperties(IVInputProperties** out)
{
    return Guarded([&] { return HandOut(out, mInputProperties); });
}

VRESULT CVPipeline::SetInputProperties(IVInputProperties* properties)
{
    // `InputProperties()` dereferences this member without a test, so it must never become null;
    // `Required` sees to that. The object is shared, not copied: later changes to it show here.
    return Locked(mLock, [&] { mInputProperties = Retain(&Required(properties)); });
}

VRESULT CVPipeline::GetPassCount(u32 streamKind, u32* passes)
{
    return Guarded([&] {
        Required(passes);
        const auto writer = mConfiguration.Writer();
        // Asks the first writer even if it or its whole kind is disabled.
        return writer ? writer->GetPassCount(streamKind, passes) : kErrWriterNotFound;
    });
}

VRESULT CVPipeline::GetHint(u32 id, const void* input, void* output, u32* outputSize, void* preferred,
                            u32* preferredSize)
{
    const HintRequest request{id, input, output, outputSize, preferred, preferredSize};
    return Guarded([&] { return QueryHint(mConfiguration, mServices.get(), request); });
}

// Presets

VRESULT CVPipeline::SavePreset(IVPresetStream* target, const _VHeaderAttributes* header)
{
    return Locked(mLock, [&] {
        IVPresetStream& stream = Required(target);
        // `*mEngine` and `*mPreset` are dereferenced by the save and the load, so
        // `RequirePresetSupport` has to come before either.
        RequirePresetSupport();
        return PipelinePresets::Save(mConfiguration, *mPreset, stream, header);
    });
}

VRESULT CVPipeline::LoadPreset(IVPresetStream* stream, _VHeaderAttributes** header, bool pushWriter)
{
    return Locked(mLock, [&] {
        IVPresetStream& source = Required(stream);
        RequirePresetSupport();
        return PipelinePresets::Load(mConfiguration, *mPreset, source, header,
                                     {*mEngine, mServices.get(), pushWriter});
    });
}

void CVPipeline::RequirePresetSupport() const
{
    Require(mEngine && mServices && mPreset, kErrAPIFailure);
}

// The steps around the passes

VRESULT CVPipeline::PrepareOutput(u32 flags)
{
    const auto writer = OutputWriter(flags);
    if (!writer)
        return kOK;
    // The path comes first: if the writer refuses it, neither the preview nor the commands are set
    // up. It is null as long as no path was set.
    if (const VRESULT result = writer->SetOutputPath(OutputPath()); result != kOK)
        return result;
    AnnouncePreview(*writer, flags);
    if (RunsCommands(flags))
        OfferWriterToCommands(mConfiguration.commands, *writer);
    return kOK;
}

VRESULT CVPipeline::CollectPassComponents(u32 flags, PassComponents& components,
                                          VInterfacePtr<IVWriter>& writer)
{
    // Assigned in each case, so a writer left in the caller's variable by an earlier pass is
    // replaced, by null when this pass does not write.
    writer = OutputWriter(flags);
    if (writer) {
        AnnouncePreview(*writer, flags);
        if (RunsCommands(flags))
            components.commands = mConfiguration.commands.EnabledAs<IVPostEncodeCmd>();
    }
    if (!mConfiguration.filters.IsSwitchedOn())
        return kOK;
    // Takes the configured writer and not `writer`, which is null in a pass that does not write.
    // The filters are thus chosen by the same streams in every pass.
    return CollectFilters(mConfiguration.filters, mConfiguration.Writer().get(), components);
}

VRESULT CVPipeline::RunPostEncodeCommands(u32 flags)
{
    return Locked(mLock, [&] {
        const auto& writers = mConfiguration.writers.entries;
        // Having nothing to run counts as success. The writers' own switch is not looked at here,
        // unlike in `PrepareOutput`.
        if (!RunsCommands(flags) || writers.empty() || mConfiguration.commands.entries.empty())
            return kOK;
        return ExecuteCommands(mConfiguration.commands, *writers.front().component);
    });
}

VInterfacePtr<IVWriter> CVPipeline::OutputWriter(u32 flags) const
{
    // Tests one bit, so further flags beside `kPassWriting` do no harm. The entry's own `enabled`
    // is not consulted.
    return (flags & kPassWriting) && mConfiguration.writers.IsSwitchedOn() ? mConfiguration.Writer() : nullptr;
}

bool CVPipeline::RunsCommands(u32 flags) const
{
    // Needs exactly this flag and no other: a pass with `kPassWriting | kPassPreview` has an
    // output writer but runs no commands.
    return flags == kPassWriting && mConfiguration.commands.IsSwitchedOn();
}

// Settings

VRESULT CVPipeline::SetSettingRecord(u8 a, const u32 values[4], u8 b)
{
    if (!values)
        return kErrNullArgument;
    mConfiguration.settingRecord = {a, {values[0], values[1], values[2], values[3]}, b};
    return kOK;
}

VRESULT CVPipeline::GetSettingRecord(u8* a, u32 values[4], u8* b) const
{
    // All three are checked before the first write, so a failed call changes none of them.
    // `values` must have room for four numbers.
    if (!a || !values || !b)
        return kErrNullArgument;
    const SettingRecord& record = mConfiguration.settingRecord;
    *a = record.a;
    std::ranges::copy(record.values, values);
    *b = record.b;
    return kOK;
}

VRESULT CVPipeline::SetBlob(const void* data, u32 size)
{
    const auto* bytes = static_cast<const u8*>(data);
    // A null `data` empties the blob whatever `size` says. The new vector is complete before it
    // replaces the old one, so a failed allocation keeps the old blob, and `data` may even point
    // into it. The parentheses matter: braces would make a vector of two pointers.
    return Guarded([&] { mConfiguration.blob = std::vector(bytes, bytes + (bytes ? size : 0)); });
}

VRESULT CVPipeline::GetBlob(void* buffer, u32* size) const
{
    return AnswerBytes({GetBlobData(), GetBlobSize()}, buffer, size);
}

} // namespace Tessaro
