// "bs.xml" says, for each family of writers, which settings the three lines show and how they are worded:
//
//     <ZELConfiguration><BriefSummary><AVI><Video><Fields Prefix="…"><Field …/>
#pragma once

#include "platform/xml/XmlDocument.h"

#include <string>

namespace ZELWrapper {

using BriefSummaryDocument = Tessaro::Xml::Document;

/// Null when `folder` has no "bs.xml" that can be read and is well formed.
std::unique_ptr<BriefSummaryDocument> LoadBriefSummaryDocument(const std::u16string& folder);

/// The element that describes the summary of a file type; null when the document has none.
const Tessaro::Xml::Element* FindWriterElement(const BriefSummaryDocument& document, u32 fourCC);

/// A skeleton to start a new description from, in memory. Null when there is no DOM implementation.
std::unique_ptr<BriefSummaryDocument> WriteBriefSummaryTemplate();

} // namespace ZELWrapper
