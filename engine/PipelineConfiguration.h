// What a transcode job is made of, as plain values.
#pragma once

#include "tessaro/Pipeline.h"
#include "tessaro/Writer.h"
#include "tessaro/support/InterfacePtr.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Tessaro {

/// The value of a switch, or of an entry's `enabled`, that lets a component take part.
constexpr u32 kComponentEnabled = 1;

struct VComponentEntry {
    VInterfacePtr<IVUnknown> component;
    u32 enabled = kComponentEnabled;
};

/// The components of one kind, and the switch for the whole kind.
struct ComponentList {
    std::vector<VComponentEntry> entries;
    u32 enabled = 0;

    bool IsSwitchedOn() const { return enabled == kComponentEnabled; }

    /// Throws `kErrInvalidIndex`.
    VComponentEntry& At(u32 index)
    {
        Require(index < entries.size(), kErrInvalidIndex);
        return entries[index];
    }

    /// The enabled entries that offer `Interface`, in order. The kind's switch is not looked at.
    template <class Interface>
    std::vector<VInterfacePtr<Interface>> EnabledAs() const
    {
        std::vector<VInterfacePtr<Interface>> found;
        for (const VComponentEntry& entry : entries) {
            if (auto object = entry.enabled == kComponentEnabled ? Query<Interface>(entry.component) : nullptr)
                found.push_back(std::move(object));
        }
        return found;
    }
};

/// The caller's own values, which the library only carries.
struct SettingRecord {
    u8 a = 0;
    std::array<u32, 4> values{};
    u8 b = 0;
};

struct PipelineConfiguration {
    ComponentList filters;
    ComponentList writers{.enabled = kComponentEnabled};
    ComponentList commands;
    u8 flagA = 0; ///< Lets the host's hint service stand in for the field-type hint.
    u8 flagB = 0;
    SettingRecord settingRecord;

    // Not kept in presets.
    std::optional<std::u16string> outputPath;
    u32 groupIndex = kNoGroup;
    std::vector<u8> blob;

    /// The first writer, enabled or not. Empty when there is none or it does not offer `Interface`.
    template <class Interface = IVWriter>
    VInterfacePtr<Interface> Writer() const
    {
        return writers.entries.empty() ? nullptr : Query<Interface>(writers.entries.front().component);
    }
};

} // namespace Tessaro
