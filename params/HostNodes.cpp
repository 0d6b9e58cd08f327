#include "params/HostNodes.h"

#include "platform/framework/ClassFactory.h"
#include "tessaro/support/Lookup.h"

namespace ZELWrapper {

using namespace Tessaro;
using RX::HostParamType;

namespace {

/// What one of a node's getters stores in its only argument.
template <class T>
T Read(const RX::ItemRef& item, void (RX::IExporterParamItem::*getter)(T&))
{
    T out;
    ((*item).*getter)(out);
    return out;
}

template <class Interface>
KSB::InterfaceRef<Interface> NotNull(const KSB::InterfaceRef<Interface>& object)
{
    return KSB::InterfaceRef<Interface>::RetainChecked(object.get());
}

SettingValue TypedValueOf(const RX::ItemRef& item)
{
    switch (item->GetType()) {
    case HostParamType::kBool:
        return ValueOf<bool>(item);
    case HostParamType::kInt:
        return ValueOf<i32>(item);
    case HostParamType::kFloat:
        return ValueOf<f64>(item);
    case HostParamType::kInt64:
        return ValueOf<i64>(item);
    case HostParamType::kString:
        return ValueOf<std::u16string>(item);
    case HostParamType::kPoint:
        return ValueOf<RX::Point>(item);
    default:
        return {};
    }
}

/// Hands `value` to `use` in the host's form, unless it is none.
template <class Use>
void WithHostValue(const SettingValue& value, Use use)
{
    std::visit(Overloaded{[](std::monostate) {}, [&](const auto& held) { use(RX::ParamValue(held)); }}, value);
}

} // namespace

std::u16string IdentifierOf(const RX::ItemRef& item)
{
    return Read(item, &RX::IExporterParamItem::GetIdentifier);
}

std::u16string NameOf(const RX::ItemRef& item)
{
    return Read(item, &RX::IExporterParamItem::GetName);
}

std::u16string DescriptionOf(const RX::ItemRef& item)
{
    return Read(item, &RX::IExporterParamItem::GetDescription);
}

std::u16string TagOf(const RX::ItemRef& item)
{
    return Read(item, &RX::IExporterParamItem::GetTag);
}

std::u16string TypeTagOf(const RX::ItemRef& item)
{
    return Read(item, &RX::IExporterParamItem::GetTypeTag);
}

ParamSetting::ParamSetting(const RX::ItemRef& item) : value(TypedValueOf(item)), disabled(item->IsDisabled())
{
    if (item->IsOptional())
        switchedOn = item->IsOptionalEnabled();
}

RX::ItemRef ParentOf(const RX::ItemRef& item)
{
    return Read(item, &RX::IExporterParamItem::GetParent);
}

ListRef ChildrenOf(const RX::ItemRef& item)
{
    return Read(item, &RX::IExporterParamItem::GetChildren);
}

RX::ItemRefs ItemsOf(const ListRef& list)
{
    RX::ItemRefs items;
    list->GetItems(items);
    return items;
}

RX::ItemRef FindIn(const ListRef& list, std::u16string_view identifier)
{
    RX::ItemRef found;
    list->FindItem(found, std::u16string(identifier), true);
    return found;
}

RX::ItemRef FindBelow(const RX::ItemRef& item, std::u16string_view identifier)
{
    const ListRef children = ChildrenOf(item);
    return children ? FindIn(children, identifier) : nullptr;
}

RX::ItemRef MultiGroupAt(const RX::ContainerRef& container, u32 index)
{
    RX::ItemRef multiGroup;
    container->GetMultiGroup(multiGroup, index);
    return multiGroup;
}

RX::ItemRefs ParamsIn(const ListRef& list)
{
    RX::ItemRefs params;
    const auto collect = [&](const RX::ItemRef& item, std::monostate) -> std::optional<std::monostate> {
        if (IsOneOf(item->GetType(), HostParamType::kGroup, HostParamType::kMultiGroup))
            return std::monostate(); // to go into
        params.push_back(item);
        return std::nullopt;
    };
    WalkTree(list, std::monostate(), collect);
    return params;
}

RX::ItemRefs ParamsBelow(const RX::ItemRef& item)
{
    const ListRef children = ChildrenOf(item);
    return children ? ParamsIn(children) : RX::ItemRefs();
}

ParamRef AsParam(const RX::ItemRef& item)
{
    return NotNull(KSB::QueryRef<RX::IExporterParam>(item));
}

void SetParamValue(RX::IExporterParam& param, const SettingValue& value)
{
    WithHostValue(value, [&](const RX::ParamValueBase& hostValue) { param.SetValue(hostValue); });
}

void SetParamList(RX::IExporterParam& param, const std::vector<ListEntry>& entries)
{
    param.ClearListValues();
    for (const ListEntry& entry : entries)
        WithHostValue(entry.value,
                      [&](const RX::ParamValueBase& value) { param.AddListValue(value, entry.text); });
}

ParamRef LabelParam(const RX::ItemRef& item, const std::u16string& name, std::u16string_view identifier)
{
    ParamRef param = AsParam(item);
    param->SetName(name);
    param->SetIdentifier(std::u16string(identifier));
    return param;
}

void LabelGroup(const RX::ItemRef& group, const std::u16string& name, const std::u16string& identifier)
{
    const ParamRef node = AsParam(group);
    node->SetName(name);
    node->SetTag(identifier);
}

namespace {

KSB::InterfaceRef<RX::IExporterParamHelper> RegisteredHelper()
{
    return KSB::QueryRef<RX::IExporterParamHelper>(
        KSB::CreateClassInstanceRef(RX::kExporterParamHelperClassID));
}

} // namespace

ParamHelper::ParamHelper() : mHelper(NotNull(RegisteredHelper())) {}

std::optional<ParamHelper> ParamHelper::IfRegistered()
{
    if (HelperRef helper = RegisteredHelper())
        return ParamHelper(std::move(helper));
    return std::nullopt;
}

RX::ItemRef ParamHelper::CreateParam(HostParamType type, const RX::ItemRef& parent) const
{
    RX::ItemRef item;
    mHelper->CreateParam(item, type, parent);
    return item;
}

RX::ItemRef ParamHelper::CreateGroup(const RX::ItemRef& parent, std::u16string_view identifier) const
{
    RX::ItemRef item;
    mHelper->CreateGroup(item, parent, std::u16string(identifier));
    return item;
}

RX::ItemRef ParamHelper::CreateMultiGroup(const RX::ContainerRef& container,
                                          const std::u16string& identifier) const
{
    RX::ItemRef item;
    mHelper->CreateMultiGroup(item, container, identifier);
    return item;
}

} // namespace ZELWrapper
