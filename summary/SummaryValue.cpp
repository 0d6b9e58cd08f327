/*
 * Reads a property's current value and words it for a summary. FormatSummaryValue asks for the
 * data type, ValueText hands the property to the reader for that type, and the replacements are
 * applied to what comes back. The readers signal a failed read by throwing, and the one handler in
 * FormatSummaryValue turns that into an empty text. Enumerations left on automatic take a detour
 * through the video codec, to show what it would choose.
 */
#include "summary/SummaryValue.h"

#include "platform/framework/FrameRate.h"
#include "services/WriterQueries.h"
#include "summary/SummaryText.h"
#include "tessaro/MediaFormats.h"
#include "tessaro/PropertyIds.h"
#include "tessaro/WriterExtensions.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/properties/PropertyAccess.h"
#include "tessaro/support/Capabilities.h"
#include "tessaro/support/Lookup.h"

#include <cmath>

namespace ZELWrapper {

using namespace Tessaro;
using StringUtils::ToDecimal;
using StringUtils::ToFixed;

namespace {

constexpr char16_t kMaskedText[] = u"********";
constexpr char16_t kAutomaticText[] = u"Auto";
constexpr u32 kMostFloatDigits = 2;

/// The ids of the items that mean "automatic", and what to ask the video codec about each.
constexpr std::pair<u64, u32> kAutomaticItems[] = {
    {99, 0x2002}, {256, 0x1000}, {999, 0x400}, {9999, 0x2001}, {10000, 0x2000},
};

// Guards kAutomaticItems: the same item ids may mean something ordinary in other properties, so
// the table is consulted only for these.
bool MayBeAutomatic(u32 propertyId)
{
    return IsOneOf(propertyId, kPropVideoFrameRate, kPropVideoAspect, kPropVideoFieldType,
                   kPropBroadcastStandard, kPropCodecAutomaticSetting);
}

/// What the video codec chooses for a setting that is left on automatic, if it says.
std::u16string AutomaticText(IVWriter& writer, u32 infoId)
{
    const auto codec = Query<IVCodecAutoValue>(CurrentCodecOf(writer, kVideoStream));
    u32 size = 0;
    u32 length = 0;
    // The first call passes no buffers and only learns the sizes; the second, below, fills buffers
    // of those sizes. If either fails, the plain "Auto" stands in.
    if (!codec || codec->GetAutoValue(infoId, nullptr, &size, nullptr, &length) != kOK)
        return kAutomaticText;
    std::vector<u8> data(size);
    // One unit more than the reported length leaves room for a terminator, and the length is
    // widened first so that adding 1 cannot wrap. Returning through c_str() drops everything from
    // the first null on.
    std::u16string text(size_t{length} + 1, u'\0');
    return codec->GetAutoValue(infoId, data.data(), &size, text.data(), &length) == kOK ? text.c_str()
                                                                                        : kAutomaticText;
}

std::u16string EnumText(IVWriter& writer, IVEnumProperty& property)
{
    std::u16string text = TextOf(&property, &IVEnumProperty::GetCurSelString);
    if (text.empty() || !MayBeAutomatic(ValueOrThrow(&property, &IVProperty::GetPropertyID)))
        return text;
    u64 itemId = 0;
    Check(GetCurSelId64(property, &itemId));
    const auto infoId = Lookup(kAutomaticItems, itemId);
    // Item 999 of a frame rate, for example, asks the codec about 0x400. An item that is not in
    // the table keeps its own text.
    return infoId ? AutomaticText(writer, *infoId) : text;
}

/// A LONG is signed, as the host shows it; the other integer types are not.
std::u16string LongText(IVLongProperty& property, VDataType type)
{
    const i32 value = ValueOrThrow(&property, &IVLongProperty::GetCurValue);
    // The same bits read differently: -1 stays "-1" for a LONG and becomes "4294967295" for the
    // other types.
    return type == VDataType_LONG ? ToDecimal(value) : ToDecimal(static_cast<u32>(value));
}

std::u16string EnumLongText(IVEnumLongProperty& property)
{
    return ToDecimal(ValueOrThrow(&property, &IVEnumLongProperty::GetCurSelLongValue));
}

std::u16string FloatText(IVFloatProperty& property)
{
    const u32 digits = ValueOrThrow(&property, &IVFloatProperty::GetSignificantDigitAfterPoint);
    // The property's own digit count is a wish that is capped: 1 gives one digit, 6 gives two.
    return ToFixed(ValueOrThrow(&property, &IVFloatProperty::GetCurValue), std::min(digits, kMostFloatDigits));
}

std::u16string StringText(IVWStringProperty& property)
{
    const auto display = Query<IVPropertyDisplayFlags>(&property);
    // A masked text is not even read, and the mask has the same length whatever the text is.
    if (ValueOr(0, display, &IVPropertyDisplayFlags::GetDisplayFlags) & kDisplayMasked)
        return kMaskedText;
    return TextOf(&property, &IVWStringProperty::GetCurString);
}

std::u16string RatioText(IVRatioProperty& property)
{
    if (ValueOrThrow(&property, &IVRatioProperty::GetCurSelId) != kCustomRatioId)
        return TextOf(&property, &IVRatioProperty::GetCurSelString);
    Ratio ratio;
    Check(property.GetCustomRatio(&ratio.numerator, &ratio.denominator));
    return ToDecimal(ratio.numerator) + u':' + ToDecimal(ratio.denominator);
}

/// With at most three digits after the point, and none that is a trailing zero.
std::u16string ShortNumberText(f64 value)
{
    u32 digits = 3;
    // Each trailing zero of the thousandths takes one digit away: 25 gives 25000 and no digits,
    // 29.97 gives 29970 and two, 23.976 keeps three. In single precision the product for 29.97
    // rounds to 29970; a product just below that would be truncated to 29969 and show a third
    // digit.
    f64 thousandths = std::trunc(static_cast<f32>(value) * 1000.0f);
    for (; digits > 0 && std::fmod(thousandths, 10) == 0; thousandths /= 10)
        --digits;
    return ToFixed(value, digits);
}

std::u16string CustomValueText(IVExEnumProperty& property)
{
    std::vector<u8> data;
    Check(AskBytes(data, [&](u8* to, u32* size) { return property.GetCurSelSubData(to, size); }));
    const VDataType type = ValueOrThrow(&property, &IVExEnumProperty::GetEnumSubDataDataType);
    // The bytes carry no type of their own, so the declared type has to agree with the way they
    // are read. Types other than FLOAT and QWORD give an empty text.
    if (const auto number = ReadAs<f32>(data); number && type == VDataType_FLOAT)
        return ShortNumberText(*number);
    if (const auto ticks = ReadAs<HostTicks>(data); ticks && type == VDataType_QWORD)
        return ShortNumberText(mxomediatypes::FrameRate::Create(*ticks).GetValue());
    return {};
}

std::u16string ExEnumText(IVExEnumProperty& property)
{
    u32 customId = 0;
    // The result is tested before the comparison; otherwise the initial 0 could match an ordinary
    // item with id 0 in a property without a custom one.
    if (property.GetCustomEnumID(&customId) == kOK &&
        customId == ValueOrThrow(&property, &IVExEnumProperty::GetCurSelId))
        return CustomValueText(property);
    return TextOf(&property, &IVExEnumProperty::GetCurSelString);
}

/// The text that replacements are matched against.
std::u16string ValueText(IVWriter& writer, IVProperty& property, VDataType type)
{
    switch (type) {
    case VDataType_BYTE:
    case VDataType_WORD:
    case VDataType_DWORD:
    case VDataType_QWORD:
    case VDataType_LONG:
        // The queried interface is a temporary that lives until the call returns, so the readers
        // must not keep the reference.
        return LongText(*QueryOrThrow<IVLongProperty>(&property), type);
    case VDataType_FLOAT:
    case VDataType_DOUBLE:
        return FloatText(*QueryOrThrow<IVFloatProperty>(&property));
    case VDataType_STRING:
    case VDataType_WSTRING:
        return StringText(*QueryOrThrow<IVWStringProperty>(&property));
    case VDataType_ENUM:
        return EnumText(writer, *QueryOrThrow<IVEnumProperty>(&property));
    case VDataType_ENUMLONG:
        return EnumLongText(*QueryOrThrow<IVEnumLongProperty>(&property));
    case VDataType_RATIO:
        return RatioText(*QueryOrThrow<IVRatioProperty>(&property));
    case VDataType_EXENUM:
        return ExEnumText(*QueryOrThrow<IVExEnumProperty>(&property));
    default:
        return {};
    }
}

/// A switch has no value text: while it is on, it shows its name.
std::u16string NameIfOn(IVBoolProperty& property)
{
    const bool on = ValueOrThrow(&property, &IVBoolProperty::GetCurValue) != 0;
    return on ? TextOf(&property, &IVProperty::GetPropertyName) : u"";
}

} // namespace

std::u16string FormatSummaryValue(IVWriter& writer, IVProperty& property, std::u16string_view replacements)
{
    // An empty result also tells PropertyRuleText that there is no value, so a failed read counts
    // as "no value" in conditional Fields.
    try {
        const VDataType type = ValueOrThrow(&property, &IVProperty::GetPropertyDataType);
        const auto name = type == VDataType_BOOL ? NameIfOn(*QueryOrThrow<IVBoolProperty>(&property)) : u"";
        // The name of a switch is put in front after the replacements are applied, so they are
        // never matched against it.
        return name + ApplyReplacements(ValueText(writer, property, type), replacements);
    } catch (const ZEL::ZELVRException&) {
        return {};
    }
}

} // namespace ZELWrapper
