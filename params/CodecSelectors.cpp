#include "params/CodecSelectors.h"

#include "platform/framework/Localizer.h"
#include "services/WriterQueries.h"
#include "tessaro/support/SizeQuery.h"

#include <optional>

namespace ZELWrapper {

using namespace Tessaro;
using RX::HostParamType;

namespace {

constexpr char kPopupName[] = "$$$/Kinetra/ZELWrapper/Codec=Codec";
constexpr char kButtonName[] = "$$$/Kinetra/ZELWrapper/CodecSettings=Codec Settings";
constexpr char kBasicAudioName[] = "$$$/Kinetra/ZELWrapper/Basic_Audio_Settings=Basic Audio Settings";
constexpr char kDeepColorName[] =
    "$$$/ZEL/ZELWrapper/ZELWrapperInstance/RenderAtMaximumDepth=Render at Maximum Depth";
constexpr char kDeepColorDescription[] =
    "$$$/ZEL/ZELWrapper/ZELWrapperInstance/RenderAtMaximumDepthDesc=Check to do rendering at maximum bit "
    "depth. This improves render quality with degradation in encoding speed.";
constexpr char kBitDepthName[] = "Bit Depth";

constexpr i32 kOpaqueBitDepth = 24;
constexpr i32 kAlphaBitDepth = 32;

/// A codec that cannot say how long its name is has none; one that can must deliver it.
std::u16string CodecName(IVWriterCodec& codec)
{
    u32 length = 0;
    return codec.GetName(nullptr, &length) == kOK ? TextOrThrow(&codec, &IVWriterCodec::GetName) : u"";
}

bool HasSettings(IVWriterCodec& codec)
{
    u32 answer = 0;
    u32 size = sizeof answer;
    codec.GetInfo(IVWriterCodec::kInfoHasSettings, nullptr, &answer, &size, nullptr, nullptr);
    return static_cast<u8>(answer) != 0;
}

/// The first listed codec whose `field` is `value`; a blank record when there is none.
template <class Field>
VEnumItemRecord FindCodec(IVWriter& writer, u32 streamKind, Field VEnumItemRecord::*field, const Field& value)
{
    const auto codecs = ListEnumItems(writer, streamKind);
    const auto found = std::ranges::find(codecs, value, field);
    return found != codecs.end() ? *found : VEnumItemRecord();
}

/// The popup is named and described before the button is sought, so that it is whole if the button fails.
/// Only a popup in a codec group of the writer's has a description.
void AddPopupAndButton(const ParamHelper& helper, const StreamNames& stream, const RX::ItemRef& tab,
                       const RX::ItemRef& group, std::optional<std::string_view> popupDescriptionKey)
{
    const auto findOrAdd = [&](HostParamType type, const char* nameKey, std::u16string_view identifier) {
        const RX::ItemRef found = FindBelow(tab, identifier);
        return LabelParam(found ? found : helper.CreateParam(type, group), Localize(nameKey), identifier);
    };
    const ParamRef popup = findOrAdd(HostParamType::kInt, kPopupName, stream.codecPopup);
    if (popupDescriptionKey)
        popup->SetDescription(Localize(*popupDescriptionKey));
    findOrAdd(HostParamType::kButton, kButtonName, stream.settingsButton);
}

} // namespace

std::vector<VEnumItemRecord> ListEnumItems(IVWriter& writer, u32 streamKind)
{
    std::vector<VEnumItemRecord> codecs;
    const auto stream = StreamOf(writer, streamKind);
    for (u32 index = 0, count = ValueOr(0, stream, &IVWriterStream::GetCodecCount); index < count; ++index) {
        const auto codec = Fetch(stream, &IVWriterStream::GetCodec, index);
        if (const std::u16string name = codec ? CodecName(*codec) : u""; !name.empty())
            codecs.push_back({name, index, HasSettings(*codec), ValueOr(0, codec, &IVWriterCodec::GetId)});
    }
    return codecs;
}

u32 FindEnumItemByName(IVWriter& writer, u32 streamKind)
{
    const std::u16string name = TextOf(CurrentCodecOf(writer, streamKind), &IVWriterCodec::GetName);
    return FindCodec(writer, streamKind, &VEnumItemRecord::name, name).id;
}

bool GetEnumItemFlag(IVWriter& writer, u32 streamKind, u32 codecId)
{
    return FindCodec(writer, streamKind, &VEnumItemRecord::id, codecId).hasSettings;
}

void AddCodecNodes(const ParamHelper& helper, const StreamNames& stream, const RX::ItemRef& tab,
                   const RX::ItemRef& group)
{
    AddPopupAndButton(helper, stream, tab, group, stream.codecPopupDescriptionKey);
}

void FillBasicAudioGroup(const ParamHelper& helper, const RX::ItemRef& tab, const RX::ItemRef& group)
{
    LabelGroup(group, Localize(kBasicAudioName), IdentifierOf(group));
    AddPopupAndButton(helper, kAudioNames, tab, group, std::nullopt);
}

void AddCodecSelectorParam(IVWriter& writer, const StreamNames& stream, const RX::ItemRef& parent, u32 codecId)
{
    std::vector<ListEntry> entries;
    for (const VEnumItemRecord& codec : ListEnumItems(writer, stream.kind))
        entries.push_back({static_cast<i32>(codec.id), codec.name});

    const RX::ItemRef found = FindBelow(parent, stream.codecPopup);
    if (!found || entries.empty())
        return;
    const ParamRef popup = AsParam(found);
    SetParamList(*popup, entries);
    SetParamValue(*popup, static_cast<i32>(codecId));
}

void AddRenderDeepColorParam(const ParamHelper& helper, const RX::ItemRef& group, bool checked)
{
    const ParamRef checkbox = LabelParam(helper.CreateParam(HostParamType::kBool, group),
                                         Localize(kDeepColorName), kRenderDeepColorParam);
    checkbox->SetDescription(Localize(kDeepColorDescription));
    SetParamValue(*checkbox, checked);
}

void AddBitDepthParam(const ParamHelper& helper, const RX::ItemRef& tab, const RX::ItemRef& group)
{
    const std::u16string name = Localize(kBitDepthName);
    const ParamRef list = LabelParam(helper.CreateParam(HostParamType::kInt, group), name, kBitDepthParam);
    list->SetDescription(name);
    list->SetHidden(true);
    list->SetAttribute15(true);
    list->SetDisabled(true);

    const auto offer = [&](i32 depth) { list->AddListValue(RX::ParamValue(depth), RX::ValueToText(depth)); };
    offer(kOpaqueBitDepth);
    if (FindBelow(tab, PropertyIdToParamName(kPropVideoAlpha)))
        offer(kAlphaBitDepth);
    SetParamValue(*list, kOpaqueBitDepth);
}

} // namespace ZELWrapper
