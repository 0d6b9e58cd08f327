/*
 * Loads the XML description of the summaries, finds the part for a given file type and can create
 * an empty skeleton. Loading reads the whole file into memory before parsing, and gives null
 * instead of a document if either step fails. The search goes from a FourCC to an element name and
 * then down through the configuration element, with null as the answer wherever a level is absent.
 */
#include "summary/BriefSummaryDocument.h"

#include "platform/foundation/PathUtilities.h"
#include "tessaro/FourCCs.h"
#include "tessaro/foundation/FileStreams.h"
#include "tessaro/support/Lookup.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

constexpr char16_t kFileName[] = u"bs.xml";
constexpr char16_t kConfiguration[] = u"ZELConfiguration";

// Some file types share a description: DVD and MPEG-2 Blu-ray both use "MPEG2-DVD", and native F4V
// and FLV both use "FLVNative". Changing such an element in the document alters the summary of
// both.
constexpr std::pair<u32, const char16_t*> kWriterElements[] = {
    {kFourCCH264, u"H264"},
    {kFourCCQuickTime, u"QuickTime"},
    {kFourCCF4VNative, u"FLVNative"},
    {kFourCCF4VReview, u"FLVReview"},
    {kFourCCFLVNative, u"FLVNative"},
    {kFourCCAudioOnly, u"AudioOnly"},
    {kFourCCAVI, u"AVI"},
    {kFourCCDVAVI, u"DVAVI"},
    {kFourCCDVD, u"MPEG2-DVD"},
    {kFourCCMPEG2BluRay, u"MPEG2-DVD"},
    {kFourCCMPEG4, u"MPEG4"},
    {kFourCCH264BluRay, u"H264-BD"},
    {kFourCCMPEG1, u"MPEG1"},
    {kFourCCMPEG2, u"MPEG2"},
    {kFourCCRealMedia, u"RealMedia"},
    {kFourCCSVCD, u"MPEG2-SVCD"},
    {kFourCCVCD, u"MPEG1-VCD"},
    {kFourCCWindowsMedia, u"WindowsMedia"},
};

constexpr const char16_t* kTemplateComments[] = {
    u" version number is important below",
    u"NTSC/PAL, Frame Size/Alternates , Interlaced/Progressive, Frame Rate, Quality,",
    u"Frequency, Bitrate, Dolby?,Encoding Mode, Stereo/Mono",
    u"Min, Target, Max (Mbps),",
};

std::vector<u8> ReadFile(std::u16string_view path)
{
    CFilePort file;
    Check(file.Open(path, CFilePort::Access::kRead));
    u64 size = 0;
    Check(file.GetSize(&size));
    std::vector<u8> bytes(size);
    Check(file.ReadAt(0, bytes));
    return bytes;
}

} // namespace

std::unique_ptr<BriefSummaryDocument> LoadBriefSummaryDocument(const std::u16string& folder)
{
    // The parser gets the bytes and not the path, which it would take for a URI.
    std::unique_ptr<BriefSummaryDocument> document;
    // The assignment is the last step, so a failure in reading or parsing leaves `document` null.
    Guarded([&] { document = Xml::Document::Parse(ReadFile(PathUtilities::MakePath(folder, kFileName))); });
    return document;
}

const Xml::Element* FindWriterElement(const BriefSummaryDocument& document, u32 fourCC)
{
    // A FourCC missing from the table gives the same null as an element missing from the document,
    // so callers cannot tell the two apart.
    const auto name = Lookup(kWriterElements, fourCC);
    if (!name)
        return nullptr;
    // The first configuration element is taken wherever it stands, so the root's name does not
    // matter. `item(0)` is null when there is none, and the nested searches below pass that null
    // on.
    const auto* configuration =
        static_cast<const Xml::Element*>(document.Dom().getElementsByTagName(kConfiguration)->item(0));
    return Xml::FirstDescendant(Xml::FirstDescendant(configuration, u"BriefSummary"), *name);
}

std::unique_ptr<BriefSummaryDocument> WriteBriefSummaryTemplate()
{
    auto document = Xml::Document::Create();
    if (!document)
        return nullptr;
    xercesc::DOMDocument& dom = document->Dom();
    // Added before the root element, so that it stands at the top of the document.
    dom.appendChild(dom.createProcessingInstruction(u"xml", u"version='1.0'"));
    xercesc::DOMNode* root = dom.appendChild(dom.createElement(u"RootElement"));
    for (const char16_t* comment : kTemplateComments)
        root->appendChild(dom.createComment(comment));
    // The nodes belong to the DOM document and are freed with it, so the raw pointers here need no
    // release.
    Xml::Element* configuration = dom.createElement(kConfiguration);
    configuration->setAttribute(u"ver", u"1.0");
    // The configuration has no "BriefSummary" below it yet, so `FindWriterElement` returns null
    // for this skeleton until one is added.
    root->appendChild(configuration);
    return document;
}

} // namespace ZELWrapper
