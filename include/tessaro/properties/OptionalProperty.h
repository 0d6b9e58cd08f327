#pragma once

#include "tessaro/properties/EnumProperties.h"
#include "tessaro/properties/OpaqueProperty.h"
#include "tessaro/properties/PlainProperties.h"

#include <array>

namespace Tessaro {

/// The on/off switch of an optional property, whatever that wraps.
class OptionalSwitch : public IVOptionalProperty {
public:
    /// Answered by `CVOptionalProperty` alone.
    static constexpr _VGUID kIID = ParseGUID("6B0E3F52-91A7-4C08-A5D3-1E74C2B98F0B");

    VRESULT GetString(u32 index, char16_t* buffer, u32* length) override;
    VRESULT SetString(u32 index, const char16_t* text) override;
    VRESULT GetEnabled(u8* enabled) override;

    bool IsEnabled() const { return mEnabled; }
    /// Does not tell the mediator.
    void Switch(bool enabled) { mEnabled = enabled; }

protected:
    ~OptionalSwitch() = default;

private:
    std::array<std::u16string, 2> mTexts;
    bool mEnabled = false;
};

template <class T>
class CVOptionalProperty;

/// Connects the switch to the property, without taking a position in the property's main table.
template <class T>
class OptionalSwitchOf : public OptionalSwitch {
public:
    VRESULT GetWrappedDataType(VDataType* type) override { return Store(type, Property().DataType()); }

    /// The mediator hears of the switch if the property has a value, but cannot refuse it.
    VRESULT SetEnabled(u8 enabled) override
    {
        Switch(enabled != 0);
        u32 size = 0;
        if (Property().GetPropertyData(nullptr, &size) == kOK && size > 0)
            Property().TellMediator();
        return kOK;
    }

private:
    CVOptionalProperty<T>& Property() { return static_cast<CVOptionalProperty<T>&>(*this); }
};

/// The property class `T` with an on/off switch, which starts off.
template <class T>
class CVOptionalProperty final : public T, public OptionalSwitchOf<T> {
public:
    CVOptionalProperty(IVServicesManager* services, IVPropertyMediator* mediator);

    VRESULT QueryInterface(const _VGUID& iid, void** out) override;
    u32 AddRef() override;
    u32 Release() override;
    VRESULT GetPropertyDataType(VDataType* type) override;
    VRESULT Clone(IVProperty** out) override;
    void Destroy() override;

    virtual VRESULT SetEnabledDirect(u8 enabled);

private:
    friend OptionalSwitchOf<T>;
};

// These live in the property library, so that one may outlive the plug-in that made it.
extern template class CVOptionalProperty<CVBoolProperty>;
extern template class CVOptionalProperty<CVLongProperty>;
extern template class CVOptionalProperty<CVFloatProperty>;
extern template class CVOptionalProperty<CVWStringProperty>;
extern template class CVOptionalProperty<CVEnumProperty>;
extern template class CVOptionalProperty<CVEnumLongProperty>;
extern template class CVOptionalProperty<CVExEnumProperty>;
extern template class CVOptionalProperty<CVRatioProperty>;
extern template class CVOptionalProperty<CVOpaqueProperty>;

} // namespace Tessaro
