// The services as a writer finds them once the bridge's hook has filled them in.
#include "bridge/HostServices.h"

#include "ExportRunFixture.h"
#include "platform/framework/Application.h"
#include "platform/framework/DirectoryRegistry.h"
#include "tessaro/HintServices.h"
#include "tessaro/HostServices.h"
#include "tessaro/host/ExportSuites.h"
#include "tessaro/support/ScopedService.h"

namespace Tessaro::Testing {
namespace {

/// Holds an entry to the size query whose length counts the terminator.
template <class Entry>
std::u16string TerminatedTextOf(Entry entry)
{
    // Two calls: the first has no buffer and learns the length, the second fills a buffer of that
    // length. For "/words/" the length is 8, and the 7 characters before the terminator are
    // returned; an empty text has length 1.
    u32 length = 0;
    entry(nullptr, &length);
    // Filled with '?' so that an entry which forgets the terminator fails the check below instead
    // of passing on a zero that was already there.
    std::vector<char16_t> buffer(length, u'?');
    entry(buffer.data(), &length);
    // A length of 0 wraps round in the subtraction, and at() then throws rather than read outside
    // the buffer.
    EXPECT_EQ(buffer.at(length - 1), u'\0');
    return {buffer.data(), length - 1};
}

using HostService = InstanceFixture;

TEST_F(HostService, NamesTheHostsFolders)
{
    Open();
    const ScopedService<VHostServices02> host(Writer().services);
    EXPECT_EQ(TerminatedTextOf(host->GetHostModuleName), u"bridge_tests");
    EXPECT_EQ(TerminatedTextOf(host->GetApplicationFolder), mSandbox.Path(""));
    EXPECT_EQ(TerminatedTextOf(host->GetWriterPluginFolder), mSandbox.Path("writers/"));
    EXPECT_EQ(TerminatedTextOf(host->GetCodecPluginFolder), mSandbox.Path("codecs/"));
    EXPECT_EQ(TerminatedTextOf(host->GetSystemPresetFolder), mSandbox.Path("presets/"));
    EXPECT_EQ(TerminatedTextOf(host->GetFilterPluginFolder), mSandbox.Path("filters/"));
    EXPECT_EQ(TerminatedTextOf(host->GetPostEncodePluginFolder), mSandbox.Path("postencode/"));
    EXPECT_EQ(TerminatedTextOf(host->GetMediaCacheFolder), mSandbox.Path("MediaIO/cache/"));
    EXPECT_EQ(TerminatedTextOf(host->GetReaderPluginFolder), mSandbox.Path("MediaIO/readers/"));

    // Registered without a closing slash, yet index 2 below answers with one, so callers can
    // append a file name directly.
    KSB::DirectoryRegistry::RegisterDirectory(u"ZEL.core.dictionary", u"/words");
    // GetFolder takes the folder's index first; binding it leaves the buffer and length that
    // TerminatedTextOf passes.
    EXPECT_EQ(TerminatedTextOf(std::bind_front(host->GetFolder, 0)), mSandbox.Path(""));
    EXPECT_EQ(TerminatedTextOf(std::bind_front(host->GetFolder, 2)), u"/words/");
    EXPECT_EQ(TerminatedTextOf(std::bind_front(host->GetFolder, 3)), u"");
    // The 7 is a marker. Index 1 is refused with an error code and leaves the length as it was,
    // whereas index 3 succeeds with an empty text.
    u32 length = 7;
    EXPECT_EQ(host->GetFolder(1, nullptr, &length), 0x400D0004u);
    EXPECT_EQ(length, 7u);
}

TEST_F(HostService, GivesTheRegistryPathOnlyWhereItFits)
{
    Open();
    const ScopedService<VHostServices02> host(Writer().services);
    RegistryRoot root{};
    EXPECT_EQ(TerminatedTextOf(std::bind_front(host->GetRegistryRoot, &root)),
              uR"(SOFTWARE\Torvik\Reel Press\1.x\TestClient\)");
    EXPECT_EQ(root, RegistryRoot::kLocalMachine);

    // The path above has 42 characters and so needs 43 with its terminator, one more than this
    // buffer holds. The entry still answers kOK, reports 43 and leaves the buffer alone, so a
    // caller must compare lengths to learn whether it got the text. A null root is accepted too.
    char16_t small[42] = u"kept";
    u32 length = std::size(small);
    EXPECT_EQ(host->GetRegistryRoot(nullptr, small, &length), kOK);
    EXPECT_EQ(length, 43u);
    EXPECT_EQ(FieldText(small), u"kept");
}

TEST_F(HostService, ReportsTheLanguageThatTheHostHadAtTheStart)
{
    // The whole identifier decides, not just its primary language: 0x0416 and 0x0816 share their
    // low ten bits but give 11 and 0, as 0x0804 and 0x0404 give 14 and 15. Index 0 also serves
    // 0x0409.
    constexpr std::pair<u32, u32> kIndexOfLanguage[] = {
        {0x0407, 1},  {0x040A, 2},  {0x040C, 3},  {0x0411, 4},  {0x0410, 5},  {0x041D, 6},
        {0x0413, 7},  {0x0405, 8},  {0x0412, 9},  {0x0415, 10}, {0x0416, 11}, {0x0419, 12},
        {0x041F, 13}, {0x0804, 14}, {0x0404, 15}, {0x0816, 0},  {0x0409, 0},
    };
    for (const auto& [language, index] : kIndexOfLanguage) {
        KSB::SetLanguage(language, u"any");
        EXPECT_EQ(ZELWrapper::GetUILanguageIndex(), index) << std::hex << language;
    }

    // The order matters: 0x040C is current when the bridge starts and 0x0409 only afterwards. An
    // index of 3 shows that the first was kept; reading the language at the time of the call would
    // give 0.
    KSB::SetLanguage(0x040C, u"fr_FR");
    Open();
    KSB::SetLanguage(0x0409, u"en_US");
    u32 language = 7;
    u32 sublanguage = 7;
    EXPECT_EQ(ScopedService<VHostServices02>(Writer().services)->GetUILanguage(&language, &sublanguage), kOK);
    EXPECT_EQ(std::pair(language, sublanguage), std::pair(3u, 0u));
}

TEST_F(HostService, TheHookLeavesWhatAFailedRequestLeft)
{
    Open();
    const std::pair<const char*, u32> kRefused[] = {
        {"Tess Host Service", 3},         {"Tess Memory Service", 1}, {"Tess Hint Service", 2},
        {"Tess Advance Hint Service", 1}, {"Tess Log Service", 0},
    };
    for (const auto& [name, version] : kRefused) {
        SCOPED_TRACE(name);
        // The caller's pointer already aims at this zeroed block when the request fails. A hook
        // that filled in entries without looking at the result would write here, or through null
        // in the second round.
        Bytes stale(sizeof(VHostServices02));
        for (void* service : {static_cast<void*>(stale.data()), static_cast<void*>(nullptr)})
            EXPECT_NE(Writer().services->AcquireService(name, version, &service), kOK);
        EXPECT_THAT(stale, testing::Each(0));
        // With nowhere to put a service, the request must fail without the hook following the null
        // address.
        EXPECT_NE(Writer().services->AcquireService(name, 0, nullptr), kOK);
    }
}

// Opens an exporter and takes the hint service from its writer's own services manager, so that the
// service's context leads to mSequence. Tests may change mSequence.format after that, because the
// hints follow the values the sequence has when they are asked.
class Hints : public InstanceFixture {
protected:
    Hints()
    {
        Open();
        mHints.emplace(Writer().services);
    }

