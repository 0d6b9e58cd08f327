// All that a writer needs to publish its settings. Start with `CVPropertyVault::Add`.
#pragma once

#include "tessaro/properties/LayoutProperties.h"
#include "tessaro/properties/OptionalProperty.h"
#include "tessaro/properties/PresetProperties.h"
#include "tessaro/properties/PropertyMediator.h"
#include "tessaro/properties/PropertyVault.h"
