// Single edits and buttons on their way to the writer, and the writer's own changes on their way back.
#include "ParamsFixture.h"
#include "tessaro/ErrorManager.h"
#include "tessaro/support/ScopedService.h"

namespace Tessaro::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The width is shown under this name, while the other properties these tests add are found by
// their id written as text, such as "100" for id 100.
constexpr char16_t kWidth[] = u"TRVKVideoWidth";

void ConfigureTwoCodecs(WriterState& writer)
{
    writer.NewVault(writer.video.media).Add<CVGroupProperty>({.id = kPropVideoCodecGroup});
    // The ids 1 and 7 sit at the indexes 0 and 1, so a test can tell an id from an index: choosing
    // 7 has to give a currentCodec of 1.
    writer.video.codecs = {{.id = 1, .name = u"Fast"}, {.id = 7, .name = u"Fine", .hasDialog = true}};
    // Only the second codec has property 100, so a parameter of that name proves that its
    // properties are on show.
    writer.NewVault(writer.video.codecs[1].properties).Add<CVBoolProperty>({.id = 100});
}

// The two helpers form a probe for rebuilds. The property is added behind the exporter's back, so
// it must be added after Open, and finding it later means that the tree was built anew in between.
class ParamChanges : public ParamsFixture {
protected:
    /// Lets the writer grow a property without telling anybody; only a rebuild shows it.
    void AddUnseenProperty() { Writer().NewVault(Writer().audio.media).Add<CVBoolProperty>({.id = 999}); }
    bool ShowsUnseenProperty() const { return mExporter->Params().Find(u"999") != nullptr; }
};

// Gives one vault the ids from 1000 and another, with optional properties, those from 2000, both
// in the order of kEditOfEveryType. An id is therefore its base plus the row, and a type added to
// one list only would shift every later pair.
TEST_F(ParamChanges, AnEditOfAnyTypeReachesItsProperty)
{
    Host::Exporter& exporter = Open([](WriterState& writer) {
        AddEveryType<Plain>(writer.NewVault(writer.video.media), 1000);
        AddEveryType<CVOptionalProperty>(writer.NewVault(writer.audio.media), 2000);
    });

    for (u32 offset = 0; const auto& [value, saved] : kEditOfEveryType) {
        const u32 plain = 1000 + offset;
        // The increment has to come after plain has read the offset. The first round works on 1000
        // and 2000, the second on 1001 and 2001.
        const u32 optional = 2000 + offset++;
        // Must come before the edit, as the saved text is expected to end in " on".
        Param(RX::ValueToText(optional)).optionalEnabled = true;
        // An edit that is simply taken over answers false. The tests expect true where the
        // exporter put a value back, chose another codec or was asked to bring the tree up to
        // date.
        EXPECT_FALSE(exporter.Change(RX::ValueToText(plain), value));
        EXPECT_FALSE(exporter.Change(RX::ValueToText(optional), value));
        EXPECT_EQ(Saved(plain), saved);
        EXPECT_EQ(Saved(optional), saved + " on");
    }
    EXPECT_THAT(mEvents, IsEmpty());

    // Only the switch is flipped here, so the change is announced without a new value. The
    // property keeps its number and text, and just the ending turns from " on" to " off".
    Param(u"2008").optionalEnabled = false;
    exporter.NotifyChanged(u"2008");
    EXPECT_EQ(Saved(2008), "2147483648:Top off");
}

TEST_F(ParamChanges, AnEditNeedsAParameterOnlyWhereTheWriterHasTheSetting)
{
    Host::Exporter& exporter = OpenWithWidth();
    AddUnseenProperty();

    // No vault has the id 404, so the notice is dropped quietly. Property 999 does exist in the
    // writer but has no parameter to read from, which throws before the property is touched.
    EXPECT_FALSE(exporter.NotifyChanged(u"404"));
    EXPECT_THROW(exporter.NotifyChanged(u"999"), KSB::NullInterfaceException);

    EXPECT_EQ(Saved(999), "0");
    EXPECT_EQ(Calls().Count("OnPropertyChanged"), 0u);
    EXPECT_THAT(mEvents, IsEmpty());
}

