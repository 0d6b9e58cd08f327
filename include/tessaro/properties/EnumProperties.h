// Properties that hold a choice. A definition without a `value` starts at its first item, and a property that
// holds no choice yet has no raw data and saves an empty text.
#pragma once

#include "tessaro/properties/ListProperty.h"

namespace Tessaro {

/// Saves "id:text", so that whoever reads a preset learns the item's text without having the list. The id alone
/// loads as well.
class CVEnumProperty : public ListProperty<CVEnumProperty, IVEnumProperty, EnumItem> {
public:
    static constexpr _VGUID kIID = ParseGUID("6B0E3F52-91A7-4C08-A5D3-1E74C2B98F05");
    static constexpr VDataType kDataTypes[] = {VDataType_ENUM};

    struct Definition {
        std::vector<EnumItem> items;
        std::optional<u64> value;
        VDataType idType = VDataType_DWORD; ///< Or `VDataType_ENUM64`.
    };

    CVEnumProperty(IVServicesManager* services, IVPropertyMediator* mediator,
                   VDataType idType = VDataType_DWORD);
    void Declare(PropertyInfo info, const Definition& definition);

    VRESULT GetEnumString(u32 index, char16_t* buffer, u32* length, u32* id) override;
    VRESULT GetCurSelString(char16_t* buffer, u32* length) override;
    virtual VRESULT GetEnumString64(u32 index, char16_t* buffer, u32* length, u64* id);

    VRESULT GetCurSelId64(u64* id);
    VRESULT SetCurSelById64(u64 id);
    VRESULT GetPropertySubDataType(VDataType* type);
    VRESULT SetPropertySubDataType(VDataType type);

private:
    friend CVProperty;
    using Value = Selection<EnumItem>; // The detail is the item as a preset named it.
    Value Accept(const Value& value) const;
    PropertyData ToData(const Value& value) const;
    Value FromData(std::span<const u8> data) const;
    std::u16string ToText(const Value& value) const;
    Value FromText(std::u16string_view text) const;

    bool HasWideIds() const { return mIdType == VDataType_ENUM64; }
    std::u16string_view ItemText(const Value& value) const;

    VDataType mIdType;
};

class CVEnumLongProperty : public CVProperty<CVEnumLongProperty, IVEnumLongProperty, std::optional<u32>> {
public:
    static constexpr _VGUID kIID = ParseGUID("6B0E3F52-91A7-4C08-A5D3-1E74C2B98F06");
    static constexpr VDataType kDataTypes[] = {VDataType_ENUMLONG};

    struct Definition {
        std::vector<u32> items;
        std::optional<u32> value;
    };

    CVEnumLongProperty(IVServicesManager* services, IVPropertyMediator* mediator);
    void Declare(PropertyInfo info, const Definition& definition);
    /// A value that is not among the new items moves to the first of them.
    void SetItems(std::vector<u32> items);

    VRESULT GetEnumCount(u32* count) override;
    VRESULT GetEnumLongValue(u32 index, u32* value) override;
    VRESULT GetCurSelIndex(u32* index) override;
    VRESULT GetCurSelLongValue(u32* value) override;
    VRESULT SetCurSelIndex(u32 index) override;
    VRESULT SetCurSelLongValue(u32 value) override;

    VRESULT SetDirectCurValue(u32 value);

private:
    friend CVProperty;
    using Value = std::optional<u32>;
    Value Accept(Value value) const;
    PropertyData ToData(Value value) const;
    Value FromData(std::span<const u8> data) const;
    std::u16string ToText(Value value) const;
    Value FromText(std::u16string_view text) const;

    bool Allows(Value value) const;

    std::vector<u32> mItems;
};

/// Saves "id:number". Setting the custom data selects the custom item.
class CVExEnumProperty : public ListProperty<CVExEnumProperty, IVExEnumProperty, SubData> {
public:
    static constexpr _VGUID kIID = ParseGUID("6B0E3F52-91A7-4C08-A5D3-1E74C2B98F07");
    static constexpr VDataType kDataTypes[] = {VDataType_EXENUM};

    struct Definition {
        std::vector<EnumItem> items;
        std::optional<u32> value;
        std::optional<u32> customId;              ///< One of the items; its data is the first custom data.
        VDataType subDataType = VDataType_DOUBLE; ///< Or `VDataType_FLOAT` or `VDataType_QWORD`.
    };

    CVExEnumProperty(IVServicesManager* services, IVPropertyMediator* mediator);
    void Declare(PropertyInfo info, const Definition& definition);

    VRESULT GetEnumSubDataDataType(VDataType* type) override;
    VRESULT GetCustomEnumID(u32* id) override;
    VRESULT GetNoSubDataEnumID(u32* id) override;
    VRESULT GetEnumStringAndSubData(u32 index, char16_t* buffer, u32* length, u32* id, void* data,
                                    u32* size) override;
    VRESULT GetCurSelSubData(void* data, u32* size) override;
    VRESULT GetCustomData(void* data, u32* size) override;
    VRESULT SetCustomData(const void* data, u32 size) override;
    virtual VRESULT SetDirectCustomData(const void* data, u32 size);

    VRESULT SetPropertySubDataType(VDataType type);
    /// The number of the selected item; 0 when it has none.
    f64 CurNumber() const;

private:
    friend CVProperty;
    using Value = Selection<SubData>;
    Value Accept(const Value& value) const;
    PropertyData ToData(const Value& value) const;
    Value FromData(std::span<const u8> data) const;
    std::u16string ToText(const Value& value) const;
    Value FromText(std::u16string_view text) const;

    SubData SubDataOf(const Value& value) const;
    Value CustomSelection(const void* data, u32 size) const;
    VRESULT AnswerSubData(const SubData& number, void* data, u32* size) const;

    VDataType mSubDataType = VDataType_DOUBLE;
    std::optional<u32> mCustomId;
};

struct CustomRatio {
    u32 numerator = 1;
    u32 denominator = 1;
};

/// Saves "id", or "id:numerator:denominator" for the custom item. Setting the custom ratio selects that item.
class CVRatioProperty : public ListProperty<CVRatioProperty, IVRatioProperty, CustomRatio> {
public:
    static constexpr _VGUID kIID = ParseGUID("6B0E3F52-91A7-4C08-A5D3-1E74C2B98F08");
    static constexpr VDataType kDataTypes[] = {VDataType_RATIO};

    struct Definition {
        std::vector<EnumItem> items; ///< The custom item is added after them, unless it is among them.
        std::optional<u32> value;
        CustomRatio custom;
    };

    CVRatioProperty(IVServicesManager* services, IVPropertyMediator* mediator);
    void Declare(PropertyInfo info, const Definition& definition);
    void SetItems(std::vector<EnumItem> items);

    VRESULT GetEnumString(u32 index, char16_t* buffer, u32* length, u32* id) override;
    VRESULT GetCustomRatio(u32* numerator, u32* denominator) override;
    VRESULT SetCustomRatio(u32 numerator, u32 denominator) override;
    VRESULT GetCustomEuumId(u32* id) override;

private:
    friend CVProperty;
    using Value = Selection<CustomRatio>;
    Value Accept(const Value& value) const;
    PropertyData ToData(const Value& value) const;
    Value FromData(std::span<const u8> data) const;
    std::u16string ToText(const Value& value) const;
    Value FromText(std::u16string_view text) const;
};

} // namespace Tessaro
