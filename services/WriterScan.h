#pragma once

#include "services/LoadedLibraries.h"
#include "services/PluginFolder.h"
#include "services/WriterRecord.h"

namespace Tessaro {

constexpr std::u16string_view kWriterExtension = u".vwr";

/// Loads the folder's writer libraries into `libraries` and asks each for its file types, telling the host's
/// user interface of each type. A library that cannot be used, or is left without a type, gives no record.
///
/// Throws the failure of a writer that cannot say whether it exports video or audio, and whatever a writer
/// throws.
std::vector<VWriterRecord> ScanWriters(PluginFolder& folder, IVServicesManager& services,
                                       LoadedLibraries& libraries);

} // namespace Tessaro
