// The whole tree on its way to the writer, and the upgrade that an old one gets first.
#include "ParamsFixture.h"
#include "params/HostNodes.h"
#include "tests/support/SmallStack.h"

namespace Tessaro::Testing {
namespace {

using RX::HostParamType;
using testing::ElementsAre;
using testing::IsEmpty;

// The tests edit the parameter under this identifier and then read the result from the writer
// under the id kPropVideoWidth.
constexpr char16_t kWidth[] = u"TRVKVideoWidth";

/// "id" for a property outside any group, "group/id" for another.
std::string Contents(const Vault& vault)
{
    // Each entry brings its own leading space, so an empty vault gives an empty string and the
    // caller's label stands alone, as in "muxer".
    std::string text;
    for (u32 index = 0; index < ValueOr(0, vault, &IVPropertyVault::GetItemCount); ++index) {
        const auto property = Fetch(vault, &IVPropertyVault::GetItem, index);
        const u32 group = ValueOrThrow(property, &IVProperty::GetPropertyGroupID);
        // Property 111 in group 110 becomes " 110/111", while property 100 with group 0 becomes "
        // 100".
        text += ' ' + (group ? std::to_string(group) + '/' : "") +
                std::to_string(ValueOrThrow(property, &IVProperty::GetPropertyID));
    }
    return text;
}

// Gives one line each for writer and muxer, then two per stream (media and codec), then one per
// item. The tests compare the whole list, so a property that lands in the wrong vault shows up
// twice: absent in one line and extra in another.
Lines Outline(IVPresetFileParser* preset)
{
    using Preset = IVPresetFileParser;
    Lines lines{"writer" + Contents(Fetch(preset, &Preset::GetWriterProperties)),
                "muxer" + Contents(Fetch(preset, &Preset::GetMuxerProperties))};
    for (u32 index = 0; index < ValueOrThrow(preset, &Preset::GetStreamCount); ++index) {
        // The index serves to find the kind; the getters below take the kind, not the index.
        const u32 kind = ValueOrThrow(preset, &Preset::GetStreamKind, index);
        lines.push_back((kind == kVideoStream ? "video" : "audio") +
                        Contents(Fetch(preset, &Preset::GetMediaProperties, kind)));
        lines.push_back("codec " + Narrow(TextOf(preset, &Preset::GetCodecName, kind)) + ':' +
                        Contents(Fetch(preset, &Preset::GetCodecProperties, kind)));
    }
    for (u32 index = 0, id = 0; index < ValueOrThrow(preset, &Preset::GetItemCount); ++index) {
        // GetItem returns the name and fills `id` on the way, so it has to run in a statement of
        // its own before `id` is printed.
        const std::string name = Narrow(TextOf(preset, &Preset::GetItem, index, &id));
        lines.push_back(name + ' ' + std::to_string(id) + ':' +
                        Contents(Fetch(preset, &Preset::GetItemProperties, index)));
    }
    return lines;
}

class PostProcess : public ParamsFixture {
protected:
    /// By the vault's position and the property's id.
    using Values = std::map<std::pair<size_t, u32>, std::string>;

