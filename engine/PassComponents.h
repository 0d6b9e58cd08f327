#pragma once

#include "tessaro/Filter.h"
#include "tessaro/PostEncodeCommand.h"
#include "tessaro/Writer.h"
#include "tessaro/support/InterfacePtr.h"

#include <vector>

namespace Tessaro {

using FilterList = std::vector<VInterfacePtr<IVFilter>>;

/// The components that take part in a push job, held from its first pass to the end of its last.
struct PassComponents {
    VInterfacePtr<IVPushWriter> writer;
    FilterList videoChain;
    FilterList audioFilters;
    std::vector<VInterfacePtr<IVPostEncodeCmd>> commands;
};

} // namespace Tessaro
