// What every class of property has in common.
#pragma once

#include "tessaro/PropertyChanges.h"
#include "tessaro/ServicesManager.h"
#include "tessaro/TypedProperties.h"
#include "tessaro/support/InterfacePtr.h"
#include "tessaro/support/RefCounted.h"
#include "tessaro/support/SizeQuery.h"

namespace Tessaro {

/// How a property is known and shown.
struct PropertyInfo {
    u32 id = 0;
    u32 group = 0;
    std::u16string name{};
    std::u16string description{};
    u32 flags = kPropertyVisible;
    u32 displayFlags = 0;
};

/// A value as `GetPropertyData` gives it.
using PropertyData = std::vector<u8>;

// The secondary interfaces are implemented in bases of their own: an override in the property's class would
// take a position in its main table.

template <class Self>
class PropertySerializer : public IVPropertySerializer {
public:
    VRESULT GetPropertyDataToSave(char16_t* buffer, u32* length) override
    {
        return Guarded([&] { return AnswerText(Property().SavedText(), buffer, length); });
    }

    VRESULT LoadDirectDataFromPreset(const char16_t* text, u32 units) override
    {
        return Guarded([&] { return Property().LoadText({&Required(text), units}); });
    }

    VRESULT SetPropertyID(u32 id) override { return Store(&Property().Info().id, id); }
    VRESULT SetPropertyFlags(u32 flags) override { return Store(&Property().Info().flags, flags); }
    VRESULT SetPropertyDataType(VDataType type) override { return Property().SetDataType(type); }

private:
    Self& Property() { return static_cast<Self&>(*this); }
};

template <class Self>
class PropertyDisplayFlags : public IVPropertyDisplayFlags {
public:
    VRESULT GetDisplayFlags(u32* flags) override
    {
        return Store(flags, static_cast<Self&>(*this).Info().displayFlags);
    }
};

/// The base of the property class `Self`, which implements `Interface` and holds a `Value`.
///
/// A property that has not been given a range or items holds any value of its type. One thread uses a property
/// at a time. A copy has no mediator.
///
/// `Self` names its data types in `kDataTypes`, the usual one first. Its own `kIID` is the object id, and makes
/// `Query<Self>` the safe way from an interface to the class. It supplies these, which throw the code of a
/// refusal:
///
///     Value Accept(Value) const;                    // the value as it is to be kept
///     PropertyData ToData(const Value&) const;
///     Value FromData(std::span<const u8>) const;
///     std::u16string ToText(const Value&) const;
///     Value FromText(std::u16string_view) const;
template <class Self, class Interface, class Value>
class CVProperty : public RefCounted<Self, Interface, PropertySerializer<Self>, PropertyDisplayFlags<Self>> {
public:
    VRESULT QueryInterface(const _VGUID& iid, void** out) override
    {
        if (iid == Self::kIID)
            return HandOut(out, Retain(static_cast<Self*>(this)));
        return CVProperty::RefCounted::QueryInterface(iid, out);
    }

    VRESULT GetPropertyName(char16_t* buffer, u32* length) override
    {
        return AnswerText(mInfo.name, buffer, length);
    }

    VRESULT GetPropertyDescription(char16_t* buffer, u32* length) override
    {
        return AnswerText(mInfo.description, buffer, length);
    }

    VRESULT GetPropertyID(u32* id) override { return Store(id, mInfo.id); }
    VRESULT GetPropertyGroupID(u32* id) override { return Store(id, mInfo.group); }
    VRESULT GetPropertyDataType(VDataType* type) override { return Store(type, mDataType); }
    VRESULT GetPropertyFlags(u32* flags) override { return Store(flags, mInfo.flags); }
    VRESULT GetCapabilities(u32* capabilities) override { return Store(capabilities, 0); }
    VRESULT GetObjectId(_VGUID* id) override { return Store(id, Self::kIID); }

