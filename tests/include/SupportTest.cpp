/*
 * Exercises the support code that both sides of an interface rely on: counted objects and their
 * pointers, exceptions turned into codes, answers whose size the caller has to learn, and clock
 * positions turned into time codes. Counted serves the lifetime tests and the text queries, and
 * reports its end through a flag of the test. Lists are tested from both ends: InfoReply writes a
 * count followed by entries, and AnswerOf wraps raw words in that layout for InfoAnswer to read.
 * Buffers are filled beforehand so that a stray write shows.
 */
#include "tessaro/Pipeline.h"
#include "tessaro/TimeCode.h"
#include "tessaro/WriterExtensions.h"
#include "tessaro/support/Capabilities.h"
#include "tessaro/support/InfoReply.h"
#include "tessaro/support/InterfacePtr.h"
#include "tessaro/support/RefCounted.h"

#include <gmock/gmock.h>

namespace Tessaro {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Two interfaces on one object, so that the tests can see whether both share a single count.
struct Counted final : RefCounted<Counted, IVWriterValidation, IVWriterSummary> {
    // The assignment yields the flag itself, so one expression sets it and binds the reference.
    // The flag must outlive the object.
    explicit Counted(bool& aliveFlag) : alive(aliveFlag = true) {}
    ~Counted() { alive = false; }

    VRESULT Validate() override { return kOK; }
    // Differs from Validate's kOK, so a call that landed in the wrong interface would be noticed.
    VRESULT Prepare() override { return kFalse; }
    VRESULT GetSummary(const char* section, char16_t* buffer, u32* length) override
    {
        // Reads the first character, so section must not be null; an empty one is refused.
        return *section ? AnswerText(u"text", buffer, length) : kErrInvalidArgument;
    }

