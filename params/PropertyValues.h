// Reading engine properties in the host's terms. An optional property is read as what it wraps. Unless said
// otherwise, a property that lacks the interface of its data type throws `ZEL::ZELVRException`.
#pragma once

#include "params/SettingValue.h"
#include "tessaro/properties/PropertyAccess.h"

#include <optional>
#include <span>
#include <vector>

namespace ZELWrapper {

using PropertyPtr = Tessaro::VInterfacePtr<Tessaro::IVProperty>;
using VaultPtr = Tessaro::VInterfacePtr<Tessaro::IVPropertyVault>;

// Vaults. A missing one reads as empty.

bool HasProperties(const VaultPtr& vault);
std::vector<PropertyPtr> PropertiesOf(const VaultPtr& vault);
PropertyPtr GetPropertyFromVault(const VaultPtr& vault, u32 id);

// What a property is

u32 IdOf(const PropertyPtr& property);
/// Nothing when the name cannot be read.
std::optional<std::u16string> PropertyNameOf(const PropertyPtr& property);
/// For an optional property, the type of what it wraps.
Tessaro::VDataType ValueTypeOf(const PropertyPtr& property);

/// The whole numbers that fit the host's 32 bits.
bool IsInteger(Tessaro::VDataType type);
bool IsReal(Tessaro::VDataType type);
bool IsList(Tessaro::VDataType type);

// What it holds

/// None for a type that the host cannot show, and for a bool or an integer without its interface.
SettingValue CurrentValueOf(const PropertyPtr& property);
Range<i32> IntegerRangeOf(const PropertyPtr& property);
Range<f64> RealRangeOf(const PropertyPtr& property);

/// Empty when it cannot be read.
std::vector<u8> RawDataOf(const PropertyPtr& property);
/// Both read raw data of whatever size it has; none reads as 0.
u64 UnsignedFromBytes(std::span<const u8> data);
f64 RealFromBytes(std::span<const u8> data);

// What it offers

enum class CustomItem { kInclude, kLeaveOut };

/// The items of a list, in order. An ex-enum's item that carries no number has the value 0.
std::vector<ListEntry> ListEntriesOf(const PropertyPtr& property, CustomItem custom);

} // namespace ZELWrapper
