/*
 * Exercises the preset objects that a library loaded at run time creates. The round-trip tests
 * fill an object or a property vault, save it to a memory stream, load the text into a new object
 * and compare the two, while Reloaded also requires both to save the same text. Other tests feed
 * in broken text, make stream calls fail, unload the library while a vault from it is still held,
 * and parse in several threads.
 */
#include "platform/foundation/Library.h"
#include "platform/foundation/PresetHeaderTag.h"
#include "tessaro/MediaFormats.h"
#include "tessaro/properties/Properties.h"
#include "tests/plugins/script/Script.h"
#include "tests/support/MemoryStream.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <thread>

namespace Tessaro::Testing {
namespace {

using Preset = IVPresetFileParser4;
using PresetPtr = VInterfacePtr<Preset>;

// Text that a careless writer or reader of XML would change: outer spaces, quotes, markup, line
// breaks, control characters, noncharacters and pieces that look like escapes or like another
// attribute. The two surrogates are added as numbers, because a literal cannot name them. The low
// one comes first, so that they stay unpaired.
const std::u16string kAwkwardText =
    std::u16string(u" \"a\" 'b' <c> &amp; \t\r\n\x01\x1F\x85\u2028 \U0001F3AC _x0041_ _x0041\x02 "
                   u"WriterFormatName=\"x\" <!DOCTYPE \uFFFE\uFFFF ") +
    char16_t{0xDC00} + char16_t{0xD800};

/// Declarations of entities, each ten of the one before, of which `name` expands to 10^`levels` characters
/// (`levels` below 10).
std::u16string ExpandingEntity(const std::u16string& name, int levels)
{
    // The lower levels are named e0, e1 and so on, with one digit each; only the top level carries
    // `name`.
    const auto entity = [&](int level) {
        return level == levels ? name : u"e" + std::u16string(1, static_cast<char16_t>(u'0' + level));
    };
    // Level 0 is a single x. ExpandingEntity(u"e", 6) is a few hundred characters long, yet its e
    // stands for a million.
    std::u16string declarations = u"<!ENTITY " + entity(0) + u" 'x'>";
    for (int level = 1; level <= levels; ++level) {
        std::u16string value;
        for (int copy = 0; copy < 10; ++copy)
            value += u"&" + entity(level - 1) + u";";
        declarations += u"<!ENTITY " + entity(level) + u" '" + value + u"'>";
    }
    return declarations;
}

Library LoadReader()
{
    return Library((BuildFolder() / kPresetReaderLibrary).u16string());
}

/// Holds one number, by which a test tells it from other vaults.
Vault Marked(i32 mark)
{
    const auto vault = Make<CVPropertyVault>(nullptr);
    vault->Add<CVLongProperty>({.id = 1}, {.value = mark});
    return vault;
}

// Throws if the property is missing or lacks the interface, so that a test stops there instead of
// using a null pointer.
template <class Interface>
VInterfacePtr<Interface> Find(const Vault& vault, u32 id)
{
    return QueryOrThrow<Interface>(FetchOrThrow(vault, &IVPropertyVault::GetPropertyByID, id));
}

i32 MarkOf(const Vault& vault)
{
    return ValueOrThrow(Find<IVLongProperty>(vault, 1), &IVLongProperty::GetCurValue);
}

// The raw value, by which properties of different types can be compared in one loop.
Bytes DataOf(const VInterfacePtr<IVProperty>& property)
{
    Bytes data;
    Check(AskBytes(data, [&](u8* to, u32* size) { return property->GetPropertyData(to, size); }));
    return data;
}

class PresetReaderTest : public testing::Test {
protected:
    // Looks the entry point up on each call, because a test may have replaced mReader since the
    // last one. The factory hands out the basic interface, from which the newer one is queried.
    PresetPtr NewPreset()
    {
        VInterfacePtr<IVPresetFileParser> preset;
        Check(Required(mReader.Find<VGetPresetReaderProc>(kPresetReaderEntry))(preset.Put(), nullptr));
        return QueryOrThrow<Preset>(preset);
    }

    static std::u16string Saved(const PresetPtr& preset)
    {
        MemoryStream stream;
        Check(preset->Save(&stream));
        return stream.Text();
    }

    // Returns the result unchecked, since some tests expect a failure. The length goes along with
    // the text, so a view needs no terminator.
    static VRESULT Parse(const PresetPtr& preset, std::u16string_view text)
    {
        return preset->ParseText(text.data(), static_cast<u32>(text.size()));
    }

