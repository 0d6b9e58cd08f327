#pragma once

#include "services/LoadedLibraries.h"
#include "tessaro/Filter.h"
#include "tessaro/PostEncodeCommand.h"
#include "tessaro/support/InterfacePtr.h"

namespace Tessaro {

/// The filter and post-encode command plug-ins, each kind as one list across its libraries. Do not load while
/// another thread asks. What a plug-in throws is left to the caller.
class ComponentPlugins {
public:
    /// Each replaces its list by the libraries in the host's folder, which go into `libraries`. No black list
    /// applies.
    void LoadFilterPlugins(IVServicesManager& services, LoadedLibraries& libraries);
    void LoadPostEncodePlugins(IVServicesManager& services, LoadedLibraries& libraries);

    /// The counts answer what the last library answered.
    VRESULT GetFilterCount(u32 streamKind, u32& count) const;
    VRESULT GetFilter(u32 streamKind, u32 index, IVUnknown*& filter) const;
    /// Each hands out the first component whose `GetID` gives `id`, whatever that `GetID` answered; a filter
    /// comes with that answer, a command with 0. `kErrAPIFailure` when no library has that id.
    VRESULT CreateFilter(u32 id, IVUnknown*& filter) const;

    VRESULT GetPostEncodeCmdCount(u32& count) const;
    VRESULT GetPostEncodeCmd(u32 index, IVUnknown*& command) const;
    VRESULT CreatePostEncodeCmd(u32 id, IVUnknown*& command) const;

private:
    std::vector<VInterfacePtr<IVFilterIterator>> mFilterIterators;
    std::vector<VInterfacePtr<IVPostEncodeCmdIterator>> mCommandIterators;
};

} // namespace Tessaro
