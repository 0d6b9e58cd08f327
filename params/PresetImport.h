#pragma once

#include "params/ParamContext.h"
#include "params/WriterSettings.h"

namespace ZELWrapper {

/// A new writer with a file's settings, or the host's answer for why there is none.
struct ImportedWriter {
    WriterPtr writer;
    HostResult failure = kHostFailed;
};

/// Reads an engine preset, or a native profile of `current`, which is asked to convert it and is not changed.
/// Throws when an engine preset cannot be opened.
ImportedWriter ImportWriter(const ParamContext& context, Tessaro::IVWriter& current,
                            const std::u16string& path);

} // namespace ZELWrapper
