// From the writer's settings to the host's tree.
#include "ParamsFixture.h"
#include "params/ParamDump.h"
#include "params/ParamTreeBuilder.h"

namespace Tessaro::Testing {
namespace {

using testing::HasSubstr;

// The group names no parent, so it stands directly on a tab. The attributes pick the tab: in the
// tests below, kGroupVideo and kGroupAudio send a group to the Video or the Audio tab, while 0
// leaves a group of the writer's own vault under the multiplexer's tab.
void AddGroup(CVPropertyVault& vault, u32 id, const char16_t* name, u32 attributes = 0)
{
    vault.Add<CVGroupProperty>({.id = id, .name = name}, {.attributes = attributes});
}

// A group of 0 puts the switch directly on its vault's tab. The group need not exist yet, but the
// order counts: see switches 101 and 102 below.
void AddSwitch(CVPropertyVault& vault, u32 id, u32 group)
{
    vault.Add<CVBoolProperty>({.id = id, .group = group, .name = u"Switch"});
}

/// Something in every vault, and two of everything that can be chosen.
void ConfigureFullWriter(WriterState& writer)
{
    CVPropertyVault& muxer = writer.NewVault(writer.muxer);
    // This switch names group 100 before the group is added, so the tree shows it beside the
    // group. Switch 102 is added after the group and is shown inside it.
    AddSwitch(muxer, 101, 100);
    AddGroup(muxer, 100, u"Container");
    AddSwitch(muxer, 102, 100);

    CVPropertyVault& own = writer.NewVault(writer.writer);
    AddGroup(own, 110, u"General");
    AddSwitch(own, 111, 110);
    // The audio attribute takes this group, with its switch 121, off the multiplexer's tab and
    // onto the Audio tab, although both come from the same vault as group 110.
    AddGroup(own, 120, u"Sound", kGroupAudio);
    AddSwitch(own, 121, 120);

    AddSwitch(writer.NewVault(writer.video.media), 131, 0);
    AddSwitch(writer.NewVault(writer.audio.media), 141, 0);
    writer.video.enabled = false;
    // Codec 5 has no name, and the popup expected below leaves it out: {1 "Fast", 7 "Fine"}.
    writer.video.codecs = {
        {.id = 1, .name = u"Fast"}, {.id = 5}, {.id = 7, .name = u"Fine", .hasDialog = true}};
    // An index into the list above and not an id: 2 picks the third codec, so the popup's value is
    // its id, 7. That codec has a dialog, which keeps the settings button visible.
    writer.video.currentCodec = 2;
    AddGroup(writer.NewVault(writer.video.codecs[2].properties), kPropVideoCodecGroup, u"Picture");
    CVPropertyVault& audioCodec = writer.NewVault(writer.audio.codecs[0].properties);
    AddGroup(audioCodec, kPropAudioCodecGroup, u"Coding");
    AddSwitch(audioCodec, 151, kPropAudioCodecGroup);

    // The position becomes the number of the multi-group in the tree, while id and value travel
    // along as groupID and groupValue.
    writer.groups = {{.id = 11, .name = u"Modem", .value = 56}, {.id = 12, .name = u"Cable", .value = 512}};
    for (GroupSettings& group : writer.groups) {
        CVPropertyVault& target = writer.NewVault(group.target);
        AddGroup(target, 160, u"Rates", kGroupVideo);
        // The bitrate repeats the value of its group, 56 or 512, so a test can tell from it whose
        // target vault was read. The range has room for both.
        target.Add<CVLongProperty>({.id = kPropVideoBitrate, .group = 160, .name = u"Bitrate"},
                                   {.value = group.value, .range = {{1, 999}}});
    }
}

using ParamTree = ParamsFixture;

// One tab can gather several vaults, and this pins down their order. Video shows the media, codec
// and target vaults; Audio shows the media and codec vaults, then the writer's audio group. The
// popup, the button and the depth parameters are put into the codec group by the builder, ahead of
// the codec's own switch 151.
TEST_F(ParamTree, ShowsEveryVaultOnItsTab)
{
    // After opening, the tree holds just the first of the two groups, "Modem". The second appears
    // after a rebuild, as the next test shows.
    Open(ConfigureFullWriter);

    EXPECT_EQ(Tree(), R"(
0 "Modem" multi-group
  TRVKAudienceTabGroup "Multiplexer" group
    101 "Switch" bool = false
    100 "Container" group
      102 "Switch" bool = false
    110 "General" group
      111 "Switch" bool = false
  TRVKVideoTabGroup "Video" group
    131 "Switch" bool = false
    37 "Picture" group
      TRVKVideoCodec "Codec" int = 7 {1 "Fast", 7 "Fine"}
      TRVKVideoCodecPrefsButton "Codec Settings" button
      TRVKRenderDeepColor "Render at Maximum Depth" bool = false
      TRVKVideoBitDepth "Bit Depth" int = 24 {24 "24"} (disabled, hidden)
    160 "Rates" group
      TRVKVideoBitRate "Bitrate" int = 56 [1..999]
  TRVKAudioTabGroup "Audio" group
    141 "Switch" bool = false
    35 "Coding" group
      TRVKAudioCodec "Codec" int = 2 {2 "Raw audio"} (hidden)
      TRVKAudioCodecPrefsButton "Codec Settings" button (hidden)
      151 "Switch" bool = false
    120 "Sound" group
      121 "Switch" bool = false
)");
    // A property's tag tells which vault it came from, and so where an edit belongs. The group is
    // tagged with its own identifier instead, and the codec popup, which stands for no property of
    // a vault, has an empty tag.
    const std::pair<const char16_t*, const char*> tags[] = {
        {u"102", "muxerProps"},
        {u"111", "writerProps"},
        {u"131", "videoMediaProps"},
        {u"141", "audioMediaProps"},
        {u"151", "AudioCodecProps"},
        {u"TRVKVideoBitRate", "targetProps"},
        {u"100", "100"},
        {u"TRVKVideoCodec", ""},
    };
    for (const auto& [identifier, tag] : tags)
        EXPECT_EQ(Narrow(Param(identifier).tag), tag);
}

TEST_F(ParamTree, ARebuildShowsEachGroupWithItsOwnTarget)
{
    Open(ConfigureFullWriter);
    // The title changes after the tree was first built, so the new tab name at the end proves that
    // a rebuild asks the writer again.
    Writer().muxerTitle = u"Audiences";
    Rebuild();

    // An assertion that stops the test, because the next line reaches into the second node.
    ASSERT_EQ(mExporter->Params().Nodes().size(), 2u);
    const Host::Param& second = mExporter->Params().MultiGroup(1)->Data();
    EXPECT_EQ(Host::Describe(second), R"(1 "Cable" multi-group)");
    EXPECT_EQ(std::pair(second.groupID, second.groupValue), std::pair(12u, 512u));
    // The 1 selects the second multi-group. A value of 56 here would mean that both groups were
    // built from the first one's target.
    EXPECT_EQ(Param(u"TRVKVideoBitRate", 1).value, Host::Value(512));
    EXPECT_EQ(Line(u"TRVKAudienceTabGroup"), R"(TRVKAudienceTabGroup "Audiences" group)");
}

TEST_F(ParamTree, AFailedQueryOfTheMultiplexersNameLeavesItsTabUnnamed)
{
    Open(ConfigureFullWriter);
    // The failing query costs the tab its name and nothing more: the rebuild goes on, and the line
    // shows the identifier without a quoted name.
    Calls().Fail("GetParameterValue(16)");
    Rebuild();

    EXPECT_EQ(Line(u"TRVKAudienceTabGroup"), "TRVKAudienceTabGroup group");
}

TEST_F(ParamTree, HasNoTabForWhatTheWriterLacks)
{
    // The file type has to be changed before Open, which builds the tree from it. Without video
    // export the Video tab is gone, whereas the Audio tab stays, empty, even though the writer has
    // no audio.
    mWriter.fileTypes[0].canExportVideo = false;
    Open([](WriterState& writer) { writer.audio.present = false; });

    EXPECT_EQ(Tree(), R"(
0 multi-group
  TRVKAudioTabGroup "Audio" group
)");
}

TEST_F(ParamTree, ShowsEveryTypeOfProperty)
{
    Open([](WriterState& writer) {
        // The types take consecutive ids from 1000 in the video vault, and their optional
        // counterparts the same offsets from 2000 in the audio vault, so 1003 and 2003 are the
        // same type.
        AddEveryType<Plain>(writer.NewVault(writer.video.media), 1000);
        AddEveryType<CVOptionalProperty>(writer.NewVault(writer.audio.media), 2000);
    });

    // Values are printed in full, which shows how they were converted: 0.10000000149011612 is the
    // float 0.1 widened to a double, and 4294967296, one more than 32 bits can hold, survives in
    // the 64-bit types.
    EXPECT_EQ(Below(u"TRVKVideoTabGroup"),
              R"tree(
1000 "Bool" bool = true
1001 "Byte" int = 200
1002 "Word" int = 60000
1003 "Dword" int = 7 [1..9]
1004 "Long" int = -3 [-5..5]
1005 "Float" float = 0.5 [0..1]
1006 "Double" float = 0.1 [0..10]
1007 "Text" string = "abc"
1008 "Enum" int = 4 {4 "Four", -2147483648 "Top"}
1009 "Enum64" int64 = 1 {1 "Narrow", 4294967296 "Wide"}
1010 "EnumLong" int = 44100 {44100 "44100", 48000 "48000"}
1011 "ExEnum" float = 0.5 {0.5 "Half", 0.10000000149011612 "Tenth", ...}
1012 "ExEnum64" int64 = 4294967296 {4294967296 "Wide", ...}
)tree"
              R"tree(1013 "Ratio" point = 5:4 {1:1 "Square Pixels (1.0)", 10:11 "D1/DV NTSC (0.9091)", )tree"
              R"tree(40:33 "D1/DV NTSC Widescreen 16:9 (1.2121)", 768:702 "D1/DV PAL (1.0940)", )tree"
              R"tree(1024:702 "D1/DV PAL Widescreen 16:9 (1.4587)", 2:1 "Anamorphic 2:1 (2.0)", )tree"
              R"tree(4:3 "HD Anamorphic 1080 (1.333)", 3:2 "DVC Pro HD (1.5)", ...}
)tree");

