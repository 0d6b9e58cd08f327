// Reading XML with Xerces-C, for everything in the process that does.
#pragma once

#include "tessaro/Types.h"

#include <xercesc/dom/DOM.hpp>

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Tessaro::Xml {

using Element = xercesc::DOMElement;

/// Keeps Xerces-C started. Any thread may make one; starts and stops are counted.
class Runtime {
public:
    /// Throws `ZELVRException` when Xerces-C does not start.
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
};

/// Owns a DOM document, and with it every node and text in it.
class Document {
public:
    /// Null unless `bytes` are well-formed XML. Nothing that they refer to is opened: no external entity, no
    /// DTD, no schema.
    static std::unique_ptr<Document> Parse(std::span<const u8> bytes);
    /// A document without any node; null when there is no DOM implementation.
    static std::unique_ptr<Document> Create();

    xercesc::DOMDocument& Dom() const { return *mDom; }

private:
    struct Releaser {
        template <class Object>
        void operator()(Object* object) const
        {
            object->release();
        }
    };

    Document() = default;

    Runtime mRuntime;
    std::unique_ptr<xercesc::DOMDocument, Releaser> mDom;
};

std::optional<std::u16string_view> Attribute(const Element& element, const char16_t* name);

/// The elements of that name at any depth below `parent`, in document order.
std::vector<const Element*> Descendants(const Element& parent, const char16_t* name);
/// Null when there is none, or `parent` is null.
const Element* FirstDescendant(const Element* parent, const char16_t* name);

} // namespace Tessaro::Xml