    /// A new object that has loaded what `preset` saves.
    PresetPtr Reloaded(const PresetPtr& preset)
    {
        const PresetPtr loaded = NewPreset();
        Check(Parse(loaded, Saved(preset)));
        EXPECT_EQ(Saved(loaded), Saved(preset));
        return loaded;
    }

    // Sends a vault through a preset as its writer properties. Both presets are released on
    // return, and the vault that comes back lives on without them.
    Vault Reloaded(const Vault& vault)
    {
        const PresetPtr preset = NewPreset();
        preset->SetWriterProperties(vault.get());
        return FetchOrThrow(Reloaded(preset), &Preset::GetWriterProperties);
    }

    // GoogleTest builds a new fixture for each test, so a test that replaces this does not affect
    // the next.
    Library mReader = LoadReader();
};

TEST_F(PresetReaderTest, LoadsBackAHeaderOfAnyText)
{
    const PresetPtr preset = NewPreset();
    preset->SetName(kAwkwardText.c_str());
    preset->SetComments(u"line one\r\nline two");
    preset->SetFormatName(u"R&D <Video>");
    preset->SetFourCC(u"QT  ");
    preset->SetFormatVersion(u"1.05");
    // The second record has an empty name and no data at all; the checks below tell these two
    // states apart.
    VCustomData records[2];
    records[0].SetName(u"key");
    records[0].SetData(kAwkwardText.c_str());
    records[1].SetName(u"");
    preset->SetCustomData(records, 2);

    const PresetPtr loaded = Reloaded(preset);

    EXPECT_EQ(TextOf(loaded, &Preset::GetName), kAwkwardText);
    EXPECT_EQ(TextOf(loaded, &Preset::GetComments), u"line one\r\nline two");
    EXPECT_EQ(TextOf(loaded, &Preset::GetFormatName), u"R&D <Video>");
    EXPECT_EQ(TextOf(loaded, &Preset::GetFourCC), u"QT  ");
    EXPECT_EQ(TextOf(loaded, &Preset::GetFormatVersion), u"1.05");
    // Without a buffer the getter gives the room it needs: four characters and the terminator make
    // 5.
    EXPECT_EQ(ValueOrThrow(loaded, &Preset::GetFormatVersion, nullptr), 5u);

    VCustomData* array = nullptr;
    ASSERT_EQ(ValueOrThrow(loaded, &Preset::GetCustomData, &array), 2u);
    // The getter hands over an array that the caller must delete, so it gets an owner before the
    // checks that follow.
    const std::unique_ptr<VCustomData[]> custom(array);
    EXPECT_EQ(TextOrEmpty(custom[0].mName), u"key");
    EXPECT_EQ(custom[0].mData, kAwkwardText);
    // An empty name comes back as empty text, not as null, while data that was never set stays
    // null.
    EXPECT_NE(custom[1].mName, nullptr);
    EXPECT_EQ(custom[1].mData, nullptr);
}

TEST_F(PresetReaderTest, ItsHeaderCanBeReadWithoutIt)
{
    const PresetPtr preset = NewPreset();
    preset->SetName(kAwkwardText.c_str());
    preset->SetFormatName(u"R&D <Video>");
    const std::u16string text = Saved(preset);

    MemoryStream stream(text);
    EXPECT_EQ(AttributeValue(FindHeaderTag(stream).value(), kPresetNameAttribute), kAwkwardText);

    // `result` starts as true, so a false can only come from the function itself.
    const auto suits = [](std::u16string_view candidate, const char16_t* format) {
        bool result = true;
        Check(VIsPresetForThisWriter(candidate.data(), static_cast<u32>(candidate.size()), format, &result));
        return result;
    };
    EXPECT_TRUE(suits(text, u"R&D <Video>"));
    // The format name must match as a whole; a beginning of it is not enough.
    EXPECT_FALSE(suits(text, u"R&D"));
    // The preset's name contains WriterFormatName="x" as plain text, which must not be taken for
    // the attribute.
    EXPECT_FALSE(suits(text, u"x"));
    EXPECT_FALSE(suits(u"no header", u"R&D <Video>"));
    EXPECT_FALSE(suits(Saved(NewPreset()), u""));
}

TEST_F(PresetReaderTest, LoadsEachWriterSettingBackIntoItsPlace)
{
    const PresetPtr preset = NewPreset();
    // Each vault gets a mark of its own, 1 to 7, so two settings that change places are noticed.
    preset->SetWriterProperties(Marked(1).get());
    preset->SetMuxerProperties(Marked(2).get());
    preset->SetStreamCount(2);
    preset->SetStreamKind(0, kAudioStream);
    preset->SetStreamKind(1, kVideoStream);
    // Media and codec settings are kept by kind of stream, not by index: video is stream 1 here
    // and audio stream 0.
    preset->SetMediaProperties(kVideoStream, Marked(3).get());
    preset->SetCodecProperties(kVideoStream, Marked(4).get());
    preset->SetCodecProperties(kAudioStream, Marked(5).get());
    // Codec names are text even when they look like numbers, so values at the edges of 32 bits
    // must return digit for digit.
    preset->SetCodecName(kAudioStream, u"4294967295");
    preset->SetCodecName(kVideoStream, u"-2147483647");
    preset->AddItem(70, nullptr);
    preset->AddItem(71, u"Broadband");
    preset->SetItemProperties(1, Marked(6).get());
    preset->SetItemCodecProperties(1, kAudioStream, u"12", Marked(7).get());

    const PresetPtr loaded = Reloaded(preset);

    EXPECT_EQ(MarkOf(Fetch(loaded, &Preset::GetWriterProperties)), 1);
    EXPECT_EQ(MarkOf(Fetch(loaded, &Preset::GetMuxerProperties)), 2);
    EXPECT_EQ(ValueOrThrow(loaded, &Preset::GetStreamCount), 2u);
    EXPECT_EQ(ValueOrThrow(loaded, &Preset::GetStreamKind, 1), kVideoStream);
    EXPECT_EQ(MarkOf(Fetch(loaded, &Preset::GetMediaProperties, kVideoStream)), 3);
    // Only video was given media properties, so the vault for audio is null, and the call still
    // succeeds.
    EXPECT_FALSE(FetchOrThrow(loaded, &Preset::GetMediaProperties, kAudioStream));
    EXPECT_EQ(MarkOf(Fetch(loaded, &Preset::GetCodecProperties, kVideoStream)), 4);
    EXPECT_EQ(MarkOf(Fetch(loaded, &Preset::GetCodecProperties, kAudioStream)), 5);
    EXPECT_EQ(TextOf(loaded, &Preset::GetCodecName, kAudioStream), u"4294967295");
    EXPECT_EQ(TextOf(loaded, &Preset::GetCodecName, kVideoStream), u"-2147483647");

    u32 id = 0;
    EXPECT_EQ(ValueOrThrow(loaded, &Preset::GetItemCount), 2u);
    EXPECT_EQ(TextOf(loaded, &Preset::GetItem, 1, &id), u"Broadband");
    EXPECT_EQ(id, 71u);
    EXPECT_EQ(MarkOf(Fetch(loaded, &Preset::GetItemProperties, 1)), 6);
    // Room for exactly two characters and the terminator, which the name "12" fills.
    char16_t codec[3] = {};
    u32 length = std::size(codec) - 1; // The room of the buffer, less its terminator.
    EXPECT_EQ(MarkOf(Fetch(loaded, &Preset::GetItemCodecProperties, 1, kAudioStream, codec, &length)), 7);
    EXPECT_EQ(FieldText(codec), u"12");
    EXPECT_FALSE(FetchOrThrow(loaded, &Preset::GetItemCodecProperties, 1, kVideoStream, nullptr, &length));
    // Both lists have two entries, so 2 is the first index beyond them.
    EXPECT_EQ(loaded->GetItem(2, &id, nullptr, &length), kErrInvalidIndex);
    EXPECT_EQ(loaded->GetStreamKind(2, &id), kErrInvalidIndex);

    // Clearing must leave nothing behind: the object then saves the same text as a new one.
    loaded->Clear();
    EXPECT_EQ(Saved(loaded), Saved(NewPreset()));
}

TEST_F(PresetReaderTest, LoadsBackEveryTypeOfProperty)
{
    // The second id needs 41 bits, so it would be lost if ids went through 32 bits.
    const std::vector<EnumItem> choices{{3, u"a:b"}, {u64{1} << 40, u"wide"}};
    const auto vault = Make<CVPropertyVault>(nullptr);
    vault->Add<CVGroupProperty>({.id = 1});
    vault->Add<CVCmdButtonProperty>({.id = 2, .group = 1});
    vault->Add<CVBoolProperty>({.id = 3, .flags = kPropertyDisabled}, {.value = true});
    vault->Add<CVLongProperty>({.id = 4}, {.value = -5});
    // 200 is beyond a signed byte, and the DWORD in the next line would turn into -1 if it were
    // read back as signed.
    vault->Add<CVLongProperty>({.id = 5}, {.value = 200, .type = VDataType_BYTE});
    vault->Add<CVLongProperty>({.id = 6}, {.value = 0xFFFFFFFF, .type = VDataType_DWORD});
    // A double has 53 bits of precision and would drop the final 1, so this fails if the number
    // passes through floating point.
    vault->Add<CVLongProperty>({.id = 7}, {.value = (i64{1} << 60) + 1, .type = VDataType_QWORD});
    // The sum is 0.30000000000000004, which takes 17 significant digits to come back exactly.
    vault->Add<CVFloatProperty>({.id = 8}, {.value = 0.1 + 0.2});
    vault->Add<CVFloatProperty>({.id = 9}, {.value = -1e-300});
    vault->Add<CVFloatProperty>({.id = 10}, {.value = 29.97, .type = VDataType_FLOAT});
    vault->Add<CVWStringProperty>({.id = 11}, {.value = kAwkwardText});
    vault->Add<CVWStringProperty>({.id = 12}, {.type = VDataType_FOLDER});
    vault->Add<CVEnumProperty>({.id = 13}, {.items = {choices[0]}});
    vault->Add<CVEnumProperty>({.id = 14}, {choices, choices[1].id, VDataType_ENUM64});
    vault->Add<CVEnumLongProperty>({.id = 15}, {{44100, 48000}, 48000});
    vault->Add<CVExEnumProperty>({.id = 16}, {.items = {{1, u"NTSC", 30000.0 / 1001}}});
    vault->Add<CVRatioProperty>({.id = 17}, {.value = kCustomRatioId, .custom = {40, 33}});
    // One optional property is switched on and the next stays off. The one that is off must still
    // keep its value.
    vault->Add<CVOptionalProperty<CVLongProperty>>({.id = 18}, {.value = 9})->Switch(true);
    vault->Add<CVOptionalProperty<CVWStringProperty>>({.id = 19}, {.value = u"off"});

    const Vault loaded = Reloaded(vault);

    ASSERT_EQ(ValueOrThrow(loaded, &IVPropertyVault::GetItemCount), 19u);
    for (u32 index = 0; index < 19; ++index) {
        // The ids run from 1 to 19 in the order of adding, so the trace shows the id of the
        // property that fails.
        SCOPED_TRACE(index + 1);
        const auto before = Fetch(vault, &IVPropertyVault::GetItem, index);
        const auto after = Fetch(loaded, &IVPropertyVault::GetItem, index);
        EXPECT_EQ(TypeOf(*after), TypeOf(*before));
        EXPECT_EQ(DataOf(after), DataOf(before));
        for (const auto getter :
             {&IVProperty::GetPropertyID, &IVProperty::GetPropertyGroupID, &IVProperty::GetPropertyFlags})
            EXPECT_EQ(ValueOrThrow(after, getter), ValueOrThrow(before, getter));
    }
    EXPECT_EQ(TextOf(Find<IVEnumProperty>(loaded, 13), &IVEnumProperty::GetCurSelString), u"a:b");
    EXPECT_TRUE(ValueOrThrow(Find<IVOptionalProperty>(loaded, 18), &IVOptionalProperty::GetEnabled));
    EXPECT_FALSE(ValueOrThrow(Find<IVOptionalProperty>(loaded, 19), &IVOptionalProperty::GetEnabled));
}

TEST_F(PresetReaderTest, CarriesTheTextOfATypeThatOnlyAPluginKnows)
{
    const auto point = MakeEmptyProperty(nullptr, {.dataType = VDataType_POINT}, 1);
    // The value is set as text with its length, 3. The same three characters and the type must
    // come back, which shows that the reader passes on a value of this type as it stands.
    Check(Query<IVPropertySerializer>(point)->LoadDirectDataFromPreset(u"3,4", 3));
    const Vault vault = Make<CVPropertyVault>(nullptr);
    vault->AddProperty(point.get());

    const auto loaded = Find<IVPropertySerializer>(Reloaded(vault), 1);

    EXPECT_EQ(ValueOrThrow(loaded, &IVPropertySerializer::GetPropertyDataType), VDataType_POINT);
    EXPECT_EQ(TextOf(loaded, &IVPropertySerializer::GetPropertyDataToSave), u"3,4");
}

TEST_F(PresetReaderTest, RefusesWhatIsNotAWholePresetAndStaysAsItWas)
{
    const Sandbox sandbox;
    // The file exists, so a text that refers to it cannot be refused merely because the file is
    // missing.
    const std::u16string other = sandbox.Write("other.xml", "<Header Name='from elsewhere'/>");
    // With the attributes used for `whole` below this makes a valid preset, so each variant in the
    // list fails for the one thing that it changes.
    const auto withProperty = [](const std::u16string& attributes) {
        return u"<Preset><Header/><Writer><Properties><Property Group='0' Flags='0' SubType='3' " + attributes +
               u"/></Properties></Writer></Preset>";
    };
    // 200,000 nested elements, properly opened and closed. A reader that calls itself for each
    // level could run out of stack here.
    std::u16string deep = u"<Preset><Header/>";
    for (const char16_t* tag : {u"<a>", u"</a>"}) {
        for (int level = 0; level < 200'000; ++level)
            deep += tag;
    }

    const PresetPtr preset = NewPreset();
    ASSERT_EQ(Parse(preset, withProperty(u"Id='1' Type='14' Value='8'")), kOK);
    // What the object must still save after each refused text, as a failed load may not change it
    // in part.
    const std::u16string whole = Saved(preset);

    // Among the less obvious ones: a second root element, a DOCTYPE that declares nothing,
    // entities from a file, an entity of a million characters, an id with a letter after it, and
    // the id 2^32, which would wrap to 0 in 32 bits.
    std::vector<std::u16string> texts = {
        u"plain text",
        u"<Other><Header/></Other>",
        u"<Preset/>",
        u"<Preset><Header/></Preset><Preset/>",
        u"<Preset><Header Name='&unknown;'/></Preset>",
        u"<Preset><Header/><Pipeline FlagA='256' FlagB='0'/></Preset>",
        u"<!DOCTYPE Preset><Preset><Header/></Preset>",
        u"<!DOCTYPE Preset SYSTEM '" + other + u"'><Preset><Header/></Preset>",
        u"<!DOCTYPE Preset [<!ENTITY e SYSTEM '" + other + u"'>]><Preset>&e;</Preset>",
        u"<!DOCTYPE Preset [" + ExpandingEntity(u"e", 6) + u"]><Preset><Header Name='&e;'/></Preset>",
        withProperty(u"Id='1' Type='14'"),
        withProperty(u"Id='1' Type='14' Value='many'"),
        withProperty(u"Id='1' Type='999' Value='8'"),
        withProperty(u"Id='1x' Type='14' Value='8'"),
        withProperty(u"Id='4294967296' Type='14' Value='8'"),
        deep + u"</Preset>",
    };
    // Beginnings of a valid text, 0, 7, 14 characters long and so on. The longest allowed still
    // lacks the final bracket, so none of them is complete.
    for (size_t length = 0; length <= whole.rfind(u'>'); length += 7)
        texts.push_back(whole.substr(0, length));

    for (const std::u16string& text : texts) {
        // Cut to 200 characters, because the nested text has 1.4 million.
        SCOPED_TRACE(testing::PrintToString(text.substr(0, 200)));
        EXPECT_EQ(Parse(preset, text), kErrProfileInvalid);
        EXPECT_EQ(Saved(preset), whole);
    }
}

TEST_F(PresetReaderTest, SaveReportsAFailedWriteOrFlush)
{
    // Resetting at the start of each round keeps the failure set for writing out of the round for
    // flushing. The reset after the loop does the same for later tests.
    for (const char* call : {"stream.Write()", "stream.Flush()"}) {
        Calls().Reset();
        Calls().Fail(call, kErrFileWrite);
        MemoryStream stream;
        EXPECT_EQ(NewPreset()->Save(&stream), kErrFileWrite) << call;
    }
    Calls().Reset();
}

TEST_F(PresetReaderTest, WorksAgainAfterUnloadingAndItsVaultsOutliveIt)
{
    const Vault first = Reloaded(Marked(1));
    // Replacing mReader unloads the library. No preset may be in use at this point, as its code
    // goes too; those inside Reloaded are already released. The vault must go on working.
    mReader = Library();
    EXPECT_EQ(MarkOf(first), 1);

    mReader = LoadReader();
    EXPECT_EQ(MarkOf(Reloaded(first)), 1);
}

TEST_F(PresetReaderTest, ParsesInSeveralThreadsAtOnce)
{
    const std::u16string text = Saved(NewPreset());
    // Declared after `text`, so the threads are joined before the text that they read is
    // destroyed.
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        // Each parse has an object of its own; what the threads share is the loaded library and
        // the text.
        threads.emplace_back([&] {
            for (int round = 0; round < 10; ++round)
                EXPECT_EQ(Parse(NewPreset(), text), kOK);
        });
    }
}

} // namespace
} // namespace Tessaro::Testing
