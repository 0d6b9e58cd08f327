#include "platform/host/ParamTree.h"

#include "tessaro/support/Lookup.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace Host {
namespace {

using RX::HostParamType;

template <class T>
Value ValueAs(const RX::ParamValueBase& value)
{
    return static_cast<const RX::ParamValue<T>&>(value).GetValue();
}

Value ToValue(const RX::ParamValueBase& value)
{
    switch (value.GetType()) {
    case RX::ParamValueType::kBool:
        return ValueAs<bool>(value);
    case RX::ParamValueType::kInt:
        return ValueAs<i32>(value);
    case RX::ParamValueType::kInt64:
        return ValueAs<i64>(value);
    case RX::ParamValueType::kDouble:
        return ValueAs<f64>(value);
    case RX::ParamValueType::kString:
        return ValueAs<std::u16string>(value);
    case RX::ParamValueType::kPoint:
        return ValueAs<RX::Point>(value);
    }
    return {};
}

void CopyIfSameType(const Value& from, RX::ParamValueBase& to)
{
    const auto copy = [&]<class T>(const T& value) {
        if constexpr (!std::same_as<T, std::monostate>) {
            if (to.GetType() == RX::ParamValue<T>().GetType())
                static_cast<RX::ParamValue<T>&>(to).SetValue(value);
        }
    };
    std::visit(copy, from);
}

/// Keeps its node alive.
class ChildList final : public ParamList<RX::IExporterParamList> {
public:
    explicit ChildList(ParamNode& node) : mNode(KSB::InterfaceRef<ParamNode>::Retain(&node)) {}

    ParamNodes& Nodes() override { return mNode->Children(); }

private:
    const KSB::InterfaceRef<ParamNode> mNode;
};

/// Lets go of nodes taken out of the tree. A node that goes lets go of its children in turn; those wait here
/// instead, so that a tree of any depth is freed without the stack growing with it.
void ReleaseNodes(std::vector<KSB::InterfaceRef<ParamNode>> nodes) noexcept
{
    static thread_local std::vector<KSB::InterfaceRef<ParamNode>>* sWaiting = nullptr;
    if (sWaiting) {
        std::ranges::move(nodes, std::back_inserter(*sWaiting));
        return;
    }
    sWaiting = &nodes;
    while (!nodes.empty()) {
        const KSB::InterfaceRef<ParamNode> last = std::move(nodes.back());
        nodes.pop_back();
    }
    sWaiting = nullptr;
}

} // namespace

ParamNodes::~ParamNodes()
{
    Clear();
}

ParamNode& ParamNodes::Add(Param param)
{
    param.multiGroupIndex = mParent ? mParent->GetMultiGroupIndex() : static_cast<u32>(mNodes.size());
    ParamNode& node = *mNodes.emplace_back(MakeRef<ParamNode>(std::move(param)));
    node.mParent = mParent;
    return node;
}

void ParamNodes::Remove(std::u16string_view identifier)
{
    if (ParamNode* node = Find(identifier, false)) {
        node->mParent = nullptr;
        mNodes.erase(std::ranges::find(mNodes, node, &KSB::InterfaceRef<ParamNode>::get));
    }
}

void ParamNodes::Clear()
{
    for (const auto& node : mNodes)
        // Not the checked arrow, which may throw: the destructor clears too. Add makes no null node.
        node.get()->mParent = nullptr; // NOLINT(readability-redundant-smartptr-get)
    ReleaseNodes(std::exchange(mNodes, {}));
}

ParamNode* ParamNodes::Find(std::u16string_view identifier, bool recursive) const
{
    // The lists still to search, each with its next node, deepest last: a stack of its own, as a stored tree
    // may be deeper than the thread's.
    std::vector<std::pair<const ParamNodes*, size_t>> pending{{this, 0}};
    while (!pending.empty()) {
        auto& [nodes, next] = pending.back();
        if (next == nodes->mNodes.size()) {
            pending.pop_back();
            continue;
        }
        ParamNode* node = nodes->mNodes[next++].get();
        if (node->Data().identifier == identifier)
            return node;
        if (recursive)
            pending.emplace_back(&node->Children(), 0);
    }
    return nullptr;
}

void ParamNode::GetValue(RX::ParamValueBase& value)
{
    CopyIfSameType(mParam.value, value);
}

void ParamNode::GetRange(RX::ParamValueBase& minimum, RX::ParamValueBase& maximum)
{
    CopyIfSameType(mParam.minimum, minimum);
    CopyIfSameType(mParam.maximum, maximum);
}

void ParamNode::GetChildren(KSB::InterfaceRef<RX::IExporterParamList>& children)
{
    const bool isGroup = Tessaro::IsOneOf(mParam.type, HostParamType::kGroup, HostParamType::kMultiGroup);
    children = isGroup ? MakeRef<ChildList>(*this) : nullptr;
}

void ParamNode::SetValue(const RX::ParamValueBase& value)
{
    mParam.value = ToValue(value);
}

void ParamNode::SetRange(const RX::ParamValueBase& minimum, const RX::ParamValueBase& maximum)
{
    mParam.minimum = ToValue(minimum);
    mParam.maximum = ToValue(maximum);
}

void ParamNode::AddListValue(const RX::ParamValueBase& value, const std::u16string& text)
{
    mParam.list.push_back({ToValue(value), text});
}

ParamNode* ParamTree::MultiGroup(u32 index) const
{
    const auto found = std::ranges::find(mMultiGroups, index, &ParamNode::GetMultiGroupIndex);
    return found != mMultiGroups.end() ? found->get() : nullptr;
}

Param* ParamTree::Find(std::u16string_view identifier, u32 multiGroup) const
{
    ParamNode* group = MultiGroup(multiGroup);
    ParamNode* node = group ? group->Children().Find(identifier) : nullptr;
    return node ? &node->Data() : nullptr;
}

Param& ParamTree::At(std::u16string_view identifier, u32 multiGroup) const
{
    if (Param* param = Find(identifier, multiGroup))
        return *param;
    throw std::out_of_range("there is no parameter " + Tessaro::StringUtils::VUTF16ToUTF8(identifier));
}

} // namespace Host
