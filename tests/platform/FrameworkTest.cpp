/*
 * Runs the framework's basic services and compares their answers with fixed values: text lookup,
 * directories, contract reports, frame rates, typed parameter values and the counting pointers.
 * Translations, directories, the trace sink and class factories outlive the test that sets them,
 * so tests put an empty one back before they end. The pointer tests count calls on small local
 * objects instead of freeing anything, so a missing or doubled release shows up as a number.
 */
#include "platform/framework/ClassFactory.h"
#include "platform/framework/Contract.h"
#include "platform/framework/DirectoryRegistry.h"
#include "platform/framework/FrameRate.h"
#include "platform/framework/Localizer.h"
#include "platform/framework/ParamValue.h"
#include "platform/framework/Trace.h"
#include "tests/support/Positions.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

#include <cmath>
#include <thread>

namespace Tessaro::Testing {
namespace {

using testing::ThrowsMessage;

TEST(Localizer, GivesTheTranslationOrElseTheDefaultText)
{
    // A text is split at its first equals sign after a key that starts with $$$/, so the default
    // of the Sum line keeps its own "=2". A text without that prefix comes back whole.
    mxocore::config::Localizer::Get().SetTranslations({{"$$$/App/Yes", u"Ja"}});
    EXPECT_EQ(Localize("$$$/App/Yes=Yes"), u"Ja");
    EXPECT_EQ(Localize("$$$/App/Sum=1+1=2 é"), u"1+1=2 é");
    EXPECT_EQ(Localize("not=a key"), u"not=a key");
    // An empty table brings the default text back and keeps this translation out of later tests.
    mxocore::config::Localizer::Get().SetTranslations({});
    EXPECT_EQ(Localize("$$$/App/Yes=Yes"), u"Yes");
}

TEST(DirectoryRegistry, EndsEachDirectoryWithASeparatorAndDefaultsTheApplications)
{
    using namespace KSB::DirectoryRegistry;
    // A directory that nobody registered gives an empty text, not a lone separator.
    EXPECT_EQ(FindDirectory(kReviewlet), u"");
    RegisterDirectory(kApplication, u"/opt/host");
    EXPECT_EQ(mxocore::filesupport::Dir::AppDir(), u"/opt/host/");
    // Registering an empty path does not give an empty folder but returns the application to its
    // default.
    RegisterDirectory(kApplication, u"");
    EXPECT_EQ(mxocore::filesupport::Dir::AppDir(), (BuildFolder() / "tests/").u16string());
}

TEST(DirectoryRegistry, CreatesThePreferencesFolderWhereTheEnvironmentSays)
{
    // The sandbox must exist before PrefDir is asked, because the expected folder lies under its
    // root.
    const Sandbox sandbox;
    EXPECT_EQ(mxocore::filesupport::Dir::PrefDir(), sandbox.Path("config/tessaro/"));
    EXPECT_TRUE(is_directory(sandbox.Root() / "config/tessaro"));
}

TEST(Contract, TracesThePlaceAndThrowsTheUsersText)
{
    std::string traced;
    mxocore::debug::SetTraceSink([&](std::string_view line) { traced += line; });
    // The exception carries only the general sentence. The condition, file and number go to the
    // trace.
    EXPECT_THAT(
        [] { mxocore::utility::InputContractViolated("size > 0", "Audio", 99); },
        ThrowsMessage<mxocore::utility::ContractViolation>("An input contract violation has occurred!"));
    // The sink refers to the local string, so it has to be removed before that string dies.
    mxocore::debug::SetTraceSink(nullptr);
    EXPECT_EQ(traced, "Audio:99: input contract violated: size > 0\r\n");
}

TEST(FrameRate, IsExactForUsualRatesAndZeroForImpossibleOnes)
{
    using namespace mxomediatypes;
    // A second has 705,600,000 ticks: divided by 25 that is 28,224,000, and times 1001/30000 it is
    // 23,543,520, both whole numbers.
    EXPECT_EQ(FrameRate(25).GetTicksPerFrame(), 28'224'000);
    EXPECT_EQ(kFrameRate_VideoNTSC.GetTicksPerFrame(), 23'543'520);
    EXPECT_DOUBLE_EQ(FrameRate::Create(29'429'400).GetValue(), 24000.0 / 1001);
    // The tiny rate would need an enormous tick count per frame and the huge one less than a
    // single tick, so both end as the zero rate, like NaN.
    for (const f64 impossible : {0.0, -25.0, 1e-300, 1e300, std::nan("")})
        EXPECT_EQ(FrameRate(impossible), kFrameRate_Zero);
    EXPECT_EQ(FrameRate::Create(-1).GetValue(), 0);
}

template <class T>
std::pair<u32, std::u16string> TypeAndText(const T& value)
{
    // T is deduced from the argument, so the literal's own type picks the type code: -7 is tested
    // as a 32-bit integer, 1.5 as a double.
    const RX::ParamValue<T> param(value);
    return {static_cast<u32>(param.GetType()), param.ToString()};
}

TEST(ParamValue, HasATypeCodeAndATextFormForEachType)
{
    using testing::Pair;
    EXPECT_THAT(TypeAndText(-7), Pair(5, u"-7"));
    EXPECT_THAT(TypeAndText(i64{1} << 40), Pair(7, u"1099511627776"));
    EXPECT_THAT(TypeAndText(1.5), Pair(10, u"1.500000000000000000000000"));
    EXPECT_THAT(TypeAndText(std::u16string(u"text")), Pair(11, u"text"));
    EXPECT_THAT(TypeAndText(true), Pair(12, u"true"));
    // The host's text of a point is signed; the bridge's own, as a ratio's, is not.
    EXPECT_THAT(TypeAndText(RX::Point{0xFFFFFFFF, 0x80000000}), Pair(15, u"-1:-2147483648"));
    EXPECT_EQ(RX::ValueToText(RX::Point{0xFFFFFFFF, 0x80000000}), u"4294967295:2147483648");
}

TEST(ParamValue, IsIndependentOfItsClone)
{
    RX::ParamValue<i32> value(3);
    const KSB::SharedPtr<RX::ParamValueBase> clone = value.Clone();
    value.SetValue(4);
    EXPECT_EQ(static_cast<RX::ParamValue<i32>&>(*clone).GetValue(), 3);
    EXPECT_EQ(PositionOf(&RX::ParamValue<i32>::Clone), 5u);
}

// Counts instead of freeing, so it can live on the stack and a second Destroy would be seen as 2.
struct Destroyable {
    void Destroy() { ++destructions; }
    int destructions = 0;
};

TEST(SharedPtr, DestroysItsObjectOnceWhenTheLastCopyOnAnyThreadLetsGo)
{
    Destroyable first;
    Destroyable second;
    KSB::SharedPtr pointer(&first);
    // Each round adds and drops one reference. With two threads doing so at once, a count that is
    // not atomic could drift and destroy the object early or never.
    const auto copyOften = [&] {
        for (int i = 0; i < 10'000; ++i)
            KSB::SharedPtr(pointer).Release();
    };
    std::thread other(copyOften);
    copyOften();
    other.join();

    KSB::SharedPtr copy = pointer;
    pointer.Reset(&second);
    EXPECT_EQ(first.destructions, 0);
    // This drops the last reference to the first object and makes both pointers share the second,
    // which then needs two releases.
    copy = pointer;
    EXPECT_EQ(first.destructions, 1);
    pointer.Reset(nullptr);
    copy.Release();
    EXPECT_EQ(second.destructions, 1);
}

struct HostObject final : KSB::IInterface {
    static constexpr _VGUID kIID = ParseGUID("00000000-0000-0000-0000-000000000001");

    u32 AddRef() override { return ++references; }
    u32 Release() override { return --references; }
    // The pointer is set even when the query is refused, so a caller must go by the result. Only a
    // match takes a reference.
    i32 QueryInterface(const _VGUID& iid, void** out) override
    {
        *out = this;
        return iid == kIID ? AddRef() : -1;
    }

    u32 references = 0;
};

struct IOther : KSB::IInterface {
    static constexpr _VGUID kIID = ParseGUID("00000000-0000-0000-0000-000000000002");
};

TEST(InterfaceRef, CountsWhatAFactoryAndAQueryGiveAndThrowsWhenEmpty)
{
    HostObject object;
    // The factory refers to the local object and therefore has to be unregistered before the test
    // returns.
    KSB::RegisterClass(HostObject::kIID, [&] { return KSB::InterfaceRef<KSB::IInterface>::Retain(&object); });
    {
        const auto created = KSB::CreateClassInstanceRef(HostObject::kIID);
        const auto queried = KSB::QueryRef<HostObject>(created);
        EXPECT_EQ(queried->references, 2u);
        EXPECT_THAT(
            [&] { KSB::QueryRef<IOther>(created)->AddRef(); },
            ThrowsMessage<KSB::NullInterfaceException>("A NULL interface pointer has been dereferenced."));
    }
    // Both references went with the block, and the refused query left none behind.
    EXPECT_EQ(object.references, 0u);

    KSB::RegisterClass(HostObject::kIID, nullptr);
    EXPECT_FALSE(KSB::CreateClassInstanceRef(HostObject::kIID));
}

} // namespace
} // namespace Tessaro::Testing
