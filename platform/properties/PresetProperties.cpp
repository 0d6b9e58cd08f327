#include "tessaro/properties/PresetProperties.h"

#include "tessaro/properties/LayoutProperties.h"
#include "tessaro/properties/OptionalProperty.h"

namespace Tessaro {

namespace {

using PropertyPtr = VInterfacePtr<IVProperty>;

template <class T>
PropertyPtr MakeEmpty(IVServicesManager* services, const PropertyType& type, const PropertyInfo& info)
{
    auto property = Make<T>(services, nullptr);
    property->Info() = info;
    Check(property->SetPropertyDataType(type.dataType));
    if constexpr (requires { &T::SetPropertySubDataType; }) {
        // A sub-data type that the class does not know leaves it with its usual one.
        property->SetPropertySubDataType(type.subDataType);
    }
    return property;
}

struct PropertyClass {
    using Maker = PropertyPtr (*)(IVServicesManager*, const PropertyType&, const PropertyInfo&);

    std::span<const VDataType> dataTypes;
    Maker makePlain;
    Maker makeOptional = nullptr;
};

template <class T>
constexpr PropertyClass kValueClass{T::kDataTypes, MakeEmpty<T>, MakeEmpty<CVOptionalProperty<T>>};

constexpr PropertyClass kClasses[] = {
    kValueClass<CVBoolProperty>,
    kValueClass<CVLongProperty>,
    kValueClass<CVFloatProperty>,
    kValueClass<CVWStringProperty>,
    kValueClass<CVEnumProperty>,
    kValueClass<CVEnumLongProperty>,
    kValueClass<CVExEnumProperty>,
    kValueClass<CVRatioProperty>,
    kValueClass<CVOpaqueProperty>,
    {CVGroupProperty::kDataTypes, MakeEmpty<CVGroupProperty>},
    {CVCmdButtonProperty::kDataTypes, MakeEmpty<CVCmdButtonProperty>},
};

const PropertyClass* ClassOf(VDataType type)
{
    for (const PropertyClass& candidate : kClasses) {
        if (std::ranges::count(candidate.dataTypes, type) > 0)
            return &candidate;
    }
    return nullptr;
}

void CopyValue(IVProperty& source, IVProperty& target)
{
    const auto saver = QueryOrThrow<IVPropertySerializer>(&source);
    const std::u16string text = TextOrThrow(saver, &IVPropertySerializer::GetPropertyDataToSave);
    const bool holdsValue = !text.empty() || Query<IVWStringProperty>(&source);
    if (!holdsValue)
        return;
    // By class, not by data type: the host knows only one kind of integer and one of fraction.
    Require(ClassOf(TypeOf(source).dataType) == ClassOf(TypeOf(target).dataType), kWarnPropertyInvalidDataType);
    const auto loader = QueryOrThrow<IVPropertySerializer>(&target);
    Check(loader->LoadDirectDataFromPreset(text.c_str(), static_cast<u32>(text.size())));
}

void CopySwitch(IVProperty& source, IVProperty& target)
{
    const auto from = Query<IVOptionalProperty>(&source);
    const auto to = Query<IVOptionalProperty>(&target);
    if (from && to)
        Check(SetEnabledDirect(*to, ValueOrThrow(from, &IVOptionalProperty::GetEnabled) != 0));
}

struct PropertyTransfer {
    PropertyPtr source;
    PropertyPtr target;
};

std::vector<PropertyTransfer> MatchById(const std::vector<VaultTransfer>& transfers)
{
    std::vector<PropertyTransfer> matches;
    for (const auto& [preset, targets] : transfers) {
        const u32 count = preset ? ValueOrThrow(preset, &IVPropertyVault::GetItemCount) : 0;
        for (u32 index = 0; index < count; ++index) {
            const auto source = FetchOrThrow(preset, &IVPropertyVault::GetItem, index);
            const u32 id = ValueOrThrow(source, &IVProperty::GetPropertyID);
            if (const auto target = Fetch(targets, &IVPropertyVault::GetPropertyByID, id))
                matches.push_back({source, target});
        }
    }
    return matches;
}

} // namespace

VInterfacePtr<IVProperty> MakeEmptyProperty(IVServicesManager* services, const PropertyType& type, u32 id,
                                            u32 groupId)
{
    const PropertyClass* propertyClass = ClassOf(type.dataType);
    if (!propertyClass)
        return nullptr;
    const auto make = type.optional ? propertyClass->makeOptional : propertyClass->makePlain;
    return make ? make(services, type, {.id = id, .group = groupId}) : nullptr;
}

VRESULT ApplyPresetVaults(const std::vector<VaultTransfer>& transfers)
{
    return Guarded([&] {
        const std::vector<PropertyTransfer> matches = MatchById(transfers);
        // A rehearsal on copies brings out every refusal before anything has changed.
        for (const auto& [source, target] : matches) {
            if (const auto copy = Fetch(target, &IVProperty::Clone))
                CopyValue(*source, *copy);
        }
        for (const auto& [source, target] : matches) {
            CopyValue(*source, *target);
            CopySwitch(*source, *target);
        }
    });
}

VRESULT ApplyPresetVault(IVPropertyVault* preset, IVPropertyVault* target)
{
    return Guarded([&] { return ApplyPresetVaults({{Retain(preset), Retain(target)}}); });
}

} // namespace Tessaro
