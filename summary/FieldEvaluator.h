#pragma once

#include "platform/xml/XmlDocument.h"
#include "summary/SummaryInputs.h"

#include <optional>
#include <unordered_map>

namespace ZELWrapper {

/// Words the "Field" elements of one line of the summary. Each Field is worded once, however many rules ask for
/// it, so that the cost of a line follows the size of its description. Only the first units of a line can be
/// shown, and no more of any text is kept, so that neither does the cost follow the length of the values.
class FieldEvaluator {
public:
    using Element = Tessaro::Xml::Element;

    /// `stream`, one of those of `inputs`, is the one whose media properties the line shows. The line is wanted
    /// up to its first `longest` units.
    FieldEvaluator(const SummaryInputs& inputs, const SummaryInputs::Stream& stream, size_t longest);

    /// A whole line, up to its first `longest` units: joins the texts of the outermost Fields inside `fields`
    /// (each worded by `EvaluateSummaryField`), leaving out those that have none. Empty when a Field there lies
    /// within more than 32 others, whether or not the rules would reach it.
    std::u16string EvaluateSummaryFields(const Element& fields, std::u16string_view separator) const;

private:
    /// The ids that a Field's attributes name. One that is there but does not parse costs the Field its text,
    /// whichever rule it takes.
    struct Numbers {
        std::optional<u32> propId;
        std::optional<u32> vaultId;
        std::optional<u32> textId;
        std::optional<u32> unitsId;
        std::optional<u32> prefixId;
    };

    static std::optional<Numbers> ReadNumbers(const Element& field);

    std::u16string JoinFields(const Element& container, std::u16string_view separator) const;
    /// Puts `text` after `joined`, with `separator` between them when both have a text, as far as the line
    /// goes.
    void Join(std::u16string& joined, std::u16string_view text, std::u16string_view separator) const;
    /// One Field, by the first of its rules that applies, where `EvaluateSummaryFields` joins a line of them,
    /// up to as many units as the line has. Empty when the Field has nothing to show, or lacks a number that it
    /// needs.
    const std::u16string& EvaluateSummaryField(const Element& field) const;
    std::u16string ApplyFirstRule(const Element& field, const Numbers& numbers) const;
    std::u16string NestedText(const Element& field) const;
    const std::u16string& FirstNestedWithText(const Element& field) const;
    std::u16string PropertyRuleText(const Element& field, const Numbers& numbers) const;
    std::u16string WordedValue(const Element& field, const Numbers& numbers,
                               Tessaro::IVProperty& property) const;
    VaultPtr VaultOf(u32 vaultId) const;

    const SummaryInputs& mInputs;
    const SummaryInputs::Stream& mStream;
    const size_t mLongest;
    // What each Field gave, and what the first of the Fields below it with a text gave. Rules look only below
    // their own Field, so both are emptied once an outermost Field of the line is worded; until then, they keep
    // the references that they hand out.
    mutable std::unordered_map<const Element*, std::u16string> mTexts;
    mutable std::unordered_map<const Element*, std::u16string> mFirstNestedTexts;
};

} // namespace ZELWrapper
