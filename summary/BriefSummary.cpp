/*
 * Produces the video, audio and bitrate lines of a writer's summary. A writer with its own summary
 * interface is asked directly; otherwise the rules in the summary document are evaluated against
 * values gathered from the writer. Both ways cut a line to the host's length and put a localized
 * notice in place of an empty one. All three lines stay empty if there is no source to ask.
 */
#include "summary/BriefSummary.h"

#include "platform/framework/Localizer.h"
#include "services/WriterQueries.h"
#include "summary/BriefSummaryDocument.h"
#include "summary/FieldEvaluator.h"
#include "summary/SummaryText.h"
#include "tessaro/WriterExtensions.h"
#include "tessaro/support/SizeQuery.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

constexpr char kNoSummary[] = "$$$/ZELSettingsUI/BriefSummaryNone=No Summary Available";
constexpr char16_t kFieldSeparator[] = u", ";

/// A line of Fields is built one unit beyond what the host keeps, so that the cut sees whether the last unit
/// kept begins a character of two.
constexpr size_t kFieldUnitsBuilt = kSummaryLineUnits + 1;

std::u16string Shown(std::u16string_view line)
{
    return std::u16string(CutWithoutSplitting(line, kSummaryLineUnits));
}

BriefSummary AskWriterForSummary(IVWriterSummary& writer)
{
    // Preparation has to precede the questions. Anything but `kOK`, even a warning, gives three
    // empty lines and not the notice.
    if (writer.Prepare() != kOK)
        return {};
    const auto line = [&](const char* section) {
        const std::u16string text = TextOf(&writer, &IVWriterSummary::GetSummary, section);
        return text.empty() ? Localize(kNoSummary) : Shown(text);
    };
    return {line("Video"), line("Audio"), line("Bitrate")};
}

/// `section` may be null.
std::u16string EvaluateLine(const Xml::Element* section, const FieldEvaluator& evaluator)
{
    // A null section yields null here, so a missing writer element or section ends in the notice
    // as well.
    const Xml::Element* fields = Xml::FirstDescendant(section, u"Fields");
    if (!fields)
        return Localize(kNoSummary);
    const std::u16string text = evaluator.EvaluateSummaryFields(*fields, kFieldSeparator);
    // The prefix is added only to a line that has text, and before the cut, so it uses up part of
    // the host's length.
    return text.empty() ? Localize(kNoSummary) : Shown(fields->getAttribute(u"Prefix") + text);
}

BriefSummary EvaluateWriterSummary(const BriefSummaryDocument& document, const SummaryInputs& inputs)
{
    const Xml::Element* writer = FindWriterElement(document, inputs.fourCC);
    const auto line = [&](const char16_t* section, const SummaryInputs::Stream& stream) {
        return EvaluateLine(Xml::FirstDescendant(writer, section), {inputs, stream, kFieldUnitsBuilt});
    };
    // The bitrate line has no stream of its own, so its media properties are looked up in the
    // video stream.
    return {line(u"Video", inputs.video), line(u"Audio", inputs.audio), line(u"Bitrate", inputs.video)};
}

/// `document` may be null.
BriefSummary BuildBriefSummary(const BriefSummaryDocument* document, IVWriter& writer, u32 groupIndex)
{
    // Offering the interface settles the choice: if preparing that summary fails, the document is
    // not used instead.
    if (const auto own = Query<IVWriterSummary>(&writer))
        return AskWriterForSummary(*own);
    const auto parameters = ParametersOf(writer);
    if (!parameters || !document)
        return {};
    return EvaluateWriterSummary(*document, GatherSummaryInputs(writer, *parameters, groupIndex));
}

} // namespace

BriefSummary GenerateBriefSummary(const std::u16string& folder, IVWriter& writer, u32 groupIndex)
{
    // The temporary document lives until the end of this full expression, which keeps the raw
    // pointer valid during the call. It is loaded afresh each time, even for a writer with its own
    // summary.
    return BuildBriefSummary(LoadBriefSummaryDocument(folder).get(), writer, groupIndex);
}

} // namespace ZELWrapper