// The numbers need more than 32 bits: kWide is 4294967296, and cutting kWide + 1 to 32 bits would
// leave 1.
TEST_F(ParamChanges, AWideNumberIsShownEditedAndKept)
{
    Host::Exporter& exporter = Open([](WriterState& writer) {
        writer.NewVault(writer.video.media)
            .Add<CVLongProperty>({.id = 100},
                                 {.value = kWide, .range = {{0, 2 * kWide}}, .type = VDataType_QWORD});
    });
    EXPECT_EQ(Param(u"100").value, Host::Value(kWide));

    EXPECT_FALSE(exporter.Change(u"100", kWide + 1));
    // The range ends at 2 * kWide, so 3 * kWide is refused. Property and parameter both go back to
    // the last accepted number, 4294967297, and PostProcess still succeeds afterwards.
    EXPECT_TRUE(exporter.Change(u"100", 3 * kWide));
    EXPECT_EQ(exporter.PostProcess(), kHostOK);

    EXPECT_THAT(Messages(), ElementsAre("Property Data Invalid!"));
    EXPECT_EQ(Saved(100), "4294967297");
    EXPECT_EQ(Param(u"100").value, Host::Value(kWide + 1));
}

// Three vaults hold the same id. Group 0 has no width in its own target, so its edit lands in the
// codec's vault, ahead of the muxer's. Group 1 has one and takes its edit itself. The muxer's
// width keeps its 640 throughout.
TEST_F(ParamChanges, AnEditGoesToTheFirstVaultThatKnowsTheId)
{
    Host::Exporter& exporter = Open([](WriterState& writer) {
        writer.groups = {{.id = 1, .name = u"One"}, {.id = 2, .name = u"Two"}};
        AddWidth(writer.NewVault(writer.groups[1].target));
        AddWidth(writer.NewVault(writer.video.codecs[0].properties));
        AddWidth(writer.NewVault(writer.muxer));
    });
    Rebuild();

    exporter.Change(kWidth, 100, 0);
    exporter.Change(kWidth, 200, 1);

    // Reads from a given vault, because the id alone can't say which of the three widths is meant.
    const auto width = [](const Vault& vault) {
        return Saved(Fetch(vault, &IVPropertyVault::GetPropertyByID, kPropVideoWidth));
    };
    EXPECT_EQ(width(Writer().video.codecs[0].properties), "100");
    EXPECT_EQ(width(Writer().groups[1].target), "200");
    EXPECT_EQ(width(Writer().muxer), "640");
}

TEST_F(ParamChanges, ARefusedValueGivesOneEventAndTheOldTree)
{
    Host::Exporter& exporter = OpenWithWidth();
    const std::string before = Tree();

    // The width runs from 16 to 4096, so 5000 is out of range. The exporter has to put the old
    // number back into the parameter itself, or the tree would still show 5000.
    EXPECT_TRUE(exporter.Change(kWidth, 5000));

    EXPECT_THAT(Messages(), ElementsAre("Property Data Invalid!"));
    EXPECT_EQ(Tree(), before);
}

// Three custom values are turned down, and each must give one event and leave its parameter as it
// was.
TEST_F(ParamChanges, ARefusedCustomValueLeavesTheOldItemSelected)
{
    Host::Exporter& exporter = Open([](WriterState& writer) {
        CVPropertyVault& vault = writer.NewVault(writer.video.media);
        vault.Add<CVRatioProperty>({.id = 100}, {.items = {{1, u"NTSC"}}});
        // Item 9 is the custom one, so 0.75 would have a place to go. It fails only because the
        // writer's OnPropertyChanged is made to veto it.
        vault.Add<CVExEnumProperty>({.id = 101}, {.items = {{1, u"Half", 0.5}, {9, u"Other"}}, .customId = 9});
        // Without a customId there is no item that could take 0.75.
        vault.Add<CVExEnumProperty>({.id = 102}, {.items = {{1, u"Half", 0.5}}});
    });
    const std::string before = Tree();
    Calls().Fail("OnPropertyChanged(101)", kWarnPropertyChangeVeto);

    EXPECT_TRUE(exporter.Change(u"100", RX::Point{4, 0}));
    EXPECT_TRUE(exporter.Change(u"101", 0.75));
    EXPECT_TRUE(exporter.Change(u"102", 0.75));

    EXPECT_EQ(mEvents.size(), 3u);
    EXPECT_EQ(Tree(), before);
}

