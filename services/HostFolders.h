// Asking the host service for a folder. The answer is empty when the host names none or lacks the entry.
#pragma once

#include "tessaro/HostServices.h"
#include "tessaro/support/SizeQuery.h"

namespace Tessaro {

/// `HostFolder(host, &VHostServices02::GetCodecPluginFolder)`; `host` may be null.
template <class Entry, class... Arguments>
std::u16string HostFolder(const VHostServices02* host, Entry VHostServices02::*entry, Arguments... arguments)
{
    std::u16string folder;
    if (host && host->*entry)
        AskText(folder,
                [&](char16_t* buffer, u32* length) { return (host->*entry)(arguments..., buffer, length); });
    return folder;
}

inline std::u16string ApplicationFolder(const VHostServices02* host)
{
    return HostFolder(host, &VHostServices02::GetFolder, kFolderApplication);
}

} // namespace Tessaro
