/*
 * Turns the Field elements of a summary line into display text, from values gathered beforehand in
 * SummaryInputs. EvaluateSummaryFields walks the outermost Fields, EvaluateSummaryField words one,
 * and ApplyFirstRule picks its rule by the attributes present. Container rules call back into
 * these same methods, so the recursion follows the nesting of the XML. Property rules find a vault
 * by id, then the property in it, and leave the reading of its value to FormatSummaryValue. The
 * evaluator holds only references and keeps nothing between calls.
 */
#include "summary/SummaryFields.h"

#include "platform/foundation/StringUtils.h"
#include "platform/framework/Localizer.h"
#include "summary/SummaryText.h"
#include "summary/SummaryValue.h"
#include "tessaro/support/Lookup.h"

#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

namespace ZELWrapper {

using namespace Tessaro;
using StringUtils::ToDecimal;
using StringUtils::VReplace;

namespace {

constexpr char16_t kField[] = u"Field";

/// The values of "PropVaultID".
enum VaultId : u32 {
    // The ids below count up from this one, so their order is part of their meaning: kMediaVault
    // is 6. An id inserted between them would make existing XML name other vaults.
    kWriterVault = 1,
    kMuxerVault,
    kVideoCodecVault,
    kAudioCodecVault,
    kTargetVault,
    kMediaVault,
};

using Wording = std::pair<u32, std::string_view>;

constexpr std::string_view kPassesPattern = "$$$/ZELSettingsUI/BS_Units_Pass=^1 Pass";

constexpr Wording kTexts[] = {
    {141, "$$$/ZELSettingsUI/BS_Text_VBR=VBR"},
    {142, "$$$/ZELSettingsUI/BS_Text_CBR=CBR"},
};

constexpr Wording kUnits[] = {
    {143, kPassesPattern},
    {144, "$$$/ZELSettingsUI/BS_Units_fps=^1 fps"},
    {145, "$$$/ZELSettingsUI/BS_Units_kbps=^1 kbps"},
    {146, "$$$/ZELSettingsUI/BS_Units_mbps=^1 Mbps"},
};

constexpr Wording kPrefixes[] = {
    {147, "$$$/ZELSettingsUI/BS_Prefix_Max=Max ^1"},
    {148, "$$$/ZELSettingsUI/BS_Prefix_Min=Min ^1"},
    {149, "$$$/ZELSettingsUI/BS_Prefix_Peak=Peak ^1"},
    {150, "$$$/ZELSettingsUI/BS_Prefix_Avg=Avg ^1"},
    {151, "$$$/ZELSettingsUI/BS_Prefix_Target=Target ^1"},
    {152, "$$$/ZELSettingsUI/BS_Prefix_Quality=Quality ^1"},
};

bool Has(const Xml::Element& field, const char16_t* attribute)
{
    return field.hasAttribute(attribute);
}

/// Throws `XMLException` when the attribute is missing or not a number.
u32 NumberIn(const Xml::Element& field, const char16_t* attribute)
{
    // A negative number does not fail but wraps round: -1 becomes 4294967295, which no table here
    // holds and for which VaultOf gives null.
    return static_cast<u32>(xercesc::XMLString::parseInt(field.getAttribute(attribute)));
}

/// Empty for an id that the table lacks.
std::u16string Localized(std::span<const Wording> table, u32 id)
{
    const auto key = Lookup(table, id);
    return key ? Localize(*key) : u"";
}

bool IsShown(const PropertyPtr& property)
{
    return (ValueOr(0, property, &IVProperty::GetPropertyFlags) & kPropertyVisible) != 0;
}

} // namespace

// Both arguments are kept by reference and have to outlive the evaluator. The stream matters only
// for kMediaVault; the two codec vaults come from the inputs whichever stream is given.
FieldEvaluator::FieldEvaluator(const SummaryInputs& inputs, const SummaryInputs::Stream& stream)
    : mInputs(inputs), mStream(stream)
{
}

std::u16string FieldEvaluator::EvaluateSummaryFields(const Element& container,
                                                     std::u16string_view separator) const
{
    std::u16string joined;
    const auto fields = Xml::Descendants(container, kField);
    // The list holds Fields of every depth, each followed by those inside it, so the step jumps
    // over the inner ones. For A containing B and C, then D, the index goes from 0 to 3. Without
    // the jump, B and C would be worded twice.
    for (size_t i = 0; i < fields.size(); i += 1 + Xml::Descendants(*fields[i], kField).size()) {
        const std::u16string text = EvaluateSummaryField(*fields[i]);
        if (!text.empty() && !joined.empty())
            joined += separator;
        joined += text;
    }
    return joined;
}

std::u16string FieldEvaluator::EvaluateSummaryField(const Element& field) const
{
    // Caught for each Field, so a bad number in a nested Field empties only that one, and the
    // Fields around it carry on.
    try {
        return ApplyFirstRule(field);
    } catch (const xercesc::XMLException&) {
        return {};
    }
}

std::u16string FieldEvaluator::ApplyFirstRule(const Element& field) const
{
    // The order of the tests decides for a Field that fits several rules. With one group or none
    // this rule ends in an empty text; it does not go on to the later rules.
    if (Has(field, u"MoreThanOneAudience"))
        return mInputs.groupCount > 1 ? NestedText(field) : u"";
    if (Has(field, u"TargetName"))
        return mInputs.targetName;
    if (Has(field, u"NumEncodingPasses"))
        return VReplace(Localize(kPassesPattern), {ToDecimal(mInputs.videoPassCount)});
    if (Has(field, u"Audiences"))
        return VReplace(u"^1:^2", {mInputs.muxerText, ToDecimal(mInputs.groupCount)});
    if (Has(field, u"Text"))
        return Localized(kTexts, NumberIn(field, u"TextId"));
    if (const auto stream = Xml::Attribute(field, u"CodecNameFromWriter"))
        return stream == u"audio" ? mInputs.audio.codecName : mInputs.video.codecName;
    if (Has(field, u"PropID") && Has(field, u"PropVaultID"))
        return PropertyRuleText(field);
    if (const auto separator = Xml::Attribute(field, u"Separator"))
        return EvaluateSummaryFields(field, *separator);
    if (Has(field, u"Exclusion"))
        return FirstNestedWithText(field);
    return {};
}

std::u16string FieldEvaluator::NestedText(const Element& field) const
{
    // Only the first nested Field counts: when it has no text, its siblings are not tried, unlike
    // in FirstNestedWithText.
    const Element* nested = Xml::FirstDescendant(&field, kField);
    return nested ? EvaluateSummaryField(*nested) : u"";
}

std::u16string FieldEvaluator::FirstNestedWithText(const Element& field) const
{
    for (const Element* nested : Xml::Descendants(field, kField)) {
        if (std::u16string text = EvaluateSummaryField(*nested); !text.empty())
            return text;
    }
    return {};
}

std::u16string FieldEvaluator::PropertyRuleText(const Element& field) const
{
    const auto vault = VaultOf(NumberIn(field, u"PropVaultID"));
    const auto property = GetPropertyFromVault(vault, NumberIn(field, u"PropID"));
    const bool shown = IsShown(property);
    if (shown && !Has(field, u"Conditional"))
        return WordedValue(field, *property);

    // Reached by conditional Fields and by hidden properties, which count as having no value. The
    // nested text appears when there is a value and no "Not", or no value and a "Not"; a hidden
    // property with "Not" therefore shows it even without "Conditional".
    const bool hasValue = shown && !FormatSummaryValue(mInputs.writer, *property).empty();
    return hasValue != Has(field, u"Not") ? NestedText(field) : u"";
}

std::u16string FieldEvaluator::WordedValue(const Element& field, IVProperty& property) const
{
    std::u16string text = FormatSummaryValue(mInputs.writer, property, field.getAttribute(u"Replacements"));
    if (Has(field, u"PickFromBraces"))
        text = PickTextFromBraces(text);
    if (Has(field, u"AbbrevateHypenSubStr"))
        text = AbbreviateUnderscoreWords(text);
    // Units go on before the prefix, so that the prefix stands in front of the whole: "8" with
    // UnitsId 146 and PrefixId 147 becomes "8 Mbps", then "Max 8 Mbps" in the default wording.
    if (Has(field, u"Units"))
        text = VReplace(Localized(kUnits, NumberIn(field, u"UnitsId")), {text});
    if (Has(field, u"Prefix"))
        text = VReplace(Localized(kPrefixes, NumberIn(field, u"PrefixId")), {text});
    return text;
}

VaultPtr FieldEvaluator::VaultOf(u32 vaultId) const
{
    switch (vaultId) {
    case kWriterVault:
        return mInputs.writerVault;
    case kMuxerVault:
        return mInputs.muxerVault;
    case kVideoCodecVault:
        return mInputs.video.codecVault;
    case kAudioCodecVault:
        return mInputs.audio.codecVault;
    case kTargetVault:
        return mInputs.targetVault;
    case kMediaVault:
        return mStream.mediaVault;
    default:
        return nullptr;
    }
}

} // namespace ZELWrapper
