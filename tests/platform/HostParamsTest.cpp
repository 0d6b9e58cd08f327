/*
 * Builds parameter trees through the interfaces and suite calls that the library uses, then
 * compares them with the host's own tree, often as described text. The fixture fetches the
 * exporter's container, creates items with the helper and queries them for their writable side.
 * Items are counted references to tree nodes, so several tests check what remains reachable once a
 * node or the whole tree is removed. The last test covers parsing a typed text into a value and
 * needs no exporter.
 */
#include "HostFixture.h"
#include "platform/framework/ClassFactory.h"
#include "platform/host/ParamText.h"
#include "tessaro/host/ParamSuites.h"
#include "tessaro/support/SizeQuery.h"
#include "tests/support/Positions.h"
#include "tests/support/SmallStack.h"

namespace Host {
namespace {

using namespace RX;
using enum HostParamType;
using Tessaro::Testing::PositionOf;

class HostParams : public HostFixture {
protected:
    HostParams()
    {
        IExporterParamContainer* container = nullptr;
        Suite<ExportPrivateParamSuite>().GetParamContainer(mID, &container);
        // The suite hands out a plain pointer, so the fixture takes a reference of its own to hold
        // for the whole test.
        mContainer = ContainerRef::Retain(container);
    }

    ItemRef AddMultiGroup(const std::u16string& identifier)
    {
        ItemRef item;
        mHelper->CreateMultiGroup(item, mContainer, identifier);
        return item;
    }

    ItemRef AddGroup(const ItemRef& parent, const std::u16string& identifier)
    {
        ItemRef item;
        mHelper->CreateGroup(item, parent, identifier);
        return item;
    }

    ItemRef AddParam(const ItemRef& parent, HostParamType type, const std::u16string& identifier)
    {
        ItemRef item;
        mHelper->CreateParam(item, type, parent);
        // The helper takes no identifier for a parameter, so the item is already in the tree when
        // it gets its name.
        Writable(item)->SetIdentifier(identifier);
        return item;
    }

    /// Gives the tree an empty multi-group and a second one with these parameters.
    void FillSecondGroup(const std::vector<Param>& params)
    {
        // The empty first group makes index 1 differ from the default 0, so a call that ignores
        // its group index finds nothing.
        AddMultiGroup(u"0");
        AddMultiGroup(u"1");
        for (const Param& param : params)
            Tree().MultiGroup(1)->Children().Add(param);
    }

    // Reading and writing are separate interfaces of one item. The query gives the writable one,
    // which shares the same node.
    static KSB::InterfaceRef<IExporterParam> Writable(const ItemRef& item)
    {
        return KSB::QueryRef<IExporterParam>(item);
    }

    // Gives an empty reference when the item has no parent, as for a multi-group or a removed
    // item.
    static ItemRef ParentOf(const ItemRef& item)
    {
        ItemRef parent;
        item->GetParent(parent);
        return parent;
    }

    // Gives an empty reference for an item that cannot have children, such as a number.
    static KSB::InterfaceRef<IExporterParamList> ChildrenOf(const ItemRef& item)
    {
        KSB::InterfaceRef<IExporterParamList> children;
        item->GetChildren(children);
        return children;
    }

    // Reads through mState, so it must not be called after a test has reset it.
    ParamTree& Tree() { return mState->Params(); }

