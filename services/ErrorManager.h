// The process's one error manager. Any thread may call.
#pragma once

#include "tessaro/ErrorManager.h"

#include <memory>

namespace Tessaro {

/// Creates it on first use, with the process-wide services manager; null when there is neither. It outlives the
/// engine, until `DestroyErrorManager` or until the library is unloaded. Throws `std::bad_alloc`.
IVErrorManager* GetErrorManager();

/// The one that exists, if any, kept for as long as the share is held: beyond `DestroyErrorManager` too, and
/// beyond the library's own static objects, which a host's own static objects may outlast.
std::shared_ptr<IVErrorManager> ShareErrorManager();

/// Stores `GetErrorManager()`, null or not.
VRESULT AcquireErrorManagerService(u32 version, void** out);
VRESULT ReleaseErrorManagerService(u32 version, void** service);

/// Nobody may still be using it. The next request creates a fresh one.
void DestroyErrorManager();

} // namespace Tessaro
