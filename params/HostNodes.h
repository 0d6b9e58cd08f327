// Reading, writing and making the nodes of the host's tree. An empty reference where a node is needed throws
// `KSB::NullInterfaceException`.
#pragma once

#include "params/SettingValue.h"
#include "tessaro/host/ParamTree.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace ZELWrapper {

using ParamRef = KSB::InterfaceRef<RX::IExporterParam>;
using ListRef = KSB::InterfaceRef<RX::IExporterParamList>;

// Reading

std::u16string IdentifierOf(const RX::ItemRef& item);
std::u16string NameOf(const RX::ItemRef& item);
std::u16string DescriptionOf(const RX::ItemRef& item);
std::u16string TagOf(const RX::ItemRef& item);
std::u16string TypeTagOf(const RX::ItemRef& item);

/// Zero, false or empty unless the parameter holds a `T`.
template <class T>
T ValueOf(const RX::ItemRef& item)
{
    RX::ParamValue<T> value;
    item->GetValue(value);
    return value.GetValue();
}

/// What the user has set on a parameter. A writer may answer any write by changing the tree, so this is read in
/// one go, before the writer hears anything.
struct ParamSetting {
    explicit ParamSetting(const RX::ItemRef& item);

    SettingValue value;
    std::optional<bool> switchedOn; ///< Only an optional parameter has a switch.
    bool disabled;
};

// Finding

RX::ItemRef ParentOf(const RX::ItemRef& item);
/// Empty for a parameter.
ListRef ChildrenOf(const RX::ItemRef& item);
RX::ItemRefs ItemsOf(const ListRef& list);
/// Both search at every depth, and are empty when there is no such node.
RX::ItemRef FindIn(const ListRef& list, std::u16string_view identifier);
RX::ItemRef FindBelow(const RX::ItemRef& item, std::u16string_view identifier);
/// Empty when there is none of that index.
RX::ItemRef MultiGroupAt(const RX::ContainerRef& container, u32 index);
/// The parameters at every depth, in tree order. The answer is a copy, so the tree may change meanwhile.
RX::ItemRefs ParamsIn(const ListRef& list);
RX::ItemRefs ParamsBelow(const RX::ItemRef& item);

/// Calls `visit(item, scope)` for each node below `list`, in tree order, a node before its children. It goes
/// into the children of a node for which `visit` answers a scope, which their own calls are given. Each list
/// of children is copied as the walk reaches it. The walk keeps a stack of its own, since a stored tree may be
/// deeper than a thread's stack allows.
template <class Scope, class Visit>
void WalkTree(const ListRef& list, Scope scope, Visit&& visit)
{
    struct Level {
        RX::ItemRefs items;
        size_t next;
        Scope scope;
    };
    std::vector<Level> levels;
    levels.push_back({ItemsOf(list), 0, std::move(scope)});
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.items.size()) {
            levels.pop_back();
            continue;
        }
        const RX::ItemRef item = level.items[level.next++];
        std::optional<Scope> inner = visit(item, std::as_const(level.scope));
        if (!inner)
            continue;
        if (const ListRef children = ChildrenOf(item))
            levels.push_back({ItemsOf(children), 0, std::move(*inner)});
    }
}

// Writing

ParamRef AsParam(const RX::ItemRef& item);
void SetParamValue(RX::IExporterParam& param, const SettingValue& value);
void SetParamList(RX::IExporterParam& param, const std::vector<ListEntry>& entries);

template <class T>
void SetParamRange(RX::IExporterParam& param, Range<T> range)
{
    param.SetRange(RX::ParamValue<T>(range.minimum), RX::ParamValue<T>(range.maximum));
}

/// Names a parameter for the user and for the bridge.
ParamRef LabelParam(const RX::ItemRef& item, const std::u16string& name, std::u16string_view identifier);
/// Gives a property group's node its name, and its identifier as the tag.
void LabelGroup(const RX::ItemRef& group, const std::u16string& name, const std::u16string& identifier);

/// The host's maker of nodes. Each becomes the last child of its parent.
class ParamHelper {
public:
    /// Throws when the host has registered none.
    ParamHelper();
    /// Empty when the host has registered none.
    static std::optional<ParamHelper> IfRegistered();

    RX::ItemRef CreateParam(RX::HostParamType type, const RX::ItemRef& parent) const;
    RX::ItemRef CreateGroup(const RX::ItemRef& parent, std::u16string_view identifier) const;
    RX::ItemRef CreateMultiGroup(const RX::ContainerRef& container, const std::u16string& identifier) const;

private:
    using HelperRef = KSB::InterfaceRef<RX::IExporterParamHelper>;

    explicit ParamHelper(HelperRef helper) : mHelper(std::move(helper)) {}

    HelperRef mHelper;
};

} // namespace ZELWrapper