TEST_F(ParamChanges, TheCodecPopupSelectsACodecAndShowsItsProperties)
{
    Host::Exporter& exporter = Open(ConfigureTwoCodecs);

    // The popup carries the codec's id, 7, while the writer is given its index, 1.
    EXPECT_TRUE(exporter.Change(u"TRVKVideoCodec", 7));
    EXPECT_EQ(Writer().video.currentCodec, 1u);
    EXPECT_TRUE(exporter.Params().Find(u"100"));
    EXPECT_FALSE(Param(u"TRVKVideoCodecPrefsButton").hidden);

    // No codec has the id 42, so the popup falls back to the one in use.
    EXPECT_TRUE(exporter.Change(u"TRVKVideoCodec", 42));
    EXPECT_EQ(Param(u"TRVKVideoCodec").value, Host::Value(7));
    EXPECT_TRUE(exporter.NotifyChanged(u"TRVKAudioCodec")) << "even without such a popup";
}

// A rebuild makes the parameters anew, so the tick has to be carried over or found again
// elsewhere; otherwise the box would come back without it.
TEST_F(ParamChanges, TheDepthCheckboxSurvivesARebuild)
{
    Host::Exporter& exporter = Open(ConfigureTwoCodecs);

    EXPECT_FALSE(exporter.Change(u"TRVKRenderDeepColor", true));
    Rebuild();

    EXPECT_EQ(Param(u"TRVKRenderDeepColor").value, Host::Value(true));
}

// Group 7 doesn't exist, yet the notice still brings the tree in line with the stream flags.
TEST_F(ParamChanges, TheStreamFlagsApplyEvenToAnUnknownGroup)
{
    Host::Exporter& exporter = OpenWithWidth();
    const std::string both = Tree();

    exporter.SetStreams({.audio = true});
    EXPECT_TRUE(exporter.NotifyChanged(kWidth, 7));
    EXPECT_FALSE(exporter.Params().Find(u"TRVKVideoTabGroup"));
    // The flags were already applied by the call before, so the same notice now has nothing to do.
    EXPECT_FALSE(exporter.NotifyChanged(kWidth, 7));

    exporter.SetStreams({.video = true, .audio = true});
    EXPECT_TRUE(exporter.NotifyChanged(kWidth, 7));
    EXPECT_EQ(Tree(), both);
}

// A request that arrives while no change is running is remembered and not carried out on the spot.
// The next change does the work and answers true; the one after it answers false, because the
// request is used up.
TEST_F(ParamChanges, AResyncAskedForBetweenChangesIsDoneByTheNext)
{
    Host::Exporter& exporter = OpenWithWidth();
    AddUnseenProperty();
    Writer().sink->OnSettingsChanged();

    EXPECT_TRUE(exporter.Change(kWidth, 320));
    EXPECT_TRUE(ShowsUnseenProperty());
    EXPECT_FALSE(exporter.Change(kWidth, 330));
}

TEST_F(ParamChanges, NewPropertiesAreShownAtOnceButOnlyDuringAChange)
{
    Host::Exporter& exporter = OpenWithWidth();
    AddUnseenProperty();
    // No change is running, so this notice has no effect on the tree.
    Writer().sink->OnPropertiesChanged(nullptr, nullptr);
    EXPECT_FALSE(ShowsUnseenProperty());

    mWriter.onPropertyChanged = [this](WriterState& writer, IVProperty&) {
        writer.sink->OnPropertiesChanged(nullptr, nullptr);
        // Checked inside the callback: the rebuild is finished when OnPropertiesChanged returns,
        // and does not wait for the end of the change.
        EXPECT_TRUE(ShowsUnseenProperty());
        return kOK;
    };
    EXPECT_TRUE(exporter.Change(kWidth, 320));
    // The rebuild happened in the middle of the edit and must not bring back the old width.
    EXPECT_EQ(Param(kWidth).value, Host::Value(320));
}

TEST_F(ParamChanges, ANotificationFromInsideARebuildDoesNotRecurse)
{
    OpenWithWidth();
    const std::string before = Tree();
    // A rebuild calls GetMediaProperties, and each such call sends a notice here. If the notice
    // started another rebuild, that one would ask again, without end.
    Calls().On("GetMediaProperties", [this] { Writer().sink->OnPropertiesChanged(nullptr, nullptr); });

    Rebuild();

    EXPECT_EQ(Tree(), before);
}

