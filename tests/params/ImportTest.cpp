// Loading a settings file, which replaces the exporter's writer.
#include "ParamsFixture.h"
#include "tessaro/foundation/FileStreams.h"
#include "tests/support/Bytes.h"
#include "tests/support/MemoryStream.h"

#include <cstdlib>

namespace Tessaro::Testing {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char16_t kWidth[] = u"TRVKVideoWidth";

// The exporter starts with the first file type and the presets belong to the second, so the output
// extension tells which writer is in use: "one" before a load, "two" after it.
class PresetImport : public ParamsFixture {
protected:
    PresetImport()
    {
        mWriter.fileTypes = {{.name = u"First", .extension = u"one"}, {.name = u"Second", .extension = u"two"}};
        mWriter.offers.nativeProfileConverter = true;
        // One extension is given without a dot and one with it; profiles of both kinds have to be
        // recognised.
        mWriter.nativeExtensions = {u"prx", u".cfg"};
        fs::create_directory(TempFolder());
        // Sends temporary files to a folder of the sandbox, where a test can watch them come and
        // go. It has to exist before a conversion needs it.
        setenv("TMPDIR", TempFolder().c_str(), 1);
        OpenFirstType();
    }

    ~PresetImport() override { unsetenv("TMPDIR"); }

    // Kept apart from the constructor so that a test can return to the first file type as often as
    // it needs.
    void OpenFirstType()
    {
        Open([](WriterState& writer) {
            AddWidth(writer.NewVault(writer.video.media));
            writer.NewVault(writer.audio.media);
        });
    }

    fs::path TempFolder() const { return mSandbox.Root() / "temp"; }

    /// The bytes of a preset of the second file type, with a width of 320.
    std::string Preset(bool withVideo = true)
    {
        auto& engine = *static_cast<IVTranscoderEngine*>(ZELWrapper::GetTranscoderInstance());
        // Index 1 is the second file type. This writer is released on return, so it doesn't count
        // among the exporter's writers later on.
        const auto writer = FetchOrThrow(&engine, &IVTranscoderEngine::CreatePushWriter, 1);
        Check(WriterProperty<CVLongProperty>(kPropVideoWidth)->SetCurValue(320));
        Writer().video.present = withVideo;
        MemoryStream stream;
        Check(engine.SavePreset(&stream, writer.get(), nullptr));
        return UTF16Bytes(stream.Text());
    }

    void ConvertProfilesTo(const std::string& preset)
    {
        // The hook runs after this method has returned, so it holds its own copy of the bytes. It
        // lists the folder while the conversion is under way, since the files are gone afterwards.
        mWriter.convertToPreset = [this, preset](const char16_t*, CWriteStream* target) {
            for (const auto& file : fs::directory_iterator(TempFolder()))
                mTemporaryFiles.emplace(file.path(), file.status().permissions());
            return target->Write(static_cast<u32>(preset.size()), preset.data());
        };
    }

