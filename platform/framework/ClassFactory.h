// Objects that the host offers by class identifier. Any thread may call.
#pragma once

#include "tessaro/host/InterfaceRef.h"

#include <functional>

namespace KSB {

using ClassFactory = std::function<InterfaceRef<IInterface>()>;

/// An empty factory forgets the class.
void RegisterClass(const Tessaro::_VGUID& classID, ClassFactory factory);

/// Empty for an unknown class.
InterfaceRef<IInterface> CreateClassInstanceRef(const Tessaro::_VGUID& classID);

} // namespace KSB