    ContainerRef mContainer;
    KSB::InterfaceRef<IExporterParamHelper> mHelper =
        KSB::QueryRef<IExporterParamHelper>(KSB::CreateClassInstanceRef(kExporterParamHelperClassID));
};

TEST(HostParamInterfaces, KeepTheirPositions)
{
    // Each pair holds the position found and the position required. An entry late in an interface
    // also notices a method added or removed anywhere before it.
    const std::pair<size_t, size_t> positions[] = {
        {PositionOf(&IExporterParamItem::QueryInterface), 3},
        {PositionOf(&IExporterParamItem::GetValue), 8},
        {PositionOf(&IExporterParamItem::IsOptionalEnabled), 15},
        {PositionOf(&IExporterParamItem::GetChildren), 22},
        {PositionOf(&IExporterParamItem::GetParent), 25},
        {PositionOf(&IExporterParamItem::GetGroupValue), 37},
        {PositionOf(&IExporterParam::SetOptional), 13},
        {PositionOf(&IExporterParam::AddListValue), 23},
        {PositionOf(&IExporterParam::SetGroupValue), 29},
        {PositionOf(&IExporterParamList::RemoveItem), 9},
        {PositionOf(&IExporterParamContainer::GetMultiGroup), 13},
        {PositionOf(&IExporterParamHelper::CreateMultiGroup), 6},
        {PositionOf(&ISystemPresetLoader::LoadSystemPreset), 4},
    };
    for (const auto& [actual, expected] : positions)
        EXPECT_EQ(actual, expected);
}

TEST_F(HostParams, ShowWhatTheLibraryBuilt)
{
    const ItemRef group = AddMultiGroup(u"0");
    const ItemRef tab = AddGroup(group, u"Tab");
    Writable(tab)->SetName(u"Video");

    const auto width = Writable(AddParam(tab, kInt, u"Width"));
    width->SetValue(ParamValue(640));
    width->SetRange(ParamValue(16), ParamValue(8192));
    // This entry is cleared again below, so its absence from the description shows that clearing
    // works and that later entries still arrive.
    width->AddListValue(ParamValue(1), u"Gone");
    width->ClearListValues();
    width->AddListValue(ParamValue(640), u"Small");
    width->AllowUnlistedValues(true);
    width->SetOptional(true);
    width->SetHidden(true);

    Writable(AddParam(tab, kFloat, u"Rate"))->SetValue(ParamValue(29.97));
    Writable(AddParam(tab, kPoint, u"Aspect"))->SetValue(ParamValue(Point{4, 3}));
    Writable(AddParam(tab, kString, u"Title"))->SetValue(ParamValue<std::u16string>(u"Zoë"));
    const auto password = Writable(AddParam(group, kString, u"Password"));
    password->SetValue(ParamValue<std::u16string>(u"secret"));
    password->SetMasked(true);
    Writable(AddParam(AddMultiGroup(u"1"), kButton, u"Go"))->SetDisabled(true);

    // The dots after the list stand for permitted unlisted values. "Optional off" appears because
    // the parameter was made optional but never switched on, and the masked text is replaced by
    // stars.
    EXPECT_EQ(Describe(Tree()), R"(0 multi-group
  Tab "Video" group
    Width int = 640 [16..8192] {640 "Small", ...} (optional off, hidden)
    Rate float = 29.97
    Aspect point = 4:3
    Title string = "Zoë"
  Password string = ***
1 multi-group
  Go button (disabled)
)");
}

TEST_F(HostParams, GiveAValueOnlyInItsOwnType)
{
    const ItemRef item = AddParam(AddMultiGroup(u"0"), kInt64, u"Ticks");
    // The -1 in both values marks an output that was not written. A parameter that has no value
    // yet leaves it there.
    ParamValue<i64> wide(-1);
    ParamValue<i32> narrow(-1);
    item->GetValue(wide);
    EXPECT_EQ(wide.GetValue(), -1);

    Tree().At(u"Ticks").value = i64{1} << 40;
    // Only the 64-bit request matches the parameter's type. The 32-bit one is left at -1 and does
    // not receive a shortened 2^40.
    item->GetValue(wide);
    item->GetValue(narrow);
    EXPECT_EQ(wide.GetValue(), i64{1} << 40);
    EXPECT_EQ(narrow.GetValue(), -1);

    Writable(item)->SetRange(ParamValue<i64>(2), ParamValue<i64>(3));
    // The two bounds are handled apart: the minimum is refused for its type while the maximum
    // still arrives as 3.
    item->GetRange(narrow, wide);
    EXPECT_EQ(narrow.GetValue(), -1);
    EXPECT_EQ(wide.GetValue(), 3);
}

TEST_F(HostParams, AreFoundInTreeOrderAndKnowTheirPlace)
{
    const ItemRef first = AddMultiGroup(u"0");
    const ItemRef second = AddMultiGroup(u"1");
    const ItemRef tab = AddGroup(first, u"Tab");
    const ItemRef deep = AddParam(tab, kInt, u"X");
    const ItemRef shallow = AddParam(first, kInt, u"X");
    const ItemRef other = AddParam(second, kInt, u"X");

    ItemRef found;
    // Order in the tree decides, not depth. The tab was added before the shallow item, so its
    // child is met first.
    mContainer->FindItem(found, u"X", true);
    EXPECT_EQ(found, deep);
    ChildrenOf(first)->FindItem(found, u"X", false);
    EXPECT_EQ(found, shallow);
    // Without descending, the container looks only at its multi-groups. A failed search also
    // clears the earlier result.
    mContainer->FindItem(found, u"X", false);
    EXPECT_FALSE(found);
    mContainer->GetMultiGroup(found, 1);
    EXPECT_EQ(found, second);
    // With two groups, index 2 is just past the end and gives an empty reference instead of an
    // error.
    mContainer->GetMultiGroup(found, 2);
    EXPECT_FALSE(found);

    // Starts with a foreign item to show that the list is replaced, not extended.
    ItemRefs items = {other};
    ChildrenOf(first)->GetItems(items);
    EXPECT_EQ(items, (ItemRefs{tab, shallow}));
    EXPECT_EQ(ParentOf(deep), tab);
    EXPECT_FALSE(ParentOf(first));
    EXPECT_FALSE(ChildrenOf(deep));
    EXPECT_EQ(other->GetMultiGroupIndex(), 1U);
    EXPECT_FALSE(KSB::QueryRef<IExporterParamHelper>(deep));
    // The tab sits in group 0, so a lookup in group 1 must throw.
    EXPECT_THROW(Tree().At(u"Tab", 1), std::out_of_range);
}

TEST_F(HostParams, OutliveTheirPlaceInTheTree)
{
    const ItemRef removed = AddParam(AddGroup(AddMultiGroup(u"0"), u"Tab"), kInt, u"Removed");
    const ItemRef kept = AddParam(ParentOf(removed), kInt, u"Kept");
    auto list = ChildrenOf(ParentOf(kept));
    list->RemoveItem(u"Removed");
    // Removing an identifier that is already gone does nothing.
    list->RemoveItem(u"Removed");
    // The item is still held here, but it no longer has a place in the tree.
    EXPECT_FALSE(ParentOf(removed));

    EXPECT_EQ(Suite<ExportParamSuite>().RemoveParams(mID, ExportParamSuite::kAllMultiGroups, nullptr), kHostOK);
    EXPECT_EQ(Describe(Tree()), "");
    // The tree is empty by now, yet the list reference keeps its group, and so the kept parameter
    // remains listed.
    ItemRefs items;
    list->GetItems(items);
    EXPECT_EQ(items, ItemRefs{kept});
    // This was the last hold on the group. Once it is freed, the surviving child must report no
    // parent and not point at freed memory.
    list.Release();
    EXPECT_FALSE(ParentOf(kept));
}

TEST_F(HostParams, AreFoundAndFreedAtAnyDepth)
{
    // One recursive call per level would overrun the small stack at this depth, so searching and
    // freeing both have to work without recursion.
    constexpr size_t kDepth = 50'000;
    Tessaro::Testing::RunOnSmallStack([&] {
        ParamNode* node = &Tree().Nodes().Add({.type = kMultiGroup, .identifier = u"0"});
        ItemRef middle;
        for (size_t level = 0; level < kDepth; ++level) {
            node = &node->Children().Add({.type = kGroup, .identifier = u"G"});
            // Holds on to one group halfway down, at level 25,000, so that clearing the tree must
            // stop there.
            if (level == kDepth / 2)
                middle = ItemRef::Retain(node);
        }
        const ItemRef deepest = ItemRef::Retain(&node->Children().Add({.type = kInt, .identifier = u"X"}));

        ItemRef found;
        mContainer->FindItem(found, u"X", true);
        EXPECT_EQ(found, deepest);
        EXPECT_EQ(Tree().Find(u"X"), &static_cast<ParamNode&>(*deepest).Data());

        // What a caller still holds keeps what lies below it, however the tree above is freed.
        Tree().Clear();
        EXPECT_FALSE(ParentOf(middle));
        ChildrenOf(middle)->FindItem(found, u"X", true);
        EXPECT_EQ(found, deepest);
        EXPECT_TRUE(ParentOf(deepest));
        // Frees the groups between the middle and the deepest item. That item itself survives
        // through the references held here, but without a parent.
        middle.Release();
        EXPECT_FALSE(ParentOf(deepest));
    });
}

TEST_F(HostParams, AreEditedThroughRecordsByTheirType)
{
    FillSecondGroup(
        {{kBool, u"B"}, {kInt, u"I"}, {kInt64, u"L"}, {kFloat, u"F"}, {kString, u"S"}, {kPoint, u"P"}});
    const auto& suite = Suite<ExportParamSuite>();
    // Reads a record, changes it and writes it back, as a caller would. The identifier is passed
    // on as plain char text, although the tree stores UTF-16.
    const auto edit = [&](const char* identifier, auto change) {
        ExportParamRecord record{};
        EXPECT_EQ(suite.GetParamRecord(mID, 1, identifier, &record), kHostOK);
        change(record);
        EXPECT_EQ(suite.SetParamRecord(mID, 1, identifier, &record), kHostOK);
    };
    edit("B", [](auto& record) { record.value.intValue = record.hidden = 1; });
    // Setting one bound leaves the other at zero, which gives [0..9] here and [-1.5..0] for the
    // float below.
    edit("I", [](auto& record) { record.value.intValue = -7, record.maximum.intValue = 9; });
    edit("L", [](auto& record) { record.value.int64Value = i64{1} << 40, record.disabled = 1; });
    edit("F", [](auto& record) { record.value.floatValue = 0.5, record.minimum.floatValue = -1.5; });
    edit("S", [](auto& record) { Tessaro::SetFieldText(record.text, u"text"); });
    edit("P", [](auto& record) { record.value.ratio = {16, 9}; });

    // List values travel as untyped pointers, so the parameter's type decides how much is read.
    // Reading 64 bits for an int would take in the neighbouring -1 and not give 3.
    const i32 small[2] = {3, -1};
    const f64 real = 2.5;
    suite.AddListValue(mID, 1, "I", small, u"Gone");
    suite.ClearListValues(mID, 1, "I");
    suite.AddListValue(mID, 1, "I", small, u"Three");
    suite.AddListValue(mID, 1, "F", &real, u"More");

    const std::string edited = R"(B bool = true (hidden)
I int = -7 [0..9] {3 "Three"}
L int64 = 1099511627776 (disabled)
F float = 0.5 [-1.5..0] {2.5 "More"}
S string = "text"
P point = 16:9
)";
    EXPECT_EQ(Describe(Tree().MultiGroup(1)->Children()), edited);
    // Writing back an unchanged record must not alter the parameter, whatever its type. This would
    // reveal a field that is read one way and written another.
    for (const char* identifier : {"B", "I", "L", "F", "S", "P"})
        edit(identifier, [](auto&) {});
    EXPECT_EQ(Describe(Tree().MultiGroup(1)->Children()), edited);

