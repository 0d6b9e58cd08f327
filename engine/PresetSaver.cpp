/*
 * Copies a header and a writer's settings into a preset object, then saves that object. `Attempt`
 * judges what a getter answers, `Record` and `Expect` what a setter does, each by `mOnFailure`.
 * Under `kCarryOn` the first refusal waits in `mFirstFailure` for `Save` to answer it, so `Save`
 * comes last.
 */
#include "engine/PresetSaver.h"

#include "tessaro/WriterExtensions.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/support/InterfacePtr.h"
#include "tessaro/support/SizeQuery.h"

namespace Tessaro {
namespace {

using Preset = IVPresetFileParser;
using Header = _VHeaderAttributes;

// The version is not here, because `StoreHeader` must first weigh it against the lowest one
// allowed.
constexpr std::pair<char16_t * Header::*, VRESULT (Preset::*)(const char16_t*)> kHeaderTexts[] = {
    {&Header::mName, &Preset::SetName},
    {&Header::mComments, &Preset::SetComments},
    {&Header::mFourCC, &Preset::SetFourCC},
};

f32 VersionNumber(const char16_t* text)
{
    // As numbers, 9 is below 10; compared as text, "9" would come after "10".
    return static_cast<f32>(StringUtils::VUTF16ToNumber(TextOrEmpty(text)));
}

} // namespace

bool PresetSaver::Attempt(VRESULT result) const
{
    // A success code other than `kOK` throws in neither mode, but still gives false, so the caller
    // treats the value as absent.
    Require(Succeeded(result) || mOnFailure == OnFailure::kCarryOn, result);
    return result == kOK;
}

template <class Object, class Getter, class... Arguments>
auto PresetSaver::ObjectOf(Object& object, Getter getter, Arguments... arguments) const
{
    decltype(Fetch(&object, getter, arguments...)) found;
    // A getter may have left a pointer along with a result other than `kOK`; dropping it lets
    // callers test the pointer alone.
    if (!Attempt((object.*getter)(arguments..., found.Put())))
        found.Release();
    return found;
}

template <class Object>
u32 PresetSaver::NumberOf(Object& object, VRESULT (Object::*getter)(u32*)) const
{
    u32 number = 0;
    return Attempt((object.*getter)(&number)) ? number : 0;
}

bool PresetSaver::Record(VRESULT result)
{
    if (mOnFailure == OnFailure::kThrow)
        Check(result);
    if (mFirstFailure == kOK)
        mFirstFailure = result;
    return result == kOK;
}

void PresetSaver::Expect(VRESULT result)
{
    if (!Attempt(result) && mOnFailure == OnFailure::kCarryOn)
        Record(result);
}

VRESULT PresetSaver::Save(IVPresetStream& target)
{
    // Under `kCarryOn` the preset is written even after an earlier refusal, which is then answered
    // in place of this step's result.
    Record(mPreset.Save(&target));
    return mFirstFailure;
}

void PresetSaver::StoreHeader(const Header& header, const char16_t* lowestVersion)
{
    for (const auto& [text, set] : kHeaderTexts) {
        if (!TextOrEmpty(header.*text).empty())
            (mPreset.*set)(header.*text);
    }
    // With a lowest version of 2, a header's 1 is written as 2, while 2 or 3 keeps the header's
    // own text.
    const bool recent = VersionNumber(header.mVersion) >= VersionNumber(lowestVersion);
    mPreset.SetFormatVersion(recent ? header.mVersion : lowestVersion);
    if (header.mCustomDataCount != 0)
        mPreset.SetCustomData(header.mCustomData, header.mCustomDataCount);
}

void PresetSaver::StoreWriterSettings(IVWriter& writer)
{
    if (const auto vault = ObjectOf(writer, &IVWriter::GetWriterProperties))
        Record(mPreset.SetWriterProperties(vault.get()));
    if (const auto settings = ObjectOf(writer, &IVWriter::GetParameters)) {
        StoreStreams(*settings);
        if (const auto vault = ObjectOf(*settings, &IVWriterParameters::GetMuxerProperties))
            Record(mPreset.SetMuxerProperties(vault.get()));
        StoreGroups(*settings);
    }
    StoreExtraSettings(writer);
}

void PresetSaver::StoreStreams(IVWriterParameters& settings)
{
    const u32 count = NumberOf(settings, &IVWriterParameters::GetStreamCount);
    Expect(mPreset.SetStreamCount(count));
    // A stream that the writer cannot give leaves a gap: those after it keep their index, and the
    // stored count still includes it.
    for (u32 index = 0; index < count; ++index) {
        if (const auto stream = ObjectOf(settings, &IVWriterParameters::GetStreamAt, index))
            StoreStream(index, *stream);
    }
}

void PresetSaver::StoreStream(u32 index, IVWriterStream& stream)
{
    u32 kind = kNoStream;
    if (!Attempt(stream.GetKind(&kind)))
        return;
    Expect(mPreset.SetStreamKind(index, kind));
    if (const auto vault = ObjectOf(stream, &IVWriterStream::GetMediaProperties))
        Record(mPreset.SetMediaProperties(kind, vault.get()));

    const auto codec = ObjectOf(stream, &IVWriterStream::GetCurrentCodec);
    if (!codec)
        return;
    Record(mPreset.SetCodecName(kind, CodecIdText(*codec).c_str()));
    if (const auto vault = ObjectOf(*codec, &IVWriterCodec::GetProperties))
        Record(mPreset.SetCodecProperties(kind, vault.get()));
}

void PresetSaver::StoreGroups(IVWriterParameters& settings)
{
    const u32 count = NumberOf(settings, &IVWriterParameters::GetGroupCount);
    u32 item = 0; // Falls behind the group's index when a group is left out.
    for (u32 index = 0; index < count; ++index) {
        const auto group = ObjectOf(settings, &IVWriterParameters::GetGroup, index);
        if (!group)
            continue;
        const u32 id = NumberOf(*group, &IVWriterGroup::GetId);
        std::u16string name;
        Attempt(AskTextOf(name, group, &IVWriterGroup::GetName));
        // A refused group does not use up an index, so its properties must not be set: `item`
        // belongs to the next group accepted.
        if (!Record(mPreset.AddItem(id, name.empty() ? nullptr : name.c_str())))
            continue;
        if (const auto vault = ObjectOf(*group, &IVWriterGroup::GetTargetProperties))
            Record(mPreset.SetItemProperties(item, vault.get()));
        // If group 1 of 0, 1 and 2 is missing, group 2 is stored as item 1.
        StoreGroupCodecs(item++, *group);
    }
}

void PresetSaver::StoreGroupCodecs(u32 item, IVWriterGroup& group)
{
    // A preset without this interface gets no group codecs, and that is not recorded as a failure.
    const auto preset = Query<IVPresetFileParser2>(&mPreset);
    if (!preset)
        return;
    for (const u32 kind : {kVideoStream, kAudioStream}) {
        if (const auto codec = Fetch(&group, &IVWriterGroup::GetCodec, kind)) {
            const std::u16string id = CodecIdText(*codec);
            const auto vault = ObjectOf(*codec, &IVWriterCodec::GetProperties);
            // The id and the properties go in one call here, so a missing vault is passed as null
            // rather than losing the id.
            Record(preset->SetItemCodecProperties(item, kind, id.c_str(), vault.get()));
        }
    }
}

std::u16string PresetSaver::CodecIdText(IVWriterCodec& codec) const
{
    const u32 id = NumberOf(codec, &IVWriterCodec::GetId);
    // An id of 0xFFFFFFFF becomes "-1" when signed and "4294967295" when not; ids below 0x80000000
    // come out the same.
    return mCodecIds == CodecIds::kSigned ? StringUtils::ToDecimal(static_cast<i32>(id))
                                          : StringUtils::ToDecimal(id);
}

void PresetSaver::StoreExtraSettings(IVWriter& writer)
{
    const auto extras = ObjectOf(writer, &IVWriter::GetExtraSettings);
    const auto first = Fetch(extras, &IVExtraSettings::GetFirstObject);
    const auto second = Fetch(extras, &IVExtraSettings::GetSecondObject);
    if (first || second)
        Record(mPreset.SetExtraSettings(first.get(), second.get()));
}

} // namespace Tessaro
