/*
 * Saves presets through the engine and through pipelines, loads them again and checks what comes
 * back: settings, headers, names, versions and the components of a pipeline. The scripted writers
 * carry vaults whose numbers are changed before saving, so a setting that is lost or put in the
 * wrong place shows as a wrong number. The text travels in memory streams, and the recorded calls
 * tell whether a load reused a writer, made a new one or stopped early. Engine and pipeline treat
 * some fields differently, and several tests hold the two against each other.
 */
#include "engine/FormatNames.h"
#include "engine/TranscoderEngine.h"
#include "tessaro/PropertyIds.h"
#include "tessaro/properties/Properties.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MemoryStream.h"

namespace Tessaro::Testing {
namespace {

using namespace std::string_literals;

using Preset = IVPresetFileParser;
using Header = _VHeaderAttributes;
using HeaderPtr = std::unique_ptr<Header>;
using PipelinePtr = VInterfacePtr<IVPushPipeline5>;

constexpr u32 kNumberId = 900;

// Its number starts at 0, so any other value read later was set by a test or loaded from a preset.
// It is also handed to filters and commands as the function that makes their properties.
Vault OneNumber()
{
    const auto vault = Make<CVPropertyVault>(nullptr);
    vault->Add<CVLongProperty>({.id = kNumberId});
    return vault;
}

// Gives the property that lives in the vault, so setting a value through it changes the vault.
VInterfacePtr<IVLongProperty> NumberIn(const Vault& vault)
{
    return QueryOrThrow<IVLongProperty>(Fetch(vault, &IVPropertyVault::GetPropertyByID, kNumberId));
}

i32 ValueIn(const Vault& vault)
{
    return ValueOrThrow(NumberIn(vault), &IVLongProperty::GetCurValue);
}

/// A vault in every place that a preset has for one.
void ConfigureEverything(WriterState& writer)
{
    writer.writer = OneNumber();
    writer.muxer = OneNumber();
    writer.video.media = OneNumber();
    // Only the second codec has a vault, and its id has the top bit set. Restoring it therefore
    // needs the right codec to be selected and the id to survive as text.
    writer.video.codecs = {{.id = 1}, {.id = 0x80000001, .properties = OneNumber()}};
    writer.audio.media = OneNumber();
    writer.audio.codecs[0].properties = OneNumber();
    writer.groups = {{.id = 7, .target = OneNumber()}, {.id = 8, .name = u"Broadband", .target = OneNumber()}};
    writer.groups[1].codecs[kAudioStream] = {.id = 5, .properties = OneNumber()};
}

// Selects the second codec and gives each vault its place in Vaults() as its number, so two vaults
// that change places are noticed as well as one that is lost.
void ChangeEverything(WriterState& writer)
{
    writer.video.currentCodec = 1;
    i32 next = 0;
    for (const Vault& vault : writer.Vaults())
        NumberIn(vault)->SetCurValue(++next);
}

void ExpectEverythingChanged(const WriterState& writer)
{
    EXPECT_EQ(writer.video.currentCodec, 1u);
    std::vector<i32> values;
    std::ranges::transform(writer.Vaults(), std::back_inserter(values), ValueIn);
    // The nine vaults are those of the writer, the muxer, two media, two codecs, two group targets
    // and one group codec. A vault added to ConfigureEverything needs another number here.
    EXPECT_EQ(values, (std::vector{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

Header FullHeader()
{
    Header header;
    header.SetName(u"Web");
    header.SetComments(u"Small and quick");
    header.SetFourCC(u"test");
    header.SetVersion(u"2.0");
    // The count makes room for the records, so it has to come before they are filled in by index.
    header.SetCustomDataCount(2);
    header.SetCustomData(0, u"author", u"Kim");
    header.SetCustomData(1, u"year", u"2026");
    return header;
}

// Lists the four fixed texts first, with the name at index 0, then name and data of each custom
// record. A missing text and an empty one both come out empty, so this cannot tell them apart.
std::vector<std::u16string> TextsOf(const Header& header)
{
    std::vector<std::u16string> texts;
    for (const char16_t* text : {header.mName, header.mComments, header.mFourCC, header.mVersion})
        texts.emplace_back(TextOrEmpty(text));
    for (const VCustomData& record : std::span(header.mCustomData, header.mCustomDataCount)) {
        texts.emplace_back(TextOrEmpty(record.mName));
        texts.emplace_back(TextOrEmpty(record.mData));
    }
    return texts;
}

class PresetTest : public EngineFixture {
protected:
    VInterfacePtr<Preset> NewPreset()
    {
        return FetchOrThrow(&Engine(), &IVTranscoderEngine4::CreatePresetFileParser);
    }

    VInterfacePtr<Preset> Parsed(const std::u16string& text)
    {
        const auto preset = NewPreset();
        // The length is given in characters, without the terminator.
        Check(preset->ParseText(text.c_str(), static_cast<u32>(text.size())));
        return preset;
    }

    /// A preset that says no more than its format, and perhaps the video codec's settings.
    std::u16string PresetFor(const char16_t* format, const Vault& videoCodec = nullptr)
    {
        const auto preset = NewPreset();
        preset->SetName(u"Bare");
        preset->SetFormatName(format);
        // Without a vault this passes a null pointer, and the preset can still be saved.
        preset->SetCodecProperties(kVideoStream, videoCodec.get());
        MemoryStream stream;
        Check(preset->Save(&stream));
        return stream.Text();
    }

    std::u16string SavedByEngine(const VInterfacePtr<IVWriter>& writer, const Header* header = nullptr)
    {
        MemoryStream stream;
        Check(Engine().SavePreset(&stream, writer.get(), header));
        return stream.Text();
    }

    static std::u16string Saved(const PipelinePtr& pipeline, const Header* header = nullptr)
    {
        MemoryStream stream;
        Check(pipeline->SavePreset(&stream, header));
        return stream.Text();
    }

    // Returns the result unchecked, as many tests expect a failure. A header that is handed out
    // belongs to the caller, who has to delete it.
    static VRESULT Load(const VInterfacePtr<IVPipeline>& pipeline, const std::u16string& text,
                        Header** header = nullptr)
    {
        MemoryStream stream(text);
        return pipeline->LoadPreset(&stream, header);
    }

    // The argument is an index into the scripted file types, so a test has to fill in those before
    // it asks for a type other than 0.
    PipelinePtr PipelineWithWriter(u32 fileType = 0)
    {
        const PipelinePtr pipeline = NewPushPipeline();
        Check(pipeline->AddComponent(kWriterComponent, NewWriter(fileType).get(), 1));
        return pipeline;
    }

    /// The file type of the writer that the engine makes from a preset, or its failure.
    u32 PushTypeFor(const std::u16string& text)
    {
        MemoryStream stream(text);
        VInterfacePtr<IVUnknown> writer;
        // A warning is not kOK either, so it is returned in place of a file type just as an error
        // is.
        const VRESULT result = Engine().CreatePushWriterFromPreset(&stream, writer.Put(), nullptr);
        return result == kOK ? mWriter.writers.Newest().fileType : result;
    }
};

// A name from the table gives its code, and other text is read as a decimal number with its
// fraction dropped: 1179407904.9 becomes 0x464C5620. The table is matched exactly, so a trailing
// space is enough to miss. Text that is neither, a number too large such as 1e30, and null all
// give 0.
TEST(FormatNames, GiveTheirFourCCOrAreReadAsOne)
{
    const std::pair<const char*, u32> cases[] = {
        {"MPEG2-DVD", 0x64766420},
        {"QuickTime", 0x51542020},
        {"1179407904.9", 0x464C5620},
        {"MPEG2 ", 0},
        {"FLV", 0},
        {"1e30", 0},
    };
    for (const auto& [name, fourCC] : cases)
        EXPECT_EQ(GetFourCCFromFormatName(name), fourCC) << name;
    EXPECT_EQ(GetFourCCFromFormatName(nullptr), 0u);
}

// A code without a name of its own still gives a text, "Other", as sample size 4 and channel
// layout 1 do.
TEST(FormatNames, DescribeMediaSettings)
{
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {FieldOrderToText(4), u"Progressive"}, {FieldOrderToText(5), u"Upper"},
        {FieldOrderToText(1), u"Lower"},       {SampleSizeToText(128), u"8Int"},
        {SampleSizeToText(64), u"32Float"},    {SampleSizeToText(4), u"Other"},
        {ChannelLayoutToText(63), u"5.1"},     {ChannelLayoutToText(1), u"Other"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

TEST_F(PresetTest, AWriterMadeFromASavedPresetHasTheSameSettingsAndHeader)
{
    // The wanted type comes second, so a writer that merely took the first type would be found
    // out.
    mWriter.fileTypes = {{.name = u"Other"}, {.name = u"Wanted"}};
    // Runs for each writer that is made. The new ones thus start with vaults full of zeros, and
    // the numbers 1 to 9 can only have come from the preset.
    mWriter.configure = ConfigureEverything;
    mWriter.offers.extraSettings = true;
    const auto source = NewWriter(1);
    ChangeEverything(mWriter.writers.Newest());
    const Header header = FullHeader();
    MemoryStream stream(SavedByEngine(source, &header));

    VInterfacePtr<IVUnknown> pull, push;
    Header* fromPull = nullptr;
    Header* fromPush = nullptr;
    // ASSERT is used because the header is dereferenced below and would be null after a failure.
    ASSERT_EQ(Engine().CreatePullWriterFromPreset(&stream, pull.Put(), &fromPull), kOK);
    ASSERT_EQ(Engine().CreatePushWriterFromPreset(&stream, push.Put(), &fromPush), kOK) << "It rewinds first";

    EXPECT_TRUE(Query<IVPullWriter>(pull));
    EXPECT_TRUE(Query<IVPushWriter>(push));
    EXPECT_EQ(TextsOf(*HeaderPtr(fromPull)), TextsOf(header));
    EXPECT_EQ(TextsOf(*HeaderPtr(fromPush)), TextsOf(header));
    // Index 0 is the writer that was saved; the pull writer and the push writer follow in the
    // order they were made.
    for (const size_t made : {1u, 2u}) {
        EXPECT_EQ(mWriter.writers[made].fileType, 1u);
        ExpectEverythingChanged(mWriter.writers[made]);
    }
}

// The lowest version is 0.3 for the engine and 1.05 for a pipeline. So 1.0 is kept by the one and
// raised by the other, 2.0 is kept by both, and a version that is missing or not a number counts
// as too low.
TEST_F(PresetTest, AVersionIsRaisedToTheLowestThatItsSaverWrites)
{
    const struct {
        const char16_t *given, *byEngine, *byPipeline;
    } cases[] = {
        {nullptr, u"0.3", u"1.05"}, {u"new", u"0.3", u"1.05"}, {u"0.25", u"0.3", u"1.05"},
        {u"1.0", u"1.0", u"1.05"},  {u"2.0", u"2.0", u"2.0"},
    };
    const auto versionOf = [&](const std::u16string& text) {
        return TextOf(Parsed(text), &Preset::GetFormatVersion);
    };
    for (const auto& [given, byEngine, byPipeline] : cases) {
        Header header;
        header.SetVersion(given);
        EXPECT_EQ(versionOf(SavedByEngine(NewWriter(), &header)), byEngine);
        EXPECT_EQ(versionOf(Saved(NewPushPipeline(), &header)), byPipeline);
    }
    EXPECT_EQ(versionOf(SavedByEngine(NewWriter())), u"0.3");
    // Without a header the pipeline writes no version at all, while the engine still writes its
    // lowest.
    EXPECT_EQ(versionOf(Saved(NewPushPipeline())), u"");
}

// A known code is saved under its name in the format table and an unknown one under the writer's
// own name. The FLV type is the exception: the engine writes "Clip" where a pipeline writes "FLV".
TEST_F(PresetTest, OnlyTheEngineSavesTheFLVFamilyUnderTheWritersOwnName)
{
    mWriter.fileTypes = {{u"Disc", kFourCCDVD}, {u"Clip", kFourCCFLVNative}, {u"Own", FourCC("abcd")}};
    const struct {
        u32 type;
        const char16_t *byEngine, *byPipeline;
    } cases[] = {{0, u"MPEG2-DVD", u"MPEG2-DVD"}, {1, u"Clip", u"FLV"}, {2, u"Own", u"Own"}};

    for (const auto& [type, byEngine, byPipeline] : cases) {
        const auto writer = NewWriter(type);
        EXPECT_EQ(TextOf(Parsed(SavedByEngine(writer)), &Preset::GetFormatName), byEngine);
        EXPECT_EQ(TextOf(Parsed(Saved(PipelineWithWriter(type))), &Preset::GetFormatName), byPipeline);

        // The engine's own check goes by the name that a pipeline would save, so of these four
        // names exactly one suits each writer. Passing data() as a terminated string works because
        // each view covers a whole literal.
        for (const std::u16string_view format : {u"MPEG2-DVD", u"Clip", u"FLV", u"Own"}) {
            MemoryStream stream(PresetFor(format.data()));
            EXPECT_EQ(ValueOrThrow(&Engine(), &IVTranscoderEngine::IsPresetForWriter, &stream, writer.get()),
                      format == byPipeline);
        }
    }
}

TEST_F(PresetTest, OnlyPushWritersKnowTheEarlierNamesOfFormats)
{
    mWriter.fileTypes = {
        {u"QuickTime"}, {u"FLV | F4V (H.264)"}, {u"Reviewlet QuickTime"}, {u"Reviewlet Windows Media"}};
    // A second library offers a name that the first one has too, to show which of them is asked.
    mSandbox.InstallWriter("xtra.vwr").fileTypes = {{u"QuickTime"}};

    // Type 0 has exactly this name, so the earlier names are not needed. The three older names
    // below lead to types 1, 2 and 3, none of which is called what the preset says.
    EXPECT_EQ(PushTypeFor(PresetFor(u"QuickTime")), 0u);
    EXPECT_EQ(Calls().Count("xtra."), 0u) << "The first library with the name wins";
    EXPECT_EQ(PushTypeFor(PresetFor(u"Torvik Glint Video 8")), 1u);
    EXPECT_EQ(PushTypeFor(PresetFor(u"QuickTime 7")), 2u);
    EXPECT_EQ(PushTypeFor(PresetFor(u"Windows Media 9")), 3u);

    MemoryStream stream(PresetFor(u"Torvik Glint Video 8"));
    VInterfacePtr<IVUnknown> writer;
    Header* header = nullptr;
    // The same preset that gave a push writer finds no pull writer. The header was read before
    // that and is handed out in spite of the error, so the caller has to delete it here too.
    EXPECT_EQ(Engine().CreatePullWriterFromPreset(&stream, writer.Put(), &header), kErrWriterNotFound);
    EXPECT_FALSE(writer);
    EXPECT_EQ(TextsOf(*HeaderPtr(header))[0], u"Bare");
}

// The bare name "MPEG" is too vague to choose by, even though the first file type is called just
// that: without a known video type no writer is found.
TEST_F(PresetTest, AnOldMPEGPresetIsMatchedByItsVideoType)
{
    mWriter.fileTypes = {{u"MPEG"}, {u"MPEG2"}, {u"MPEG1-VCD"}};
    const auto typeFor = [&](const char16_t* kind) {
        const auto vault = Make<CVPropertyVault>(nullptr);
        // The cases share item 4 and differ only in its text, so it is the text that decides.
        vault->Add<CVEnumProperty>({.id = kPropMPEGVideoType}, {.items = {{4, kind}}});
        return PushTypeFor(PresetFor(u"MPEG", vault));
    };
    EXPECT_EQ(typeFor(u"MPEG-2 Video"), 1u);
    EXPECT_EQ(typeFor(u"VCD Compatible MPEG-1 Video"), 2u);
    EXPECT_EQ(typeFor(u"Custom"), kErrWriterNotFound);
    EXPECT_EQ(PushTypeFor(PresetFor(u"MPEG")), kErrWriterNotFound);
    // A vault that lacks the property ends in a warning rather than in the error for a missing
    // writer.
    EXPECT_EQ(PushTypeFor(PresetFor(u"MPEG", OneNumber())), kWarnPropertyNotFound);
}

TEST_F(PresetTest, TheEngineSavesNothingWhenTheWriterFailsToAnswer)
{
    mWriter.configure = ConfigureEverything;
    const auto writer = NewWriter();
    Calls().Clear();
    // A successful save that is made only for its calls, which then serve as the list of places to
    // fail.
    SavedByEngine(writer);
    const Lines calls = Calls().Only({"writer."});

    // Counts from 1, as Nth does. This relies on each save making the same calls in the same
    // order, so that failing the third call fails the one that stands third in the list.
    for (size_t failing = 1; failing <= calls.size(); ++failing) {
        if (calls[failing - 1].starts_with("writer.group.GetCodec"))
            continue; // That is how a group may say that it has none.
        // Clears the rule of the round before, which would otherwise still apply, and starts the
        // count afresh.
        Calls().Reset();
        Calls().Fail(Nth(failing, "writer."), kErrEncoder);
        MemoryStream stream;
        EXPECT_EQ(Engine().SavePreset(&stream, writer.get(), nullptr), kErrEncoder) << calls[failing - 1];
        // Nothing may reach the stream until the writer has answered everything, or a failed save
        // would leave half a preset behind.
        EXPECT_EQ(stream.Text(), u"");
    }
}

TEST_F(PresetTest, TheEngineReportsWhatKeptItFromMakingAWriter)
{
    const std::u16string text = PresetFor(u"Scripted");
    EXPECT_EQ(PushTypeFor(u"<Preset>"), kErrProfileInvalid);
    // One call from each stage in turn: reading the text, making the writer and giving it the
    // settings. The error of each stage is passed on as it is.
    for (const char* call : {"stream.Read()", "VCreatePushWriter", "ApplyPreset"}) {
        Calls().Reset();
        Calls().Fail(call, kErrEncoder);
        EXPECT_EQ(PushTypeFor(text), kErrEncoder) << call;
    }
    // A writer that was made but refused its settings must be released again and not left alive.
    EXPECT_EQ(mWriter.writers.Count(), 0u);

    MemoryStream stream(text);
    bool suits = false;
    EXPECT_EQ(Engine().CreatePushWriterFromPreset(&stream, nullptr, nullptr), kErrNullArgument);
    EXPECT_EQ(Engine().SavePreset(&stream, nullptr, nullptr), kErrNullArgument);
    // The engine's other methods report a null argument, but this one calls the missing writer an
    // invalid argument.
    EXPECT_EQ(Engine().IsPresetForWriter(&stream, nullptr, &suits), kErrInvalidArgument);
}

// The count decides and not the pointer: 0 clears the records with or without an array, while a
// null array with a count above 0 is refused and leaves the old records in place.
TEST_F(PresetTest, CustomDataIsRefusedWithoutAnArrayAndClearedByNone)
{
    const auto preset = NewPreset();
    VCustomData records[2];
    records[0].SetName(u"author");
    records[1].SetName(u"year");
    // The preset hands out an array that the caller owns and has to free with delete[]. The array
    // is null exactly when the count is 0, and the 99 shows that the count was really written.
    const auto count = [&] {
        VCustomData* array = nullptr;
        u32 held = 99;
        Check(preset->GetCustomData(&array, &held));
        const std::unique_ptr<VCustomData[]> owned(array);
        EXPECT_EQ(owned == nullptr, held == 0);
        return held;
    };
    ASSERT_EQ(preset->SetCustomData(records, 2), kOK);

    EXPECT_EQ(preset->SetCustomData(nullptr, 1), kErrNullArgument);
    EXPECT_EQ(count(), 2u);
    VCustomData* array = nullptr;
    u32 held = 0;
    EXPECT_EQ(preset->GetCustomData(nullptr, &held), kErrNullArgument);
    EXPECT_EQ(preset->GetCustomData(&array, nullptr), kErrNullArgument);
    EXPECT_EQ(array, nullptr);

    EXPECT_EQ(preset->SetCustomData(records, 0), kOK);
    EXPECT_EQ(count(), 0u);
    // Fills the records again, since they are already empty and clearing them a second time would
    // prove nothing.
    ASSERT_EQ(preset->SetCustomData(records, 2), kOK);
    EXPECT_EQ(preset->SetCustomData(nullptr, 0), kOK);
    EXPECT_EQ(count(), 0u);
}

TEST_F(PresetTest, NothingIsSavedOrLoadedWithoutThePresetReader)
{
    // Takes the reader's library out of the sandbox before anything has used it.
    std::filesystem::remove(mSandbox.Root() / kPresetReaderLibrary);
    MemoryStream stream;
    EXPECT_EQ(Engine().SavePreset(&stream, NewWriter().get(), nullptr), kErrUnknown);
    EXPECT_EQ(PushTypeFor(u""), kErrUnknown);
    EXPECT_EQ(NewPushPipeline()->SavePreset(&stream, nullptr), kErrAPIFailure);
    // Empty text is accepted when the reader is there, so this failure shows that the library is
    // needed before the text is looked at. A pipeline reports it with another error than the
    // engine does.
    EXPECT_EQ(Load(NewPushPipeline(), u""), kErrAPIFailure);
}

TEST_F(PresetTest, APipelineLoadsTheSettingsAndHeaderThatAnotherSaved)
{
    mWriter.configure = ConfigureEverything;
    const PipelinePtr source = PipelineWithWriter();
    ChangeEverything(mWriter.writers.Newest());
    // The last value is the largest that fits, so it would be spoilt by being stored as a signed
    // number.
    const std::array<u32, 4> values{10, 20, 30, 0xFFFFFFFF};
    source->SetUseHintService(3);
    source->SetFlagB(4);
    source->SetSettingRecord(5, values.data(), 6);
    const Header header = FullHeader();

    // Starts without a writer, so the load has to make one. That becomes index 1, after the writer
    // of the source.
    const PipelinePtr pipeline = NewPushPipeline();
    Header* loaded = nullptr;
    ASSERT_EQ(Load(pipeline, Saved(source, &header), &loaded), kOK);

    EXPECT_EQ(TextsOf(*HeaderPtr(loaded)), TextsOf(header));
    ExpectEverythingChanged(mWriter.writers[1]);
    EXPECT_EQ(ValueOrThrow(pipeline, &IVPushPipeline2::GetUseHintService), 3);
    EXPECT_EQ(ValueOrThrow(pipeline, &IVPushPipeline3::GetFlagB), 4);
    u8 a = 0, b = 0;
    std::array<u32, 4> loadedValues{};
    pipeline->GetSettingRecord(&a, loadedValues.data(), &b);
    EXPECT_EQ(std::tuple(a, loadedValues, b), std::tuple(5, values, 6));
}

// TextsOf treats missing and empty texts alike, so lengths are compared here. A getter that has no
// text leaves the 99 alone, while an empty text writes 0.
TEST_F(PresetTest, APipelineHandsOutAnEmptyFourCCAndVersionWhereTheEngineLeavesThemOut)
{
    const std::u16string text = PresetFor(u"Scripted"); // Named "Bare", and nothing more.
    const auto lengths = [](Header* header) {
        const HeaderPtr owned(header);
        std::array<u32, 4> answered;
        answered.fill(99);
        owned->GetName(nullptr, &answered[0]);
        owned->GetComments(nullptr, &answered[1]);
        owned->GetFourCC(nullptr, &answered[2]);
        owned->GetVersion(nullptr, &answered[3]);
        return answered;
    };
    Header* loaded = nullptr;
    ASSERT_EQ(Load(PipelineWithWriter(), text, &loaded), kOK);
    // The name has four characters and the comments are missing. The last two are there but empty,
    // which is where the engine differs below.
    EXPECT_EQ(lengths(loaded), (std::array<u32, 4>{4, 99, 0, 0}));

    MemoryStream stream(text);
    VInterfacePtr<IVUnknown> writer;
    Header* made = nullptr;
    ASSERT_EQ(Engine().CreatePushWriterFromPreset(&stream, writer.Put(), &made), kOK);
    EXPECT_EQ(lengths(made), (std::array<u32, 4>{4, 99, 99, 99}));
}

// An empty format name succeeds without touching the writer, and the same format only applies the
// settings to it. Another format makes a new writer and lets go of the old one.
TEST_F(PresetTest, APipelineKeepsItsWriterOnlyForTheSameFormat)
{
    mWriter.fileTypes = {{u"First"}, {u"Second"}};
    const PipelinePtr pipeline = PipelineWithWriter();
    const auto pull = FetchOrThrow(&Engine(), &IVTranscoderEngine2::CreatePullPipeline);
    const auto callsOfLoading = [&](const VInterfacePtr<IVPipeline>& into, const char16_t* format,
                                    VRESULT result = kOK) {
        Calls().Clear();
        Header* header = nullptr;
        EXPECT_EQ(Load(into, PresetFor(format), &header), result);
        // A pipeline hands out a header only on success, unlike the engine, which gives one even
        // when it finds no writer.
        EXPECT_EQ(header != nullptr, result == kOK);
        delete header;
        return Calls().Only({"VCreate", "ApplyPreset"});
    };

    EXPECT_EQ(callsOfLoading(pipeline, u""), Lines{});
    EXPECT_EQ(callsOfLoading(pipeline, u"First"), Lines{"writer.ApplyPreset()"});
    EXPECT_EQ(callsOfLoading(pipeline, u"Second"),
              (Lines{"writer.VCreatePushWriter()", "writer.ApplyPreset()"}));
    // The first writer is gone by now: the pipeline held the last reference to it.
    EXPECT_EQ(mWriter.writers.Count(), 1u);
    // Names are compared with their case. When no writer is found the old one does not stay, so
    // the pipeline ends up with none.
    EXPECT_EQ(callsOfLoading(pipeline, u"second", kErrWriterNotFound), Lines{});
    EXPECT_EQ(ValueOrThrow(pipeline, &IVPipeline::GetComponentCount, kWriterComponent), 0u);
    // The loading is shared by both kinds of pipeline, but a pull pipeline asks the library for a
    // pull writer.
    EXPECT_EQ(callsOfLoading(pull, u"Second"), (Lines{"writer.VCreatePullWriter()", "writer.ApplyPreset()"}));
}

// The preset says "MPEG2-DVD" and no file type has that name, so the code behind the name has to
// lead to "DVD".
TEST_F(PresetTest, APipelineMatchesAFormatByItsNameAndElseByTheFourCCThatItIsSavedFor)
{
    mWriter.fileTypes = {{.name = u"First"}, {.name = u"DVD", .fourCC = kFourCCDVD}};
    const PipelinePtr pipeline = PipelineWithWriter(1);
    const std::u16string saved = Saved(pipeline);
    ASSERT_EQ(TextOf(Parsed(saved), &Preset::GetFormatName), u"MPEG2-DVD");
    const auto callsOfLoading = [&](const PipelinePtr& into, const std::u16string& text) {
        Calls().Clear();
        EXPECT_EQ(Load(into, text), kOK);
        return Calls().Only({"VCreate", "ApplyPreset"});
    };

    // The writer in place has the code that the name stands for, so it is kept and only given its
    // settings.
    EXPECT_EQ(callsOfLoading(pipeline, saved), Lines{"writer.ApplyPreset()"});
    // A writer of another format is replaced instead, and the new one is of type 1 and not of the
    // first type in the list.
    EXPECT_EQ(callsOfLoading(PipelineWithWriter(0), saved),
              (Lines{"writer.VCreatePushWriter()", "writer.ApplyPreset()"}));
    EXPECT_EQ(mWriter.writers.Newest().fileType, 1u);
}

// The engine finds the file type through the code as well, for pull and push writers alike,
// although a name search alone would find nothing.
TEST_F(PresetTest, TheEngineMakesAWriterFromAPresetThatItSavedUnderTheFormatTableName)
{
    mWriter.fileTypes = {{.name = u"First"}, {.name = u"DVD", .fourCC = kFourCCDVD}};
    MemoryStream stream(SavedByEngine(NewWriter(1), nullptr));
    ASSERT_EQ(TextOf(Parsed(stream.Text()), &Preset::GetFormatName), u"MPEG2-DVD");

    VInterfacePtr<IVUnknown> pull, push;
    ASSERT_EQ(Engine().CreatePullWriterFromPreset(&stream, pull.Put(), nullptr), kOK);
    EXPECT_EQ(mWriter.writers.Newest().fileType, 1u);
    ASSERT_EQ(Engine().CreatePushWriterFromPreset(&stream, push.Put(), nullptr), kOK);
    EXPECT_EQ(mWriter.writers.Newest().fileType, 1u);
}

// Both types could claim the preset: type 0 by its code and type 1 by its name. The name wins,
// even over a writer of type 0 that is already in the pipeline.
TEST_F(PresetTest, APipelineMatchesAFormatByTheFourCCOnlyWhenNoFileTypeHasItsName)
{
    mWriter.fileTypes = {{.name = u"DVD", .fourCC = kFourCCDVD},
                         {.name = u"MPEG2-DVD", .fourCC = FourCC("abcd")}};
    const PipelinePtr pipeline = PipelineWithWriter(0);
    Calls().Clear();
    EXPECT_EQ(Load(pipeline, PresetFor(u"MPEG2-DVD")), kOK);
    EXPECT_EQ(Calls().Only({"VCreate", "ApplyPreset"}),
              (Lines{"writer.VCreatePushWriter()", "writer.ApplyPreset()"}));
    EXPECT_EQ(mWriter.writers.Newest().fileType, 1u);
}

TEST_F(PresetTest, APipelineSaveFailsWhenItsWriterCannotBeNamedOrTheFileNotWritten)
{
    const PipelinePtr pipeline = PipelineWithWriter();
    MemoryStream stream;
    // An error in asking for the file type or in flushing is passed on, but an error in asking for
    // the name is turned into kErrWriterNotConfigured.
    const std::pair<const char*, VRESULT> cases[] = {
        {"GetSelectedFileType", kErrEncoder},
        {"GetFileTypeName", kErrWriterNotConfigured},
        {"stream.Flush()", kErrEncoder},
    };
    for (const auto& [call, result] : cases) {
        Calls().Reset();
        Calls().Fail(call, kErrEncoder);
        EXPECT_EQ(pipeline->SavePreset(&stream, nullptr), result) << call;
    }

    Calls().Reset();
    mWriter.fileTypes[0].name.clear();
    EXPECT_EQ(pipeline->SavePreset(&stream, nullptr), kErrWriterNotConfigured);
    // Only a writer that cannot be named is an error. A pipeline with no writer at all is saved
    // without complaint.
    EXPECT_EQ(NewPushPipeline()->SavePreset(&stream, nullptr), kOK);
}

// An empty name fails the save only in its result. The other settings still go to the preset, in
// the same order as before.
TEST_F(PresetTest, APipelineSaveLeavesOutOnlyTheEmptyNameOfAWriter)
{
    mSandbox.InstallRecordedPresetReader();
    mWriter.configure = ConfigureEverything;
    mWriter.offers.extraSettings = true;
    const PipelinePtr pipeline = PipelineWithWriter();
    const auto save = [&] {
        MemoryStream stream;
        Calls().Clear();
        const VRESULT result = pipeline->SavePreset(&stream, nullptr);
        return std::pair(result, Calls().Only({"preset.Set", "preset.Add"}));
    };
    // Not const, unlike the second pair, because the line with the format name is erased from this
    // list below.
    auto [named, namedSetters] = save();
    mWriter.fileTypes[0].name.clear();
    const auto [unnamed, unnamedSetters] = save();

    EXPECT_EQ(std::pair(named, unnamed), std::pair(kOK, kErrWriterNotConfigured));
    // Exactly one line may go. Without that one the two lists have to be equal.
    ASSERT_EQ(std::erase_if(namedSetters,
                            [](const std::string& line) { return line.starts_with("preset.SetFormatName"); }),
              1u);
    EXPECT_EQ(unnamedSetters, namedSetters);
}

TEST_F(PresetTest, APipelineSaveReportsEveryRefusalOfThePreset)
{
    mSandbox.InstallRecordedPresetReader();
    mWriter.configure = ConfigureEverything;
    mWriter.offers.extraSettings = true;
    const PipelinePtr pipeline = PipelineWithWriter();
    // A filter and a command are added so that their calls to the preset are among those tested
    // too.
    pipeline->AddComponent(kFilterComponent, NewFilter({.id = 11, .makeProperties = OneNumber}).get(), 1);
    pipeline->AddComponent(kPostEncodeComponent, NewCommand({.id = 21, .makeProperties = OneNumber}).get(), 1);
    MemoryStream stream;
    Calls().Clear();
    ASSERT_EQ(pipeline->SavePreset(&stream, nullptr), kOK);
    const Lines setters = Calls().Only({"preset.Set", "preset.Add", "preset.Save"});

    for (auto setter = setters.begin(); setter != setters.end(); ++setter) {
        Calls().Reset();
        // The same line can occur several times, so it is failed by its number among its equals:
        // if two equal lines came before this one, Nth gets 3. The count includes the setter
        // itself, hence the + 1.
        Calls().Fail(Nth(std::count(setters.begin(), setter + 1, *setter), *setter), kErrEncoder);
        EXPECT_EQ(pipeline->SavePreset(&stream, nullptr), kErrEncoder) << *setter;
    }
}

// The ids are the same in memory and differ only as text. 0xFFFFFFF0 is -16 when signed and
// 4294967280 when not; 0x80000001 is -2147483647 or 2147483649.
TEST_F(PresetTest, OnlyTheEngineWritesCodecIdsSigned)
{
    mWriter.configure = [](WriterState& writer) {
        writer.video.codecs = {{.id = 0xFFFFFFF0}};
        writer.groups = {{.codecs = {{kAudioStream, {.id = 0x80000001}}}}};
    };
    const auto codecIds = [](const VInterfacePtr<Preset>& preset) {
        std::u16string item(16, u'\0');
        auto length = static_cast<u32>(item.size() - 1); // The room of the buffer, less its terminator.
        Check(Query<IVPresetFileParser2>(preset)->GetItemCodecProperties(0, kAudioStream, item.data(), &length,
                                                                         nullptr));
        // The call has replaced the room with the length of the text, so the rest of the buffer is
        // cut off here.
        item.resize(length);
        return std::pair(TextOf(preset, &Preset::GetCodecName, kVideoStream), item);
    };
    EXPECT_EQ(codecIds(Parsed(SavedByEngine(NewWriter()))), std::pair(u"-16"s, u"-2147483647"s));
    EXPECT_EQ(codecIds(Parsed(Saved(PipelineWithWriter()))), std::pair(u"4294967280"s, u"2147483649"s));
}

/// The engine can make filters 11 and 12, and command 21.
class ComponentPresetTest : public PresetTest {
protected:
    ComponentPresetTest()
    {
        // The libraries have to be in the sandbox before the engine loads its plugins below, or it
        // would know none of these ids.
        mSandbox.InstallFilters("known.vfl").filters = {
            {.name = "blur", .id = 11, .makeProperties = OneNumber},
            {.name = "crop", .id = 12, .makeProperties = OneNumber}};
        mSandbox.InstallCommands("known.vpe").commands = {
            {.name = "copy", .id = 21, .makeProperties = OneNumber}};
        auto& engine = static_cast<CVTranscoderEngine&>(Engine());
        Check(engine.LoadFilterPlugins());
        Check(engine.LoadPostEncodePlugins());

        mSource = PipelineWithWriter();
        // Ids 0 and 99 are unknown to the engine, so their filters drop out when a saved preset is
        // loaded. They stand before the known ones, so settings matched by position would go to
        // the wrong filter.
        AddFilter(0, 1, 100);
        AddFilter(11, 0, 101);
        AddFilter(99, 1, 102);
        AddFilter(12, 1, 103);
        AddCommand(0, 200);
        AddCommand(21, 201);
        mSource->EnableComponentKind(kFilterComponent, 1);
        mSource->EnableComponentKind(kPostEncodeComponent, 1);
    }

    void AddFilter(u32 id, u32 enabled, i32 value)
    {
        const auto filter = NewFilter({.id = id, .makeProperties = OneNumber});
        NumberIn(Fetch(filter, &IVFilter::GetProperties))->SetCurValue(value);
        mSource->AddComponent(kFilterComponent, filter.get(), enabled);
    }

    void AddCommand(u32 id, i32 value)
    {
        const auto command = NewCommand({.id = id, .makeProperties = OneNumber});
        NumberIn(Fetch(command, &IVPostEncodeCmd::GetProperties))->SetCurValue(value);
        // Added switched off, yet a loaded pipeline has the command switched on.
        mSource->AddComponent(kPostEncodeComponent, command.get(), 0);
    }

    /// "id=value on" for each component of a kind.
    template <class Component>
    static Lines Describe(const PipelinePtr& pipeline, u32 kind)
    {
        // One line holds id, number and switch together, so a single comparison also covers the
        // order of the components.
        Lines lines;
        for (u32 i = 0; i < ValueOrThrow(pipeline, &IVPipeline::GetComponentCount, kind); ++i) {
            const auto component = Query<Component>(Fetch(pipeline, &IVPipeline::GetComponent, kind, i));
            lines.push_back(
                std::to_string(ValueOrThrow(component, &Component::GetID)) + '=' +
                std::to_string(ValueIn(Fetch(component, &Component::GetProperties))) +
                (ValueOrThrow(pipeline, &IVPipeline::IsComponentEnabled, kind, i) ? " on" : " off"));
        }
        return lines;
    }

    PipelinePtr mSource;
};

TEST_F(ComponentPresetTest, EachKeepsItsOwnSettingsThoughOthersAreLeftOut)
{
    const PipelinePtr pipeline = NewPushPipeline();
    ASSERT_EQ(Load(pipeline, Saved(mSource)), kOK);

    // Filters 11 and 12 were second and fourth in the list and have moved up, each with its own
    // number and switch: 101 and off, 103 and on.
    EXPECT_EQ(Describe<IVFilter>(pipeline, kFilterComponent), (Lines{"11=101 off", "12=103 on"}));
    EXPECT_EQ(Describe<IVPostEncodeCmd>(pipeline, kPostEncodeComponent), Lines{"21=201 on"});
    EXPECT_EQ(ValueOrThrow(pipeline, &IVPipeline::IsComponentKindEnabled, kFilterComponent), 1u);
    EXPECT_EQ(ValueOrThrow(pipeline, &IVPipeline::IsComponentKindEnabled, kPostEncodeComponent), 1u);
}

// Both a filter and a command refuse. The load reports the first error, the filter's, and goes on
// with the remaining filters, so 12 still gets its 103.
TEST_F(ComponentPresetTest, OneThatRefusesItsSettingsIsReportedButStillAdded)
{
    Calls().Fail("blur.LoadFromPreset", kErrCropParameters);
    Calls().Fail("copy.LoadFromPreset", kErrEncoder);
    const PipelinePtr pipeline = NewPushPipeline();
    Header* header = nullptr;

    EXPECT_EQ(Load(pipeline, Saved(mSource), &header), kErrCropParameters);

    // Filter 11 keeps the 0 it was made with, as its settings were refused, but it is there and
    // has its switch from the preset.
    EXPECT_EQ(Describe<IVFilter>(pipeline, kFilterComponent), (Lines{"11=0 off", "12=103 on"}));
    // The writer from the preset is not made after such an error, and no header is handed out.
    EXPECT_EQ(ValueOrThrow(pipeline, &IVPipeline::GetComponentCount, kWriterComponent), 0u);
    EXPECT_EQ(header, nullptr);
}

TEST_F(ComponentPresetTest, ALoadThatCannotReadOrParseLeavesThePipelineAsItWas)
{
    // A setting other than the default, so that a pipeline reset by a failed load would give a
    // different text below.
    mSource->SetFlagB(1);
    const std::u16string before = Saved(mSource);
    const std::u16string other = PresetFor(u"Other");

    // Half of the text is no complete document, so it fails in the parser. The two calls below
    // fail earlier, before there is any text.
    EXPECT_EQ(Load(mSource, other.substr(0, other.size() / 2)), kErrProfileInvalid);
    for (const char* call : {"stream.GetSize()", "stream.Read()"}) {
        Calls().Fail(Nth(1, call), kErrFileRead);
        EXPECT_EQ(Load(mSource, other), kErrFileRead) << call;
    }
    // The saved text stands for the whole pipeline, components included, so comparing it shows any
    // change that saving can express.
    EXPECT_EQ(Saved(mSource), before);
}

// Empty text is not an error. It clears the filters and commands and switches their kinds off, and
// what is left saves exactly like a pipeline that was only ever given a writer.
TEST_F(ComponentPresetTest, AnEmptyStreamLeavesOnlyTheWriter)
{
    EXPECT_EQ(Load(mSource, u""), kOK);

    EXPECT_EQ(Saved(mSource), Saved(PipelineWithWriter()));
    EXPECT_EQ(ValueOrThrow(mSource, &IVPipeline::IsComponentKindEnabled, kFilterComponent), 0u);
}

} // namespace
} // namespace Tessaro::Testing
