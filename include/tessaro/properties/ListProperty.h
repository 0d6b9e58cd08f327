// What the properties that choose among named items have in common.
#pragma once

#include "tessaro/properties/PropertyBase.h"

#include <optional>
#include <variant>

namespace Tessaro {

/// The number that an ex-enum's item carries, if any.
using SubData = std::variant<std::monostate, f64, i64>;

struct EnumItem {
    u64 id = 0;
    std::u16string text{};
    SubData data{};
};

/// The chosen item, of which a new property has none, and what its class keeps beside the id.
template <class Detail>
struct Selection {
    std::optional<u64> id;
    Detail detail{};
};

/// While it has no items, it holds any id.
template <class Self, class Interface, class Detail>
class ListProperty : public CVProperty<Self, Interface, Selection<Detail>> {
public:
    VRESULT GetEnumCount(u32* count) override { return Store(count, static_cast<u32>(mItems.size())); }

    VRESULT GetCurSel(u32* index) override
    {
        return Guarded([&] { Required(index) = static_cast<u32>(&CurItem() - mItems.data()); });
    }

    VRESULT GetCurSelString(char16_t* buffer, u32* length) override
    {
        return Guarded([&] { return AnswerText(CurItem().text, buffer, length); });
    }

    VRESULT GetCurSelId(u32* id) override
    {
        return Guarded([&] { Required(id) = static_cast<u32>(CurId()); });
    }

    VRESULT SetCurSel(u32 index) override
    {
        return Guarded([&] { return Select(ItemAt(index).id); });
    }

    VRESULT SetCurSelString(const char16_t* text) override
    {
        if (!text)
            return kErrNullArgument;
        const auto item = std::ranges::find(mItems, std::u16string_view(text), &EnumItem::text);
        return item == mItems.end() ? kWarnPropertyDataInvalid : Select(item->id);
    }

    VRESULT SetCurSelById(u32 id) override { return Select(id); }

    // The rest is for the property's owner, and does not tell the mediator.

    VRESULT SetDirectCurSelById(u64 id)
    {
        return Guarded([&] { return this->ChangeDirect({id, this->CurValue().detail}); });
    }

    /// Throws while nothing is selected.
    u64 CurId() const
    {
        Require(this->CurValue().id.has_value(), kWarnPropertyDataInvalid);
        return *this->CurValue().id;
    }

    /// A selection that is not among the new items moves to the first of them.
    void SetItems(std::vector<EnumItem> items)
    {
        mItems = std::move(items);
        this->AdjustValues([&](Selection<Detail>& selection) {
            if (!mItems.empty() && !FindItem(selection.id))
                selection.id = mItems.front().id;
        });
    }

    const std::vector<EnumItem>& Items() const { return mItems; }

protected:
    using ListProperty::CVProperty::CVProperty;

    VRESULT Select(u64 id)
    {
        return Guarded([&] { return this->Change({id, this->CurValue().detail}); });
    }

    /// The selection that a definition asks for.
    std::optional<u64> IdOrFirst(std::optional<u64> id) const
    {
        return id || mItems.empty() ? id : mItems.front().id;
    }

    const EnumItem* FindItem(std::optional<u64> id) const
    {
        const auto item = std::ranges::find(mItems, id, &EnumItem::id);
        return item == mItems.end() ? nullptr : &*item;
    }

    void RequireListed(std::optional<u64> id) const
    {
        Require(mItems.empty() || FindItem(id), kWarnPropertyDataInvalid);
    }

    const EnumItem& ItemAt(u32 index) const
    {
        Require(index < mItems.size(), kErrInvalidIndex);
        return mItems[index];
    }

    /// `id` may be null.
    template <class Id>
    VRESULT AnswerItem(u32 index, char16_t* buffer, u32* length, Id* id) const
    {
        return Guarded([&] {
            const EnumItem& item = ItemAt(index);
            Store(id, static_cast<Id>(item.id));
            return AnswerText(item.text, buffer, length);
        });
    }

private:
    const EnumItem& CurItem() const
    {
        const EnumItem* item = FindItem(this->CurValue().id);
        Require(item != nullptr, kWarnPropertyDataInvalid);
        return *item;
    }

    std::vector<EnumItem> mItems;
};

} // namespace Tessaro
