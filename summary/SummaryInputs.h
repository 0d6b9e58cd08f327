#pragma once

#include "tessaro/Writer.h"
#include "tessaro/support/InterfacePtr.h"

#include <string>

namespace ZELWrapper {

/// What a summary can show of a writer, gathered once. What the writer does not give is left empty.
struct SummaryInputs {
    using Vault = Tessaro::VInterfacePtr<Tessaro::IVPropertyVault>;

    struct Stream {
        Vault mediaVault;
        /// Of the group's own codec, where that stands in for the stream's.
        Vault codecVault;
        std::u16string codecName;
    };

    Tessaro::IVWriter& writer;
    u32 fourCC = 0;
    Vault writerVault;
    Vault muxerVault;
    std::u16string muxerText;
    Stream video;
    Stream audio;
    u32 videoPassCount = 1;
    /// 0 for a writer without groups.
    u32 groupCount = 0;
    Vault targetVault;
    std::u16string targetName;
};

SummaryInputs GatherSummaryInputs(Tessaro::IVWriter& writer, Tessaro::IVWriterParameters& parameters,
                                  u32 groupIndex);

} // namespace ZELWrapper