    // An optional property must look just like the plain one at the same offset, apart from
    // identifier, tag and the optional mark. The expectation is therefore a copy of the plain
    // parameter with those three replaced, for example 2003 compared with a changed 1003.
    for (u32 offset = 0; offset < std::size(kEditOfEveryType); ++offset) {
        Host::Param expected = Param(RX::ValueToText(1000 + offset));
        expected.identifier = RX::ValueToText(2000 + offset);
        expected.tag = u"audioMediaProps";
        expected.optional = true;
        EXPECT_EQ(Param(expected.identifier), expected) << Line(expected.identifier);
    }
}

TEST_F(ParamTree, ShowsAttributesAndTheOddValues)
{
    Open([](WriterState& writer) {
        CVPropertyVault& vault = writer.NewVault(writer.video.media);
        // None of these properties has a name, so their lines go straight from identifier to type.
        // The masked text is described as *** and "key" does not show.
        vault.Add<CVWStringProperty>({.id = 100,
                                      .description = u"Secret",
                                      .flags = kPropertyDisabled,
                                      .displayFlags = kDisplayMasked | kDisplayAttribute15},
                                     {.value = u"key"});
        vault.Add<CVOptionalProperty<CVWStringProperty>>({.id = 101})->Switch(true);
        vault.Add<CVCmdButtonProperty>({.id = 102});
        // The first item carries no number and is listed as 0, the second as its 2.0.
        vault.Add<CVExEnumProperty>({.id = 103}, {.items = {{1, u"Auto"}, {2, u"Two", 2.0}}});
        // A string that holds a folder arrives at the host with the type none, and its path is not
        // shown.
        vault.Add<CVWStringProperty>({.id = 104}, {.value = u"/tmp", .type = VDataType_FOLDER});
        // The ratio follows from the item's number and not from its name: 3 gives 768:702, while 9
        // matches no known ratio and falls back to 1:1.
        vault.Add<CVRatioProperty>({.id = 105}, {.items = {{3, u"PAL"}}});
        vault.Add<CVRatioProperty>({.id = 106}, {.items = {{9, u"Unknown"}}});
    });

    // Just the start is compared; the two ratio properties that follow are checked by their values
    // below.
    EXPECT_THAT(Below(u"TRVKVideoTabGroup"), testing::StartsWith(R"(
100 string = *** (disabled, hidden)
101 string (optional on)
102 button
103 float = 0 {0 "Auto", 2 "Two", ...}
104 none
)"));
    EXPECT_EQ(Param(u"100").description, u"Secret");
    EXPECT_TRUE(Param(u"100").attribute15);
    EXPECT_FALSE(Param(u"100").attribute17);
    EXPECT_EQ(Host::ToText(Param(u"105").value), "768:702");
    EXPECT_EQ(Host::ToText(Param(u"106").value), "1:1");
}

// Switch 101 precedes the group it names. Where the tab refuses that group, the switch must go
// with it, or it would turn up on the Video tab without its group.
TEST_F(ParamTree, ARejectedGroupHidesThePropertiesBeforeIt)
{
    Open([](WriterState& writer) {
        CVPropertyVault& own = writer.NewVault(writer.writer);
        AddSwitch(own, 101, 100);
        AddGroup(own, 100, u"Sound", kGroupAudio);
    });

    // A lone line break is what a tab without children gives.
    EXPECT_EQ(Below(u"TRVKVideoTabGroup"), "\n");
    EXPECT_THAT(Below(u"TRVKAudioTabGroup"), HasSubstr("101"));
}

// The checkbox goes away for one file type altogether, and for Windows Media when the codec's own
// vault supplies the picture group. The alpha property in the media vault adds 32 to the depths on
// offer in all three rows; without it the full tree above offers 24 alone.
TEST_F(ParamTree, TheDepthParametersDependOnFileTypeAndVault)
{
    const struct {
        u32 fourCC;
        bool groupInCodecVault;
        bool hasCheckbox;
    } cases[] = {{kFourCCF4VReview, false, false},
                 {kFourCCWindowsMedia, true, false},
                 {kFourCCWindowsMedia, false, true}};

    for (const auto& row : cases) {
        mWriter.fileTypes[0].fourCC = row.fourCC;
        Open([row](WriterState& writer) {
            CVPropertyVault& media = writer.NewVault(writer.video.media);
            AddSwitch(media, kPropVideoAlpha, 0);
            // The same group goes into the codec's vault or the media vault, which is the only
            // difference between the second and third rows.
            AddGroup(row.groupInCodecVault ? writer.NewVault(writer.video.codecs[0].properties) : media,
                     kPropVideoCodecGroup, u"Picture");
        });
        EXPECT_EQ(mExporter->Params().Find(u"TRVKRenderDeepColor") != nullptr, row.hasCheckbox) << Tree();
        EXPECT_THAT(Line(u"TRVKVideoBitDepth"), HasSubstr(R"(= 24 {24 "24", 32 "32"})"));
    }
}

TEST_F(ParamTree, TheCodecPopupIsDescribedBeforeItsButtonIsMade)
{
    Open([](WriterState& writer) {
        AddGroup(writer.NewVault(writer.video.media), kPropVideoCodecGroup, u"Picture");
    });
    // Put in place after Open, so the first build still gets its buttons and the rebuild is the
    // one that fails. It has to stay alive until Rebuild has run.
    const HelperInPlace noButtons([](auto usual) { return Host::MakeRef<NoButtons>(usual); });

    EXPECT_THROW(Rebuild(), KSB::NullInterfaceException);

    // The exception cut the build short at the button, so a description found on the popup must
    // have been set before that point.
    EXPECT_EQ(Param(u"TRVKVideoCodec").description, u"The codec used to encode the video stream.");
}

// No vault offers an audio codec group here, so the builder makes one itself, under the same
// identifier 35 that the group has in the full tree. The single codec hides the popup, and its
// dialog keeps the button visible.
TEST_F(ParamTree, TheSurroundCodecGetsAGroupForItsPopup)
{
    Open([](WriterState& writer) {
        writer.audio.codecs = {{.id = kCodecSurround, .name = u"Surround", .hasDialog = true}};
    });

    EXPECT_EQ(Below(u"TRVKAudioTabGroup"), R"(
35 "Basic Audio Settings" group
  TRVKAudioCodec "Codec" int = 1398100547 {1398100547 "Surround"} (hidden)
  TRVKAudioCodecPrefsButton "Codec Settings" button
)");
}

TEST_F(ParamTree, OfTwoCodecsWithOneNameTheDefaultTreeShowsTheFirst)
{
    Open([](WriterState& writer) {
        AddGroup(writer.NewVault(writer.audio.media), kPropAudioCodecGroup, u"Coding");
        writer.audio.codecs = {{.id = 1, .name = u"Twin"}, {.id = 2, .name = u"Twin"}};
        // Index 1 is the second twin, with id 2. The default tree shows id 1 nevertheless, as the
        // name cannot tell the two apart; the rebuild shows the codec that is really current.
        writer.audio.currentCodec = 1;
    });
    EXPECT_EQ(Param(u"TRVKAudioCodec").value, Host::Value(1));

    Rebuild();
    EXPECT_EQ(Param(u"TRVKAudioCodec").value, Host::Value(2));
}

TEST_F(ParamTree, TheSystemPresetShowsTheItemsOnOffer)
{
    Open([](WriterState& writer) {
        // Without codecs there is no codec group, which leaves the Audio tabs below empty.
        writer.audio.codecs.clear();
        // The preset is built from the items on offer, one multi-group for each, and not from the
        // groups the writer has already.
        writer.items = {{.id = 21, .name = u"Phone"}, {.id = 22, .name = u"Fibre"}};
        CVPropertyVault& target = writer.NewVault(writer.items[1].target);
        AddGroup(target, 100, u"Rates", kGroupVideo);
    });
    // Taken before the preset is built and compared afterwards, because building the preset must
    // leave the exporter's own tree as it was.
    const std::string own = Tree();

    EXPECT_EQ('\n' + Host::Describe(*mExporter->SystemPresetParams()), R"(
0 "Phone" multi-group
  TRVKVideoTabGroup "Video" group
  TRVKAudioTabGroup "Audio" group
1 "Fibre" multi-group
  TRVKVideoTabGroup "Video" group
    100 "Rates" group
  TRVKAudioTabGroup "Audio" group
)");
    EXPECT_EQ(Tree(), own);
}

// Drives the builder directly instead of going through an exporter. The container has to be set
// before the default parameters are made, since they are built into it.
TEST_F(ParamTree, ARefreshWritesTheValuesAndKeepsTheNodes)
{
    mWriter.configure = [](WriterState& writer) {
        ConfigureFullWriter(writer);
        AddEveryType<Plain>(writer.NewVault(writer.audio.media), 1000);
    };
    const ZELWrapper::WriterSettings settings(mSandbox.MakeWriter(mWriter));
    const ZELWrapper::HostConnection host;
    const auto tree = Host::MakeRef<Host::ParamTree>();
    Host::RegisterParamClasses();
    ZELWrapper::ParamTreeBuilder builder(host, settings);
    builder.SetContainer(tree->Container());
    builder.MakeDefaultExporterParams();
    // The address is kept to show that a refresh updates the node in place: a node made anew would
    // break pointers held elsewhere.
    const Host::Param* const list = tree->Find(u"1010");
    // An edit as a user would make it, from 44100 to 48000. The refresh must carry it to the
    // writer and not reset it in the tree.
    tree->At(u"1010").value = 48000;
    const std::string edited = Host::Describe(*tree);

    builder.RefreshAllGroups();

    EXPECT_EQ(Saved(1010), "48000");
    EXPECT_EQ(tree->Find(u"1010"), list);
    // A refresh names no codec to the popups, so they show codec 0, which offers no settings.
    Host::Param& popup = tree->At(u"TRVKVideoCodec");
    Host::Param& button = tree->At(u"TRVKVideoCodecPrefsButton");
    EXPECT_EQ(popup.value, Host::Value(0));
    EXPECT_EQ(tree->At(u"TRVKAudioCodec").value, Host::Value(0));
    EXPECT_TRUE(button.hidden);
    // Puts back by hand the three things the refresh changed. If the description then equals the
    // one taken before, nothing else in the tree was touched.
    popup.value = 7;
    tree->At(u"TRVKAudioCodec").value = 2;
    button.hidden = false;
    EXPECT_EQ(Host::Describe(*tree), edited);
}

TEST_F(ParamTree, TheDumpListsEachVaultThatHasProperties)
{
    mWriter.configure = [](WriterState& writer) {
        writer.NewVault(writer.writer).Add<CVOptionalProperty<CVBoolProperty>>({.id = 100, .name = u"Loop"});
        // A vault without properties, which must leave no heading in the dump.
        writer.NewVault(writer.muxer);
        // The first codec has no properties and is not listed; the second appears under its name,
        // with its properties one tab deeper.
        writer.video.codecs = {{.id = 1}, {.id = 2, .name = u"Fine"}};
        writer.NewVault(writer.video.codecs[1].properties).Add<CVFloatProperty>({.id = 101, .name = u"Gamma"});
        writer.NewVault(writer.audio.media)
            .Add<CVWStringProperty>({.id = 102, .name = u"Map"}, {.type = VDataType_FILENAME});
    };
    ASSERT_EQ(ZELWrapper::DumpFile()->Open(mSandbox.Path("dump.txt")), kOK);

    // The text expected below holds a single listing, so just one of these two calls may write
    // anything.
    ZELWrapper::DumpWriterParams(mSandbox.MakeWriter(mWriter), 1);
    ZELWrapper::DumpWriterParams(mSandbox.MakeWriter(mWriter), 0);

    EXPECT_EQ(mSandbox.Read("dump.txt"), "--------------\r\n"
                                         "Scripted\r\n"
                                         "\tWriterParams:\r\n"
                                         "\t\tLoop\tVDataType_OPTIONAL\r\n"
                                         "\tCodecs:\r\n"
                                         "\t\tFine\r\n"
                                         "\t\t\tGamma\tVDataType_DOUBLE\r\n"
                                         "\tAudioMediaParams:\r\n"
                                         "\t\tMap\tVDateType_FILENAME\r\n");
}

TEST(ParamNames, MapBothWays)
{
    // The number 6500 has no name of its own, so its decimal digits serve as the name in both
    // directions.
    const std::pair<std::u16string, u32> both[] = {
        {u"TRVKVideoWidth", 1}, {u"TRVKVideoFieldType", 85}, {u"6500", 6500}};
    for (const auto& [name, id] : both) {
        EXPECT_EQ(ZELWrapper::ParamNameToPropertyId(name), id);
        EXPECT_EQ(ZELWrapper::PropertyIdToParamName(id), name);
    }
    // Leading blanks are skipped and reading stops at the first character that is no digit. Names
    // match by exact case, so the lower-case one below is read as a number, has no digits and
    // gives 0.
    EXPECT_EQ(ZELWrapper::ParamNameToPropertyId(u" 12ab"), 12u);
    EXPECT_EQ(ZELWrapper::ParamNameToPropertyId(u"trvkvideowidth"), 0u);
}

} // namespace
} // namespace Tessaro::Testing
