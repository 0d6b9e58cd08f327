// What a node of the parameter tree holds, as plain data.
#pragma once

#include "platform/framework/ParamValue.h"
#include "tessaro/host/ParamTree.h"

#include <string>
#include <variant>
#include <vector>

namespace Host {

/// The first alternative stands for a value that was never set.
using Value = std::variant<std::monostate, bool, i32, i64, f64, std::u16string, RX::Point>;

/// The zero of the values that a parameter of `type` takes; unset for a type that takes none.
Value ZeroOf(RX::HostParamType type);

struct ListValue {
    Value value;
    std::u16string text;

    friend bool operator==(const ListValue&, const ListValue&) = default;
};

struct Param {
    RX::HostParamType type = RX::HostParamType::kNone;
    std::u16string identifier;
    std::u16string name;
    std::u16string description;

    Value value;
    Value minimum;
    Value maximum;
    std::vector<ListValue> list;

    std::u16string tag;
    std::u16string typeTag;

    bool allowsUnlistedValues = false;
    bool floatingPoint = false;
    bool optional = false;
    bool optionalEnabled = false;
    bool masked = false;
    bool disabled = false;
    bool hidden = false;
    bool attribute10 = false;
    bool attribute11 = false;
    bool attribute15 = false;
    bool attribute17 = false;
    u32 attribute25 = 0;

    u32 multiGroupIndex = 0;
    u32 groupID = 0;
    u32 groupValue = 0;

    friend bool operator==(const Param&, const Param&) = default;
};

} // namespace Host
