// Properties that hold a switch, a number or a text.
#pragma once

#include "tessaro/properties/PropertyBase.h"

#include <limits>
#include <optional>

namespace Tessaro {

/// Both ends are included.
template <class Number>
struct PropertyRange {
    Number minimum;
    Number maximum;
};

class CVBoolProperty : public CVProperty<CVBoolProperty, IVBoolProperty, bool> {
public:
    static constexpr _VGUID kIID = ParseGUID("6B0E3F52-91A7-4C08-A5D3-1E74C2B98F01");
    static constexpr VDataType kDataTypes[] = {VDataType_BOOL};

    struct Definition {
        bool value = false;
    };

    CVBoolProperty(IVServicesManager* services, IVPropertyMediator* mediator);
    void Declare(PropertyInfo info, const Definition& definition);

    VRESULT GetCurValue(u8* value) override;
    VRESULT SetCurValue(u8 value) override;
    virtual VRESULT SetDirectCurValue(u8 value);

private:
    friend CVProperty;
    bool Accept(bool value) const;
    PropertyData ToData(bool value) const;
    bool FromData(std::span<const u8> data) const;
    std::u16string ToText(bool value) const;
    bool FromText(std::u16string_view text) const;
};

class CVLongProperty : public CVProperty<CVLongProperty, IVLongProperty, i64> {
public:
    static constexpr _VGUID kIID = ParseGUID("6B0E3F52-91A7-4C08-A5D3-1E74C2B98F02");
    static constexpr VDataType kDataTypes[] = {VDataType_LONG, VDataType_BYTE, VDataType_WORD, VDataType_DWORD,
                                               VDataType_QWORD};
    using Range = PropertyRange<i64>;

    struct Definition {
        i64 value = 0;
        std::optional<Range> range;
        VDataType type = VDataType_LONG;
    };

    CVLongProperty(IVServicesManager* services, IVPropertyMediator* mediator);
    void Declare(PropertyInfo info, const Definition& definition);
    /// A value outside the new range moves to its nearer end.
    void SetRange(Range range);

    VRESULT GetMinRange(i32* minimum) override;
    VRESULT GetMaxRange(i32* maximum) override;
    VRESULT GetCurValue(i32* value) override;
    /// A value outside the range (or outside what the data type holds) is refused with
    /// `kWarnPropertyDataInvalid`, and the value stays as it was.
    VRESULT SetCurValue(i32 value) override;
    virtual VRESULT SetDirectCurValue(i32 value);

private:
    friend CVProperty;
    i64 Accept(i64 value) const;
    PropertyData ToData(i64 value) const;
    i64 FromData(std::span<const u8> data) const;
    std::u16string ToText(i64 value) const;
    i64 FromText(std::u16string_view text) const;

    i64 Widen(i32 bits) const;
    Range ShownRange() const;

    std::optional<Range> mRange;
};

/// Keeps a double whatever its data type, which decides only the size of its raw data.
class CVFloatProperty : public CVProperty<CVFloatProperty, IVFloatProperty, f64> {
public:
    static constexpr _VGUID kIID = ParseGUID("6B0E3F52-91A7-4C08-A5D3-1E74C2B98F03");
    static constexpr VDataType kDataTypes[] = {VDataType_DOUBLE, VDataType_FLOAT};
    static constexpr u32 kDefaultDigits = 2;
    using Range = PropertyRange<f64>;

    struct Definition {
        f64 value = 0;
        std::optional<Range> range;
        u32 digits = kDefaultDigits; ///< How many to show after the point.
        VDataType type = VDataType_DOUBLE;
    };

    CVFloatProperty(IVServicesManager* services, IVPropertyMediator* mediator);
    void Declare(PropertyInfo info, const Definition& definition);
    /// A value outside the new range moves to its nearer end.
    void SetRange(Range range);

    VRESULT GetMinRange(f64* minimum) override;
    VRESULT GetMaxRange(f64* maximum) override;
    VRESULT GetCurValue(f64* value) override;
    /// A value outside the range is refused with `kWarnPropertyDataInvalid`, and the value stays as it was;
    /// only an end of the range as it reads in single precision is taken, as that end.
    VRESULT SetCurValue(f64 value) override;
    VRESULT GetSignificantDigitAfterPoint(u32* digits) override;
    virtual VRESULT SetSignificantDigitAfterPoint(u32 digits);

    VRESULT SetDirectCurValue(f64 value);

private:
    friend CVProperty;
    f64 Accept(f64 value) const;
    PropertyData ToData(f64 value) const;
    f64 FromData(std::span<const u8> data) const;
    std::u16string ToText(f64 value) const;
    f64 FromText(std::u16string_view text) const;

    std::optional<Range> mRange;
    u32 mDigits = kDefaultDigits;
};

/// Its raw data is the UTF-16 text with its terminator.
class CVWStringProperty : public CVProperty<CVWStringProperty, IVWStringProperty, std::u16string> {
public:
    static constexpr _VGUID kIID = ParseGUID("6B0E3F52-91A7-4C08-A5D3-1E74C2B98F04");
    static constexpr VDataType kDataTypes[] = {VDataType_WSTRING, VDataType_STRING, VDataType_FOLDER,
                                               VDataType_FILENAME};
    static constexpr u32 kAnyLength = std::numeric_limits<u32>::max();

    struct Definition {
        std::u16string value;
        u32 maxLength = kAnyLength;
        VDataType type = VDataType_WSTRING;
    };

    CVWStringProperty(IVServicesManager* services, IVPropertyMediator* mediator);
    void Declare(PropertyInfo info, const Definition& definition);

    VRESULT GetCurString(char16_t* buffer, u32* length) override;
    VRESULT SetCurString(const char16_t* text) override;
    VRESULT GetMaxStringLength(u32* length) override;
    virtual VRESULT SetDirectCurString(const char16_t* text);

private:
    friend CVProperty;
    std::u16string Accept(const std::u16string& value) const;
    PropertyData ToData(const std::u16string& value) const;
    std::u16string FromData(std::span<const u8> data) const;
    std::u16string ToText(const std::u16string& value) const;
    std::u16string FromText(std::u16string_view text) const;

    u32 mMaxLength = kAnyLength;
};

} // namespace Tessaro
