#include "tessaro/properties/LayoutProperties.h"

namespace Tessaro {

CVGroupProperty::CVGroupProperty(IVServicesManager* services, IVPropertyMediator* mediator)
    : ValuelessProperty(services, mediator)
{
}

void CVGroupProperty::Declare(PropertyInfo info, const Definition& definition)
{
    Info() = std::move(info);
    mAttributes = definition.attributes;
}

VRESULT CVGroupProperty::GetGroupAttributes(u32* attributes)
{
    return Store(attributes, mAttributes);
}

CVCmdButtonProperty::CVCmdButtonProperty(IVServicesManager* services, IVPropertyMediator* mediator)
    : ValuelessProperty(services, mediator)
{
}

void CVCmdButtonProperty::Declare(PropertyInfo info, const Definition& definition)
{
    Info() = std::move(info);
    mAction = definition.action;
}

VRESULT CVCmdButtonProperty::Press(ResultCallback callback, void* context)
{
    return Guarded([&] {
        const u32 code = mAction ? mAction() : 0;
        if (callback)
            callback(code, context);
    });
}

} // namespace Tessaro
