// A vault as the `Properties` child of an element. A property keeps its id, group, flags, type, on/off state
// and value; its name, range and items are the plug-in's to know.
#pragma once

#include "PresetContents.h"
#include "XmlElement.h"

namespace Tessaro {

/// Adds nothing for a null vault, and leaves out a property that offers no `IVPropertySerializer`.
void WriteVault(XmlElement& owner, const VaultPtr& vault);

/// Null when `owner` has no such child.
VaultPtr ReadVault(const XmlElement& owner, IVServicesManager* services);

} // namespace Tessaro
