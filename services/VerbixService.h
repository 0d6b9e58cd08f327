#pragma once

#include "tessaro/ServicesManager.h"
#include "tessaro/VerbixService.h"

namespace Tessaro {

/// Stores a new `ZELVerbixService` with the caller's reference; without memory, stores null and answers
/// `kFalse`.
VRESULT CreateVerbixService(u32 version, void** out);

/// Offers the Verbix service the dictionary of the host's language, and answers what the service does. Nothing
/// is done for English, or when the host names no folder of dictionaries.
VRESULT LoadLanguageDictionary(IVServicesManager* manager);

} // namespace Tessaro
