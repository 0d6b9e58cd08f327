// Writing one host parameter into one engine property. An optional property is written as what it wraps, and
// takes the parameter's on/off state. A property that lacks the interface for the value throws.
#pragma once

#include "params/HostNodes.h"
#include "params/PropertyValues.h"
#include "tessaro/ServicesManager.h"

namespace ZELWrapper {

enum class ListRefresh { kKeep, kRefill };

/// Answers the property's refusal. The parameter takes the property's current name and, with `kRefill`, the
/// current list of a plain enumeration.
Tessaro::VRESULT SetPropertyFromParam(const RX::ItemRef& item, const PropertyPtr& property, ListRefresh lists);

/// Selects the first item that carries `value`, or else gives it to the custom item. A refusal changes nothing,
/// and so does a property without items.
Tessaro::VRESULT SetExEnumFromParamValue(Tessaro::IVExEnumProperty& property, const SettingValue& value);

/// A new property for a preset, with the parameter's value. An ex-enum is left without one, as it has no items
/// to choose from. Empty for a parameter that no class of property matches.
PropertyPtr MakeEngineProperty(Tessaro::IVServicesManager& services, const RX::ItemRef& item, u32 groupId);

} // namespace ZELWrapper
