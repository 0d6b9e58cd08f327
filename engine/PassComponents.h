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

    /// The video chain first. Stops at the first failure, and answers it.
    VRESULT CallFilters(VRESULT (IVFilter::*operation)()) const
    {
        for (const FilterList* filters : {&videoChain, &audioFilters}) {
            for (const auto& filter : *filters) {
                if (const VRESULT result = ((*filter).*operation)(); result != kOK)
                    return result;
            }
        }
        return kOK;
    }

    /// What the commands answer does not matter.
    void CallCommands(VRESULT (IVPostEncodeCmd::*operation)()) const
    {
        for (const auto& command : commands)
            ((*command).*operation)();
    }
};

} // namespace Tessaro
