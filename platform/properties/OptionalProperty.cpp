#include "tessaro/properties/OptionalProperty.h"

#include "tessaro/support/Lookup.h"

namespace Tessaro {

VRESULT OptionalSwitch::GetString(u32 index, char16_t* buffer, u32* length)
{
    if (!length)
        return kErrNullArgument;
    return index < mTexts.size() ? AnswerText(mTexts[index], buffer, length) : kErrInvalidIndex;
}

VRESULT OptionalSwitch::SetString(u32 index, const char16_t* text)
{
    return Guarded([&] {
        Require(index < mTexts.size(), kErrInvalidIndex);
        mTexts[index] = TextOrEmpty(text);
    });
}

VRESULT OptionalSwitch::GetEnabled(u8* enabled)
{
    return Store(enabled, mEnabled);
}

template <class T>
CVOptionalProperty<T>::CVOptionalProperty(IVServicesManager* services, IVPropertyMediator* mediator)
    : T(services, mediator)
{
}

template <class T>
VRESULT CVOptionalProperty<T>::QueryInterface(const _VGUID& iid, void** out)
{
    if (IsOneOf(iid, IVUnknown::kIID, IVOptionalProperty::kIID, OptionalSwitch::kIID))
        return HandOut(out, Retain<OptionalSwitch>(this));
    return T::QueryInterface(iid, out);
}

template <class T>
u32 CVOptionalProperty<T>::AddRef()
{
    return T::AddRef();
}

template <class T>
u32 CVOptionalProperty<T>::Release()
{
    return T::Release();
}

template <class T>
VRESULT CVOptionalProperty<T>::GetPropertyDataType(VDataType* type)
{
    return Store(type, VDataType_OPTIONAL);
}

template <class T>
VRESULT CVOptionalProperty<T>::Clone(IVProperty** out)
{
    return T::HandOutCopy(*this, out);
}

template <class T>
void CVOptionalProperty<T>::Destroy()
{
    delete this;
}

template <class T>
VRESULT CVOptionalProperty<T>::SetEnabledDirect(u8 enabled)
{
    this->Switch(enabled != 0);
    return kOK;
}

template class CVOptionalProperty<CVBoolProperty>;
template class CVOptionalProperty<CVLongProperty>;
template class CVOptionalProperty<CVFloatProperty>;
template class CVOptionalProperty<CVWStringProperty>;
template class CVOptionalProperty<CVEnumProperty>;
template class CVOptionalProperty<CVEnumLongProperty>;
template class CVOptionalProperty<CVExEnumProperty>;
template class CVOptionalProperty<CVRatioProperty>;
template class CVOptionalProperty<CVOpaqueProperty>;

} // namespace Tessaro
