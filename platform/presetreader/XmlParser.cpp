/*
 * Parses preset text into a tree of XmlElement with the SAX2 reader of Xerces. ParseXmlDocument
 * strips the byte order mark and refuses document types, then BuildTree runs the reader over the
 * text in memory, while TreeBuilder turns its start and end events into elements.
 */
#include "XmlElement.h"
#include "platform/foundation/PresetEscapes.h"
#include "platform/xml/XmlDocument.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/support/Exceptions.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

#include <bit>
#include <memory>

namespace Tessaro {
namespace {

using xercesc::XMLUni;

static_assert(std::endian::native == std::endian::little,
              "preset texts are read and written as they lie in memory");

constexpr char16_t kByteOrderMark = u'\uFEFF';
constexpr size_t kDeepestNesting = 32;

// Keeps the path from the root to the innermost open element. Only the last element on the path
// gains children, and its earlier children are closed by then, so a growing child list never moves
// an element that mOpen still points to. It also serves as the error handler, where the inherited
// fatalError throws and so ends the parse.
class TreeBuilder final : public xercesc::DefaultHandler {
public:
    explicit TreeBuilder(XmlElement& root) : mRoot(root) {}

    void startElement(const XMLCh*, const XMLCh*, const XMLCh* name,
                      const xercesc::Attributes& attributes) override
    {
        // Checked before the element is pushed: with 31 open a 32nd is accepted, and with 32 open
        // the next is refused.
        Require(mOpen.size() < kDeepestNesting, kErrProfileInvalid);
        // The first element replaces the empty root that the caller passed in.
        XmlElement& element = mOpen.empty() ? (mRoot = XmlElement(name)) : mOpen.back()->Add(name);
        for (XMLSize_t index = 0; index < attributes.getLength(); ++index)
            element.Set(attributes.getQName(index), RestorePresetValue(attributes.getValue(index)));
        mOpen.push_back(&element);
    }

    void endElement(const XMLCh*, const XMLCh*, const XMLCh*) override { mOpen.pop_back(); }

private:
    XmlElement& mRoot;
    std::vector<XmlElement*> mOpen;
};

/// This scanner checks only for well-formedness: it knows neither document types nor schemas, and so opens
/// nothing.
std::unique_ptr<xercesc::SAX2XMLReader> MakeReader()
{
    std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    reader->setProperty(XMLUni::fgXercesScannerName, const_cast<XMLCh*>(XMLUni::fgWFXMLScanner));
    // With namespaces off a prefix is simply part of the name, which is why the builder reads
    // qualified names.
    reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
    reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    return reader;
}

void BuildTree(std::u16string_view text, XmlElement& root)
{
    // The source reads the text in place and counts in bytes, so 10 units are 20 bytes, and the
    // text must stay alive until parse returns.
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()),
                                      text.size() * sizeof(char16_t), u"preset");
    source.setEncoding(XMLUni::fgUTF16LEncodingString); // Whatever the text declares.
    TreeBuilder builder(root);
    const auto reader = MakeReader();
    reader->setContentHandler(&builder);
    reader->setErrorHandler(&builder);
    reader->parse(source);
}

} // namespace

XmlElement ParseXmlDocument(std::u16string_view text)
{
    // The mark is optional, and only the view is shortened.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(1);
    // The scanner would pass over a document type in silence.
    Require(!StringUtils::Contains(text, u"<!DOCTYPE"), kErrProfileInvalid);

    XmlElement root;
    const Xml::Runtime runtime; // Outlives the exceptions of Xerces too.
    // Failures are caught while the runtime is alive, and Check then raises them as errors of this
    // library.
    Check(Guarded([&] { BuildTree(text, root); }, kErrProfileInvalid));
    return root;
}

} // namespace Tessaro