    /// What an entry of the hint service stores in a value that held `preset`, and what it answers.
    template <class T>
    std::pair<T, VRESULT> Ask(VRESULT (*VHintServices00::*entry)(T*, u64), T preset = {}) const
    {
        // The entries are function pointers stored in the service, so `entry` selects a field and
        // the context has to be passed by hand.
        VHintServices01& hints = **mHints;
        const VRESULT result = (hints.*entry)(&preset, hints.mContext);
        return {preset, result};
    }

    // Optional because the services manager exists only once Open() has run in the constructor
    // body. As a member of the derived class it is destroyed before the base fixture.
    std::optional<ScopedService<VHintServices01>> mHints;
};

TEST_F(Hints, DescribeTheSequence)
{
    // The odd values show the rounding: 44100.9 samples become 44100, and the single tick beyond
    // one and a half seconds vanishes from the 15,000,000 units of 100 ns.
    mSequence.format = {.ticksPerFrame = kSecond / 25,
                        .pixelAspectNumerator = 40,
                        .pixelAspectDenominator = 33,
                        .sampleRate = 44100.9,
                        .duration = 3 * kSecond / 2 + 1};
    const auto duration = TessTimeCode::HundredNanos(15'000'000);
    EXPECT_EQ(Ask(&VHintServices00::GetFrameRate), std::pair(25.f, kOK));
    EXPECT_EQ(Ask(&VHintServices00::GetSampleRate), std::pair(44100u, kOK));
    EXPECT_EQ(Ask(&VHintServices00::GetTimeField4), std::pair(duration, kOK));
    EXPECT_EQ(Ask(&VHintServices00::GetTimeField10), std::pair(duration, kOK));
    EXPECT_EQ(Ask(&VHintServices00::HintField7), std::pair(32u, kOK));

    const VHintServices01& hints = **mHints;
    // A null destination has a code of its own, unlike the 0xC00D0002 that a context of 0 gets
    // from the advance hints below.
    EXPECT_EQ(hints.GetTimeField4(nullptr, 0), 0xC0080003u);
    EXPECT_EQ(TerminatedTextOf(
                  [&](char16_t* to, u32* length) { hints.GetIdentifierText(to, length, hints.mContext); }),
              u"IIIIIIII-IIII-IIII-IIII-IIIIIIIIIIII");

    Ratio aspect;
    const ScopedService<VAdvanceHintServices00> advance(Writer().services);
    EXPECT_EQ(advance->GetAdvanceHints(&aspect.numerator, &aspect.denominator, hints.mContext), kOK);
    EXPECT_EQ(aspect, (Ratio{40, 33}));
    EXPECT_EQ(advance->GetAdvanceHints(&aspect.numerator, &aspect.denominator, 0), 0xC00D0002u);
}

TEST_F(Hints, ATimeSetsItsKindAndValueAndLeavesTheRestAlone)
{
    // Every field starts with a value the entry would not store, so an overwritten padding or
    // extra shows. The fixture's sequence lasts one second, hence 10,000,000 units.
    const TessTimeCode preset{.kind = TessTimeCode::kCount, .padding = 5, .value = -1, .extra = 77};
    const TessTimeCode expected{
        .kind = TessTimeCode::kHundredNanos, .padding = 5, .value = 10'000'000, .extra = 77};
    EXPECT_EQ(Ask(&VHintServices00::GetTimeField4, preset), std::pair(expected, kOK));
    EXPECT_EQ(Ask(&VHintServices00::GetTimeField10, preset), std::pair(expected, kOK));
}

TEST_F(Hints, APairIsAnsweredWholeOrNotAtAll)
{
    const VHintServices01& hints = **mHints;
    const ScopedService<VAdvanceHintServices00> advance(Writer().services);
    using Entry = std::function<VRESULT(u32*, u32*)>;
    // Both entries ask the host twice, once for each number. The second request fails here, when
    // the first number is already known, and even that one must not reach the caller.
    for (const Entry& ask :
         {Entry([&](u32*first, u32*second) { return hints.GetFrameSize(first, second, hints.mContext); }),
          Entry([&](u32*first, u32*second) {
              return advance->GetAdvanceHints(first, second, hints.mContext);
          })}) {
        // Starts the count afresh, so that the second GetExportSourceInfo is the second one of the
        // entry under test.
        Calls().Reset();
        Calls().Fail(Nth(2, "GetExportSourceInfo"));
        std::pair<u32, u32> answer{7, 7};
        EXPECT_EQ(ask(&answer.first, &answer.second), 0xC00D0002u);
        EXPECT_EQ(answer, std::pair(7u, 7u));
    }
}

TEST_F(Hints, ASampleRateIsTruncatedOnlyWhereAWholeNumberCanHoldIt)
{
    constexpr f64 kInfinity = std::numeric_limits<f64>::infinity();
    // Rates above -1 and below 2^32 survive truncation: -0.5 gives 0 and 4294967295.9 gives
    // 4294967295. Converting anything else to u32, NaN included, is undefined in C++, so it has to
    // be refused before the cast, with the caller's 7 left in place.
    const std::pair<f64, std::pair<u32, VRESULT>> kCases[] = {
        {-0.5, {0, kOK}},
        {4294967295.9, {4294967295u, kOK}},
        {4294967296.0, {7, 0xC00D0002}},
        {-1.0, {7, 0xC00D0002}},
        {kInfinity, {7, 0xC00D0002}},
        {-kInfinity, {7, 0xC00D0002}},
        {std::numeric_limits<f64>::quiet_NaN(), {7, 0xC00D0002}},
    };
    for (const auto& [rate, expected] : kCases) {
        mSequence.format.sampleRate = rate;
        EXPECT_EQ(Ask(&VHintServices00::GetSampleRate, 7u), expected) << rate;
    }
}

TEST_F(Hints, TranslateFieldAndChannelTypes)
{
    using Row = std::pair<u32, std::pair<u32, VRESULT>>;
    // Type 5 has no translation: the result is 0xFFFFFFFF and the 7 stays.
    for (const auto& [type, expected] :
         {Row{0, {2, kOK}}, {1, {36, kOK}}, {2, {32, kOK}}, {5, {7, 0xFFFFFFFF}}}) {
        mSequence.format.fieldType = type;
        EXPECT_EQ(Ask(&VHintServices00::GetFieldType, 7u), expected);
    }
    // For type 4, 0xFFFFFFFF is the mask itself and comes with kOK, unlike the failing result of
    // the same value above.
    for (const auto& [type, mask] : {std::pair(1u, 4u), {2, 3}, {3, 63}, {4, 0xFFFFFFFF}}) {
        mSequence.format.channelType = type;
        EXPECT_EQ(Ask(&VHintServices00::GetChannelMask), std::pair(mask, kOK));
    }
}

TEST_F(Hints, EachWriterSeesItsOwnSequenceEvenWhileItIsBeingMade)
{
    // The services manager alone decides whose sequence is described, since the context comes from
    // the service acquired through it. A failing result leaves through Check as an exception.
    const auto sizeSeenThrough = [](IVServicesManager* services) {
        const ScopedService<VHintServices00> hints(services);
        FrameSize size;
        Check(hints->GetFrameSize(&size.width, &size.height, hints->mContext));
        return size;
    };
    FrameSize seenAtOnce;
    // Runs while the second writer is still being created, before MakeExporter returns. Its
    // services must therefore be tied to its sequence before the writer is handed them.
    mWriter.configure = [&](WriterState& writer) { seenAtOnce = sizeSeenThrough(writer.services); };
    Host::CustomSequence larger;
    const Host::Exporter second = MakeExporter(FileTypes().at(0), larger);

    EXPECT_EQ(seenAtOnce, (FrameSize{640, 360}));
    // The first writer, opened by the fixture with 16 by 8, must not be redirected by the creation
    // of the second.
    EXPECT_EQ(sizeSeenThrough(mWriter.writers[0].services), (FrameSize{16, 8}));

    // The engine's own services manager belongs to no writer, so a frame size asked through it
    // fails instead of describing some exporter's sequence.
    const auto shared = Fetch(static_cast<IVTranscoderEngine*>(ZELWrapper::GetTranscoderInstance()),
                              &IVTranscoderEngine::GetServicesManager);
    EXPECT_EQ(Guarded([&] { sizeSeenThrough(shared.get()); }), 0xC00D0002u);
}

TEST_F(Hints, FailWithoutAnAnswerWhileTheHostWithholdsASuite)
{
    // Only the first acquisition of this suite fails, while the time suite below stays withheld
    // throughout.
    Calls().Fail(Nth(1, "AcquireSuite(Kinetra Export Info Suite"));
    Calls().Fail("AcquireSuite(Stagehand Time Suite");
    EXPECT_EQ(Ask(&VHintServices00::GetSampleRate, 7u), std::pair(7u, 0xC00D0002u));
    // The earlier failure is not remembered: the suite is requested again and the rate arrives.
    EXPECT_EQ(Ask(&VHintServices00::GetSampleRate), std::pair(48000u, kOK));
    EXPECT_EQ(Ask(&VHintServices00::GetTimeField4), std::pair(TessTimeCode{}, 0xC00D0002u));
    // One refused acquisition and one that succeeded; the time request in between adds no third.
    EXPECT_EQ(Calls().Count("AcquireSuite(Kinetra Export Info Suite"), 2u);
}

/// Hints of a host whose clock counts `sTicksPerSecond`.
class HintsOnAnyClock : public InstanceFixture {
protected:
    HintsOnAnyClock()
    {
        // The changed suite must be in place before Open() hands the standard parameters to the
        // bridge. The suite holds plain function pointers, so the lambda cannot capture and reads
        // the rate from a static.
        mStdParms = WithChangedSuite<TimeSuite>(mStdParms, [](TimeSuite& suite) {
            suite.GetTicksPerSecond = [](HostTicks* ticks) {
                *ticks = sTicksPerSecond;
                return kHostOK;
            };
        });
        Open();
        mHints.emplace(Writer().services);
    }