    std::map<fs::path, fs::perms> mTemporaryFiles; ///< Those that there were during a conversion.
};

TEST_F(PresetImport, TheNewWriterIsSetUpLikeTheFirst)
{
    const std::u16string path = mSandbox.Write("preset.vpr", Preset());
    // Making the preset called a writer too; those calls must not appear in the list checked
    // below.
    Calls().Clear();

    const Host::LoadedPreset loaded = mExporter->LoadPreset(path);

    EXPECT_EQ(loaded.result, kHostOK);
    EXPECT_EQ(loaded.streams, (Host::Streams{true, true}));
    EXPECT_EQ(Param(kWidth).value, Host::Value(320));
    EXPECT_EQ(mExporter->OutputExtension(), u"two");
    EXPECT_EQ(mWriter.writers.Count(), 1u);
    // The order matters: the callback is withdrawn first, and only then are callback and sink set,
    // each of them once.
    EXPECT_THAT(Calls().Only({"SetPropertyChangeCallback", "SetNotificationSink"}),
                ElementsAre("writer.SetPropertyChangeCallback(null)", "writer.SetPropertyChangeCallback(set)",
                            "writer.SetNotificationSink(set)"));

    // Shows that both connections of the new writer work: the callback carries a value to the
    // host, and the sink's request makes the next change answer true.
    WriterProperty<CVLongProperty>(kPropVideoWidth)->SetCurValue(100);
    EXPECT_EQ(Param(kWidth).value, Host::Value(100));
    Writer().sink->OnSettingsChanged();
    EXPECT_TRUE(mExporter->Change(kWidth, 200));
}

TEST_F(PresetImport, AnAudioPresetGetsNoVideoStream)
{
    // The file name has no extension, and the preset loads all the same.
    const Host::LoadedPreset loaded = mExporter->LoadPreset(mSandbox.Write("audio", Preset(false)));

    EXPECT_EQ(loaded.streams, (Host::Streams{.audio = true}));
    EXPECT_FALSE(mExporter->Params().Find(u"TRVKVideoTabGroup"));
}

TEST_F(PresetImport, TheStreamsThatCanBeSwitchedOnAreThoseOfTheNewFileType)
{
    // The preset holds no video and its file type can't export any, so a later notice must not
    // switch the stream on.
    mWriter.fileTypes[1].canExportVideo = false;
    ASSERT_EQ(mExporter->LoadPreset(mSandbox.Write("audio.vpr", Preset(false))).result, kHostOK);

    EXPECT_FALSE(mExporter->NotifyChanged(kWidth));
    EXPECT_FALSE(Writer().video.present);
}

TEST_F(PresetImport, AFailedLoadLeavesWriterAndTree)
{
    const std::u16string good = mSandbox.Write("good.vpr", Preset());
    // Set without telling the exporter, so the tree differs from the writer, which still has 640.
    // Even a rebuild from the old writer would be noticed.
    Param(kWidth).value = 100;
    const std::string tree = Tree();
    const WriterState* const writer = &Writer();

    // The loads fail at different points: a missing file, unreadable contents, applying the
    // preset, a GetInfo call, and last a read of the new audio properties. Some throw and some
    // return kHostFailed, but none may alter what was there.
    EXPECT_THROW(mExporter->LoadPreset(mSandbox.Path("missing.vpr")), ZEL::ZELVRException);
    EXPECT_EQ(mExporter->LoadPreset(mSandbox.Write("bad.vpr", "not a preset")).result, kHostFailed);
    Calls().Fail(Nth(1, "ApplyPreset"));
    EXPECT_EQ(mExporter->LoadPreset(good).result, kHostFailed);
    Calls().Fail(Nth(1, "GetInfo(0x2)"));
    EXPECT_THROW(mExporter->LoadPreset(good), ZEL::ZELVRException);
    Calls().Throw("audio.GetMediaProperties", kErrAPIFailure);
    EXPECT_THROW(mExporter->LoadPreset(good), ZEL::ZELVRException);

    EXPECT_EQ(Tree(), tree);
    ASSERT_EQ(mWriter.writers.Count(), 1u);
    EXPECT_EQ(&Writer(), writer);
    EXPECT_TRUE(Writer().sink && Writer().changeCallback);
    EXPECT_EQ(mExporter->OutputExtension(), u"one");
}

TEST_F(PresetImport, WhicheverCallThrowsTheOldWriterAndItsTreeStay)
{
    const std::u16string path = mSandbox.Write("good.vpr", Preset());
    const std::string tree = Tree();

    // Each round lets a later call throw: the first in round 1, the second in round 2. When a
    // round ends with no failure recorded, the load has fewer calls than the counter and all of
    // them have been tried.
    for (size_t call = 1;; ++call) {
        // A throw may be absorbed and the load still succeed, so each round needs a fresh start.
        OpenFirstType();
        Calls().Throw(Nth(call));
        const VRESULT result =
            Guarded([&] { return static_cast<VRESULT>(mExporter->LoadPreset(path).result); });
        // Has to be read before Reset.
        const Lines thrown = Calls().Failures();
        Calls().Reset();
        if (thrown.empty())
            break;
        // Only a failed load must leave the old state. After a success the new writer is in place
        // by right.
        if (result != kOK) {
            ASSERT_EQ(Tree(), tree) << thrown[0];
            ASSERT_EQ(mExporter->OutputExtension(), u"one") << thrown[0];
            ASSERT_TRUE(Writer().changeCallback) << thrown[0];
        }
    }
    EXPECT_EQ(mExporter->OutputExtension(), u"two");
}

TEST_F(PresetImport, ANativeProfileIsConvertedThroughAPrivateFile)
{
    ConvertProfilesTo(Preset());

    for (const char16_t* path : {u"/profiles/a.prx", u"/profiles/b.cfg"}) {
        // Puts a different number in place, so the 320 of the first load can't pass for the result
        // of the second.
        Param(kWidth).value = 100;
        EXPECT_EQ(mExporter->LoadPreset(path).result, kHostOK);
        EXPECT_EQ(Param(kWidth).value, Host::Value(320));
    }

    // The map is keyed by path, so two entries mean that each conversion had a file name of its
    // own. Only the owner may read and write them.
    EXPECT_THAT(mTemporaryFiles,
                testing::AllOf(
                    testing::SizeIs(2),
                    testing::Each(testing::Pair(testing::_, fs::perms::owner_read | fs::perms::owner_write))));
    EXPECT_TRUE(fs::is_empty(TempFolder()));
    EXPECT_THAT(mEvents, IsEmpty());
}

TEST_F(PresetImport, AFailedConversionIsReported)
{
    // The first two failures both come back as 21, while the third is handed on unchanged.
    const std::pair<VRESULT, HostResult> cases[] = {
        {0xC00B0002, 21}, {0x40050019, 21}, {0x40060018, 0x40060018}};
    for (const auto& [failure, answer] : cases) {
        Calls().Fail(Nth(1, "ConvertToPreset"), failure);
        EXPECT_EQ(mExporter->LoadPreset(u"a.prx").result, answer);
    }
    // Here the conversion succeeds and the result can't be read. The load fails without an event,
    // so the count below stays at one for each row above.
    ConvertProfilesTo("not a preset");
    EXPECT_EQ(mExporter->LoadPreset(u"a.prx").result, kHostFailed);

    EXPECT_EQ(mEvents.size(), std::size(cases));
    EXPECT_TRUE(fs::is_empty(TempFolder()));
}

TEST_F(PresetImport, TheNativeExtensionsAreTheConverters)
{
    EXPECT_EQ(mExporter->NativeProfileExtensions(), mWriter.nativeExtensions);

    // There are two extensions, so index 2 is the first one past the end.
    exPrivateGetNativeProfileExtensionRec asking{.instance = mExporter->Instance(), .index = 2};
    EXPECT_THROW(ZELWrapper::GetNativeProfileExtension(&asking), ZEL::ZELVRException);
    asking.index = 0;
    // The first GetExtension call still succeeds; a failure of the second alone must be enough to
    // give -1.
    Calls().Fail(Nth(2, "GetExtension("));
    EXPECT_EQ(ZELWrapper::GetNativeProfileExtension(&asking), -1);

    // Without a converter the count answers -100 and a single extension -1, even for an index that
    // was valid before.
    mWriter.offers.nativeProfileConverter = false;
    exPrivateCountNativeProfileExtensionsRec counting{.instance = mExporter->Instance()};
    EXPECT_EQ(ZELWrapper::CountNativeProfileExtensions(&counting), -100);
    EXPECT_EQ(ZELWrapper::GetNativeProfileExtension(&asking), -1);
}

} // namespace
} // namespace Tessaro::Testing
