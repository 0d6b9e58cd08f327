/*
 * Implements the preset interface over a single PresetContents. ParseText replaces the contents
 * with those of a text, the getters and setters work on them in memory, and Save formats them and
 * writes them to a stream. The helpers report trouble by throwing, and Guarded turns that into a
 * VRESULT, so code that can throw belongs inside it. Lists are addressed by index and refuse one
 * out of range; media and codecs are addressed by stream kind, where reading an unknown kind
 * answers with defaults and setting one adds it.
 */
#include "XmlPreset.h"

#include "PresetFormat.h"
#include "tessaro/MediaFormats.h"
#include "tessaro/support/SizeQuery.h"

#include <memory>

namespace Tessaro {
namespace {

// Indices come from callers: in a list of three, 2 is the last that passes and 3 throws
// kErrInvalidIndex. The reference is good only until the list changes, so it is used within the
// one call.
template <class T>
T& At(std::vector<T>& list, u32 index)
{
    Require(index < list.size(), kErrInvalidIndex);
    return list[index];
}

/// Asking about a kind must not add it to the preset.
template <class T>
T OfKind(const std::map<u32, T>& byKind, u32 streamKind)
{
    const auto found = byKind.find(streamKind);
    // An unknown kind gives an empty value, so its texts are empty and its vaults null. The result
    // is a copy either way, and changing it would not change the preset.
    return found != byKind.end() ? found->second : T{};
}

template <class T>
VRESULT StoreCount(u32* count, const std::vector<T>& list)
{
    return Store(count, static_cast<u32>(list.size()));
}

// A null text clears the field.
VRESULT Assign(std::u16string& held, const char16_t* text)
{
    return Guarded([&] { held = TextOrEmpty(text); });
}

} // namespace

// All fields go back to their defaults together, the vaults and the lists included.
VRESULT XmlPreset::Clear()
{
    return Guarded([&] { mContents = {}; });
}

// The length counts UTF-16 units, not bytes. The assignment happens only after the whole text has
// been parsed, so a text that fails leaves the earlier contents in place.
VRESULT XmlPreset::ParseText(const char16_t* text, u32 units)
{
    return Guarded([&] { mContents = ParsePresetText({&Required(text), units}, mServices.get()); });
}

VRESULT XmlPreset::Save(IVPresetStream* target)
{
    return Guarded([&] {
        IVPresetStream& stream = Required(target);
        // The whole text is made before the first write, so a property that cannot be saved fails
        // the call with nothing sent to the stream.
        const std::u16string text = FormatPreset(mContents);
        const size_t bytes = text.size() * sizeof(char16_t);
        // The stream takes its size as 32 bits; a text too large for that is refused, since the
        // cast below would cut the size short.
        Require(std::in_range<u32>(bytes), kErrFileWrite);
        Check(stream.Write(static_cast<u32>(bytes), text.data()));
        // A failed flush counts as a failed save.
        return stream.Flush();
    });
}

VRESULT XmlPreset::GetName(char16_t* buffer, u32* length)
{
    return AnswerText(mContents.name, buffer, length);
}

VRESULT XmlPreset::SetName(const char16_t* text)
{
    return Assign(mContents.name, text);
}

VRESULT XmlPreset::GetComments(char16_t* buffer, u32* length)
{
    return AnswerText(mContents.comments, buffer, length);
}

VRESULT XmlPreset::SetComments(const char16_t* text)
{
    return Assign(mContents.comments, text);
}

VRESULT XmlPreset::GetFormatName(char16_t* buffer, u32* length)
{
    return AnswerText(mContents.formatName, buffer, length);
}

VRESULT XmlPreset::SetFormatName(const char16_t* text)
{
    return Assign(mContents.formatName, text);
}

VRESULT XmlPreset::GetFourCC(char16_t* buffer, u32* length)
{
    return AnswerText(mContents.fourCC, buffer, length);
}

VRESULT XmlPreset::SetFourCC(const char16_t* text)
{
    return Assign(mContents.fourCC, text);
}

VRESULT XmlPreset::GetFormatVersion(char16_t* buffer, u32* length)
{
    // The version alone is answered through AnswerTerminatedText; the other texts here go through
    // AnswerText.
    return AnswerTerminatedText(mContents.version, buffer, length);
}

VRESULT XmlPreset::SetFormatVersion(const char16_t* text)
{
    return Assign(mContents.version, text);
}

VRESULT XmlPreset::GetCustomData(VCustomData** records, u32* count)
{
    return Guarded([&] {
        Require(records && count, kErrNullArgument);
        const std::vector<VCustomData>& held = mContents.customData;
        // The caller receives an array of its own, or null when there are no records. Until the
        // copies are done it belongs to the unique_ptr, so if one of them throws, the array is
        // freed and the caller's pointer is not touched.
        auto copy = held.empty() ? nullptr : std::make_unique<VCustomData[]>(held.size());
        std::ranges::copy(held, copy.get());
        *records = copy.release();
        return StoreCount(count, held);
    });
}

VRESULT XmlPreset::SetCustomData(const VCustomData* records, u32 count)
{
    return Guarded([&] {
        // Null is accepted together with a count of 0, which empties the list.
        Require(records || count == 0, kErrNullArgument);
        mContents.customData.assign(records, records + count);
    });
}

VRESULT XmlPreset::GetWriterProperties(IVPropertyVault** out)
{
    return HandOut(out, mContents.writerProperties);
}

VRESULT XmlPreset::SetWriterProperties(IVPropertyVault* vault)
{
    // The field is an owning pointer, and Retain makes one from the plain pointer of the caller.
    return Store(&mContents.writerProperties, Retain(vault));
}

VRESULT XmlPreset::GetMuxerProperties(IVPropertyVault** out)
{
    return HandOut(out, mContents.muxerProperties);
}

VRESULT XmlPreset::SetMuxerProperties(IVPropertyVault* vault)
{
    return Store(&mContents.muxerProperties, Retain(vault));
}

VRESULT XmlPreset::GetStreamCount(u32* count)
{
    return StoreCount(count, mContents.streamKinds);
}

VRESULT XmlPreset::SetStreamCount(u32 count)
{
    // Growing keeps the kinds already set and fills the rest with kNoStream: from 2 to 4 streams,
    // the last two get it. Shrinking drops kinds from the end, but leaves the media of those kinds
    // alone.
    return Guarded([&] { mContents.streamKinds.resize(count, kNoStream); });
}

VRESULT XmlPreset::GetStreamKind(u32 index, u32* streamKind)
{
    // The index is checked before anything is stored.
    return Guarded([&] { return Store(streamKind, At(mContents.streamKinds, index)); });
}

VRESULT XmlPreset::SetStreamKind(u32 index, u32 streamKind)
{
    return Guarded([&] { At(mContents.streamKinds, index) = streamKind; });
}

VRESULT XmlPreset::GetMediaProperties(u32 streamKind, IVPropertyVault** out)
{
    // The medium is a temporary copy that lasts until HandOut returns, so the caller must be given
    // a reference of its own and not one borrowed from the copy.
    return Guarded([&] { return HandOut(out, OfKind(mContents.media, streamKind).properties); });
}

VRESULT XmlPreset::SetMediaProperties(u32 streamKind, IVPropertyVault* vault)
{
    // The first setting for a kind adds its medium, here with an empty codec. The kind need not be
    // among the stream kinds, and Save writes the medium in either case.
    return Guarded([&] { mContents.media[streamKind].properties = Retain(vault); });
}

VRESULT XmlPreset::GetCodecName(u32 streamKind, char16_t* buffer, u32* length)
{
    // A kind without a medium answers like one whose codec has no name, with an empty text.
    return Guarded([&] { return AnswerText(OfKind(mContents.media, streamKind).codec.id, buffer, length); });
}

VRESULT XmlPreset::SetCodecName(u32 streamKind, const char16_t* text)
{
    // Changes only the name; codec properties set earlier stay, so the two setters may be called
    // in either order.
    return Guarded([&] { mContents.media[streamKind].codec.id = TextOrEmpty(text); });
}

VRESULT XmlPreset::GetCodecProperties(u32 streamKind, IVPropertyVault** out)
{
    return Guarded([&] { return HandOut(out, OfKind(mContents.media, streamKind).codec.properties); });
}

VRESULT XmlPreset::SetCodecProperties(u32 streamKind, IVPropertyVault* vault)
{
    return Guarded([&] { mContents.media[streamKind].codec.properties = Retain(vault); });
}

VRESULT XmlPreset::GetItemCount(u32* count)
{
    return StoreCount(count, mContents.items);
}

VRESULT XmlPreset::GetItem(u32 index, u32* id, char16_t* name, u32* length)
{
    return Guarded([&] {
        const PresetItem& item = At(mContents.items, index);
        // The id is stored before the name is answered, so it is already set if the name then
        // fails. It also has to be given when only the name is wanted.
        Required(id) = item.id;
        return AnswerText(item.name, name, length);
    });
}

VRESULT XmlPreset::AddItem(u32 id, const char16_t* name)
{
    // The item goes to the end, so its index is the count from before the call. Ids are not
    // compared, and two items may share one; the vault and the codecs start empty.
    return Guarded([&] { mContents.items.push_back({id, std::u16string(TextOrEmpty(name))}); });
}

VRESULT XmlPreset::GetItemProperties(u32 index, IVPropertyVault** out)
{
    return Guarded([&] { return HandOut(out, At(mContents.items, index).properties); });
}

VRESULT XmlPreset::SetItemProperties(u32 index, IVPropertyVault* vault)
{
    return Guarded([&] { At(mContents.items, index).properties = Retain(vault); });
}

VRESULT XmlPreset::GetItemCodecProperties(u32 item, u32 streamKind, char16_t* codecId, u32* length,
                                          IVPropertyVault** out)
{
    return Guarded([&] {
        // An index out of range is an error, but an item without a codec for this kind answers
        // with an empty id and a null vault.
        const PresetCodec codec = OfKind(At(mContents.items, item).codecs, streamKind);
        // The text comes first, and if it cannot be answered, no vault is handed out.
        Check(AnswerText(codec.id, codecId, length));
        // A caller that wants only the codec id may pass null here.
        return out ? HandOut(out, codec.properties) : kOK;
    });
}

VRESULT XmlPreset::SetItemCodecProperties(u32 item, u32 streamKind, const char16_t* codecId,
                                          IVPropertyVault* vault)
{
    return Guarded([&] {
        // Replaces id and vault together, unlike the separate setters for the codec of a medium:
        // whoever changes one must pass the other again. An index out of range throws before any
        // codec is added.
        At(mContents.items, item).codecs[streamKind] = {std::u16string(TextOrEmpty(codecId)), Retain(vault)};
    });
}

VRESULT XmlPreset::GetFiltersEnabled(u32* enabled)
{
    return Store(enabled, mContents.filters.enabled);
}

VRESULT XmlPreset::SetFiltersEnabled(u32 enabled)
{
    // Kept as the number given, not reduced to 0 or 1, and the switches of the single filters do
    // not change.
    return Store(&mContents.filters.enabled, enabled);
}

VRESULT XmlPreset::GetFilterCount(u32* count)
{
    return StoreCount(count, mContents.filters.entries);
}

VRESULT XmlPreset::AddFilter(u32 id, u32 enabled)
{
    // The new filter goes to the end and has no vault until SetFilterProperties is called with its
    // index.
    return Guarded([&] { mContents.filters.entries.push_back({id, enabled}); });
}

VRESULT XmlPreset::GetFilterID(u32 index, u32* id)
{
    return Guarded([&] { return Store(id, At(mContents.filters.entries, index).id); });
}

VRESULT XmlPreset::GetFilterEnabled(u32 index, u32* enabled)
{
    return Guarded([&] { return Store(enabled, At(mContents.filters.entries, index).enabled); });
}

VRESULT XmlPreset::GetFilterProperties(u32 index, IVPropertyVault** out)
{
    return Guarded([&] { return HandOut(out, At(mContents.filters.entries, index).properties); });
}

VRESULT XmlPreset::SetFilterProperties(u32 index, IVPropertyVault* vault)
{
    return Guarded([&] { At(mContents.filters.entries, index).properties = Retain(vault); });
}

VRESULT XmlPreset::GetPostEncodeCmdsEnabled(u32* enabled)
{
    return Store(enabled, mContents.commands.enabled);
}

VRESULT XmlPreset::SetPostEncodeCmdsEnabled(u32 enabled)
{
    return Store(&mContents.commands.enabled, enabled);
}

VRESULT XmlPreset::GetPostEncodeCmdCount(u32* count)
{
    return StoreCount(count, mContents.commands.entries);
}

VRESULT XmlPreset::AddPostEncodeCmd(u32 id)
{
    // Only the id is given, so the entry keeps its default of enabled, and Save writes Enabled="1"
    // for it.
    return Guarded([&] { mContents.commands.entries.push_back({id}); });
}

VRESULT XmlPreset::GetPostEncodeCmdID(u32 index, u32* id)
{
    return Guarded([&] { return Store(id, At(mContents.commands.entries, index).id); });
}

VRESULT XmlPreset::GetPostEncodeCmdProperties(u32 index, IVPropertyVault** out)
{
    return Guarded([&] { return HandOut(out, At(mContents.commands.entries, index).properties); });
}

VRESULT XmlPreset::SetPostEncodeCmdProperties(u32 index, IVPropertyVault* vault)
{
    return Guarded([&] { At(mContents.commands.entries, index).properties = Retain(vault); });
}

VRESULT XmlPreset::GetPipelineFlagA(u8* flag)
{
    return Store(flag, mContents.pipeline.flagA);
}

VRESULT XmlPreset::SetPipelineFlagA(u8 flag)
{
    return Store(&mContents.pipeline.flagA, flag);
}

VRESULT XmlPreset::GetPipelineFlagB(u8* flag)
{
    return Store(flag, mContents.pipeline.flagB);
}

VRESULT XmlPreset::SetPipelineFlagB(u8 flag)
{
    return Store(&mContents.pipeline.flagB, flag);
}

VRESULT XmlPreset::GetPipelineSettingRecord(u8* a, u32 values[4], u8* b)
{
    // All three are checked before the first is written, so a call that fails leaves the caller's
    // values alone.
    if (!a || !values || !b)
        return kErrNullArgument;
    const PresetPipelineSettings& settings = mContents.pipeline;
    *a = settings.recordA;
    // Four values are written whatever the caller passed, since an array parameter is only a
    // pointer and its size is not checked.
    std::ranges::copy(settings.recordValues, values);
    *b = settings.recordB;
    return kOK;
}

VRESULT XmlPreset::SetPipelineSettingRecord(u8 a, const u32 values[4], u8 b)
{
    // Checked first, so that a null array changes neither of the two single bytes.
    if (!values)
        return kErrNullArgument;
    PresetPipelineSettings& settings = mContents.pipeline;
    settings.recordA = a;
    // The count comes from the field, so exactly four values are read from the caller.
    std::copy_n(values, settings.recordValues.size(), settings.recordValues.begin());
    settings.recordB = b;
    return kOK;
}

// The exported entry point. The new object is held by a temporary until HandOut has passed it on,
// so it is released if that fails, and Guarded keeps exceptions from crossing the C boundary.
extern "C" TESSARO_API VRESULT VGetPresetReader(IVPresetFileParser** out, IVServicesManager* services)
{
    return Guarded([&] { return HandOut(out, Make<XmlPreset>(services)); });
}

} // namespace Tessaro
