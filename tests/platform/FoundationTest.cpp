/*
 * Checks the small helpers for text, paths, media times and the clock mostly by comparing a call's
 * result with a fixed value, with inputs chosen at the edges where a conversion changes its
 * behaviour. The tests of conversions and paths are independent of each other. The last one counts
 * starts and stops of the library, state that outlasts a call, and so ends with as many stops as
 * starts.
 */
#include "platform/foundation/Foundation.h"

#include "platform/foundation/MediaUtilities.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/TimeUtils.h"
#include "tessaro/foundation/StringUtils.h"

#include <gmock/gmock.h>

#include <ctime>

namespace Tessaro {
namespace {

using namespace PathUtilities;
using namespace StringUtils;

TEST(StringUtils, ConvertsCharactersOfEveryLengthBothWays)
{
    // The characters sit at both sides of each change in UTF-8 length: 7F and 80, 7FF and 800,
    // FFFF and 10000. The last two need a surrogate pair in UTF-16.
    const std::string utf8 = "a\x7F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
    const std::u16string utf16 = u"a\x7F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
    EXPECT_EQ(VUTF8ToUTF16(utf8), utf16);
    EXPECT_EQ(VUTF16ToUTF8(utf16), utf8);
}

// A malformed sequence becomes one replacement character however many bytes it has. The "z" must
// survive, and the second copy checks the same at the very end of the text.
TEST(StringUtils, ReplacesWhatIsMalformedAndKeepsWhatFollows)
{
    // A stray continuation, a cut sequence, an overlong "/", a surrogate, beyond the last character, no lead.
    for (const std::string bad : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"})
        EXPECT_EQ(VUTF8ToUTF16(bad + "z" + bad), u"\uFFFDz\uFFFD");
    for (const std::u16string bad : {u"\xD800", u"\xDC00"})
        EXPECT_EQ(VUTF16ToUTF8(bad + u"z" + bad), "\uFFFDz\uFFFD");
}

TEST(StringUtils, ReadsTheNumberAtTheStartOfAText)
{
    // The two readers differ where a value does not fit. "1e999" is too large for a double and
    // gives 0, while the whole number stops at the "e" and gives 1. 4294967296 is one too many for
    // 32 bits and gives none.
    const struct {
        std::u16string_view text;
        f64 number;
        std::optional<u32> whole;
    } cases[] = {
        {u" \t12ab", 12, 12},
        {u"+29.5", 29.5, 29},
        {u"-3", -3, std::nullopt},
        {u"4294967295", 4294967295, 4294967295},
        {u"4294967296", 4294967296, std::nullopt},
        {u"infinite", 0, std::nullopt},
        {u"1e999", 0, 1},
        {u"", 0, std::nullopt},
    };
    for (const auto& [text, number, whole] : cases) {
        EXPECT_EQ(VUTF16ToNumber(text), number) << VUTF16ToUTF8(text);
        EXPECT_EQ(LeadingUnsigned(text), whole) << VUTF16ToUTF8(text);
    }
}

TEST(StringUtils, WritesFixedPointTextOfAnyLength)
{
    EXPECT_EQ(ToFixed(29.976, 2), u"29.98");
    EXPECT_EQ(ToFixed(-7.4, 0), u"-7");
    // The lowest double has 309 digits before the point; with sign, point and three decimals that
    // makes 314 characters.
    EXPECT_EQ(ToFixed(std::numeric_limits<f64>::lowest(), 3).size(), 1 + 309 + 1 + 3u);
}

TEST(StringUtils, FillsEachPlaceholderOnce)
{
    // The text put in for ^1 is itself "^2" and must not be filled again. Placeholders without a
    // value stay as they are.
    EXPECT_EQ(VReplace(u"^2 of ^1, ^3 ^0 ^", {u"^2", u"b"}), u"b of ^2, ^3 ^0 ^");
}

TEST(PathUtilities, TakesAPathApartAtItsLastSeparatorAndDot)
{
    EXPECT_EQ(GetFileName(u"/a.b/é.tar.gz"), u"é.tar.gz");
    // The dot in the folder's name must not count, which the next path, without an extension,
    // checks as well.
    EXPECT_EQ(ZELGetFileExtension(u"/a.b/é.tar.gz"), u".gz");
    EXPECT_EQ(RemoveExtension(u"/a.b/é.tar.gz"), u"/a.b/é.tar");
    EXPECT_EQ(ZELGetFileExtension(u"/a.b/movie"), u"");
    EXPECT_EQ(RemoveExtension(u"/a.b/movie"), u"/a.b/movie");
    EXPECT_EQ(ZELGetFullFolderPath(u"/a.b/movie"), u"/a.b");
    EXPECT_EQ(ZELGetFullFolderPath(u"movie"), FromNative(std::filesystem::current_path()));
}

TEST(PathUtilities, JoinsWithOneSeparatorAndRefusesAnOverlongPath)
{
    EXPECT_EQ(MakePath(u"/a", u"b"), u"/a/b");
    EXPECT_EQ(MakePath(u"/a/", u"b"), u"/a/b");
    // A separator here would turn a relative path into an absolute one.
    EXPECT_EQ(MakePath(u"", u"b"), u"b");
    EXPECT_THROW(MakePath(u"/a", std::u16string(5000, u'b')), PathUtilsException);
}

TEST(PathUtilities, NormalisesWithoutChangingWhatAPathNames)
{
    // "a/.." is kept, because "a" may be a link whose parent lies elsewhere. A lone "." stays too,
    // as an empty path would not name the same folder.
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"/a//b/./c.mov", u"/a/b/c.mov"},
        {u"./a/../b", u"a/../b"},
        {u"a/b/", u"a/b/"},
        {u".", u"."},
        {u"", u""},
    };
    for (const auto& [path, plain] : cases)
        EXPECT_EQ(RemovePathNormalization(path), plain);
}

TEST(MediaUtilities, RoundsATimeAndTakesACountAsItStands)
{
    const VideoInfo ntsc = {.frameRate = {30000, 1001}};
    // 0.0333666 seconds are 0.999998 frames, so cutting off instead of rounding would give 0. A
    // whole day gives 2,589,410.59 frames and rounds up.
    EXPECT_EQ(TessTimeCodeToNumFrames(ntsc, TessTimeCode::HundredNanos(333'666)), 1);
    EXPECT_EQ(TessTimeCodeToNumFrames(ntsc, TessTimeCode::At(24 * 3600, 1).value()), 2'589'411);
    EXPECT_EQ(TessTimeCodeToNumFrames(ntsc, TessTimeCode::Count(17)), 17);
    // A frame rate with a denominator of 0 gives 0 frames instead of a division by zero.
    EXPECT_EQ(TessTimeCodeToNumFrames({.frameRate = {25, 0}}, TessTimeCode::At(1, 1).value()), 0);
    EXPECT_EQ(TessTimeCodeToNumSamples({.sampleRate = 44100}, TessTimeCode::At(12345, 44100).value()), 12345);
}

TEST(MediaUtilities, PrefersTheUsualSampleSizeOfAWidth)
{
    EXPECT_EQ(BitsPerSampleToZELAudioSampleSize(8), kSampleInt8);
    // Integer and float samples can both be 32 bits wide; the integer is preferred, so the way
    // back from a float does not lead to a float again.
    EXPECT_EQ(BitsPerSampleToZELAudioSampleSize(32), kSampleInt32);
    EXPECT_EQ(BitsPerSampleToZELAudioSampleSize(12), kSampleUnknown);
    EXPECT_EQ(ZELAudioSampleSizeToBitsPerSample(kSampleFloat32), 32u);
    EXPECT_EQ(ZELAudioModeToNumberOfChannels(kChannels51), 6u);
}

TEST(TimeUtils, GivesThePresentInUTC)
{
    const VSystemTime now = TimeUtils::GetSystemTime();
    // This structure counts months from 0 and years from 1900.
    std::tm calendar = {now.second, now.minute, now.hour, now.day, now.month - 1, now.year - 1900};
    EXPECT_NEAR(timegm(&calendar), std::time(nullptr), 60);
    // The weekday was filled in by timegm above, so this check has to follow it.
    EXPECT_EQ(now.dayOfWeek, calendar.tm_wday);
}

// Starts are counted: two need two stops, and a third stop is refused.
TEST(Foundation, MatchesEachStopWithOneStart)
{
    ZELFoundation::Initialize(nullptr);
    ZELFoundation::Initialize(nullptr);
    EXPECT_EQ(ZELFoundation::Terminate(nullptr), kOK);
    EXPECT_EQ(ZELFoundation::Terminate(nullptr), kOK);
    EXPECT_EQ(ZELFoundation::Terminate(nullptr), kErrEngineNotInitialized);
}

} // namespace
} // namespace Tessaro
