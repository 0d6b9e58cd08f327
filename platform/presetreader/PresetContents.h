// Everything that a preset holds, as plain values.
#pragma once

#include "tessaro/Preset.h"
#include "tessaro/support/InterfacePtr.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace Tessaro {

using VaultPtr = VInterfacePtr<IVPropertyVault>;

// An empty id with a null vault also stands for a codec that was never set.
struct PresetCodec {
    std::u16string id;
    VaultPtr properties;
};

struct PresetMedium {
    VaultPtr properties;
    PresetCodec codec;
};

struct PresetItem {
    u32 id = 0;
    std::u16string name;
    VaultPtr properties;
    std::map<u32, PresetCodec> codecs; ///< By stream kind.
};

/// A filter or a post-encode command.
struct PresetComponent {
    u32 id = 0;
    // A component made from its id alone therefore starts enabled.
    u32 enabled = 1;
    VaultPtr properties;
};

struct PresetComponents {
    // This switches the list as a whole, apart from the switch that each entry carries.
    u32 enabled = 0;
    std::vector<PresetComponent> entries;
};

struct PresetPipelineSettings {
    u8 flagA = 0;
    u8 flagB = 0;
    u8 recordA = 0;
    std::array<u32, 4> recordValues{};
    u8 recordB = 0;
};

struct PresetContents {
    std::u16string name;
    std::u16string formatName;
    std::u16string fourCC;
    std::u16string version;
    std::u16string comments;
    std::vector<VCustomData> customData;

    VaultPtr writerProperties;
    // The position here is the stream index and a kind may come twice, whereas the map of media
    // below holds a kind once.
    std::vector<u32> streamKinds;
    std::map<u32, PresetMedium> media; ///< By stream kind.
    VaultPtr muxerProperties;
    std::vector<PresetItem> items;

    PresetPipelineSettings pipeline;
    PresetComponents filters;
    PresetComponents commands;
};

} // namespace Tessaro
