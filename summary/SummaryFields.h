#pragma once

#include "platform/xml/XmlDocument.h"
#include "summary/SummaryInputs.h"

namespace ZELWrapper {

/// Words the "Field" elements of one line of the summary.
class FieldEvaluator {
public:
    using Element = Tessaro::Xml::Element;

    /// `stream`, one of those of `inputs`, is the one whose media properties the line shows.
    FieldEvaluator(const SummaryInputs& inputs, const SummaryInputs::Stream& stream);

    /// Joins the texts of the outermost Fields inside `container`, leaving out those that have none.
    std::u16string EvaluateSummaryFields(const Element& container, std::u16string_view separator) const;

    /// Empty when the Field has nothing to show, lacks a number that it needs or holds one that does not parse.
    std::u16string EvaluateSummaryField(const Element& field) const;

private:
    std::u16string ApplyFirstRule(const Element& field) const;
    std::u16string NestedText(const Element& field) const;
    std::u16string FirstNestedWithText(const Element& field) const;
    std::u16string PropertyRuleText(const Element& field) const;
    std::u16string WordedValue(const Element& field, Tessaro::IVProperty& property) const;
    VaultPtr VaultOf(u32 vaultId) const;

    const SummaryInputs& mInputs;
    const SummaryInputs::Stream& mStream;
};

} // namespace ZELWrapper
