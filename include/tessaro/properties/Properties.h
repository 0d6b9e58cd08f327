// All that a writer needs to publish its settings: the eight classes of property (PlainProperties.h and
// EnumProperties.h), headings and buttons, the optional property, the vault, the mediator, and the way from a
// preset into the vaults (`ApplyPresetVaults`). Start with `CVPropertyVault::Add`.
//
// They live in the property library, which a writer links (`Tessaro::properties`), so that a property may
// outlive the plug-in that made it. With it come the text and file helpers of tessaro/foundation/ and the
// member functions of the plain records in Timeline.h.
#pragma once

#include "tessaro/properties/LayoutProperties.h"
#include "tessaro/properties/OptionalProperty.h"
#include "tessaro/properties/PresetProperties.h"
#include "tessaro/properties/PropertyMediator.h"
#include "tessaro/properties/PropertyVault.h"