// The rebuild runs beneath a call made by the writer, so its exception has to stop in the sink.
// The edit itself still counts: the width is 320 and no event is raised.
TEST_F(ParamChanges, AFailedRebuildDoesNotThrowIntoTheWriter)
{
    Host::Exporter& exporter = OpenWithWidth();
    mWriter.onPropertyChanged = [](WriterState& writer, IVProperty&) {
        // Armed inside the callback, so that the first call to hit it is the one made by the
        // rebuild.
        Calls().Throw(Nth(1, "GetMediaProperties"));
        return writer.sink->OnPropertiesChanged(nullptr, nullptr);
    };

    EXPECT_TRUE(exporter.Change(kWidth, 320));

    EXPECT_THAT(mEvents, IsEmpty());
    EXPECT_EQ(Param(kWidth).value, Host::Value(320));
}

// A change must be marked as finished even when it leaves by an exception. If the mark stayed, the
// notice below would be taken for one during a change and would rebuild the tree.
TEST_F(ParamChanges, AChangeThatThrowsIsOver)
{
    Host::Exporter& exporter = OpenWithWidth();
    EXPECT_THROW(exporter.NotifyChanged(u"TRVKRenderDeepColor"), KSB::NullInterfaceException);

    AddUnseenProperty();
    Writer().sink->OnPropertiesChanged(nullptr, nullptr);
    EXPECT_FALSE(ShowsUnseenProperty());
}

TEST_F(ParamChanges, AButtonsCodeDecidesWhatFollows)
{
    // In each row a button is pressed whose action returns the code. The last two columns tell
    // whether the tree is rebuilt and which messages appear; a row without events expects none.
    const struct {
        const char16_t* pressed;
        u32 code;
        bool rebuilds;
        Lines events;
    } cases[] = {
        {u"100", kButtonChangedValues, true},
        {u"100", kButtonChangedLayout, true},
        {u"100", kButtonFailed, false, {"Codec not found!"}},
        {u"100", 0x1, false},
        {u"101", kButtonChangedValues, false},
        {kWidth, kButtonChangedValues, false},
        {u"TRVKVideoCodecPrefsButton", 0, true},
    };
    for (const auto& row : cases) {
        // Each row opens the exporter again, so a property shown by an earlier row can't pass for
        // a rebuild. The code is copied because the action runs long after this setup has
        // returned.
        Host::Exporter& exporter = Open([code = row.code](WriterState& writer) {
            CVPropertyVault& vault = writer.NewVault(writer.video.media);
            AddWidth(vault);
            vault.Add<CVCmdButtonProperty>({.id = 100}, {.action = [code] { return code; }});
        });
        // The error is set in every row, though only kButtonFailed may turn it into a message. The
        // other rows show that a leftover error is not reported.
        ScopedService<IVErrorManager>(Writer().services)
            ->SetLastError(kErrPresetCodecNotFound, kSeverityError, nullptr, nullptr);
        AddUnseenProperty();

        EXPECT_EQ(exporter.PressButton(row.pressed), kHostOK);

        EXPECT_EQ(ShowsUnseenProperty(), row.rebuilds) << Narrow(row.pressed) << ' ' << row.code;
        EXPECT_EQ(Messages(), row.events);
    }
    EXPECT_EQ(Calls().Count("OpenSettings"), 1u);
}

using WriterChanges = ParamsFixture;

// The reverse of an edit: the property is changed first, and the parameter has to follow once the
// writer reports it.
TEST_F(WriterChanges, ANewValueOfAnyTypeReachesTheHost)
{
    Open([](WriterState& writer) {
        AddEveryType<Plain>(writer.NewVault(writer.video.media), 1000);
        AddEveryType<CVOptionalProperty>(writer.NewVault(writer.audio.media), 2000);
    });

    for (const u32 first : {1000, 2000}) {
        for (u32 id = first; const auto& [value, saved] : kEditOfEveryType) {
            const std::u16string text = StringUtils::VUTF8ToUTF16(saved);
            // Loading directly tells nobody, so the report that follows is what carries the value
            // over.
            Check(WriterProperty<IVPropertySerializer>(id)->LoadDirectDataFromPreset(
                text.c_str(), static_cast<u32>(text.size())));
            EXPECT_TRUE(Writer().ReportChanges({{.id = id}}));
            // This value is kept in single precision. Widened to a double, 0.1f is about
            // 0.10000000149 and not 0.1, so the expected value takes the same detour.
            const bool singlePrecision = saved == "2:0.1";
            EXPECT_EQ(Param(RX::ValueToText(id)).value, singlePrecision ? Host::Value(f64{0.1f}) : value) << id;
            ++id;
        }
    }
}

