// All that a writer needs to publish its settings. Start with `CVPropertyVault::Add`.
#pragma once

#include "platform/properties/LayoutProperties.h"
#include "platform/properties/OptionalProperty.h"
#include "platform/properties/PresetProperties.h"
#include "platform/properties/PropertyMediator.h"
#include "platform/properties/PropertyVault.h"
