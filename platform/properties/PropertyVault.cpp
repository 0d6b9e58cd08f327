#include "tessaro/properties/PropertyVault.h"

namespace Tessaro {

CVPropertyVault::CVPropertyVault(IVServicesManager* services, IVPropertyMediator* mediator)
    : mServices(Retain(services)), mMediator(Retain(mediator))
{
}

VRESULT CVPropertyVault::GetItemCount(u32* count)
{
    return Store(count, static_cast<u32>(mProperties.size()));
}

VRESULT CVPropertyVault::GetItem(u32 index, IVProperty** out)
{
    return index < mProperties.size() ? HandOut(out, mProperties[index]) : kErrInvalidIndex;
}

VRESULT CVPropertyVault::GetPropertyByID(u32 id, IVProperty** out)
{
    return Guarded([&] {
        Required(out) = nullptr;
        for (const auto& property : mProperties) {
            if (ValueOrThrow(property, &IVProperty::GetPropertyID) == id)
                return HandOut(out, property);
        }
        return kWarnPropertyNotFound;
    });
}

VRESULT CVPropertyVault::AddProperty(IVProperty* property)
{
    return Guarded([&] { mProperties.push_back(VInterfacePtr<IVProperty>::RetainChecked(property)); });
}

} // namespace Tessaro
