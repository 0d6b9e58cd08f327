/*
 * Holds a small tree of named elements, looks up attributes and children by name, and writes the
 * tree as indented XML. Attributes and children are kept in the order they were added, which is
 * also the order of lookup and output. Numbers are stored as decimal text and checked only when
 * read.
 */
#include "XmlElement.h"

#include "platform/foundation/PresetEscapes.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/support/SizeQuery.h"

namespace Tessaro {
namespace {

constexpr char16_t kProlog[] = u"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";
constexpr size_t kIndentWidth = 2;

} // namespace

XmlElement& XmlElement::Set(std::u16string_view key, std::u16string_view value)
{
    // Appends without looking for the key, so callers set a key once; Find answers with the first
    // of that name.
    mAttributes.emplace_back(key, value);
    return *this;
}

XmlElement& XmlElement::Set(std::u16string_view key, u32 number)
{
    return Set(key, StringUtils::ToDecimal(number));
}

XmlElement& XmlElement::Add(std::u16string_view name)
{
    // Growing the list may move the earlier children, which ends references to them.
    return mChildren.emplace_back(name);
}

const char16_t* XmlElement::Find(std::u16string_view key) const
{
    for (const auto& [name, value] : mAttributes) {
        if (name == key)
            return value.c_str();
    }
    return nullptr;
}

std::u16string XmlElement::Text(std::u16string_view key) const
{
    return std::u16string(TextOrEmpty(Find(key)));
}

u32 XmlElement::Number(std::u16string_view key) const
{
    const std::u16string text = Text(key);
    const auto number = StringUtils::LeadingUnsigned(text);
    // Turned back into text, the number must match what was read, so 7 passes while 007, 7x and an
    // empty text are refused.
    Require(number && StringUtils::ToDecimal(*number) == text, kErrProfileInvalid);
    return *number;
}

u8 XmlElement::Byte(std::u16string_view key) const
{
    const u32 number = Number(key);
    // Without this check 256 would wrap to 0.
    Require(std::in_range<u8>(number), kErrProfileInvalid);
    return static_cast<u8>(number);
}

std::vector<const XmlElement*> XmlElement::Children(std::u16string_view name) const
{
    // The pointers lead into mChildren and hold until a child is added or the element goes away.
    std::vector<const XmlElement*> found;
    for (const XmlElement& child : mChildren) {
        if (child.mName == name)
            found.push_back(&child);
    }
    return found;
}

const XmlElement* XmlElement::FindChild(std::u16string_view name) const
{
    const auto child = std::ranges::find(mChildren, name, &XmlElement::mName);
    return child != mChildren.end() ? &*child : nullptr;
}

std::u16string XmlElement::ToDocument() const
{
    std::u16string text = kProlog;
    Write(text, 0);
    return text;
}

void XmlElement::Write(std::u16string& text, size_t depth) const
{
    const std::u16string indent(depth * kIndentWidth, u' ');
    text += indent + u'<' + mName;
    // Only values are escaped; element names and keys go in as they are and must already be valid
    // in XML.
    for (const auto& [key, value] : mAttributes)
        text += u' ' + key + u"=\"" + EscapePresetValue(value) + u'"';
    if (mChildren.empty()) {
        text += u"/>\n";
        return;
    }
    text += u">\n";
    for (const XmlElement& child : mChildren)
        child.Write(text, depth + 1);
    text += indent + u"</" + mName + u">\n";
}

} // namespace Tessaro
