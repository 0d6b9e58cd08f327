#include "platform/xml/XmlDocument.h"

#include "tessaro/support/Exceptions.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include <mutex>

namespace Tessaro::Xml {

using namespace xercesc;

namespace {

/// Xerces-C counts its starts, but not safely between threads.
std::mutex sRuntimeLock;

/// Without it, the parser hands out as much of a malformed document as it has read.
class ErrorWatch final : public DOMErrorHandler {
public:
    bool handleError(const DOMError& error) override
    {
        mSawFatalError |= error.getSeverity() == DOMError::DOM_SEVERITY_FATAL_ERROR;
        return true;
    }

    bool SawFatalError() const { return mSawFatalError; }

private:
    bool mSawFatalError = false;
};

DOMImplementation* LoadAndSaveImplementation()
{
    return DOMImplementationRegistry::getDOMImplementation(u"LS");
}

void Configure(DOMConfiguration& configuration, ErrorWatch& errors, SecurityManager& limits)
{
    configuration.setParameter(XMLUni::fgDOMNamespaces, true);
    configuration.setParameter(XMLUni::fgXercesSchema, true);
    configuration.setParameter(XMLUni::fgXercesSchemaFullChecking, true);
    configuration.setParameter(XMLUni::fgXercesUserAdoptsDOMDocument, true);
    configuration.setParameter(XMLUni::fgDOMErrorHandler, &errors);

    configuration.setParameter(XMLUni::fgXercesLoadSchema, false);
    configuration.setParameter(XMLUni::fgXercesLoadExternalDTD, false);
    configuration.setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    configuration.setParameter(XMLUni::fgXercesSecurityManager, &limits);
}

/// The caller releases the document. Null for what the parser refuses outright.
DOMDocument* RunParser(DOMLSParser& parser, std::span<const u8> bytes)
{
    try {
        MemBufInputSource source(bytes.data(), bytes.size(), u"memory");
        Wrapper4InputSource input(&source, false);
        return parser.parse(&input);
    } catch (const XMLException&) {
    } catch (const DOMException&) {
    } catch (const OutOfMemoryException&) {
    }
    return nullptr;
}

} // namespace

Runtime::Runtime()
{
    const std::lock_guard lock(sRuntimeLock);
    Check(Guarded([] { XMLPlatformUtils::Initialize(); }, kErrAPIFailure));
}

Runtime::~Runtime()
{
    const std::lock_guard lock(sRuntimeLock);
    XMLPlatformUtils::Terminate();
}

std::unique_ptr<Document> Document::Parse(std::span<const u8> bytes)
{
    std::unique_ptr<Document> document(new Document);
    DOMImplementation* implementation = LoadAndSaveImplementation();
    if (!implementation)
        return nullptr;

    ErrorWatch errors;
    SecurityManager limits;
    const std::unique_ptr<DOMLSParser, Releaser> parser(
        implementation->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr));
    Configure(*parser->getDomConfig(), errors, limits);
    document->mDom.reset(RunParser(*parser, bytes));
    if (!document->mDom || errors.SawFatalError())
        return nullptr;
    return document;
}

std::unique_ptr<Document> Document::Create()
{
    std::unique_ptr<Document> document(new Document);
    DOMImplementation* implementation = LoadAndSaveImplementation();
    if (!implementation)
        return nullptr;
    document->mDom.reset(implementation->createDocument());
    return document;
}

std::optional<std::u16string_view> Attribute(const Element& element, const char16_t* name)
{
    if (const DOMAttr* attribute = element.getAttributeNode(name))
        return attribute->getValue();
    return std::nullopt;
}

std::vector<const Element*> Descendants(const Element& parent, const char16_t* name)
{
    const DOMNodeList* matches = parent.getElementsByTagName(name);
    std::vector<const Element*> elements;
    while (const DOMNode* match = matches->item(elements.size()))
        elements.push_back(static_cast<const Element*>(match));
    return elements;
}

const Element* FirstDescendant(const Element* parent, const char16_t* name)
{
    return parent ? static_cast<const Element*>(parent->getElementsByTagName(name)->item(0)) : nullptr;
}

} // namespace Tessaro::Xml
