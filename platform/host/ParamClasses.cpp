// The classes that the library asks the class factory for.
#include "platform/framework/ClassFactory.h"
#include "platform/host/ParamTree.h"

#include <mutex>

namespace Host {
namespace {

using RX::HostParamType;

class NodeMaker final : public Counted<RX::IExporterParamHelper> {
public:
    void CreateParam(RX::ItemRef& item, HostParamType type, const RX::ItemRef& parent) override
    {
        item = Add(ChildrenOf(parent), {.type = type});
    }

    void CreateGroup(RX::ItemRef& item, const RX::ItemRef& parent, const std::u16string& identifier) override
    {
        item = Add(ChildrenOf(parent), {.type = HostParamType::kGroup, .identifier = identifier});
    }

    void CreateMultiGroup(RX::ItemRef& item, const RX::ContainerRef& container,
                          const std::u16string& identifier) override
    {
        item = Add(ParamTree::Of(container).Nodes(),
                   {.type = HostParamType::kMultiGroup, .identifier = identifier});
    }

private:
    static ParamNodes& ChildrenOf(const RX::ItemRef& item) { return static_cast<ParamNode&>(*item).Children(); }
    static RX::ItemRef Add(ParamNodes& nodes, Param param)
    {
        return RX::ItemRef::Retain(&nodes.Add(std::move(param)));
    }
};

/// This host ships no settings of its own, so its system preset is an empty tree for the library to fill.
class SystemPresetLoader final : public Counted<RX::ISystemPresetLoader> {
public:
    void LoadSystemPreset(RX::ContainerRef& container) override { container = MakeRef<ParamTree>(); }
};

} // namespace

void RegisterParamClasses()
{
    static std::once_flag sOnce;
    std::call_once(sOnce, [] {
        KSB::RegisterClass(RX::kExporterParamHelperClassID, MakeRef<NodeMaker>);
        KSB::RegisterClass(RX::kSystemPresetLoaderClassID, MakeRef<SystemPresetLoader>);
    });
}

} // namespace Host