    ExportParamRecord record{};
    // The parameter exists only in group 1, so asking group 0 for it fails.
    EXPECT_EQ(suite.GetParamRecord(mID, 0, "B", &record), kHostFailed);
}

TEST_F(HostParams, ALongTextSurvivesARecordThatOnlyHidesIt)
{
    // The record's text field takes 255 characters, so 300 cannot pass through it whole.
    const std::u16string text(300, u'x');
    FillSecondGroup({{.type = kString, .identifier = u"S", .value = text}});
    ExportParamRecord record{};
    Suite<ExportParamSuite>().GetParamRecord(mID, 1, "S", &record);
    EXPECT_EQ(Tessaro::FieldText(record.text).size(), 255U);

    record.hidden = 1;
    // The record now holds a shortened text. Storing it just because another field changed would
    // lose 45 characters, so the tree has to keep its own text.
    Suite<ExportParamSuite>().SetParamRecord(mID, 1, "S", &record);
    EXPECT_EQ(Tree().At(u"S", 1).value, Value(text));
}

TEST_F(HostParams, TheSystemPresetIsANewEmptyTree)
{
    // Puts something into the exporter's tree, so an empty preset proves that it is a tree of its
    // own.
    AddMultiGroup(u"0");
    ContainerRef preset;
    KSB::QueryRef<ISystemPresetLoader>(KSB::CreateClassInstanceRef(kSystemPresetLoaderClassID))
        ->LoadSystemPreset(preset);
    EXPECT_EQ(ParamTree::Of(preset).Nodes().size(), 0U);
    EXPECT_EQ(preset->GetVersion(), 2U);
}

TEST(HostParamText, ParsesWholeValuesOfTheParametersType)
{
    // An empty expectation means the text is refused. "12ab" fails because the whole text must be
    // used, 4294967296 fits only the 64-bit type, and "16:-9" fails because the parts of a point
    // are unsigned.
    const std::tuple<HostParamType, std::string_view, std::optional<Value>> cases[] = {
        {kBool, "true", true},
        {kBool, "false", false},
        {kBool, "yes", {}},
        {kInt, "-7", -7},
        {kInt, "Large", 1280},
        {kInt, "12ab", {}},
        {kInt, "", {}},
        {kInt, "4294967296", {}},
        {kInt64, "4294967296", i64{1} << 32},
        {kFloat, "29.97", 29.97},
        {kFloat, "nan", {}},
        {kString, "Zoë", u"Zoë"},
        {kPoint, "16:9", Point{16, 9}},
        {kPoint, "16", {}},
        {kPoint, "16:-9", {}},
        {kButton, "1", {}},
    };
    // Each case carries one list entry named Large with the value 1280, which is how the int case
    // turns a name into a number.
    for (const auto& [type, text, expected] : cases)
        EXPECT_EQ(ParseValue({.type = type, .list = {{1280, u"Large"}}}, text), expected) << text;
}

} // namespace
} // namespace Host
