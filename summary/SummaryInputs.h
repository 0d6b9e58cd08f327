#pragma once

#include "params/PropertyValues.h"
#include "tessaro/Writer.h"

#include <string>

namespace ZELWrapper {

/// What a summary can show of a writer, gathered once. What the writer does not give is left empty.
struct SummaryInputs {
    struct Stream {
        VaultPtr mediaVault;
        /// Of the group's own codec, where that stands in for the stream's.
        VaultPtr codecVault;
        std::u16string codecName;
    };

    Tessaro::IVWriter& writer;
    u32 fourCC = 0;
    VaultPtr writerVault;
    VaultPtr muxerVault;
    std::u16string muxerText;
    Stream video;
    Stream audio;
    u32 videoPassCount = 1;
    /// 0 for a writer without groups.
    u32 groupCount = 0;
    VaultPtr targetVault;
    std::u16string targetName;
};

SummaryInputs GatherSummaryInputs(Tessaro::IVWriter& writer, Tessaro::IVWriterParameters& parameters,
                                  u32 groupIndex);

} // namespace ZELWrapper
