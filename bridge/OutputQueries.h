// What the host asks about the output before it exports.
#pragma once

#include "bridge/ExportContext.h"

namespace ZELWrapper {

HostResult QueryOutputExtension(const ExportContext& context, std::u16string& extension);

/// Gives the writer `outputPath`, and appends the files that it then names.
HostResult QueryOutputFileList(const ExportContext& context, const std::u16string& outputPath,
                               std::vector<std::u16string>& files);

HostResult ValidateOutputSettings(const ExportContext& context);

} // namespace ZELWrapper
