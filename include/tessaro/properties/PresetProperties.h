// Carrying settings in a preset: the properties that it holds, and their way into a writer.
#pragma once

#include "tessaro/ServicesManager.h"
#include "tessaro/properties/PropertyAccess.h"

#include <vector>

namespace Tessaro {

/// A property without range, items or mediator, which holds whatever it is given. Null for a type that no class
/// implements.
VInterfacePtr<IVProperty> MakeEmptyProperty(IVServicesManager* services, const PropertyType& type, u32 id,
                                            u32 groupId = 0);

/// A preset's vault and the one that it is meant for. With either of them null there is nothing to do.
struct VaultTransfer {
    VInterfacePtr<IVPropertyVault> preset;
    VInterfacePtr<IVPropertyVault> target;
};

/// Gives each target property the value and the on/off state of the preset's property with the same id, without
/// telling a mediator. An id that the target does not know is ignored, and a property that holds no value
/// passes on only its on/off state.
///
/// All or nothing: when one value is refused, that refusal is the answer and no target has changed.
VRESULT ApplyPresetVaults(const std::vector<VaultTransfer>& transfers);
VRESULT ApplyPresetVault(IVPropertyVault* preset, IVPropertyVault* target);

} // namespace Tessaro