TEST_F(WriterChanges, RangesListsAndLongTextsFollow)
{
    Open([](WriterState& writer) { AddEveryType<Plain>(writer.NewVault(writer.video.media), 1000); });
    WriterProperty<CVLongProperty>(1001)->SetRange({10, 20});
    // The lower bound passes through single precision and shows up as 0.10000000149011612, while
    // the double property below keeps 0.1.
    WriterProperty<CVFloatProperty>(1005)->SetRange({0.1, 2});
    WriterProperty<CVFloatProperty>(1006)->SetRange({0.1, 1e300});
    // A text is cut to 255 units for the host, so 45 of these 300 are dropped.
    WriterProperty<CVWStringProperty>(1007)->SetDirectCurString(std::u16string(300, u'x').c_str());
    WriterProperty<CVEnumProperty>(1008)->SetItems({{5, u"Five"}});
    WriterProperty<CVEnumLongProperty>(1010)->SetItems({8000, 44100});
    WriterProperty<CVEnumLongProperty>(1010)->Info().flags |= kPropertyDisabled;

    // Property 1012 was not altered. It is listed to show that a report leaves a 64-bit item,
    // 4294967296, whole.
    Writer().ReportChanges({{1001}, {1005}, {1006}, {1007}, {1008}, {1010}, {1012}});

    EXPECT_EQ(Line(u"1001"), R"(1001 "Byte" int = 20 [10..20])");
    EXPECT_EQ(Line(u"1005"), R"(1005 "Float" float = 0.5 [0.10000000149011612..2])");
    EXPECT_EQ(Line(u"1006"), R"(1006 "Double" float = 0.1 [0.1..1e+300])");
    EXPECT_EQ(Param(u"1007").value, Host::Value(std::u16string(255, u'x')));
    EXPECT_EQ(Line(u"1008"), R"(1008 "Enum" int = 5 {5 "Five"})");
    EXPECT_EQ(Line(u"1010"), R"(1010 "EnumLong" int = 44100 {8000 "8000", 44100 "44100"} (disabled))");
    EXPECT_EQ(Line(u"1012"), R"(1012 "ExEnum64" int64 = 4294967296 {4294967296 "Wide", 0 "Other", ...})");

    // A character of two units that would not fit whole is left out.
    const std::u16string film = u"\U0001F3AC";
    // The film sign takes two units. After 254 letters only one unit is left, so the sign is
    // dropped and 254 remain. After 253 letters it fits exactly, and just the last "x" goes.
    for (const auto& [text, shown] :
         {std::pair{std::u16string(254, u'x') + film, std::u16string(254, u'x')},
          std::pair{std::u16string(253, u'x') + film + u"x", std::u16string(253, u'x') + film}}) {
        WriterProperty<CVWStringProperty>(1007)->SetDirectCurString(text.c_str());
        Writer().ReportChanges({{1007}});
        EXPECT_EQ(Param(u"1007").value, Host::Value(shown));
    }
}

TEST_F(WriterChanges, TheFlagsAndTheModeDecideWhatIsUpdated)
{
    OpenWithWidth();
    // The direct setter sends no report of its own, so the parameter stays at 640 until a report
    // below takes the value over.
    WriterProperty<CVLongProperty>(kPropVideoWidth)->SetDirectCurValue(320);

    // With 0 as the second argument the report is still answered with true, but nothing is
    // updated.
    EXPECT_TRUE(Writer().ReportChanges({{kPropVideoWidth}}, 0));
    EXPECT_EQ(Line(kWidth), R"(TRVKVideoWidth "Width" int = 640 [16..4096])");
    // Hiding a parameter does not fetch its value, so 640 stays although the property holds 320.
    Writer().ReportChanges({{kPropVideoWidth, kChangedToHidden}});
    EXPECT_EQ(Line(kWidth), R"(TRVKVideoWidth "Width" int = 640 [16..4096] (hidden))");
    // Shown wins over hidden when both are set, and showing also brings the value up to date.
    Writer().ReportChanges({{kPropVideoWidth, kChangedToShown | kChangedToHidden}});
    EXPECT_EQ(Line(kWidth), R"(TRVKVideoWidth "Width" int = 320 [16..4096])");
    EXPECT_FALSE(Writer().ReportChanges({}));
}

