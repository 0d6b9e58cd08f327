// The host's tree of exporter parameters: multi-groups hold tabs, tabs hold groups, groups hold parameters.
// A node is read through `IExporterParamItem` and written through `IExporterParam`. Exporter thread only.
#pragma once

#include "tessaro/host/InterfaceRef.h"

#include <string>
#include <vector>

namespace RX {

class ParamValueBase;
struct IExporterParamItem;
struct IExporterParamList;

using ItemRef = KSB::InterfaceRef<IExporterParamItem>;
using ItemRefs = std::vector<ItemRef>;

enum class HostParamType : u32 {
    kBool = 1,
    kInt = 2,
    kFloat = 3,
    kInt64 = 4,
    kString = 6,
    kButton = 7,
    kGroup = 8,
    kMultiGroup = 10,
    kPoint = 11,
    kNone = 12,
};

/// The numbered attributes are the host's own business; each is named for the position that sets it.
struct IExporterParamItem : KSB::IInterface {
    virtual HostParamType GetType() = 0;
    virtual void Reserved5() {}
    virtual void GetName(std::u16string& name) = 0;
    virtual void GetIdentifier(std::u16string& identifier) = 0;
    /// Both leave their arguments alone unless the node holds values of that very type.
    virtual void GetValue(ParamValueBase& value) = 0;
    virtual void GetRange(ParamValueBase& minimum, ParamValueBase& maximum) = 0;
    virtual bool IsFloatingPoint() = 0;
    virtual bool GetAttribute10() = 0;
    virtual bool GetAttribute11() = 0;
    virtual void Reserved13() {}
    virtual bool IsOptional() = 0;
    virtual bool IsOptionalEnabled() = 0;
    virtual bool GetAttribute15() = 0;
    virtual void GetDescription(std::u16string& description) = 0;
    virtual bool GetAttribute17() = 0;
    virtual bool IsMasked() = 0;
    virtual bool IsDisabled() = 0;
    virtual bool IsHidden() = 0;
    /// Empty for a parameter.
    virtual void GetChildren(KSB::InterfaceRef<IExporterParamList>& children) = 0;
    virtual u32 GetMultiGroupIndex() = 0;
    virtual void Reserved24() {}
    /// Empty for a multi-group.
    virtual void GetParent(ItemRef& parent) = 0;
    virtual void Reserved26() {}
    virtual void Reserved27() {}
    virtual void Reserved28() {}
    virtual void Reserved29() {}
    virtual void Reserved30() {}
    virtual void Reserved31() {}
    virtual void Reserved32() {}
    virtual u32 GetAttribute25() = 0;
    virtual void GetTag(std::u16string& tag) = 0;
    virtual void GetTypeTag(std::u16string& typeTag) = 0;
    virtual u32 GetGroupID() = 0;
    virtual u32 GetGroupValue() = 0;
};

struct IExporterParam : KSB::IInterface {
    static constexpr Tessaro::_VGUID kIID = Tessaro::ParseGUID("96DAE3BF-1373-42CD-9F4E-43C87942E745");

    virtual void SetValue(const ParamValueBase& value) = 0;
    virtual void SetMultiGroupIndex(u32 index) = 0;
    virtual void SetName(const std::u16string& name) = 0;
    virtual void SetIdentifier(const std::u16string& identifier) = 0;
    virtual void SetRange(const ParamValueBase& minimum, const ParamValueBase& maximum) = 0;
    virtual void SetFloatingPoint(bool on) = 0;
    virtual void SetAttribute10(bool on) = 0;
    virtual void SetAttribute11(bool on) = 0;
    virtual void Reserved12() {}
    virtual void SetOptional(bool on) = 0;
    virtual void SetOptionalEnabled(bool on) = 0;
    virtual void SetAttribute15(bool on) = 0;
    virtual void SetDescription(const std::u16string& description) = 0;
    virtual void SetAttribute17(bool on) = 0;
    virtual void SetMasked(bool on) = 0;
    virtual void SetDisabled(bool on) = 0;
    virtual void SetHidden(bool on) = 0;
    virtual void AllowUnlistedValues(bool on) = 0;
    virtual void ClearListValues() = 0;
    virtual void AddListValue(const ParamValueBase& value, const std::u16string& text) = 0;
    virtual void Reserved24() {}
    virtual void SetAttribute25(u32 value) = 0;
    /// The two tags are the bridge's own notes: the parameter's vault, and its kind of list.
    virtual void SetTag(const std::u16string& tag) = 0;
    virtual void SetTypeTag(const std::u16string& typeTag) = 0;
    virtual void SetGroupID(u32 id) = 0;
    virtual void SetGroupValue(u32 value) = 0;
};

/// The children of a node, in tree order.
struct IExporterParamList : KSB::IInterface {
    virtual void Clear() = 0;
    virtual void Reserved5() {}
    virtual void GetItems(ItemRefs& items) = 0;
    /// The first match, or empty.
    virtual void FindItem(ItemRef& item, const std::u16string& identifier, bool recursive) = 0;
    virtual void Reserved8() {}
    virtual void RemoveItem(const std::u16string& identifier) = 0;
};

/// The root of one exporter's tree; its children are the multi-groups.
struct IExporterParamContainer : IExporterParamList {
    /// A set of the old version is upgraded before it is applied.
    static constexpr u32 kOldVersion = 1;
    static constexpr u32 kCurrentVersion = 2;

    virtual void Reserved10() {}
    virtual void SetVersion(u32 version) = 0;
    virtual u32 GetVersion() = 0;
    /// Empty when there is none of that index.
    virtual void GetMultiGroup(ItemRef& item, u32 index) = 0;
};

using ContainerRef = KSB::InterfaceRef<IExporterParamContainer>;

/// Makes nodes, each as the last child of its parent.
struct IExporterParamHelper : KSB::IInterface {
    static constexpr Tessaro::_VGUID kIID = Tessaro::ParseGUID("E6062784-3822-4733-AA30-F716AF5547D1");

    virtual void CreateParam(ItemRef& item, HostParamType type, const ItemRef& parent) = 0;
    virtual void CreateGroup(ItemRef& item, const ItemRef& parent, const std::u16string& identifier) = 0;
    virtual void CreateMultiGroup(ItemRef& item, const ContainerRef& container,
                                  const std::u16string& identifier) = 0;
};

struct ISystemPresetLoader : KSB::IInterface {
    static constexpr Tessaro::_VGUID kIID = Tessaro::ParseGUID("F239813C-DDE5-44C9-B426-CAA3D48FDD67");

    virtual void LoadSystemPreset(ContainerRef& container) = 0;
};

/// The classes that the host registers with the framework for the two interfaces above.
constexpr Tessaro::_VGUID kExporterParamHelperClassID =
    Tessaro::ParseGUID("1842EB54-2ACB-40a0-BC7F-0EF772697391");
constexpr Tessaro::_VGUID kSystemPresetLoaderClassID =
    Tessaro::ParseGUID("35F03197-11FD-4397-8C65-90B7B6F87704");

} // namespace RX
