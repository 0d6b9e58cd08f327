// The host's tree of exporter parameters. The library reaches it through the `RX` interfaces; the host itself
// reads and writes each node's `Param`. Exporter thread only.
//
// The library rebuilds the tree as it pleases, so keep no pointer or plain reference into it across a call.
#pragma once

#include "platform/host/Counted.h"
#include "platform/host/Param.h"

#include <string_view>

namespace Host {

class ParamNode;

/// The children of a node, or the multi-groups of a tree, in the order they were added.
class ParamNodes {
public:
    explicit ParamNodes(ParamNode* parent) : mParent(parent) {}
    ~ParamNodes();
    ParamNodes(const ParamNodes&) = delete;
    ParamNodes& operator=(const ParamNodes&) = delete;

    /// The new node takes its parent's multi-group index; a multi-group takes its position.
    ParamNode& Add(Param param);
    /// The first child that has the identifier, if any.
    void Remove(std::u16string_view identifier);
    void Clear();

    /// The first match in tree order, or null.
    ParamNode* Find(std::u16string_view identifier, bool recursive = true) const;

    size_t size() const { return mNodes.size(); }
    auto begin() const { return mNodes.begin(); }
    auto end() const { return mNodes.end(); }

private:
    ParamNode* const mParent;
    std::vector<KSB::InterfaceRef<ParamNode>> mNodes;
};

class ParamNode final : public Counted<RX::IExporterParamItem, RX::IExporterParam> {
public:
    explicit ParamNode(Param param) : mParam(std::move(param)) {}

    Param& Data() { return mParam; }
    ParamNodes& Children() { return mChildren; }

    // IExporterParamItem
    RX::HostParamType GetType() override { return mParam.type; }
    void GetName(std::u16string& name) override { name = mParam.name; }
    void GetIdentifier(std::u16string& identifier) override { identifier = mParam.identifier; }
    void GetValue(RX::ParamValueBase& value) override;
    void GetRange(RX::ParamValueBase& minimum, RX::ParamValueBase& maximum) override;
    bool IsFloatingPoint() override { return mParam.floatingPoint; }
    bool GetAttribute10() override { return mParam.attribute10; }
    bool GetAttribute11() override { return mParam.attribute11; }
    bool IsOptional() override { return mParam.optional; }
    bool IsOptionalEnabled() override { return mParam.optionalEnabled; }
    bool GetAttribute15() override { return mParam.attribute15; }
    void GetDescription(std::u16string& description) override { description = mParam.description; }
    bool GetAttribute17() override { return mParam.attribute17; }
    bool IsMasked() override { return mParam.masked; }
    bool IsDisabled() override { return mParam.disabled; }
    bool IsHidden() override { return mParam.hidden; }
    void GetChildren(KSB::InterfaceRef<RX::IExporterParamList>& children) override;
    u32 GetMultiGroupIndex() override { return mParam.multiGroupIndex; }
    void GetParent(RX::ItemRef& parent) override { parent = RX::ItemRef::Retain(mParent); }
    u32 GetAttribute25() override { return mParam.attribute25; }
    void GetTag(std::u16string& tag) override { tag = mParam.tag; }
    void GetTypeTag(std::u16string& typeTag) override { typeTag = mParam.typeTag; }
    u32 GetGroupID() override { return mParam.groupID; }
    u32 GetGroupValue() override { return mParam.groupValue; }

    // IExporterParam
    void SetValue(const RX::ParamValueBase& value) override;
    void SetMultiGroupIndex(u32 index) override { mParam.multiGroupIndex = index; }
    void SetName(const std::u16string& name) override { mParam.name = name; }
    void SetIdentifier(const std::u16string& identifier) override { mParam.identifier = identifier; }
    void SetRange(const RX::ParamValueBase& minimum, const RX::ParamValueBase& maximum) override;
    void SetFloatingPoint(bool on) override { mParam.floatingPoint = on; }
    void SetAttribute10(bool on) override { mParam.attribute10 = on; }
    void SetAttribute11(bool on) override { mParam.attribute11 = on; }
    void SetOptional(bool on) override { mParam.optional = on; }
    void SetOptionalEnabled(bool on) override { mParam.optionalEnabled = on; }
    void SetAttribute15(bool on) override { mParam.attribute15 = on; }
    void SetDescription(const std::u16string& description) override { mParam.description = description; }
    void SetAttribute17(bool on) override { mParam.attribute17 = on; }
    void SetMasked(bool on) override { mParam.masked = on; }
    void SetDisabled(bool on) override { mParam.disabled = on; }
    void SetHidden(bool on) override { mParam.hidden = on; }
    void AllowUnlistedValues(bool on) override { mParam.allowsUnlistedValues = on; }
    void ClearListValues() override { mParam.list.clear(); }
    void AddListValue(const RX::ParamValueBase& value, const std::u16string& text) override;
    void SetAttribute25(u32 value) override { mParam.attribute25 = value; }
    void SetTag(const std::u16string& tag) override { mParam.tag = tag; }
    void SetTypeTag(const std::u16string& typeTag) override { mParam.typeTag = typeTag; }
    void SetGroupID(u32 id) override { mParam.groupID = id; }
    void SetGroupValue(u32 value) override { mParam.groupValue = value; }

private:
    friend ParamNodes;

    Param mParam;
    ParamNode* mParent = nullptr; ///< Null again once the node is taken out of the tree.
    ParamNodes mChildren{this};
};

/// The operations that the root shares with every list of children.
template <class Interface>
class ParamList : public Counted<Interface> {
public:
    virtual ParamNodes& Nodes() = 0;

    void Clear() override { Nodes().Clear(); }
    void GetItems(RX::ItemRefs& items) override { items.assign(Nodes().begin(), Nodes().end()); }
    void FindItem(RX::ItemRef& item, const std::u16string& identifier, bool recursive) override
    {
        item = RX::ItemRef::Retain(Nodes().Find(identifier, recursive));
    }
    void RemoveItem(const std::u16string& identifier) override { Nodes().Remove(identifier); }
};

/// A new one (`MakeRef<ParamTree>()`) is empty and of the current version.
class ParamTree final : public ParamList<RX::IExporterParamContainer> {
public:
    /// The tree behind a container that this host made.
    static ParamTree& Of(const RX::ContainerRef& container) { return static_cast<ParamTree&>(*container); }

    RX::ContainerRef Container() { return RX::ContainerRef::Retain(this); }

    /// The multi-groups.
    ParamNodes& Nodes() override { return mMultiGroups; }

    /// Both are null when there is none.
    ParamNode* MultiGroup(u32 index) const;
    Param* Find(std::u16string_view identifier, u32 multiGroup = 0) const;

    /// As `Find`, but throws `std::out_of_range`.
    Param& At(std::u16string_view identifier, u32 multiGroup = 0) const;

    void SetVersion(u32 version) override { mVersion = version; }
    u32 GetVersion() override { return mVersion; }
    void GetMultiGroup(RX::ItemRef& item, u32 index) override { item = RX::ItemRef::Retain(MultiGroup(index)); }

private:
    ParamNodes mMultiGroups{nullptr};
    u32 mVersion = kCurrentVersion;
};

/// Offers the helper and the system preset loader through the class factory. An `ExporterState` sees to this;
/// only the first call does anything.
void RegisterParamClasses();

} // namespace Host
