#include "platform/records/OwnedText.h"
#include "tessaro/Timeline.h"

#include <memory>

namespace Tessaro {

namespace {

void SetText(char16_t*& field, u32& length, const char16_t* text, bool owns)
{
    if (owns)
        ReplaceOwnedText(field, text);
    else
        field = const_cast<char16_t*>(text);
    length = static_cast<u32>(TextOrEmpty(field).size());
}

void GetText(const char16_t* field, char16_t* buffer, u32* length)
{
    const std::u16string_view text = TextOrEmpty(field);
    CopyText(text, buffer);
    Store(length, static_cast<u32>(text.size()));
}

} // namespace

VNameValuePair::~VNameValuePair()
{
    SetName(nullptr);
    SetValue(nullptr);
}

void VNameValuePair::SetName(const char16_t* text)
{
    SetText(name, nameLength, text, owns);
}

void VNameValuePair::SetValue(const char16_t* text)
{
    SetText(value, valueLength, text, owns);
}

void VNameValuePair::GetName(char16_t* buffer, u32* length) const
{
    GetText(name, buffer, length);
}

void VNameValuePair::GetValue(char16_t* buffer, u32* length) const
{
    GetText(value, buffer, length);
}

VRESULT VTimelineItem::ReserveParams(u32 capacity)
{
    // The record may be a copy whose list is not its own, so the old list is left alone.
    return Guarded([&] {
        params = new VNameValuePair*[capacity]();
        paramCount = 0;
        paramCapacity = capacity;
    });
}

VRESULT VTimelineItem::AddParam(const char16_t* paramName, const char16_t* paramValue)
{
    return Guarded([&] {
        Require(paramCount < paramCapacity, kErrInvalidIndex);
        auto pair = std::make_unique<VNameValuePair>();
        pair->SetName(paramName);
        pair->SetValue(paramValue);
        params[paramCount++] = pair.release();
    });
}

VRESULT VTimelineItem::GetParam(char16_t* nameBuffer, u32* nameLength, char16_t* valueBuffer, u32* valueLength,
                                const u32* index) const
{
    return Guarded([&] {
        Require(Required(index) < paramCount, kErrInvalidIndex);
        params[*index]->GetName(nameBuffer, nameLength);
        params[*index]->GetValue(valueBuffer, valueLength);
    });
}

void VTimelineItem::ClearParams()
{
    for (const VNameValuePair* pair : std::span(params, paramCount))
        delete pair;
    delete[] params;
    params = nullptr;
    paramCount = 0;
    paramCapacity = 0;
}

} // namespace Tessaro
