/*
 * Finds a writer's vaults, streams, codecs and groups, and switches its streams and codecs. The
 * writer is asked anew at each call; only what the file type can hold is remembered from
 * construction, so the file type has to be selected before that, and a later change needs a new
 * object. The getters go from the writer through its parameters to a stream, group or vault, and a
 * missing link ends in an empty answer. Adding the initial streams and choosing a codec by index
 * throw instead.
 */
#include "params/WriterSettings.h"

#include "services/WriterQueries.h"
#include "tessaro/MediaFormats.h"
#include "tessaro/support/Lookup.h"
#include "tessaro/support/SizeQuery.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

void AddStream(IVWriter& writer, u32 kind)
{
    const auto parameters = FetchOrThrow(&writer, &IVWriter::GetParameters);
    const VRESULT result = parameters->AddStream(FetchOrThrow(&writer, &IVWriter::CreateStream, kind).get());
    // A medium that the writer already has counts as success, so `AddStreamsToWriter` may run on a
    // writer that holds some of its streams.
    Require(IsOneOf(result, kOK, kWarnWriterMediaAlreadyAdded), result);
}

GroupInfo Describe(const VInterfacePtr<IVWriterGroup>& group)
{
    const std::u16string name = TextOf(group, &IVWriterGroup::GetName);
    if (name.empty())
        return {};
    return {name, ValueOr(0, group, &IVWriterGroup::GetId), ValueOr(0, group, &IVWriterGroup::GetValue)};
}

} // namespace

StreamPresence QueryStreamPresence(IVWriter& writer)
{
    return {.video = CanExport(writer, kVideoStream), .audio = CanExport(writer, kAudioStream)};
}

void AddStreamsToWriter(IVWriter& writer)
{
    for (const u32 kind : {kVideoStream, kAudioStream}) {
        if (CanExport(writer, kind))
            AddStream(writer, kind);
    }
}

// Members are initialised in the order in which the class declares them, so `mWriter` is set
// before `mCanHold` goes through it. The query uses the member because the parameter has been
// moved from by then.
WriterSettings::WriterSettings(WriterPtr writer, u32 fileTypeIndex)
    : mWriter(std::move(writer)), mWriterFileTypeIndex(fileTypeIndex), mCanHold(QueryStreamPresence(*mWriter))
{
}

WriterSettings::WriterSettings(const WriterPtr& writer)
    : WriterSettings(writer, ValueOr(0, writer, &IVWriter::GetSelectedFileType))
{
}

VaultPtr WriterSettings::GetWriterVault() const
{
    return Fetch(mWriter, &IVWriter::GetWriterProperties);
}

VaultPtr WriterSettings::GetMuxerVault() const
{
    return Fetch(ParametersOf(*mWriter), &IVWriterParameters::GetMuxerProperties);
}

VaultPtr WriterSettings::GetMediaVault(u32 kind) const
{
    return MediaVaultOf(*mWriter, kind);
}

VaultPtr WriterSettings::GetCodecVault(u32 kind) const
{
    return CodecVaultOf(*mWriter, kind);
}

VaultPtr WriterSettings::GetGroupTargetVault(u32 group) const
{
    // Without groups the answer is null, which reads as an empty vault, so `FindPropertyById` goes
    // on to the shared ones.
    return GroupCount() > 0 ? Fetch(Group(group), &IVWriterGroup::GetTargetProperties) : nullptr;
}

VaultPtr WriterSettings::GetItemTargetVault(u32 item) const
{
    return ItemCount() > 0 ? Fetch(Item(item), &IVWriterGroup::GetTargetProperties) : nullptr;
}

bool WriterSettings::HasMuxerProperties() const
{
    return HasProperties(GetMuxerVault());
}

bool WriterSettings::HasTargetProperties() const
{
    for (u32 group = 0, count = GroupCount(); group < count; ++group) {
        if (HasProperties(GetGroupTargetVault(group)))
            return true;
    }
    return false;
}

FoundProperty WriterSettings::FindPropertyById(u32 group, u32 id) const
{
    // Searched first, so that a group's own property hides a shared one with the same id.
    if (PropertyPtr property = GetPropertyFromVault(GetGroupTargetVault(group), id))
        return {.property = property, .fromTarget = true};

    // The first vault that knows the id wins, so the order matters. All six are fetched before the
    // first is searched.
    for (const VaultPtr& vault :
         {GetCodecVault(kVideoStream), GetCodecVault(kAudioStream), GetMediaVault(kVideoStream),
          GetMediaVault(kAudioStream), GetMuxerVault(), GetWriterVault()}) {
        if (PropertyPtr property = GetPropertyFromVault(vault, id))
            return {.property = property};
    }
    return {};
}