    // The position is part of the key because two vaults may hold the same id, as the two groups
    // of the next test do. With the id alone, one value would overwrite the other.
    Values AllValues() const
    {
        Values values;
        for (size_t position = 0; const Vault& vault : Writer().Vaults()) {
            for (u32 index = 0; index < ValueOrThrow(vault, &IVPropertyVault::GetItemCount); ++index) {
                const auto property = Fetch(vault, &IVPropertyVault::GetItem, index);
                values[{position, ValueOrThrow(property, &IVProperty::GetPropertyID)}] = Saved(property);
            }
            ++position;
        }
        return values;
    }
};

// Edits one parameter at a time and compares every value of every vault after each pass. A value
// that reaches the wrong vault, or disturbs a neighbour, therefore fails at the id that caused it.
TEST_F(PostProcess, TheWriterHoldsExactlyTheEditedValues)
{
    Host::Exporter& exporter = Open([](WriterState& writer) {
        writer.groups = {{.id = 1, .name = u"One"}, {.id = 2, .name = u"Two"}};
        // Both groups get the ids from 2000 and from 2100, so an edit can find its vault only by
        // the group it stands in. The optional properties start 100 later, which keeps the 14 ids
        // of each run apart: 2000 to 2013 and 2100 to 2113.
        for (const auto& [slot, first] : {std::pair{&writer.video.media, 1000u},
                                          {&writer.groups[0].target, 2000u},
                                          {&writer.groups[1].target, 2000u}}) {
            CVPropertyVault& vault = writer.NewVault(*slot);
            AddEveryType<Plain>(vault, first);
            AddEveryType<CVOptionalProperty>(vault, first + 100);
        }
    });
    // The edits below also reach into the second multigroup, so the tree has to show both groups
    // first.
    Rebuild();
    // A snapshot from before the first edit. Each pass changes one entry, and earlier edits stay
    // in it because the writer has to keep them too.
    Values expected = AllValues();

    // Ties a vault's position in AllValues to the multigroup that shows it and to the first id to
    // edit. The last row edits 2000 in the second group, where the first group has a property with
    // the same id.
    const struct {
        size_t vault;
        u32 multiGroup;
        u32 first;
    } places[] = {{0, 0, 1000}, {0, 0, 1100}, {1, 0, 2100}, {2, 1, 2000}};
    for (const auto& place : places) {
        // The id runs in step with the table of edits, so that table has to keep the order in
        // which AddEveryType adds its properties. For example, 2003 is the fourth, "Dword", and
        // gets 9, the top of its range.
        for (u32 id = place.first; const auto& [value, saved] : kEditOfEveryType) {
            Host::Param& param = Param(RX::ValueToText(id), place.multiGroup);
            param.value = value;
            // Switches an optional parameter on and leaves the switch of a plain one off.
            param.optionalEnabled = param.optional;
            // Has the form that Saved gives: 255 for the optional id 1101 is expected as "255 on",
            // and for a plain property as "255".
            expected[{place.vault, id}] = saved + (param.optional ? " on" : "");

            ASSERT_EQ(exporter.PostProcess(), kHostOK) << id;
            // Stops at the first difference, since every later expectation builds on this one.
            ASSERT_EQ(AllValues(), expected) << id;
            Calls().Clear();
            ++id;
        }
    }
    EXPECT_THAT(mEvents, IsEmpty());
}

TEST_F(PostProcess, TheSwitchOfAnOptionalParameterReachesTheWriter)
{
    Host::Exporter& exporter = Open([](WriterState& writer) {
        writer.NewVault(writer.video.media)
            .Add<CVOptionalProperty<CVLongProperty>>({.id = 100}, {.value = 5, .range = {{0, 9}}});
    });

    // The third pass shows that a switch can be turned on again after it was turned off; the value
    // 5 is never touched.
    for (const bool on : {true, false, true}) {
        Param(u"100").optionalEnabled = on;
        ASSERT_EQ(exporter.PostProcess(), kHostOK);
        EXPECT_EQ(ValueOrThrow(WriterProperty<IVOptionalProperty>(100), &IVOptionalProperty::GetEnabled),
                  u8{on})
            << on;
        // The tree has to agree with the writer after the pass as well, not just before it.
        EXPECT_EQ(Param(u"100").optionalEnabled, on);
    }
}

// Gives each vault ids of its own, so the outline of the preset shows where each parameter went.
TEST_F(PostProcess, EachParameterGoesToTheVaultOfItsTag)
{
    Host::Exporter& exporter = Open([](WriterState& writer) {
        writer.NewVault(writer.writer).Add<CVBoolProperty>({.id = 100});
        CVPropertyVault& muxer = writer.NewVault(writer.muxer);
        // Of these four, just 111 is expected in the preset, as "110/111": the group appears as a
        // prefix, and neither the 64-bit number 112 nor the button 113 is passed on.
        muxer.Add<CVGroupProperty>({.id = 110});
        muxer.Add<CVBoolProperty>({.id = 111, .group = 110});
        muxer.Add<CVLongProperty>({.id = 112}, {.type = VDataType_QWORD});
        muxer.Add<CVCmdButtonProperty>({.id = 113});
        AddWidth(writer.NewVault(writer.video.media));
        writer.NewVault(writer.video.codecs[0].properties).Add<CVBoolProperty>({.id = 120});
        // A vault with nothing but a group gives the bare line "audio".
        writer.NewVault(writer.audio.media).Add<CVGroupProperty>({.id = kPropAudioCodecGroup});
        writer.NewVault(writer.audio.codecs[0].properties).Add<CVBoolProperty>({.id = 130});
        // "Bare" gets no vault and is expected to yield no item, so "Cable" is the first and sole
        // one.
        writer.groups = {{.id = 11, .name = u"Bare"}, {.id = 12, .name = u"Cable"}};
        writer.NewVault(writer.groups[1].target).Add<CVBoolProperty>({.id = 140});
    });
    Rebuild();
    Lines outline;
    // The preset is read inside the call that hands it over, and the outline is kept for the
    // checks after PostProcess returns.
    mWriter.onApplyPreset = [&](WriterState&, IVPresetFileParser& preset) {
        outline = Outline(&preset);
        return kOK;
    };

    exporter.PostProcess();
    EXPECT_THAT(outline, ElementsAre("writer 100", "muxer 110/111", "video 1", "codec -1: 120", "audio",
                                     "codec 2: 130", "Cable 12: 140"));

    // With video off, both of its lines have to go, while the writer, muxer, audio and item lines
    // stay as they were.
    exporter.SetStreams({.audio = true});
    exporter.PostProcess();
    EXPECT_THAT(outline, ElementsAre("writer 100", "muxer 110/111", "audio", "codec 2: 130", "Cable 12: 140"));
}

TEST_F(PostProcess, NestedGroupsKeepTheOrderAndTheGroupOfTheirParameters)
{
    Host::Exporter& exporter = OpenWithWidth();
    Lines outline;
    mWriter.onApplyPreset = [&](WriterState&, IVPresetFileParser& preset) {
        outline = Outline(&preset);
        return kOK;
    };
    // The tag is what sends these parameters to the video stream's media properties; their ids
    // belong to no property of this writer.
    const auto param = [](u32 id) {
        return Host::Param{
            .type = HostParamType::kBool, .identifier = RX::ValueToText(id), .tag = u"videoMediaProps"};
    };
    const auto group = [](const char16_t* identifier) {
        return Host::Param{.type = HostParamType::kGroup, .identifier = identifier};
    };
    Host::ParamTree& tree = exporter.Params();
    tree.Clear();
    // Being inside "tab" gives a parameter no group: 201 is expected without a prefix.
    Host::ParamNodes& tab = tree.Nodes()
                                .Add({.type = HostParamType::kMultiGroup, .identifier = u"0"})
                                .Children()
                                .Add(group(u"tab"))
                                .Children();
    tab.Add(param(201));
    Host::ParamNodes& seven = tab.Add(group(u"7")).Children();
    seven.Add(param(202));
    // The innermost group counts, so 203 is in 8. The next parameter, 204, has to fall back to 7,
    // and 205 to no group at all.
    seven.Add(group(u"8")).Children().Add(param(203));
    seven.Add(param(204));
    tab.Add(param(205));
    // An empty group leaves no trace in the outline.
    tab.Add(group(u"9"));
    // The number at the front of the identifier is the group's id, so 206 is expected as "10/206".
    tab.Add(group(u"10 wide")).Children().Add(param(206));
    tab.Add(param(207));

    exporter.PostProcess();

    EXPECT_THAT(outline, ElementsAre("writer", "muxer", "video 201 7/202 8/203 7/204 205 10/206 207",
                                     "codec -1:", "audio", "codec -1:"));
}

// There is no Rebuild here: the tree made on opening has to lead the value to the vault of group
// 11 by itself.
TEST_F(PostProcess, TheDefaultTreeNamesItsGroup)
{
    Host::Exporter& exporter = Open([](WriterState& writer) {
        writer.groups = {{.id = 11, .name = u"Modem"}};
        AddWidth(writer.NewVault(writer.groups[0].target));
    });
    Param(kWidth).value = 320;

    EXPECT_EQ(exporter.PostProcess(), kHostOK);
    EXPECT_EQ(Saved(kPropVideoWidth), "320");
}

TEST_F(PostProcess, AnExEnumKeepsItsValueThoughTheWriterReportsTheOldOne)
{
    Host::Exporter& exporter = Open([](WriterState& writer) {
        // "Auto" has no value of its own, and "Other" is the entry for custom values.
        writer.NewVault(writer.video.media)
            .Add<CVExEnumProperty>({.id = 100},
                                   {.items = {{1, u"Two", 2.0}, {2, u"Auto"}, {9, u"Other"}}, .customId = 9});
    });
    // Reports property 100 as changed while the preset is still being applied. The choice made in
    // the tree has to survive that report.
    mWriter.onApplyPreset = [](WriterState& writer, IVPresetFileParser&) {
        writer.ReportChanges({{100}});
        return kOK;
    };
    // 0.0 is not the value of any item, and the expected outcome is "Auto" with id 2, not the
    // custom entry 9.
    Param(u"100").value = 0.0;

    exporter.PostProcess();

    EXPECT_EQ(WriterProperty<CVExEnumProperty>(100)->CurId(), 2u);
}

TEST_F(PostProcess, TheDepthCheckboxIsTakenFromTheTree)
{
    // The vault holds nothing but the codec group, so the checkbox has no property added for it
    // here, and its value has to come through the pass in the tree.
    Host::Exporter& exporter = Open([](WriterState& writer) {
        writer.NewVault(writer.video.media).Add<CVGroupProperty>({.id = kPropVideoCodecGroup});
    });
    Param(u"TRVKRenderDeepColor").value = true;

    exporter.PostProcess();

    EXPECT_EQ(Param(u"TRVKRenderDeepColor").value, Host::Value(true));
}

TEST_F(PostProcess, ARefusalIsReportedAndLeavesTheTree)
{
    Host::Exporter& exporter = OpenWithWidth();
    Param(kWidth).value = 320;
    // The frame size error is handed on unchanged; each of the other codes is answered with 21.
    const std::pair<VRESULT, HostResult> cases[] = {
        {0x40050019, 21},
        {0xC0060005, 21},
        {0x4005000A, 21},
        {0x40060018, 21},
        {kErrPresetFrameSize, kErrPresetFrameSize},
        {0xC00B0002, 21},
    };
    for (const auto& [refusal, answer] : cases) {
        // The failure is set up anew for each round and strikes the first ApplyPreset of that
        // round.
        Calls().Fail(Nth(1, "ApplyPreset"), refusal);
        EXPECT_EQ(exporter.PostProcess(), answer);
    }

    // One event per refusal; the text is checked for the last one.
    ASSERT_EQ(mEvents.size(), std::size(cases));
    EXPECT_EQ(Messages().back(),
              "Incompatible settings detected in preset! These will be set to default values.");
    // The user's 320 is still there after six refusals, so a refused preset does not put the
    // writer's 640 back.
    EXPECT_EQ(Param(kWidth).value, Host::Value(320));
}

TEST_F(PostProcess, AnEmptyTreeChangesNothing)
{
    Host::Exporter& exporter = OpenWithWidth();
    exporter.Params().Clear();

    EXPECT_EQ(static_cast<VRESULT>(exporter.PostProcess()), 0xC0080003);
    // Opening clears the log of calls, so an empty log means that PostProcess turned back before
    // it called the writer.
    EXPECT_THAT(Calls().All(), IsEmpty());
}

TEST_F(PostProcess, OnlyARebuildOrAnUpgradeNeedsTheHostsMakerOfNodes)
{
    Host::Exporter& exporter = OpenWithWidth();
    // Declared after the exporter is open, so the default tree already exists; from here to the
    // end of the test no maker is registered.
    const HelperInPlace none;

    // A refusal ends the pass before the tree is rebuilt, so both refusals return their usual
    // answers without a maker.
    Calls().Fail(Nth(1, "ApplyPreset"), 0x40060018);
    EXPECT_EQ(exporter.PostProcess(), 21);
    Calls().Fail(Nth(1, "ApplyPreset"), kErrPresetFrameSize);
    EXPECT_EQ(exporter.PostProcess(), kErrPresetFrameSize);
    // No failure is set this time. The preset is accepted, the pass goes on to the rebuild, and
    // that throws for want of a maker.
    EXPECT_THROW(exporter.PostProcess(), KSB::NullInterfaceException);

    exporter.Params().Clear();
    EXPECT_EQ(static_cast<VRESULT>(exporter.PostProcess()), 0xC0080003);
}

// The length of a frame at 30000/1001 per second. The tests give a rate of 25 as 28'224'000, so a
// second has 705'600'000 ticks, and 705'600'000 * 1001 / 30000 = 23'543'520.
constexpr i64 kTicks2997 = 23'543'520;

// One type serves the value and both bounds, so they cannot differ in kind. The bounds are rates
// per second, not ticks: an upgrade that converts them turns 60 into the lower bound and 10 into
// the upper one.
template <class T>
Host::Param OldRate(HostParamType type, T value, const char16_t* typeTag,
                    const char16_t* identifier = u"TRVKVideoFPS")
{
    return {.type = type,
            .identifier = identifier,
            .value = value,
            .minimum = T{10},
            .maximum = T{60},
            .tag = u"videoMediaProps",
            .typeTag = typeTag};
}

Host::Param OldCode(u32 code)
{
    // A code with the top bit set, such as 0x80000004, becomes the negative number with the same
    // bits, because the parameter holds a signed 32-bit value.
    return OldRate(HostParamType::kInt, static_cast<i32>(code), u"enum");
}

Host::Param OldInt(const char16_t* identifier, i32 value, const char16_t* tag = u"videoMediaProps")
{
    return {.type = HostParamType::kInt, .identifier = identifier, .value = value, .tag = tag};
}

class Upgrade : public ParamsFixture {
protected:
    /// Replaces the tree by a version 1 set, whose parameters lie in a tab or `depth` groups below it.
    void Store(std::initializer_list<Host::Param> params, size_t depth = 0)
    {
        Host::ParamTree& tree = mExporter->Params();
        tree.Clear();
        // Version 1 marks the set as old. After the upgrade the tests expect version 2.
        tree.SetVersion(1);
        Host::ParamNode& multiGroup =
            tree.Nodes().Add({.type = HostParamType::kMultiGroup, .identifier = u"0"});
        Host::ParamNode* parent =
            &multiGroup.Children().Add({.type = HostParamType::kGroup, .identifier = u"tab"});
        // Goes down one level per turn without recursion, so a depth of 50'000 costs no stack
        // here. The parameters all end up in the deepest group.
        for (size_t level = 0; level < depth; ++level)
            parent = &parent->Children().Add({.type = HostParamType::kGroup, .identifier = u"7 deep"});
        for (const Host::Param& param : params)
            parent->Children().Add(param);
    }