    bool& alive;
};

TEST(Guid, IsParsedIntoItsFieldsAndComparedToTheLastByte)
{
    _VGUID guid{0x32849172, 0x11D6, 0x4014, {0x9F, 0x64, 0xDA, 0xD7, 0x74, 0x9C, 0x18, 0x1D}};
    EXPECT_TRUE(IsEqualVGUID(guid, IVUnknown::kIID));
    ++guid.data4[7];
    EXPECT_FALSE(IsEqualVGUID(guid, IVUnknown::kIID));
}

TEST(RefCounted, LivesWhileAnyOfItsInterfacesIsHeld)
{
    bool alive = false;
    VInterfacePtr<IVWriterValidation> first = Make<Counted>(alive);
    auto second = Query<IVWriterSummary>(first);
    EXPECT_EQ(second->Prepare(), kFalse);
    // Whichever interface is asked, IVUnknown must come back as the same pointer, since that is
    // how two pointers are known to be one object.
    EXPECT_EQ(Query<IVUnknown>(first), Query<IVUnknown>(second));

    // Starts out non-null, so the null below proves that the failed query cleared it.
    void* out = &alive;
    EXPECT_EQ(first->QueryInterface(IVPipeline::kIID, &out), 0x400D0001u);
    EXPECT_EQ(out, nullptr);

    first.Release();
    EXPECT_TRUE(alive);
    second.Release();
    EXPECT_FALSE(alive);
    EXPECT_THROW(second->Prepare(), ZEL::ZELNullArgumentException);
    EXPECT_THROW(VInterfacePtr<IVUnknown>::RetainChecked(nullptr), ZEL::ZELNullArgumentException);
}

TEST(Guarded, TurnsExceptionsIntoCodes)
{
    EXPECT_EQ(Guarded([] {}), kOK);
    // The lambda returns nothing, so the warning reaches Guarded as an exception.
    EXPECT_EQ(Guarded([] { Check(kWarnEndOfStream); }), kWarnEndOfStream);
    EXPECT_EQ(Guarded([] { Required<u32>(nullptr); }), 0xC0080001);
    EXPECT_EQ(Guarded([] { throw std::bad_alloc(); }), 0xC0010005);
    // An int is no std::exception; the second argument supplies the code for it.
    EXPECT_EQ(Guarded([] { throw 1; }, kErrUnknown), kErrUnknown);
}

TEST(SizeQuery, ReadsATextWhetherOrNotItsLengthCountsTheTerminator)
{
    for (const auto answer : {AnswerText, AnswerTerminatedText, AnswerTextIfItFits}) {
        std::u16string text;
        EXPECT_EQ(AskText(text, [&](char16_t* to, u32* length) { return answer(u"abc", to, length); }), kOK);
        EXPECT_EQ(text, u"abc");
    }

    bool alive = false;
    const auto object = Make<Counted>(alive);
    EXPECT_EQ(TextOf(object, &IVWriterSummary::GetSummary, "Video"), u"text");
    // The object refuses the empty section. TextOf turns that into empty text, TextOrThrow into an
    // exception.
    EXPECT_EQ(TextOf(object, &IVWriterSummary::GetSummary, ""), u"");
    EXPECT_THROW(TextOrThrow(object, &IVWriterSummary::GetSummary, ""), ZEL::ZELVRException);
}

TEST(SizeQuery, AnswersNeverWriteBeyondTheRoomThatTheCallerGives)
{
    using TextAnswer = VRESULT (*)(std::u16string_view, char16_t*, u32*);
    struct Case {
        TextAnswer answer;
        // For AnswerText this is 2, not 3, because 3 already promises room for four units.
        u32 tooSmall; ///< What the caller says of a buffer that cannot hold "abc" and a terminator.
        u32 enough;
        u32 length; ///< What the callee answers for "abc".
        VRESULT whenTooSmall;
    };
    // A length that leaves out the terminator promises one unit more than it says.
    for (const Case& test :
         {Case{AnswerText, 2, 3, 3, kWarnBufferTooSmall},
          Case{AnswerTerminatedText, 3, 4, 4, kWarnBufferTooSmall}, Case{AnswerTextIfItFits, 3, 4, 4, kOK}}) {
        std::u16string buffer(8, u'x');
        u32 length = test.tooSmall;
        EXPECT_EQ(test.answer(u"abc", buffer.data(), &length), test.whenTooSmall);
        EXPECT_EQ(length, test.length);
        EXPECT_EQ(buffer, u"xxxxxxxx");

        length = test.enough;
        EXPECT_EQ(test.answer(u"abc", buffer.data(), &length), kOK);
        EXPECT_EQ(length, test.length);
        // The explicit 8 keeps the text after the embedded null, which shows that the last four
        // units stayed untouched.
        EXPECT_EQ(buffer, std::u16string(u"abc\0xxxx", 8));
    }

    std::array<u8, 8> bytes{};
    u32 size = 3;
    EXPECT_EQ(AnswerValue(u32{0x04030201}, bytes.data(), &size), kWarnBufferTooSmall);
    EXPECT_EQ(size, 4u);
    EXPECT_THAT(bytes, testing::Each(0));
    // The refused call left 4 in size, so the repeated call has enough room.
    EXPECT_EQ(AnswerValue(u32{0x04030201}, bytes.data(), &size), kOK);
    EXPECT_THAT(bytes, ElementsAre(1, 2, 3, 4, 0, 0, 0, 0));
}

TEST(SizeQuery, AFixedFieldTakesWholeCharactersAndATerminator)
{
    // One character in two UTF-16 units. A field of four keeps three and a terminator, so "ab"
    // with the pair is cut to "ab" and not to half a character.
    const std::u16string pair = u"\U0001F600";
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"", u""},
        {u"abc", u"abc"},
        {u"abcd", u"abc"},
        {u"ab" + pair, u"ab"},
        {u"a" + pair + u"b", u"a" + pair},
        {pair + pair, pair},
        // Not cut, so kept as it came.
        {u"ab\xD83D", u"ab\xD83D"},
    };
    for (const auto& [text, stored] : cases) {
        char16_t field[4];
        std::ranges::fill(field, u'x');
        SetFieldText(field, text);
        EXPECT_EQ(std::u16string_view(field, stored.size() + 1), stored + u'\0')
            << testing::PrintToString(text);
    }
}

TEST(InfoReply, AnswersAListOfOneAndPrefersItsEntryOnlyBesideAWholeAnswer)
{
    alignas(u64) std::array<u8, kInfoPreferredCapacity> preferred{};
    u32 preferredSize = 0;
    std::array<u32, 3> output{};
    u32 size = 0;
    const InfoReply reply{nullptr, &size, preferred.data(), &preferredSize};
    EXPECT_EQ(reply.SayListOf(Ratio{4, 3}), kOK);
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(preferredSize, 0u);

    size = 8;
    const InfoReply tooSmall{output.data(), &size, preferred.data(), &preferredSize};
    EXPECT_EQ(tooSmall.SayListOf(Ratio{4, 3}), kWarnBufferTooSmall);
    EXPECT_THAT(output, testing::Each(0u));
    EXPECT_EQ(preferredSize, 0u);

    // The reply holds a pointer to size, so tooSmall now has the 12 bytes it needs: 4 for the
    // count and 8 for the ratio.
    size = 12;
    EXPECT_EQ(tooSmall.SayListOf(Ratio{4, 3}), kOK);
    EXPECT_THAT(output, ElementsAre(1, 4, 3));
    EXPECT_EQ(preferredSize, 8u);
    EXPECT_EQ(ReadAs<Ratio>({preferred.data(), preferredSize}), (Ratio{4, 3}));
}

