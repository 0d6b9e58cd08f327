#include "params/InMemoryPreset.h"

#include "tessaro/MediaFormats.h"
#include "tessaro/properties/PropertyVault.h"
#include "tests/support/Positions.h"

#include <gmock/gmock.h>

namespace Tessaro::Testing {
namespace {

using Preset = ZELWrapper::CVZELWrapperPresetFileParser;

class InMemoryPreset : public testing::Test {
protected:
    static VInterfacePtr<IVPropertyVault> NewVault() { return Make<CVPropertyVault>(nullptr); }

    VInterfacePtr<Preset> mPreset = Make<Preset>(nullptr);
    // Starts at a number that the calls here don't produce, so a 77 afterwards means that a call
    // left it alone.
    u32 mNumber = 77;
};

TEST_F(InMemoryPreset, IsAWholePresetObjectWithoutAHeader)
{
    // Pins the place of Destroy among the methods; adding or removing one ahead of it would shift
    // the number.
    EXPECT_EQ(PositionOf(&Preset::Destroy), 67u);
    EXPECT_TRUE(Query<IVPresetFileParser>(mPreset) && Query<IVPresetFileParser4>(mPreset));
    EXPECT_FALSE(Query<IVProperty>(mPreset));
    // There is no header to take a name from, so the question fails, while the format version
    // below is answered.
    EXPECT_EQ(mPreset->GetName(nullptr, &mNumber), kErrAPIFailure);

    EXPECT_EQ(mPreset->GetFormatVersion(nullptr, &mNumber), kOK);
    // Four characters of "1.05" and the closing zero make 5, which is also the size of the buffer
    // below. The length may be left out when a buffer is given.
    EXPECT_EQ(mNumber, 5u);
    char16_t version[5];
    EXPECT_EQ(mPreset->GetFormatVersion(version, nullptr), kOK);
    EXPECT_EQ(FieldText(version), u"1.05");
}

TEST_F(InMemoryPreset, KeepsEachVaultInItsPlace)
{
    // Six separate vaults, so that two places mixed up would show in the comparison.
    const std::vector vaults{NewVault(), NewVault(), NewVault(), NewVault(), NewVault(), NewVault()};
    mPreset->SetWriterProperties(vaults[0].get());
    mPreset->SetMuxerProperties(vaults[1].get());
    mPreset->SetMediaProperties(kVideoStream, vaults[2].get());
    // The kind 7 is not a known stream; its vault is found again in the audio place.
    mPreset->SetMediaProperties(7, vaults[3].get());
    mPreset->SetCodecProperties(kVideoStream, vaults[4].get());
    mPreset->SetCodecProperties(kAudioStream, vaults[5].get());

    EXPECT_EQ(
        (std::vector{Fetch(mPreset, &Preset::GetWriterProperties), Fetch(mPreset, &Preset::GetMuxerProperties),
                     Fetch(mPreset, &Preset::GetMediaProperties, kVideoStream),
                     Fetch(mPreset, &Preset::GetMediaProperties, kAudioStream),
                     Fetch(mPreset, &Preset::GetCodecProperties, kVideoStream),
                     Fetch(mPreset, &Preset::GetCodecProperties, kAudioStream)}),
        vaults);
    // Null empties the place. The getter then succeeds with a null vault and doesn't report an
    // error.
    mPreset->SetWriterProperties(nullptr);
    EXPECT_FALSE(FetchOrThrow(mPreset, &Preset::GetWriterProperties));
}

TEST_F(InMemoryPreset, KeepsTwoStreamsAndIgnoresTheCodecOfAnyOther)
{
    mPreset->SetStreamKind(1, kVideoStream);
    mPreset->SetCodecName(kAudioStream, u"-1");
    mPreset->SetCodecName(kVideoStream, u"12");
    // The kind 2 is neither video nor audio, so the name is dropped. Asking for it succeeds
    // without writing a length, which is why the 77 is still there.
    mPreset->SetCodecName(2, u"34");

    EXPECT_EQ(ValueOrThrow(mPreset, &Preset::GetStreamKind, 1), kVideoStream);
    EXPECT_EQ(TextOf(mPreset, &Preset::GetCodecName, kAudioStream), u"-1");
    EXPECT_EQ(TextOf(mPreset, &Preset::GetCodecName, kVideoStream), u"12");
    EXPECT_EQ(mPreset->GetCodecName(2, nullptr, &mNumber), kOK);
    EXPECT_EQ(mNumber, 77u);
    EXPECT_EQ(mPreset->GetCodecName(kVideoStream, nullptr, nullptr), kErrNullArgument);
    // There are two streams, 0 and 1, so index 2 is refused both for setting and for reading.
    EXPECT_EQ(mPreset->SetStreamKind(2, kVideoStream), kErrInvalidIndex);
    EXPECT_EQ(mPreset->GetStreamKind(2, &mNumber), kErrInvalidIndex);
}

TEST_F(InMemoryPreset, GivesItemsTheirVaultsInOrder)
{
    const auto vault = NewVault();
    mPreset->AddItem(10, u"Modem");
    // The index 5 matches no item. The vault goes to the item added last, "Modem", and is found
    // there at index 0.
    mPreset->SetItemProperties(5, vault.get());
    mPreset->AddItem(20, u"Cable");

    u32 id = 0;
    EXPECT_EQ(TextOf(mPreset, &Preset::GetItem, 1, &id), u"Cable");
    EXPECT_EQ(id, 20u);
    EXPECT_EQ(FetchOrThrow(mPreset, &Preset::GetItemProperties, 0), vault);
    // An item that was given no vault answers with null, which is not an error; only an index past
    // the last item is.
    EXPECT_FALSE(FetchOrThrow(mPreset, &Preset::GetItemProperties, 1));

    IVPropertyVault* none = nullptr;
    EXPECT_EQ(mPreset->GetItemProperties(2, &none), kErrInvalidIndex);
    EXPECT_EQ(mPreset->GetItem(2, &id, nullptr, &mNumber), kErrInvalidIndex);
    EXPECT_EQ(mPreset->GetItem(0, &id, nullptr, nullptr), kErrNullArgument);
}

using Log = std::vector<std::string>;

/// Notes in `log` that it is gone.
template <class Self, class Interface>
class Farewell : public RefCounted<Self, Interface> {
public:
    // The log is held by reference and must outlive every object that writes to it.
    Farewell(Log& log, std::string name) : mLog(log), mName(std::move(name)) {}
    ~Farewell() { mLog.push_back(mName); }

private:
    Log& mLog;
    const std::string mName;
};

// The preset only has to hold this vault, so every method simply fails.
class FarewellVault final : public Farewell<FarewellVault, IVPropertyVault> {
public:
    using Farewell::Farewell;
    VRESULT GetItemCount(u32*) override { return kErrAPIFailure; }
    VRESULT GetItem(u32, IVProperty**) override { return kErrAPIFailure; }
    VRESULT GetPropertyByID(u32, IVProperty**) override { return kErrAPIFailure; }
    VRESULT AddProperty(IVProperty*) override { return kErrAPIFailure; }
};

// Like the vault, it is there to be held and released, not to be used.
class FarewellServices final : public Farewell<FarewellServices, IVServicesManager> {
public:
    using Farewell::Farewell;
    VRESULT AcquireService(const char*, u32, void**) override { return kErrAPIFailure; }
    VRESULT ReleaseService(const char*, u32, void**) override { return kErrAPIFailure; }
    VRESULT SetAcquireHook(VAcquireHook) override { return kErrAPIFailure; }
    VRESULT GetAcquireHook(VAcquireHook*) override { return kErrAPIFailure; }
};

TEST(InMemoryPresetRelease, GoesFromTheServicesToTheLastItem)
{
    // Declared before the preset, so it is still there when the preset's members write to it.
    Log log;
    auto preset = Make<Preset>(Make<FarewellServices>(log, "services").get());
    // Passes a fresh vault to the setter, after a stream kind or index if there is one. The
    // temporary pointer ends with the statement, so the vault lives on only through the preset's
    // own reference.
    const auto give = [&](auto set, const char* name, auto... kind) {
        ((*preset).*set)(kind..., Make<FarewellVault>(log, name).get());
    };
    give(&Preset::SetMuxerProperties, "muxer");
    give(&Preset::SetMediaProperties, "audio media", kAudioStream);
    give(&Preset::SetMediaProperties, "video media", kVideoStream);
    give(&Preset::SetCodecProperties, "audio codec", kAudioStream);
    give(&Preset::SetCodecProperties, "video codec", kVideoStream);
    give(&Preset::SetWriterProperties, "writer");
    for (const char* item : {"item 0", "item 1", "item 2"}) {
        preset->AddItem(0, u"");
        // The index is 0 each time, yet every vault reaches its own item. If the index counted,
        // the second vault would push out the first, and the log would not be empty below.
        give(&Preset::SetItemProperties, item, 0u);
    }
    ASSERT_THAT(log, testing::IsEmpty());

    preset = nullptr;

    // This is not just the reverse of the calls above: the services came first and also go first,
    // while the items were added last and go last, from the newest to the oldest.
    EXPECT_THAT(log, testing::ElementsAre("services", "writer", "video codec", "audio codec", "video media",
                                          "audio media", "muxer", "item 2", "item 1", "item 0"));
}

} // namespace
} // namespace Tessaro::Testing