    /// A writer that refuses the set leaves it to be looked at.
    void UpgradeOnly()
    {
        // The refusal comes after the upgrade but before the rebuild, which would replace the
        // upgraded nodes by a tree made from the writer. It has to be set up before each
        // PostProcess.
        Calls().Fail(Nth(1, "ApplyPreset"));
        mExporter->PostProcess();
    }
};

TEST_F(Upgrade, AnOldSetIsUpgradedAndThenApplied)
{
    // The file type decides which upgrade rules run.
    mWriter.fileTypes[0].fourCC = kFourCCMPEG2;
    Open([](WriterState& writer) {
        // All three properties lie in the video stream's vault, even the audio sample rate,
        // because the old parameters carry the tag of that vault and a rename keeps it.
        CVPropertyVault& vault = writer.NewVault(writer.video.media);
        vault.Add<CVEnumProperty>(
            {.id = kPropVideoFrameRate},
            {.items = {{28'224'000, u"25"}, {kTicks2997, u"29.97"}}, .idType = VDataType_ENUM64});
        vault.Add<CVEnumProperty>({.id = kPropDisplayFormat}, {.items = {{0, u"Plain"}, {1, u"Drop"}}});
        vault.Add<CVLongProperty>({.id = kPropAudioSampleRate});
    });
    // The one old code feeds two properties: 4 stands for 29.97 and the top bit for "Drop".
    // Without that bit, the table of file types below expects a display format of 0.
    Store({OldCode(0x80000004), OldInt(u"50", 48000)});

    EXPECT_EQ(mExporter->PostProcess(), kHostOK);

    EXPECT_EQ(mExporter->Params().GetVersion(), 2u);
    EXPECT_EQ(Saved(kPropVideoFrameRate), "23543520:29.97");
    EXPECT_EQ(Saved(kPropDisplayFormat), "1:Drop");
    EXPECT_EQ(Saved(kPropAudioSampleRate), "48000");
}

TEST_F(Upgrade, ASetOfAnyDepthIsEditedUpgradedAppliedAndRebuilt)
{
    mWriter.fileTypes[0].fourCC = kFourCCMPEG2;
    Open([](WriterState& writer) {
        CVPropertyVault& vault = writer.NewVault(writer.video.media);
        AddWidth(vault);
        vault.Add<CVEnumProperty>(
            {.id = kPropVideoFrameRate},
            {.items = {{28'224'000, u"25"}, {kTicks2997, u"29.97"}}, .idType = VDataType_ENUM64});
        vault.Add<CVEnumProperty>({.id = kPropDisplayFormat}, {.items = {{0, u"Plain"}, {1, u"Drop"}}});
        vault.Add<CVLongProperty>({.id = kPropAudioSampleRate});
    });
    // Puts the parameters below 50'000 nested groups, so any step that recursed once per level
    // would exhaust the small stack.
    Store({OldCode(0x80000004), OldInt(u"50", 48000), OldInt(kWidth, 640)}, 50'000);

    // Both start with the opposite of what is expected, so the checks cannot pass unless the code
    // on the small stack has run and set them.
    bool rebuilt = true;
    HostResult result = kHostFailed;
    RunOnSmallStack([&] {
        rebuilt = mExporter->Change(kWidth, 320);
        result = mExporter->PostProcess();
    });

    EXPECT_FALSE(rebuilt);
    EXPECT_EQ(result, kHostOK);
    EXPECT_EQ(Saved(kPropVideoWidth), "320");
    EXPECT_EQ(Saved(kPropVideoFrameRate), "23543520:29.97");
    EXPECT_EQ(Saved(kPropDisplayFormat), "1:Drop");
    EXPECT_EQ(Saved(kPropAudioSampleRate), "48000");
    // The old groups are gone because the accepted set was followed by a rebuild; the new tree
    // shows the 320 set by Change.
    EXPECT_EQ(mExporter->Params().Nodes().Find(u"7 deep"), nullptr);
    EXPECT_EQ(Param(kWidth).value, Host::Value(320));
}

// A rename alters the existing node in place, so it works without a maker.
TEST_F(Upgrade, ARenameNeedsNoMakerOfNodes)
{
    mWriter.fileTypes[0].fourCC = kFourCCMPEG2;
    OpenWithWidth();
    Store({OldInt(u"50", 48000)});
    const HelperInPlace none;

    UpgradeOnly();

    EXPECT_EQ(Line(u"TRVKAudioRatePerSecond"), R"(TRVKAudioRatePerSecond int = 48000)");
}

// Each row pairs a frame rate, which would need a new node, with two parameters that a rename can
// handle. The rate has to stay as it was while the rename still happens.
TEST_F(Upgrade, WithoutAMakerOfNodesOnlyTheRulesThatMakeNoneRun)
{
    const struct {
        u32 fourCC;
        Host::Param kept;
    } cases[] = {
        {kFourCCH264, OldCode(5)},
        {kFourCCMPEG2, OldCode(0)},
        {kFourCCWindowsMedia, OldRate(HostParamType::kFloat, 25.0, u"exEnum", u"111")},
        {kFourCCFLVNative, OldCode(11)},
    };
    Open(nullptr);
    for (const auto& row : cases) {
        mWriter.fileTypes[0].fourCC = row.fourCC;
        Store({row.kept, OldInt(u"169", 1), OldInt(u"50", 48000)});
        // Lives for one round, so the usual maker is back before the next row.
        const HelperInPlace none;

        UpgradeOnly();

        // Windows Media renames 169 and leaves 50 alone; the other three types do the reverse.
        const std::string renamed = row.fourCC == kFourCCWindowsMedia
                                        ? "\nTRVKVideoAspect int = 1\n50 int = 48000\n"
                                        : "\n169 int = 1\nTRVKAudioRatePerSecond int = 48000\n";
        EXPECT_EQ(Below(u"tab"), '\n' + Host::Describe(row.kept) + renamed) << row.fourCC;
        // The set counts as upgraded even when some of its rules could not run.
        EXPECT_EQ(mExporter->Params().GetVersion(), 2u) << row.fourCC;
    }
}

// The same old parameter can fare differently by type: 6600 with the value 50 becomes 14 for F4V
// but stays 50 for H.264. For AVI the audio codec decides, which is why a row can name one. Rows
// with an empty tag, an unlisted code or an empty type tag show what has to keep its value.
TEST_F(Upgrade, EachFileTypeHasItsRules)
{
    // The bounds are the old rates in ticks: 705'600'000 / 60 = 11'760'000 and 705'600'000 / 10 =
    // 70'560'000.
    const auto rate = [](i64 ticks) {
        return "TRVKVideoFPS int64 = " + std::to_string(ticks) + " [11760000..70560000]";
    };
    const struct {
        u32 fourCC;
        Host::Param old;
        std::string upgraded;
        u32 audioCodec = 2;
    } cases[] = {
        {kFourCCWindowsMedia, OldInt(u"169", 1), "TRVKVideoAspect int = 1"},
        {kFourCCWindowsMedia, OldInt(u"169", 1, u""), "169 int = 1"},
        {kFourCCWindowsMedia, OldRate(HostParamType::kFloat, 25.0, u"exEnum", u"111"), rate(28'224'000)},
        {kFourCCWindowsMedia, OldInt(u"50", 1), "50 int = 1"},
        {kFourCCDVD, OldCode(4), "92 \"Display Format\" int = 0 [0..0]\n" + rate(kTicks2997)},
        {kFourCCMPEG2, OldCode(9), "TRVKVideoFPS int = 9 [10..60]\n92 \"Display Format\" int = 0 [0..0]"},
        {kFourCCMPEG2BluRay, OldCode(7), rate(11'771'760)},
        {kFourCCH264, OldCode(3), rate(56'448'000)},
        {kFourCCMPEG4, OldCode(5), rate(29'429'400)},
        {kFourCCH264, OldRate(HostParamType::kFloat, 25.0, u""), "TRVKVideoFPS float = 25 [10..60]"},
        {kFourCCH264BluRay, OldInt(u"50", 1), "TRVKAudioRatePerSecond int = 1"},
        {kFourCCFLVNative, OldCode(11), rate(705'600'000)},
        {kFourCCFLVNative, OldCode(6), "TRVKVideoFPS int = 6 [10..60]"},
        {kFourCCF4VNative, OldRate(HostParamType::kFloat, 30.0, u"exEnum"), rate(23'520'000)},
        {kFourCCF4VNative, OldRate(HostParamType::kInt64, i64{99}, u"enum"),
         "TRVKVideoFPS int64 = 99 [10..60]"},
        {kFourCCF4VNative,
         {.type = HostParamType::kInt64,
          .identifier = u"TRVKVideoFPS",
          .value = i64{99},
          .minimum = i64{60},
          .maximum = i64{10},
          .tag = u"videoMediaProps"},
         "TRVKVideoFPS int64 = 99 [10..60]"},
        {kFourCCF4VNative, OldInt(u"6600", 50), "6600 int = 14"},
        {kFourCCF4VNative, OldInt(u"6600", 48), "6600 int = 48"},
        {kFourCCH264, OldInt(u"6600", 50), "6600 int = 50"},
        {kFourCCAVI, OldInt(u"6600", 50), "6600 int = 14", kCodecAAC2},
        {kFourCCAVI, OldInt(u"50", 1), "TRVKAudioRatePerSecond int = 1", kCodecAAC},
    };
    Open(nullptr);
    for (const auto& row : cases) {
        // Changed under an exporter that is already open, so the rules have to follow the type
        // found at the time of the upgrade.
        mWriter.fileTypes[0].fourCC = row.fourCC;
        Writer().audio.codecs[0].id = row.audioCodec;
        Store({row.old});
        UpgradeOnly();
        // Compares everything in the tab, so a node too many or in the wrong order fails as well.
        EXPECT_EQ(Below(u"tab"), '\n' + row.upgraded + '\n');
    }
}

// The walk yields parameters and buttons but no groups. It goes into a group where it meets it and
// then carries on behind it: "d" follows the inner multigroup, and the empty group adds nothing.
TEST(HostNodes, ParamsComeInTreeOrder)
{
    using enum HostParamType;
    const auto tree = Host::MakeRef<Host::ParamTree>();
    Host::ParamNodes& multiGroup = tree->Nodes().Add({.type = kMultiGroup, .identifier = u"0"}).Children();
    multiGroup.Add({.type = kInt, .identifier = u"a"});
    Host::ParamNodes& group = multiGroup.Add({.type = kGroup, .identifier = u"group"}).Children();
    group.Add({.type = kInt, .identifier = u"b"});
    group.Add({.type = kMultiGroup, .identifier = u"inner"})
        .Children()
        .Add({.type = kButton, .identifier = u"c"});
    group.Add({.type = kInt, .identifier = u"d"});
    multiGroup.Add({.type = kGroup, .identifier = u"empty"});
    multiGroup.Add({.type = kString, .identifier = u"e"});

    std::string identifiers;
    for (const RX::ItemRef& item : ZELWrapper::ParamsIn(tree->Container()))
        identifiers += Narrow(ZELWrapper::IdentifierOf(item));
    EXPECT_EQ(identifiers, "abcde");
}

TEST_F(Upgrade, ANewFrameRateParameterKeepsTheOldOnesAttributes)
{
    mWriter.fileTypes[0].fourCC = kFourCCFLVNative;
    Open(nullptr);
    Host::Param old = OldRate(HostParamType::kInt64, kTicks2997, u"enum");
    old.name = u"Rate";
    old.description = u"How fast";
    // Three different numbers, so that two attributes swapped by the upgrade would be noticed.
    old.attribute25 = 25;
    old.groupID = 28;
    old.groupValue = 29;

    using P = Host::Param;
    // Sets one flag at a time. With all of them set at once, a flag copied into another's place
    // would go unseen.
    for (const auto flag : {&P::floatingPoint, &P::optional, &P::optionalEnabled, &P::masked, &P::disabled,
                            &P::hidden, &P::attribute10, &P::attribute11, &P::attribute15, &P::attribute17}) {
        Host::Param flagged = old;
        flagged.*flag = true;
        Store({flagged});
        UpgradeOnly();
        // Compares the whole parameter: the value is already in ticks, so value and bounds have to
        // stay the same too.
        EXPECT_EQ(Param(u"TRVKVideoFPS"), flagged);
    }
}

} // namespace
} // namespace Tessaro::Testing