bool WriterSettings::HasStream(u32 kind) const
{
    return static_cast<bool>(StreamOf(*mWriter, kind));
}

bool WriterSettings::IsStreamActive(u32 kind) const
{
    // `CanExport` can throw. `Guarded` turns that into a failure code, and as only kOK counts, a
    // writer that fails is reported as having no active stream.
    return Guarded([&] { return CanExport(*mWriter, kind) && HasStream(kind) ? kOK : kFalse; }) == kOK;
}

bool WriterSettings::GetStreamFlag(u32 kind) const
{
    const auto stream = StreamOf(*mWriter, kind);
    std::vector<u8> answer;
    if (stream)
        AskBytes(answer,
                 [&](u8* to, u32* size) { return stream->GetInfo(IVWriterStream::kInfoEnabled, 0, to, size); });
    // Only the first byte of the answer counts. Without a stream the answer stays empty, which
    // means off.
    return !answer.empty() && answer.front() != 0;
}

bool WriterSettings::SetVideoExportEnabled(bool on)
{
    return mCanHold.video && SetStreamEnabled(kVideoStream, on);
}

bool WriterSettings::SetAudioExportEnabled(bool on)
{
    return mCanHold.audio && SetStreamEnabled(kAudioStream, on);
}

bool WriterSettings::SetStreamEnabled(u32 kind, bool on)
{
    const auto parameters = ParametersOf(*mWriter);
    // Switching on a stream that is already active answers false and leaves that stream alone,
    // rather than putting a new one in its place.
    if (!parameters || on == IsStreamActive(kind))
        return false;
    if (!on)
        parameters->RemoveStream(kind);
    else if (const auto stream = Fetch(mWriter, &IVWriter::CreateStream, kind))
        parameters->AddStream(stream.get());
    // True means that the state differed from `on`.
    return true;
}

u32 WriterSettings::GetSelectedCodecId(u32 kind) const
{
    return ValueOr(0, CurrentCodecOf(*mWriter, kind), &IVWriterCodec::GetId);
}

void WriterSettings::SelectStreamCodec(u32 kind, u32 codecId)
{
    const auto stream = StreamOf(*mWriter, kind);
    for (u32 index = 0, count = ValueOr(0, stream, &IVWriterStream::GetCodecCount); index < count; ++index) {
        const auto codec = Fetch(stream, &IVWriterStream::GetCodec, index);
        // A codec whose id cannot be read is passed over. Without the test for kOK, the initial 0
        // in `id` could match a `codecId` of 0.
        if (u32 id = 0; codec && codec->GetId(&id) == kOK && id == codecId) {
            Check(stream->SelectCodec(codec.get()));
            return;
        }
    }
}

void WriterSettings::SelectStreamCodecByIndex(u32 kind, u32 index)
{
    // Each step has to succeed here, where `SelectStreamCodec` quietly does nothing when the
    // stream or the codec is missing.
    const auto parameters = FetchOrThrow(mWriter, &IVWriter::GetParameters);
    const auto stream = FetchOrThrow(parameters, &IVWriterParameters::GetStream, kind);
    Check(stream->SelectCodec(FetchOrThrow(stream, &IVWriterStream::GetCodec, index).get()));
}

u32 WriterSettings::GetGroupCountOrOne() const
{
    // A count of 0 and one that cannot be read both become 1. `GetGroupInfo` tests the real count,
    // so it answers an empty description for index 0 in that case.
    return std::max(GroupCount(), 1u);
}

u32 WriterSettings::GetItemCountOrOne() const
{
    // The 1 is a fallback and not a minimum: a writer that reports 0 items gives 0, unlike the
    // groups above.
    return ValueOr(1, ParametersOf(*mWriter), &IVWriterParameters::GetItemCount);
}

GroupInfo WriterSettings::GetGroupInfo(u32 index) const
{
    return index < GroupCount() ? Describe(Group(index)) : GroupInfo();
}

GroupInfo WriterSettings::GetItemInfo(u32 index) const
{
    return index < ItemCount() ? Describe(Item(index)) : GroupInfo();
}

u32 WriterSettings::GroupCount() const
{
    return ValueOr(0, ParametersOf(*mWriter), &IVWriterParameters::GetGroupCount);
}

u32 WriterSettings::ItemCount() const
{
    return ValueOr(0, ParametersOf(*mWriter), &IVWriterParameters::GetItemCount);
}

WriterSettings::GroupPtr WriterSettings::Group(u32 index) const
{
    return Fetch(ParametersOf(*mWriter), &IVWriterParameters::GetGroup, index);
}

WriterSettings::GroupPtr WriterSettings::Item(u32 index) const
{
    return Fetch(ParametersOf(*mWriter), &IVWriterParameters::GetItem, index);
}

} // namespace ZELWrapper
