#include "summary/FieldEvaluator.h"

#include "platform/framework/Localizer.h"
#include "summary/SummaryText.h"
#include "summary/SummaryValue.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/support/Lookup.h"

#include <limits>

namespace ZELWrapper {

using namespace Tessaro;
using StringUtils::ToDecimal;
using StringUtils::VReplace;

namespace {

constexpr char16_t kField[] = u"Field";

/// How many Fields a Field may lie within. A deeper description is refused whole, before its rules could
/// recurse that far.
constexpr size_t kDeepestFieldNesting = 32;

/// The values of "PropVaultID".
enum VaultId : u32 {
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

bool IsField(const xercesc::DOMNode& node)
{
    return node.getNodeType() == xercesc::DOMNode::ELEMENT_NODE &&
           std::u16string_view(node.getNodeName()) == kField;
}

/// The node after `node` in document order, below `root`; null at the end. `descend` says whether the nodes
/// below `node` are visited. Each step climbs out of the elements that it leaves, and `leave` hears of each.
template <class Leave>
const xercesc::DOMNode* NextBelow(const xercesc::DOMNode* node, const xercesc::DOMNode& root, bool descend,
                                  Leave&& leave)
{
    if (descend && node->getFirstChild())
        return node->getFirstChild();
    for (; node != &root; node = node->getParentNode()) {
        if (const xercesc::DOMNode* sibling = node->getNextSibling())
            return sibling;
        if (node->getParentNode() != &root)
            leave(*node->getParentNode());
    }
    return nullptr;
}

const xercesc::DOMNode* NextBelow(const xercesc::DOMNode* node, const xercesc::DOMNode& root, bool descend)
{
    return NextBelow(node, root, descend, [](const xercesc::DOMNode&) {});
}

/// The Fields below `container` that lie within no other Field below it, in document order. Each node is
/// visited at most once, and none inside those Fields.
std::vector<const Xml::Element*> OutermostFields(const Xml::Element& container)
{
    std::vector<const Xml::Element*> fields;
    for (const xercesc::DOMNode* node = container.getFirstChild(); node;) {
        const bool isField = IsField(*node);
        if (isField)
            fields.push_back(static_cast<const Xml::Element*>(node));
        node = NextBelow(node, container, !isField);
    }
    return fields;
}

/// Whether a Field below `container` lies within more than `kDeepestFieldNesting` others. Walks without
/// recursion, since that is what the document may be too deep for.
bool NestsTooDeep(const Xml::Element& container)
{
    size_t enclosing = 0;
    const auto leave = [&](const xercesc::DOMNode& node) {
        if (IsField(node))
            --enclosing;
    };
    for (const xercesc::DOMNode* node = container.getFirstChild(); node;) {
        const bool isField = IsField(*node);
        if (isField && enclosing > kDeepestFieldNesting)
            return true;
        if (isField && node->getFirstChild())
            ++enclosing;
        node = NextBelow(node, container, true, leave);
    }
    return false;
}

/// A decimal of 32 bits, signed or not, with white space around it: how an id may be written.
std::optional<u32> ParseNumber(std::u16string_view text)
{
    constexpr std::u16string_view kSpace = u" \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(kSpace), text.size()));
    text.remove_suffix(text.size() - (text.find_last_not_of(kSpace) + 1));
    const bool negative = text.starts_with(u'-');
    if (negative || text.starts_with(u'+'))
        text.remove_prefix(1);

    constexpr u64 kMostNegative = u64{1} << 31;
    constexpr u64 kMostPositive = std::numeric_limits<u32>::max();
    u64 magnitude = 0;
    for (const char16_t unit : text) {
        if (unit < u'0' || unit > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (unit - u'0');
        if (magnitude > (negative ? kMostNegative : kMostPositive))
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    return static_cast<u32>(negative ? 0 - magnitude : magnitude);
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

std::optional<FieldEvaluator::Numbers> FieldEvaluator::ReadNumbers(const Element& field)
{
    Numbers numbers;
    const std::pair<const char16_t*, std::optional<u32> Numbers::*> attributes[] = {
        {u"PropID", &Numbers::propId},   {u"PropVaultID", &Numbers::vaultId}, {u"TextId", &Numbers::textId},
        {u"UnitsId", &Numbers::unitsId}, {u"PrefixId", &Numbers::prefixId},
    };
    for (const auto& [name, number] : attributes) {
        const auto text = Xml::Attribute(field, name);
        if (!text)
            continue;
        numbers.*number = ParseNumber(*text);
        if (!(numbers.*number))
            return std::nullopt;
    }
    return numbers;
}

FieldEvaluator::FieldEvaluator(const SummaryInputs& inputs, const SummaryInputs::Stream& stream, size_t longest)
    : mInputs(inputs), mStream(stream), mLongest(longest)
{
}

std::u16string FieldEvaluator::EvaluateSummaryFields(const Element& fields, std::u16string_view separator) const
{
    std::u16string line;
    if (NestsTooDeep(fields))
        return line;
    for (const Element* field : OutermostFields(fields)) {
        Join(line, EvaluateSummaryField(*field), separator);
        mTexts.clear();
        mFirstNestedTexts.clear();
    }
    return line;
}

std::u16string FieldEvaluator::JoinFields(const Element& container, std::u16string_view separator) const
{
    std::u16string joined;
    for (const Element* field : OutermostFields(container))
        Join(joined, EvaluateSummaryField(*field), separator);
    return joined;
}

/// Every Field is still worded, also once the line is full, so that the writer is asked what it always was.
void FieldEvaluator::Join(std::u16string& joined, std::u16string_view text, std::u16string_view separator) const
{
    if (text.empty() || joined.size() >= mLongest)
        return;
    if (!joined.empty())
        joined += separator.substr(0, mLongest - joined.size());
    joined += text.substr(0, mLongest - joined.size());
}

const std::u16string& FieldEvaluator::EvaluateSummaryField(const Element& field) const
{
    if (const auto known = mTexts.find(&field); known != mTexts.end())
        return known->second;
    const auto numbers = ReadNumbers(field);
    const std::u16string text = numbers ? ApplyFirstRule(field, *numbers) : u"";
    // A copy of as much as a line can show, so that no long text is held after its Field is worded.
    return mTexts.emplace(&field, std::u16string_view(text).substr(0, mLongest)).first->second;
}

std::u16string FieldEvaluator::ApplyFirstRule(const Element& field, const Numbers& numbers) const
{
    if (Has(field, u"MoreThanOneAudience"))
        return mInputs.groupCount > 1 ? NestedText(field) : u"";
    if (Has(field, u"TargetName"))
        return mInputs.targetName;
    if (Has(field, u"NumEncodingPasses"))
        return VReplace(Localize(kPassesPattern), {ToDecimal(mInputs.videoPassCount)});
    if (Has(field, u"Audiences"))
        return VReplace(u"^1:^2", {mInputs.muxerText, ToDecimal(mInputs.groupCount)});
    if (Has(field, u"Text"))
        return numbers.textId ? Localized(kTexts, *numbers.textId) : u"";
    if (const auto stream = Xml::Attribute(field, u"CodecNameFromWriter"))
        return stream == u"audio" ? mInputs.audio.codecName : mInputs.video.codecName;
    if (numbers.propId && numbers.vaultId)
        return PropertyRuleText(field, numbers);
    if (const auto separator = Xml::Attribute(field, u"Separator"))
        return JoinFields(field, *separator);
    if (Has(field, u"Exclusion"))
        return FirstNestedWithText(field);
    return {};
}

std::u16string FieldEvaluator::NestedText(const Element& field) const
{
    for (const xercesc::DOMNode* node = field.getFirstChild(); node; node = NextBelow(node, field, true)) {
        if (IsField(*node))
            return EvaluateSummaryField(static_cast<const Element&>(*node));
    }
    return {};
}

/// Each Field below is tried in document order: a nested one's own text, then what lies below it, which is
/// remembered, so that no level walks again what a deeper one has walked.
const std::u16string& FieldEvaluator::FirstNestedWithText(const Element& field) const
{
    if (const auto known = mFirstNestedTexts.find(&field); known != mFirstNestedTexts.end())
        return known->second;
    std::u16string found;
    for (const Element* nested : OutermostFields(field)) {
        found = EvaluateSummaryField(*nested);
        if (found.empty())
            found = FirstNestedWithText(*nested);
        if (!found.empty())
            break;
    }
    return mFirstNestedTexts.emplace(&field, std::move(found)).first->second;
}

std::u16string FieldEvaluator::PropertyRuleText(const Element& field, const Numbers& numbers) const
{
    const auto property = GetPropertyFromVault(VaultOf(*numbers.vaultId), *numbers.propId);
    const bool shown = IsShown(property);
    if (shown && !Has(field, u"Conditional"))
        return WordedValue(field, numbers, *property);

    const bool hasValue = shown && !FormatSummaryValue(mInputs.writer, *property).empty();
    return hasValue != Has(field, u"Not") ? NestedText(field) : u"";
}

std::u16string FieldEvaluator::WordedValue(const Element& field, const Numbers& numbers,
                                           IVProperty& property) const
{
    std::u16string text = FormatSummaryValue(mInputs.writer, property, field.getAttribute(u"Replacements"));
    if (Has(field, u"PickFromBraces"))
        text = PickTextFromBraces(text);
    if (Has(field, u"AbbrevateHypenSubStr"))
        text = AbbreviateUnderscoreWords(text);
    // A template asked for without its id leaves the Field without a text.
    if (Has(field, u"Units")) {
        if (!numbers.unitsId)
            return {};
        text = VReplace(Localized(kUnits, *numbers.unitsId), {text});
    }
    if (Has(field, u"Prefix")) {
        if (!numbers.prefixId)
            return {};
        text = VReplace(Localized(kPrefixes, *numbers.prefixId), {text});
    }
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
