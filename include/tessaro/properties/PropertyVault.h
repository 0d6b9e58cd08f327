#pragma once

#include "tessaro/properties/PropertyBase.h"

namespace Tessaro {

/// One thread uses a vault at a time. Of two properties with one id, the first is found.
class CVPropertyVault final : public RefCounted<CVPropertyVault, IVPropertyVault> {
public:
    /// The properties that `Add` makes tell `mediator` of their changes.
    explicit CVPropertyVault(IVServicesManager* services, IVPropertyMediator* mediator = nullptr);

    VRESULT GetItemCount(u32* count) override;
    VRESULT GetItem(u32 index, IVProperty** out) override;
    /// An unknown id stores null and answers `kWarnPropertyNotFound`.
    VRESULT GetPropertyByID(u32 id, IVProperty** out) override;
    VRESULT AddProperty(IVProperty* property) override;

    /// Declares a property and appends it. Throws when the definition contradicts itself.
    ///
    ///     mWidth = vault->Add<CVLongProperty>({.id = kPropVideoWidth, .group = kPicture, .name = u"Width"},
    ///                                         {.value = 640, .range = {{16, 4096}}});
    template <class Property>
    VInterfacePtr<Property> Add(PropertyInfo info, const typename Property::Definition& definition = {})
    {
        auto property = Make<Property>(mServices.get(), mMediator.get());
        property->Declare(std::move(info), definition);
        Check(AddProperty(property.get()));
        return property;
    }

private:
    VInterfacePtr<IVServicesManager> mServices;
    VInterfacePtr<IVPropertyMediator> mMediator;
    std::vector<VInterfacePtr<IVProperty>> mProperties;
};

} // namespace Tessaro