    VRESULT GetPropertyDefaultData(void* data, u32* size) override { return AnswerData(mDefault, data, size); }
    VRESULT GetPropertyData(void* data, u32* size) override { return AnswerData(mValue, data, size); }

    VRESULT SetPropertyData(const void* data, u32 size) override
    {
        return Guarded([&] { return Change(ValueOf(data, size)); });
    }

    VRESULT Reset() override { return Change(mDefault); }
    VRESULT Clone(IVProperty** out) override { return HandOutCopy(This(), out); }
    VRESULT SetProperyMediator(IVPropertyMediator* mediator) override
    {
        return Store(&mMediator, Retain(mediator));
    }

    // The rest is for the property's owner, and does not tell the mediator.

    VRESULT SetDirectData(const void* data, u32 size)
    {
        return Guarded([&] { return ChangeDirect(ValueOf(data, size)); });
    }

    PropertyInfo& Info() { return mInfo; }
    VDataType DataType() const { return mDataType; }
    const Value& CurValue() const { return mValue; }

protected:
    CVProperty(IVServicesManager* services, IVPropertyMediator* mediator)
        : mServices(Retain(services)), mMediator(Retain(mediator)), mDataType(Self::kDataTypes[0])
    {
    }

    CVProperty(const CVProperty& other)
        : CVProperty::RefCounted(other), mServices(other.mServices), mInfo(other.mInfo),
          mDataType(other.mDataType), mValue(other.mValue), mDefault(other.mDefault)
    {
    }

    ~CVProperty() = default;

    /// Throws when the property would refuse `value`.
    void DeclareWithDefault(PropertyInfo info, const Value& value)
    {
        mInfo = std::move(info);
        mValue = mDefault = This().Accept(value);
    }

    /// Brings the value and the default within a new range or list.
    template <class Adjustment>
    void AdjustValues(Adjustment adjust)
    {
        adjust(mValue);
        adjust(mDefault);
    }

    VRESULT SetDataType(VDataType type)
    {
        if (std::ranges::count(Self::kDataTypes, type) == 0)
            return kWarnPropertyInvalidDataType;
        return Store(&mDataType, type);
    }

    /// Keeps `value` unless the property or its mediator refuses it.
    VRESULT Change(const Value& value)
    {
        return Guarded([&] {
            Value previous = std::exchange(mValue, This().Accept(value));
            const VRESULT verdict = TellMediator();
            if (verdict != kOK)
                mValue = std::move(previous);
            return verdict;
        });
    }

    VRESULT ChangeDirect(const Value& value)
    {
        return Guarded([&] { mValue = This().Accept(value); });
    }

    VRESULT TellMediator()
    {
        const auto mediator = mMediator; // It may take itself off this property while it runs.
        return mediator ? Guarded([&] { return mediator->OnPropertyChanged(this); }) : kOK;
    }

    template <class Class>
    static VRESULT HandOutCopy(const Class& source, IVProperty** out)
    {
        return Guarded([&] { return HandOut(out, Make<Class>(source)); }, kErrMemoryNotAvailable);
    }

private:
    friend PropertySerializer<Self>;

    const Self& This() const { return static_cast<const Self&>(*this); }

    std::u16string SavedText() const { return This().ToText(mValue); }
    VRESULT LoadText(std::u16string_view text) { return ChangeDirect(This().FromText(text)); }

    VRESULT AnswerData(const Value& value, void* data, u32* size) const
    {
        return Guarded([&] { return AnswerBytes(This().ToData(value), data, size); });
    }

    Value ValueOf(const void* data, u32 size) const
    {
        return This().FromData({&Required(static_cast<const u8*>(data)), size});
    }

    VInterfacePtr<IVServicesManager> mServices;
    VInterfacePtr<IVPropertyMediator> mMediator;
    PropertyInfo mInfo;
    VDataType mDataType;
    Value mValue{};
    Value mDefault{};
};

} // namespace Tessaro