// The id 0 becomes the name "0". The report is answered as usual, but the parameter keeps 5
// although the property holds 7.
TEST_F(WriterChanges, AParameterNamedLikeItsMultiGroupIsNotFound)
{
    Open([](WriterState& writer) {
        writer.NewVault(writer.video.media).Add<CVLongProperty>({.id = 0}, {.value = 5, .range = {{0, 9}}});
    });
    WriterProperty<CVLongProperty>(0)->SetDirectCurValue(7);

    EXPECT_TRUE(Writer().ReportChanges({{0}}));

    EXPECT_EQ(Param(u"0").value, Host::Value(5));
}

/// Hands out the width as its only change, and notes each question.
class WidthChange final : public IVPropertyChangeList {
public:
    // Only a reference is kept, so the settings must outlive the list.
    explicit WidthChange(const WriterSettings& settings) : mSettings(settings) {}

    // Starts the walk over. Without the reset, a second walk would get kFalse at once and find no
    // change.
    VRESULT GetFirstChange(IVProperty** origin, IVProperty** affected, u32* flags) override
    {
        mAsked.push_back("first");
        mGiven = false;
        return GetChange(origin, affected, flags);
    }

    VRESULT GetNextChange(IVProperty** origin, IVProperty** affected, u32* flags) override
    {
        mAsked.push_back("next");
        return GetChange(origin, affected, flags);
    }

    // The questions in the order they came, for the test to compare.
    Lines mAsked;

private:
    VRESULT GetChange(IVProperty** origin, IVProperty** affected, u32* flags)
    {
        // The first call after a reset finds false and goes on; later calls find true and report
        // the end with kFalse, leaving the outputs untouched.
        if (std::exchange(mGiven, true))
            return kFalse;
        *origin = mSettings.Find(kPropVideoWidth).Detach();
        *affected = nullptr;
        *flags = kChangedValue;
        return kOK;
    }

    const WriterSettings& mSettings;
    bool mGiven = false;
};

TEST_F(WriterChanges, TheFirstChangeIsAProbeAndTheWalkStartsAgain)
{
    OpenWithWidth();
    WriterProperty<CVLongProperty>(kPropVideoWidth)->SetDirectCurValue(320);
    WidthChange changes(Writer());

    EXPECT_TRUE(Writer().changeCallback(0, 0, &changes, Writer().changeContext, kChangesApplied));

    // The first question only finds out whether there is any change. The walk then asks for the
    // first again, gets the width once more, and ends at the kFalse answer to "next".
    EXPECT_THAT(changes.mAsked, ElementsAre("first", "first", "next"));
    EXPECT_EQ(Param(kWidth).value, Host::Value(320));
}

TEST_F(WriterChanges, AChangeThatFailsIsSkippedAndOnlyTheFirstGroupIsUpdated)
{
    Open([](WriterState& writer) {
        AddWidth(writer.NewVault(writer.video.media));
        writer.groups = {{.id = 1, .name = u"One"}, {.id = 2, .name = u"Two"}};
    });
    Rebuild();
    WriterProperty<CVLongProperty>(kPropVideoWidth)->SetDirectCurValue(320);
    // Makes one lookup fail while the report is handled. The width is listed twice below, so a
    // failure can cost one entry and still leave another to deliver 320.
    Calls().Throw(Nth(1, "GetMediaProperties"));

    EXPECT_TRUE(Writer().ReportChanges({{404}, {kPropVideoWidth}, {kPropVideoWidth}}));

    EXPECT_EQ(Param(kWidth, 0).value, Host::Value(320));
    // The second group shows the same property but is not updated by the report.
    EXPECT_EQ(Param(kWidth, 1).value, Host::Value(640));
}

TEST_F(WriterChanges, AreIgnoredBeforeThereIsATree)
{
    OpenWithWidth();
    exportStdParms stdParms = Host::StandardParameters();
    void* instance = nullptr;
    // Makes an instance without building its tree, which Open would have done.
    ZELWrapper::MakeInstance(&stdParms, mExporter->State().ID(), 0, 0, 0, &instance);

    // Unlike the direct setter, this one reports the change itself. It must succeed even though
    // there are no parameters yet to receive it.
    EXPECT_EQ(WriterProperty<CVLongProperty>(kPropVideoWidth)->SetCurValue(320), kOK);

    EXPECT_EQ(Param(kWidth).value, Host::Value(640));
    ZELWrapper::ReleaseInstance(instance);
    // The callback is withdrawn once, when the instance is released.
    EXPECT_THAT(Calls().Only({"(null)"}), ElementsAre("writer.SetPropertyChangeCallback(null)"));
}

} // namespace
} // namespace Tessaro::Testing
