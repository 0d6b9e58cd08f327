// The engine's built-in services know nothing of the host. The bridge's hook fills in what does.
#pragma once

#include "tessaro/Types.h"

namespace ZELWrapper {

/// The host's language as a `UILanguage`; English for one that the engine does not know.
u32 GetUILanguageIndex();

/// Fixes the language that the host service reports as the host's present one.
void RememberUILanguage();

/// A `VAcquireHook`. Leaves alone what a failed request left in `*service`.
void HostServicesAcquireHook(const char* name, u32 version, void** service);

} // namespace ZELWrapper