InfoAnswer AnswerOf(const std::vector<u32>& words)
{
    const auto* bytes = reinterpret_cast<const u8*>(words.data());
    return {.bytes = {bytes, bytes + words.size() * sizeof(u32)}};
}

TEST(InfoAnswer, TrustsNoCountBeyondTheAnswer)
{
    // A count of 1000 is cut to the two entries present. Below, a count of 2 with three words left
    // yields one whole Ratio, and two words without room for a count are read as a bare Ratio.
    EXPECT_THAT(AnswerOf({1000, 48000, 44100}).List<u32>().Values(), ElementsAre(48000, 44100));
    EXPECT_THAT(AnswerOf({1, 48000, 44100}).List<u32>().Values(), ElementsAre(48000));
    EXPECT_THAT(AnswerOf({2, 4, 3, 16}).List<Ratio>().Values(), ElementsAre(Ratio{4, 3}));
    EXPECT_THAT(AnswerOf({10, 11}).List<Ratio>().Values(), ElementsAre(Ratio{10, 11}));
    EXPECT_THAT(AnswerOf({}).List<u32>().Values(), IsEmpty());
}

TEST(InfoAnswer, TakesTheAnyValueForNeitherACountNorAnEntry)
{
    for (const std::vector<u32>& words : {std::vector{kAnyValue, 1u}, {kAnyValue, 4, 3}, {1, kAnyValue, 1}}) {
        const auto list = AnswerOf(words).List<Ratio>();
        EXPECT_TRUE(list.IsAny());
        EXPECT_THAT(list.Values(), IsEmpty());
    }
}

TEST(InfoAnswer, ReadsAFrameRateRangeAsItsTwoEndsWhateverTheirBits)
{
    // The bits of kAnyValue are also those of the float 2.0, so in a range they must be read as a
    // number.
    const auto range = AnswerOf({kAnyValue, kAnyValue}).Range<f32>();
    ASSERT_TRUE(range);
    EXPECT_EQ(std::pair(range->minimum, range->maximum), std::pair(2.0f, 2.0f));

    const auto ticks = AnswerOf({kAnyValue, 0, kAnyValue, 0}).Range<i64>();
    ASSERT_TRUE(ticks);
    EXPECT_EQ(std::pair(ticks->minimum, ticks->maximum), std::pair(i64{kAnyValue}, i64{kAnyValue}));

    // What a pipeline without a writer answers.
    EXPECT_FALSE(AnswerOf({kAnyValue}).Range<f32>());
    // Two words make 8 bytes, but a range of i64 needs 16.
    EXPECT_FALSE(AnswerOf({kAnyValue, kAnyValue}).Range<i64>());
}

TEST(TimeCode, IsTakenFromAClockOnlyWhereA64BitNumberOf100NanosecondsHoldsIt)
{
    constexpr i64 kMost = std::numeric_limits<i64>::max();
    constexpr i64 kLeast = std::numeric_limits<i64>::min();
    // The result is position times 10,000,000 divided by perSecond. At one tick per second
    // 922'337'203'685 still fits and 922'337'203'686 does not. The expected
    // -9'223'372'036'849'999'872 is 128 away from the exact product, because doubles of that size
    // lie 1024 apart.
    const struct {
        i64 position;
        i64 perSecond;
        std::optional<i64> units;
    } cases[] = {
        {3, 2, 15'000'000},
        {-1, 3, -3'333'333},
        {kMost, 705'600'000, 130'716'723'878'327'312},
        {kLeast, 705'600'000, -130'716'723'878'327'312},
        {900'000'000'000, 1, 9'000'000'000'000'000'000},
        {-922'337'203'685, 1, -9'223'372'036'849'999'872},
        {922'337'203'686, 1, std::nullopt},
        {-922'337'203'686, 1, std::nullopt},
        {kMost / 2, 1000, std::nullopt},
        {1, 0, std::nullopt},
        {0, 0, std::nullopt},
        {1, -1, -10'000'000},
    };
    for (const auto& [position, perSecond, units] : cases) {
        const auto time = TessTimeCode::At(position, perSecond);
        EXPECT_EQ(time, units ? std::optional(TessTimeCode::HundredNanos(*units)) : std::nullopt)
            << position << " at " << perSecond;
    }
}

} // namespace
} // namespace Tessaro
