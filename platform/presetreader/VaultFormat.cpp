/*
 * Writes a vault as a list of Property elements and rebuilds it from them. WriteVault goes through
 * the items by index and hands those with a serializer to WriteProperty; ReadVault has
 * ReadProperty make an empty property of the stored type, set its flags, state and value, and adds
 * it to a new vault.
 */
#include "VaultFormat.h"

#include "tessaro/properties/PresetProperties.h"
#include "tessaro/properties/PropertyVault.h"
#include "tessaro/support/Lookup.h"

namespace Tessaro {
namespace {

// Both directions ask this, so that a Value is demanded on reading exactly where one was written.
bool HoldsValue(const PropertyType& type)
{
    return !IsOneOf(type.dataType, VDataType_GROUP, VDataType_CMDBUTTON);
}

void WriteProperty(XmlElement& element, IVProperty& property, IVPropertySerializer& serializer)
{
    const PropertyType type = TypeOf(property);
    element.Set(u"Id", ValueOrThrow(&property, &IVProperty::GetPropertyID))
        .Set(u"Group", ValueOrThrow(&property, &IVProperty::GetPropertyGroupID))
        .Set(u"Flags", ValueOrThrow(&property, &IVProperty::GetPropertyFlags))
        .Set(u"Type", type.dataType)
        .Set(u"SubType", type.subDataType);
    // The presence of On, whatever its number, tells the reader that the type is optional: On="0"
    // is an optional property that is switched off.
    if (type.optional)
        element.Set(u"On", ValueOrThrow(Query<IVOptionalProperty>(&property), &IVOptionalProperty::GetEnabled));
    if (HoldsValue(type))
        element.Set(u"Value", TextOrThrow(&serializer, &IVPropertySerializer::GetPropertyDataToSave));
}

VInterfacePtr<IVProperty> ReadProperty(const XmlElement& element, IVServicesManager* services)
{
    const PropertyType type{.dataType = VDataType{element.Number(u"Type")},
                            .subDataType = VDataType{element.Number(u"SubType")},
                            .optional = element.Find(u"On") != nullptr};
    // Type, id and group are fixed when the property is made; flags, state and value can only
    // follow through its interfaces.
    auto property = MakeEmptyProperty(services, type, element.Number(u"Id"), element.Number(u"Group"));
    const auto serializer = QueryOrThrow<IVPropertySerializer>(property);
    Check(serializer->SetPropertyFlags(element.Number(u"Flags")));
    if (type.optional)
        Check(SetEnabledDirect(*QueryOrThrow<IVOptionalProperty>(property), element.Byte(u"On") != 0));
    if (HoldsValue(type)) {
        // An empty Value is a value of size 0, while a missing one is an error.
        const std::u16string_view value = &Required(element.Find(u"Value"));
        Check(serializer->LoadDirectDataFromPreset(value.data(), static_cast<u32>(value.size())));
    }
    return property;
}

} // namespace

void WriteVault(XmlElement& owner, const VaultPtr& vault)
{
    if (!vault)
        return;
    // Added even for a vault without items, so that an empty vault reads back as an empty one and
    // not as null.
    XmlElement& list = owner.Add(u"Properties");
    const u32 count = ValueOrThrow(vault, &IVPropertyVault::GetItemCount);
    for (u32 index = 0; index < count; ++index) {
        const auto property = FetchOrThrow(vault, &IVPropertyVault::GetItem, index);
        // Asked before the element is added, so that a property left out leaves no empty Property
        // behind.
        if (const auto serializer = Query<IVPropertySerializer>(property))
            WriteProperty(list.Add(u"Property"), *property, *serializer);
    }
}

VaultPtr ReadVault(const XmlElement& owner, IVServicesManager* services)
{
    const XmlElement* list = owner.FindChild(u"Properties");
    if (!list)
        return nullptr;
    const auto vault = Make<CVPropertyVault>(services);
    for (const XmlElement* element : list->Children(u"Property")) {
        // Whatever a property finds wrong with its description, the fault lies in the preset.
        const VRESULT added =
            Guarded([&] { return vault->AddProperty(ReadProperty(*element, services).get()); });
        // The first property that fails ends the reading, and the vault built so far is dropped.
        Require(added == kOK, kErrProfileInvalid);
    }
    return vault;
}

} // namespace Tessaro
