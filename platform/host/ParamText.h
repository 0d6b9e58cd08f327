// Parameters as people read and type them. All texts are in UTF-8.
#pragma once

#include "platform/host/ParamTree.h"

#include <optional>
#include <string>
#include <string_view>

namespace Host {

/// `true`, `-7`, `29.97`, `4:3` or `"text"`; empty for an unset value.
std::string ToText(const Value& value);

/// The value for `param` that `text` spells, as `ToText` writes it but without quotes; or else the listed
/// value of that name.
std::optional<Value> ParseValue(const Param& param, std::string_view text);

/// One line; what a node lacks is left out, and a masked value is shown as "***":
///     TRVKVideoWidth "Width" int = 640 [16..8192] {640 "Small", 1280 "Large", ...} (optional on, hidden)
/// The "..." allows unlisted values. The states are: optional on, optional off, disabled, hidden.
std::string Describe(const Param& param);

/// One line for each node, each ended by a newline and indented by two spaces a level.
std::string Describe(const ParamNodes& nodes);

inline std::string Describe(ParamTree& tree)
{
    return Describe(tree.Nodes());
}

} // namespace Host
