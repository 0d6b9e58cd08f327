// Properties are the typed settings that writers, codecs, filters and commands publish, gathered in vaults.
#pragma once

#include "tessaro/Unknown.h"

namespace Tessaro {

enum VDataType : u32 {
    VDataType_BOOL = 0,
    VDataType_BYTE = 1,
    VDataType_WORD = 2,
    VDataType_DWORD = 3,
    VDataType_QWORD = 4,
    VDataType_STRING = 5,
    VDataType_GUID = 6,
    VDataType_ENUM = 7,
    VDataType_FLOAT = 8,
    VDataType_DOUBLE = 9,
    VDataType_FIXED = 10,
    VDataType_GROUP = 11,
    VDataType_POINT = 12,
    VDataType_RECT = 13,
    VDataType_LONG = 14,
    VDataType_ENUMLONG = 15,
    VDataType_WSTRING = 16,
    VDataType_DATETIME = 17,
    VDataType_TIMECODE = 18,
    VDataType_TRACKLIST = 19,
    VDataType_TIMELINEOBJLIST = 20,
    VDataType_FOLDER = 21,
    VDataType_FILENAME = 22,
    VDataType_OPTIONAL = 23, ///< Ask `IVOptionalProperty` for the type inside.
    VDataType_CMDBUTTON = 24,
    VDataType_CUSTOMDATA = 25,
    VDataType_RATIO = 26,
    VDataType_EXENUM = 27,
    VDataType_ENUM64 = 28, ///< The sub-data type of an enumeration whose item ids are 64 bits wide.
};

// Property flags
constexpr u32 kPropertyVisible = 0x1;
constexpr u32 kPropertyDisabled = 0x4;

struct IVPropertyMediator;

struct IVProperty : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("FE48C752-7D1D-4ED0-84EE-AA18B9DB826E");

    virtual VRESULT GetPropertyName(char16_t* buffer, u32* length) = 0;
    virtual VRESULT GetPropertyDescription(char16_t* buffer, u32* length) = 0;
    virtual VRESULT GetPropertyID(u32* id) = 0;
    /// The id of the group property that this one is shown under.
    virtual VRESULT GetPropertyGroupID(u32* id) = 0;
    virtual VRESULT GetPropertyDataType(VDataType* type) = 0;
    /// The value's bytes, as many as its type has. Null `data` asks for the size.
    virtual VRESULT GetPropertyDefaultData(void* data, u32* size) = 0;
    virtual VRESULT GetPropertyData(void* data, u32* size) = 0;
    /// Like every setter, tells the mediator; a refused value changes nothing.
    virtual VRESULT SetPropertyData(const void* data, u32 size) = 0;
    virtual VRESULT GetPropertyFlags(u32* flags) = 0;
    virtual VRESULT GetCapabilities(u32* capabilities) = 0;
    virtual VRESULT Clone(IVProperty** out) = 0;
    virtual VRESULT SetProperyMediator(IVPropertyMediator* mediator) = 0;
    virtual VRESULT GetObjectId(_VGUID* id) = 0;
    /// Goes back to the default value.
    virtual VRESULT Reset() = 0;
};

/// A property's face towards presets.
struct IVPropertySerializer : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("7C1D52B6-3E0A-4F83-9B57-D2A6410C8E39");

    virtual VRESULT GetPropertyName(char16_t* buffer, u32* length) = 0;
    virtual VRESULT GetPropertyID(u32* id) = 0;
    virtual VRESULT GetPropertyGroupID(u32* id) = 0;
    virtual VRESULT GetPropertyFlags(u32* flags) = 0;
    virtual VRESULT GetPropertyDataType(VDataType* type) = 0;
    virtual VRESULT Reserved8() { return kWarnFunctionNotImplemented; }
    /// The value as a text that `LoadDirectDataFromPreset` reads back unchanged.
    virtual VRESULT GetPropertyDataToSave(char16_t* buffer, u32* length) = 0;
    virtual VRESULT Reserved10() { return kWarnFunctionNotImplemented; }
    virtual VRESULT SetPropertyID(u32 id) = 0;
    virtual VRESULT SetPropertyDataType(VDataType type) = 0;
    virtual VRESULT Reserved13() { return kWarnFunctionNotImplemented; }
    virtual VRESULT SetPropertyFlags(u32 flags) = 0;
    /// Sets the value without telling the mediator.
    virtual VRESULT LoadDirectDataFromPreset(const char16_t* text, u32 units) = 0;
};

// Display flags. The bridge passes each on as the host attribute named.
constexpr u32 kDisplayAttribute17 = 0x1;
constexpr u32 kDisplayMasked = 0x8; ///< The text is a secret, shown as asterisks.
constexpr u32 kDisplayAttribute15 = 0x10;

struct IVPropertyDisplayFlags : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("D9110577-9720-4298-8FEC-89CDE3FDC469");

    virtual VRESULT Reserved3() { return kWarnFunctionNotImplemented; }
    virtual VRESULT GetDisplayFlags(u32* flags) = 0;
};

/// A property with an on/off switch: its value counts only while the switch is on. It reports
/// `VDataType_OPTIONAL`, and also answers the typed interface of what it wraps.
struct IVOptionalProperty : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("AE25BF7A-FACB-45A2-AD7F-03EB5F37FE5A");

    /// The switch has two texts, 0 and 1.
    virtual VRESULT GetString(u32 index, char16_t* buffer, u32* length) = 0;
    virtual VRESULT SetString(u32 index, const char16_t* text) = 0;
    virtual VRESULT GetWrappedDataType(VDataType* type) = 0;
    virtual VRESULT GetEnabled(u8* enabled) = 0;
    virtual VRESULT SetEnabled(u8 enabled) = 0;
};

/// Properties in the order they were added.
struct IVPropertyVault : IVUnknown {
    virtual VRESULT GetItemCount(u32* count) = 0;
    virtual VRESULT GetItem(u32 index, IVProperty** out) = 0;
    /// Stores null when the vault has no such property.
    virtual VRESULT GetPropertyByID(u32 id, IVProperty** out) = 0;
    virtual VRESULT Reserved6() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved7() { return kWarnFunctionNotImplemented; }
    virtual VRESULT Reserved8() { return kWarnFunctionNotImplemented; }
    virtual VRESULT AddProperty(IVProperty* property) = 0;
};

} // namespace Tessaro
