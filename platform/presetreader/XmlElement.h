// The little of XML that a preset uses: elements and their attributes. Values may hold any UTF-16 units.
#pragma once

#include "tessaro/Types.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessaro {

/// What asks for a part that must be there, and is not, throws `kErrProfileInvalid`.
class XmlElement {
public:
    explicit XmlElement(std::u16string_view name = {}) : mName(name) {}

    /// Attributes are written in the order they were set.
    XmlElement& Set(std::u16string_view key, std::u16string_view value);
    XmlElement& Set(std::u16string_view key, u32 number);
    /// The child is valid until the next is added.
    XmlElement& Add(std::u16string_view name);

    const std::u16string& Name() const { return mName; }
    /// Null when there is no such attribute.
    const char16_t* Find(std::u16string_view key) const;
    /// Empty when there is no such attribute.
    std::u16string Text(std::u16string_view key) const;
    u32 Number(std::u16string_view key) const;
    u8 Byte(std::u16string_view key) const;

    std::vector<const XmlElement*> Children(std::u16string_view name) const;
    /// The first of that name, or null.
    const XmlElement* FindChild(std::u16string_view name) const;

    /// A whole document with this as its root, from the byte order mark on.
    std::u16string ToDocument() const;

private:
    void Write(std::u16string& text, size_t depth) const;

    std::u16string mName;
    std::vector<std::pair<std::u16string, std::u16string>> mAttributes;
    std::vector<XmlElement> mChildren;
};

/// The root of an untrusted document. Reads nothing but `text`: a document type is refused, as is nesting far
/// deeper than a preset's, and whatever is not well formed.
XmlElement ParseXmlDocument(std::u16string_view text);

} // namespace Tessaro
