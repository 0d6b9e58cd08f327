// The interface of each kind of property. Its own operations start at position 17.
#pragma once

#include "tessaro/Property.h"

namespace Tessaro {

struct IVBoolProperty : IVProperty {
    using Extends = IVProperty;
    static constexpr _VGUID kIID = ParseGUID("BA504199-1DC4-457F-BBF2-FD07A8A57316");

    virtual VRESULT GetCurValue(u8* value) = 0;
    virtual VRESULT SetCurValue(u8 value) = 0;
};

/// BYTE, WORD, DWORD, QWORD and LONG. An unsigned value travels as its 32 bits.
struct IVLongProperty : IVProperty {
    using Extends = IVProperty;
    static constexpr _VGUID kIID = ParseGUID("94CE1625-3240-4863-847A-22ED9058AEAB");

    virtual VRESULT GetMinRange(i32* minimum) = 0;
    virtual VRESULT GetMaxRange(i32* maximum) = 0;
    virtual VRESULT GetCurValue(i32* value) = 0;
    virtual VRESULT SetCurValue(i32 value) = 0;
};

/// FLOAT and DOUBLE.
struct IVFloatProperty : IVProperty {
    using Extends = IVProperty;
    static constexpr _VGUID kIID = ParseGUID("890A8A6C-FCC1-4313-92CC-0C5E50A02B3B");

    virtual VRESULT GetMinRange(f64* minimum) = 0;
    virtual VRESULT GetMaxRange(f64* maximum) = 0;
    virtual VRESULT GetCurValue(f64* value) = 0;
    virtual VRESULT SetCurValue(f64 value) = 0;
    virtual VRESULT GetSignificantDigitAfterPoint(u32* digits) = 0;
};

struct IVWStringProperty : IVProperty {
    using Extends = IVProperty;
    static constexpr _VGUID kIID = ParseGUID("2CE5B5BF-D8F5-4E77-9F88-7BAF024FB7A3");

    virtual VRESULT GetCurString(char16_t* buffer, u32* length) = 0;
    virtual VRESULT SetCurString(const char16_t* text) = 0;
    virtual VRESULT GetMaxStringLength(u32* length) = 0;
};

/// A choice among items that each have a text and an id. "Sel" without "Id" is an index.
struct IVEnumProperty : IVProperty {
    using Extends = IVProperty;
    static constexpr _VGUID kIID = ParseGUID("0569B9CC-8547-4795-8699-1ABC5F13547B");

    virtual VRESULT GetEnumCount(u32* count) = 0;
    virtual VRESULT GetEnumString(u32 index, char16_t* buffer, u32* length, u32* id) = 0;
    virtual VRESULT GetCurSel(u32* index) = 0;
    virtual VRESULT GetCurSelString(char16_t* buffer, u32* length) = 0;
    virtual VRESULT SetCurSel(u32 index) = 0;
    virtual VRESULT SetCurSelString(const char16_t* text) = 0;
    virtual VRESULT GetCurSelId(u32* id) = 0;
    virtual VRESULT SetCurSelById(u32 id) = 0;
};

/// The id of a ratio property's custom item.
constexpr u32 kCustomRatioId = 0xFFFFFFFF;

/// An enumeration of ratios with one more, custom, item. It has the positions of `IVEnumProperty`, but does not
/// answer its identifier.
struct IVRatioProperty : IVEnumProperty {
    using Extends = IVProperty;
    static constexpr _VGUID kIID = ParseGUID("3587E005-6B1E-4DA5-BFBF-CC66F21DFB14");

    virtual VRESULT GetCustomRatio(u32* numerator, u32* denominator) = 0;
    virtual VRESULT SetCustomRatio(u32 numerator, u32 denominator) = 0;
    virtual VRESULT GetCustomEuumId(u32* id) = 0;
};

/// A choice among numbers.
struct IVEnumLongProperty : IVProperty {
    using Extends = IVProperty;
    static constexpr _VGUID kIID = ParseGUID("E0EA88D5-4327-44B7-A960-9A05CF1E44A1");

    virtual VRESULT GetEnumCount(u32* count) = 0;
    virtual VRESULT GetEnumLongValue(u32 index, u32* value) = 0;
    virtual VRESULT GetCurSelIndex(u32* index) = 0;
    virtual VRESULT GetCurSelLongValue(u32* value) = 0;
    virtual VRESULT SetCurSelIndex(u32 index) = 0;
    virtual VRESULT SetCurSelLongValue(u32 value) = 0;
};

/// An enumeration whose items carry a number (FLOAT, DOUBLE or QWORD sub-data), and whose custom item takes
/// any such number. Null `data` asks for its size, which is 0 for an item without sub-data.
struct IVExEnumProperty : IVProperty {
    using Extends = IVProperty;
    static constexpr _VGUID kIID = ParseGUID("45DEDCEB-8C7E-4777-B3CC-658E580279FF");

    virtual VRESULT GetEnumSubDataDataType(VDataType* type) = 0;
    /// Both fail when there is no such item.
    virtual VRESULT GetCustomEnumID(u32* id) = 0;
    virtual VRESULT GetNoSubDataEnumID(u32* id) = 0;
    virtual VRESULT GetEnumCount(u32* count) = 0;
    virtual VRESULT GetEnumStringAndSubData(u32 index, char16_t* buffer, u32* length, u32* id, void* data,
                                            u32* size) = 0;
    virtual VRESULT GetCurSel(u32* index) = 0;
    virtual VRESULT GetCurSelString(char16_t* buffer, u32* length) = 0;
    virtual VRESULT GetCurSelSubData(void* data, u32* size) = 0;
    virtual VRESULT GetCustomData(void* data, u32* size) = 0;
    virtual VRESULT GetCurSelId(u32* id) = 0;
    virtual VRESULT SetCurSel(u32 index) = 0;
    virtual VRESULT SetCurSelString(const char16_t* text) = 0;
    virtual VRESULT SetCustomData(const void* data, u32 size) = 0;
    virtual VRESULT SetCurSelById(u32 id) = 0;
};

// Attributes of a group: the tab that it belongs on. With neither, it goes on the multiplexer's.
constexpr u32 kGroupAudio = 0x10;
constexpr u32 kGroupVideo = 0x20;

/// A heading for the properties whose group id is this property's id.
struct IVGroupProperty : IVProperty {
    using Extends = IVProperty;
    static constexpr _VGUID kIID = ParseGUID("A4E6F0D1-52C8-4B79-8D13-6F0B97C35A24");

    virtual VRESULT GetGroupAttributes(u32* attributes) = 0;
};

// What a pressed button can ask of its caller.
constexpr u32 kButtonChangedValues = 0x40;
constexpr u32 kButtonChangedLayout = 0x80;
constexpr u32 kButtonFailed = 0x100; ///< The error manager holds the reason.

struct IVCmdButtonProperty : IVProperty {
    using Extends = IVProperty;
    static constexpr _VGUID kIID = ParseGUID("3B9D87E2-06AF-4C51-B2E4-C8715D09F6A3");

    using ResultCallback = void (*)(u32 code, void* context);

    /// Runs the button's action, which may call `callback` before it returns.
    virtual VRESULT Press(ResultCallback callback, void* context) = 0;
};

} // namespace Tessaro
