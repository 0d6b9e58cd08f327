#pragma once

#include "tessaro/properties/PropertyBase.h"

namespace Tessaro {

/// Stands in a preset for a property of a type that only plug-ins implement. It keeps the text that the plug-in
/// saved, to be loaded into the plug-in's own property, and has no raw data.
class CVOpaqueProperty : public CVProperty<CVOpaqueProperty, IVProperty, std::u16string> {
public:
    static constexpr _VGUID kIID = ParseGUID("6B0E3F52-91A7-4C08-A5D3-1E74C2B98F0C");
    static constexpr VDataType kDataTypes[] = {
        VDataType_CUSTOMDATA, VDataType_GUID,     VDataType_FIXED,     VDataType_POINT,          VDataType_RECT,
        VDataType_DATETIME,   VDataType_TIMECODE, VDataType_TRACKLIST, VDataType_TIMELINEOBJLIST};

    CVOpaqueProperty(IVServicesManager* services, IVPropertyMediator* mediator) : CVProperty(services, mediator)
    {
    }

private:
    friend CVProperty;
    std::u16string Accept(const std::u16string& text) const { return text; }
    PropertyData ToData(const std::u16string&) const { return {}; }
    std::u16string FromData(std::span<const u8>) const
    {
        throw ZEL::ZELVRException(kWarnPropertyOperationNotAllowed);
    }
    std::u16string ToText(const std::u16string& text) const { return text; }
    std::u16string FromText(std::u16string_view text) const { return std::u16string(text); }
};

} // namespace Tessaro