    // The static outlives the fixture, so the host's real rate is put back for the next test.
    ~HintsOnAnyClock() override { sTicksPerSecond = kHostTicksPerSecond; }

    static inline HostTicks sTicksPerSecond = kHostTicksPerSecond;
    std::optional<ScopedService<VHintServices01>> mHints;
};

TEST_F(HintsOnAnyClock, GiveNoTimeThatAWholeNumberCannotHold)
{
    constexpr i64 kMost = std::numeric_limits<i64>::max();
    const TessTimeCode preset{.kind = TessTimeCode::kCount, .padding = 5, .value = -1, .extra = 77};
    const auto answered = [&](i64 units) {
        return std::pair(
            TessTimeCode{.kind = TessTimeCode::kHundredNanos, .padding = 5, .value = units, .extra = 77}, kOK);
    };
    // A refused time leaves the whole preset, its kind included.
    const std::pair unanswered(preset, VRESULT{0xC00D0002});
    // The value is duration * 10,000,000 / ticksPerSecond. At one tick a second, 900,000,000,000
    // gives 9 * 10^18, which fits i64, whereas 922,337,203,686 gives 9,223,372,036,860,000,000,
    // just above the maximum of 9,223,372,036,854,775,807. Both signs are tried, as is the
    // minimum, which has no positive counterpart.
    const struct {
        HostTicks ticksPerSecond;
        HostTicks duration;
        std::pair<TessTimeCode, VRESULT> expected;
    } cases[] = {
        {1000, 5000, answered(50'000'000)},
        {1000, -5000, answered(-50'000'000)},
        {1, 900'000'000'000, answered(9'000'000'000'000'000'000)},
        {1000, kMost / 2, unanswered},
        {1000, -kMost / 2, unanswered},
        {1, 922'337'203'686, unanswered},
        {1, std::numeric_limits<i64>::min(), unanswered},
    };
    const VHintServices01& hints = **mHints;
    for (const auto& [ticksPerSecond, duration, expected] : cases) {
        SCOPED_TRACE(std::to_string(duration) + " at " + std::to_string(ticksPerSecond));
        sTicksPerSecond = ticksPerSecond;
        mSequence.format.duration = duration;
        for (const auto entry : {hints.GetTimeField4, hints.GetTimeField10}) {
            TessTimeCode time = preset;
            const VRESULT result = entry(&time, hints.mContext);
            EXPECT_EQ(std::pair(time, result), expected);
        }
    }
}

} // namespace
} // namespace Tessaro::Testing
