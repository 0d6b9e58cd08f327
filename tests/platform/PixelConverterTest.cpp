/*
 * Checks the pixel converter against bytes that are written out by hand or built with plain loops.
 * Formats are named by four characters through Format, and tests of tightly packed frames go
 * through Convert, which sizes both buffers with the converter's own functions and expects
 * success. Tests of strides, guard bytes and refusals call PM_Convert themselves, because they
 * need layouts that Convert does not offer. Noise gives the same input in each run, so a failure
 * repeats.
 */
#include "platform/pixels/PixelConverter.h"

#include "tessaro/host/HostTypes.h"

#include <gmock/gmock.h>

#include <cstring>
#include <limits>

namespace {

using testing::ElementsAre;
using Bytes = std::vector<u8>;
using Words = std::vector<u16>;

// Copies four bytes as they lie in memory, so `name` needs at least four characters. Letter case
// counts, as "vuya" and "VUYA" are different formats, and "none" gives 0.
PMPixelFormat Format(std::string_view name)
{
    u32 hostFormat = 0;
    std::memcpy(&hostFormat, name.data(), sizeof hostFormat);
    return FW::BEPixelFormatToPMPixelFormat(FW::SDKToBEPixelFormat(hostFormat));
}

/// As an export deepens its format for a writer that takes more than 8 bits.
PMPixelFormat Deep(PMPixelFormat format)
{
    // Only the depth bits change, so channel order and colour coding stay: "bgra" becomes "Bgra".
    return (format & ~kPM8Bit) | kPM16Bit;
}

// Keeps the host's byte order: on a little-endian machine the u16 0x8000 becomes 0x00, 0x80.
template <class Sample>
Bytes BytesOf(const std::vector<Sample>& samples)
{
    const auto* first = reinterpret_cast<const u8*>(samples.data());
    return {first, first + samples.size() * sizeof(Sample)};
}

/// Both buffers have exactly the size that the converter names, so that a sanitizer sees any access beyond.
template <class Sample = u8>
std::vector<Sample> Convert(const Bytes& source, PMPixelFormat from, PMPixelFormat to, u32 width,
                            u32 height = 1)
{
    // Guards the test's own data: PM_Convert is given no buffer length, so a source that is too
    // short would be read past its end.
    EXPECT_EQ(source.size(), PM_PixelFormatSize(from, width, height));
    // The size is in bytes, so one 16-bit pixel of 8 bytes gives four u16 samples.
    std::vector<Sample> result(PM_PixelFormatSize(to, width, height) / sizeof(Sample));
    EXPECT_EQ(PM_Convert(source.data(), static_cast<i32>(PM_RowBytes(from, width)), from, result.data(),
                         static_cast<i32>(PM_RowBytes(to, width)), to, width, height, kPMBestQuality),
              0U);
    return result;
}

Bytes Noise(size_t size)
{
    Bytes bytes(size);
    // i * 37 alone would repeat every 256 bytes. The second term shifts the pattern, so byte 256
    // is 1 where byte 0 is 0, and data taken from 256 bytes away is noticed.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<u8>(i * 37 + i / 251);
    return bytes;
}

/// One channel of four-byte pixels.
Bytes Channel(const Bytes& pixels, size_t channel)
{
    Bytes samples;
    for (size_t i = channel; i < pixels.size(); i += 4)
        samples.push_back(pixels[i]);
    return samples;
}

/// A row of v210 from samples in the order U, Y, V, Y.
Bytes PackV210(const Words& samples)
{
    // A row is made of blocks of 48 pixels, which are 96 samples in 32 words. Three samples still
    // take 32 words, and 97 take 64.
    std::vector<u32> words((samples.size() + 95) / 96 * 32);
    // A word holds three 10-bit samples, the first in its lowest bits: sample 4 goes into word 1,
    // shifted by 10.
    for (size_t i = 0; i < samples.size(); ++i)
        words[i / 3] |= u32{samples[i]} << (i % 3 * 10);
    return BytesOf(words);
}

// Byte offsets within a "vuya" pixel, for use with Channel.
constexpr size_t kV = 0;
constexpr size_t kU = 1;
constexpr size_t kY = 2;

TEST(PixelConverter, NamesTheFormatsThatTheExportRunTestsFor)
{
    EXPECT_EQ(FW::SDKToBEPixelFormat(kHostPixelBGRA), 0x62677261U);
    EXPECT_EQ(Format("vuya"), 0x805U);
    EXPECT_EQ(Format("VUYA"), 0xA05U);
    EXPECT_EQ(Format("Vuya"), Deep(Format("vuya")));
    EXPECT_EQ(Format("Bgra"), Deep(Format("bgra")));
    EXPECT_EQ(Format("none"), 0U);
}

TEST(PixelConverter, SizesAreInWholeGroupsAndDoNotWrap)
{
    // 2^32 pixels of four bytes do not fit in 32 bits, where the product would wrap to 0.
    EXPECT_EQ(PM_PixelFormatSize(Format("bgra"), 65536, 65536), u64{1} << 34);
    EXPECT_EQ(PM_PixelFormatSize(Deep(Format("argb")), 3, 2), 48U);
    // Three pixels need two pairs of four bytes, so 8 bytes a row. For v210 below, 1280 pixels
    // need 27 blocks of 128 bytes. In yv12 odd sides round up, so each chroma plane of a 5 × 3
    // picture is 3 × 2.
    EXPECT_EQ(PM_PixelFormatSize(Format("uyvy"), 3, 2), 16U);
    EXPECT_EQ(PM_PixelFormatSize(Format("v210"), 1280, 1), 3456U);
    EXPECT_EQ(PM_PixelFormatSize(Format("yv12"), 5, 3), 15U + 2 * 6);
    EXPECT_EQ(PM_PixelFormatSize(0, 5, 3), 0U);
}

TEST(PixelConverter, ReordersChannelsAtEveryWidthAndAlignment)
{
    for (u32 width = 1; width <= 70; ++width) {
        // The steps grow with the offset: 0, 1, 2, 3, 4, 6, 8, 11 and so on up to 59.
        for (size_t offset = 0; offset <= 64; offset += 1 + offset / 4) {
            const Bytes source = Noise(4 * width);
            // The 0xEE bytes before the row and the 64 after it must survive. Comparing the whole
            // buffers therefore also catches a write outside the row.
            Bytes expected(offset + source.size() + 64, 0xEE);
            Bytes actual = expected;
            // i ^ 3 mirrors the index within its group of four: 0 and 3 change places, as do 1 and
            // 2, and 4 becomes 7.
            for (size_t i = 0; i < source.size(); ++i)
                expected[offset + i] = source[i ^ 3];

            const auto rowBytes = static_cast<i32>(source.size());
            PM_Convert(source.data(), rowBytes, Format("bgra"), &actual[offset], rowBytes, Format("argb"),
                       width, 1, kPMBestQuality);
            ASSERT_EQ(actual, expected) << "width " << width << ", offset " << offset;
        }
    }
}

TEST(PixelConverter, ReordersTheChannelsOfAFrameTooLargeForTheCache)
{
    // An odd width starts the rows at every alignment.
    constexpr u32 kWidth = 1023;
    constexpr u32 kHeight = 520;
    constexpr i32 kRowBytes = 4 * kWidth;
    const Bytes source = Noise(size_t{kRowBytes} * kHeight);
    Bytes expected(source.size());
    for (size_t i = 0; i < source.size(); ++i)
        expected[i] = source[i ^ 3];

    // With offset 1 no pixel starts on a multiple of four bytes, so skipping whole pixels cannot
    // bring the destination to a vector boundary.
    for (const size_t offset : {0U, 1U}) {
        Bytes actual(offset + source.size());
        PM_Convert(source.data(), kRowBytes, Format("argb"), &actual[offset], kRowBytes, Format("bgra"), kWidth,
                   kHeight, kPMBestQuality);
        EXPECT_EQ(std::memcmp(&actual[offset], expected.data(), expected.size()), 0) << "offset " << offset;
    }
}

/// Frames large enough to be streamed past the cache and small enough to stay in it, laid out in every way that
/// changes which vectors the rows fall into: odd row strides, rows that run upwards, unaligned starts.
TEST(PixelConverter, CopiesAndReorderingsMatchAPlainCopyInEveryLayout)
{
    // Padding is in bytes on top of the 4 * width of a row. `offset` counts the bytes in front of
    // the picture's lowest address, whichever way its rows run.
    struct Case {
        u32 width, height;
        i32 sourcePadding, destinationPadding;
        bool upwards;
        size_t offset;
    };
    const Case cases[] = {
        {1023, 520, 3, 12, false, 0}, {1023, 520, 3, 12, true, 4}, {1021, 530, 0, 1, true, 1},
        {1920, 1080, 0, 0, true, 0},  {77, 9, 5, 3, false, 3},     {77, 9, 1, 8, true, 8},
        {5, 3, 0, 0, true, 1},
    };
    for (const auto& [width, height, sourcePadding, destinationPadding, upwards, offset] : cases) {
        const i32 sourceRowBytes = static_cast<i32>(4 * width) + sourcePadding;
        const i32 destinationStride = static_cast<i32>(4 * width) + destinationPadding;
        const Bytes source = Noise(size_t(sourceRowBytes) * height);
        for (const char* name : {"argb", "bgra"}) {
            const bool reversed = std::string_view(name) == "argb";
            Bytes expected(offset + size_t(destinationStride) * height, 0xEE);
            Bytes actual = expected;
            // Where the source's first row lands. For the 5 × 3 case the stride is 20 and the
            // offset 1, so `first` is 41 and the rows go to 41, 21 and 1.
            const size_t first = offset + (upwards ? size_t(destinationStride) * (height - 1) : 0);
            const ptrdiff_t step = upwards ? -destinationStride : destinationStride;
            // `row` is unsigned, so with a negative step the product wraps around, and adding
            // `first` wraps it back to the right index.
            for (size_t row = 0; row < height; ++row) {
                for (size_t i = 0; i < 4 * width; ++i)
                    expected[first + row * step + i] = source[row * sourceRowBytes + (reversed ? i ^ 3 : i)];
            }

            EXPECT_EQ(PM_Convert(source.data(), sourceRowBytes, Format("bgra"), &actual[first],
                                 static_cast<i32>(step), Format(name), width, height, kPMBestQuality),
                      0U);
            EXPECT_TRUE(actual == expected)
                << name << " " << width << "x" << height << ", padding " << sourcePadding << " and "
                << destinationPadding << ", offset " << offset << (upwards ? ", upwards" : "");
        }
    }
}

TEST(PixelConverter, NegativeRowBytesTurnThePictureOverAndPaddingIsLeftAlone)
{
    // Two rows of one pixel, 6 bytes apart. The 9s are source padding and must not appear in a
    // result; the last row has none.
    const Bytes source = {1, 2, 3, 4, 9, 9, 5, 6, 7, 8};
    const std::pair<PMPixelFormat, Bytes> cases[] = {
        {Format("bgra"), {5, 6, 7, 8, 0, 0, 0, 0, 0, 1, 2, 3, 4, 0, 0, 0, 0}},
        {Format("argb"), {8, 7, 6, 5, 0, 0, 0, 0, 0, 4, 3, 2, 1, 0, 0, 0, 0}},
        {Format("Bgra"), {5, 5, 6, 6, 7, 7, 8, 8, 0, 1, 1, 2, 2, 3, 3, 4, 4}},
    };
    // The destination starts at byte 9 with a stride of -9, so the first row goes there and the
    // second to byte 0. The zeros between them are padding. In the "Bgra" case a row fills 8 of
    // the 9 bytes, which also puts 16-bit samples at an odd address.
    for (const auto& [format, expected] : cases) {
        Bytes actual(expected.size());
        EXPECT_EQ(PM_Convert(source.data(), 6, Format("bgra"), &actual[9], -9, format, 1, 2, kPMBestQuality),
                  0U);
        EXPECT_EQ(actual, expected);
    }
}

TEST(PixelConverter, CodesColourBarsAsTheStandardsDo)
{
    // Black, white, red, green and blue.
    const Bytes bgra = {0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 255, 7, 0, 255, 0, 8, 255, 0, 0, 9};
    // The order is V, U, Y, alpha. Black and white reach 16 and 235 with neutral chroma of 128,
    // and alpha passes through unscaled.
    EXPECT_EQ(Convert(bgra, Format("bgra"), kPMFormatVUYA601, 5),
              (Bytes{128, 128, 16, 0, 128, 128, 235, 255, 240, 90, 81, 7, 34, 54, 145, 8, 110, 240, 41, 9}));
    EXPECT_EQ(Convert(bgra, Format("bgra"), kPMFormatVUYA709, 5),
              (Bytes{128, 128, 16, 0, 128, 128, 235, 255, 240, 102, 63, 7, 26, 42, 173, 8, 118, 240, 32, 9}));
    // Deep colour samples are the 8-bit levels shifted by 8, so white is 235 << 8, but alpha fills
    // the whole range up to 0xFFFF.
    EXPECT_THAT(Convert<u16>({255, 255, 255, 255}, Format("bgra"), Deep(kPMFormatVUYA709), 1),
                ElementsAre(0x8000, 0x8000, 235 << 8, 0xFFFF));
}

TEST(PixelConverter, EveryDeepDestinationLeadsBackToTheSamePixels)
{
    constexpr u32 kWidth = 1001;
    const Bytes source = Noise(4 * kWidth * 3);
    for (const char* name : {"bgra", "argb", "vuya", "VUYA"}) {
        const PMPixelFormat deep = Deep(Format(name));
        // The way back must be exact, not merely within one: 16-bit steps are fine enough for
        // their rounding to vanish on the return to 8 bits.
        const Bytes converted = Convert(source, Format("bgra"), deep, kWidth, 3);
        EXPECT_TRUE(Convert(converted, deep, Format("bgra"), kWidth, 3) == source) << name;
    }
}

TEST(PixelConverter, ReadsOneColourFromEverySourceFormat)
{
    // Red 200, green 100, blue 50 is Y 123, U 91, V 175 in 601; 117, 96, 174 in 709; 124, 86, 182 in full
    // range.
    const auto floats = [](f32 a, f32 b, f32 c) { return BytesOf<f32>({a / 255, b / 255, c / 255, 1}); };
    // Each entry is a picture of one pixel. Packed pairs still take a whole group, so the 0 in
    // "uyvy" is the luma of a second pixel outside the width. Planar entries hold Y, V, U. Scaling
    // differs by kind: 8-bit RGB times 257 fills 16 bits, while Y, U and V are shifted.
    const std::pair<std::vector<std::string>, Bytes> cases[] = {
        {{"argb"}, {255, 200, 100, 50}},
        {{"Bgra"}, BytesOf<u16>({50 * 257, 100 * 257, 200 * 257, 0xFFFF})},
        {{"BGra"}, floats(50, 100, 200)},
        {{"vuya"}, {175, 91, 123, 255}},
        {{"VUYA"}, {174, 96, 117, 255}},
        {{"Vuya"}, BytesOf<u16>({175 << 8, 91 << 8, 123 << 8, 0xFFFF})},
        {{"VUya"}, floats(175, 91, 123)},
        {{"vUYa"}, floats(174, 96, 117)},
        {{"uyvy"}, {91, 123, 175, 0}},
        {{"uyv7"}, {96, 117, 174, 0}},
        {{"yuy2"}, {123, 91, 0, 175}},
        {{"yuy3"}, {117, 96, 0, 174}},
        {{"v210"}, PackV210({91 << 2, 123 << 2, 175 << 2})},
        {{"v211"}, PackV210({96 << 2, 117 << 2, 174 << 2})},
        {{"yv12", "yvi2", "Yv12", "Yvi2"}, {123, 175, 91}},
        {{"yv17", "yvi7", "Yv17", "Yvi7"}, {117, 174, 96}},
        {{"yv1f", "yvif", "Yv1f", "Yvif"}, {124, 182, 86}},
    };
    // The Y, U and V values in the table are rounded to whole numbers, which can move a colour by
    // one. Alpha has no such excuse and must be 255.
    const auto near = [](int value) { return testing::AllOf(testing::Ge(value - 1), testing::Le(value + 1)); };
    for (const auto& [names, pixel] : cases) {
        for (const std::string& name : names) {
            EXPECT_THAT(Convert(pixel, Format(name), Format("bgra"), 1),
                        ElementsAre(near(50), near(100), near(200), 255))
                << name;
        }
    }
}

TEST(PixelConverter, ClipsWhatTheDestinationCannotHold)
{
    constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
    const Bytes source = BytesOf<f32>({-0.5F, 0.5F, 1e30F, 2, kNaN, kNaN, kNaN, kNaN});
    // In order: -0.5 clips to 0, 0.5 is 127.5 and rounds to 128, 1e30 and an alpha of 2 clip to
    // 255, and NaN becomes 0.
    EXPECT_THAT(Convert(source, Format("BGra"), Format("bgra"), 2), ElementsAre(0, 128, 255, 255, 0, 0, 0, 0));
}

TEST(PixelConverter, PackedPairsShareTheirChromaAcrossALongOddRow)
{
    constexpr u32 kWidth = 777;
    const Bytes uyvy = Noise(2 * (kWidth + 1));
    Bytes expected;
    // x / 2 * 4 finds the group of a pixel. Pixel 3 takes U from byte 4, V from byte 6 and its own
    // luma from byte 7, so both pixels of a pair get the same chroma, without blending. The last
    // pixel, 776, has a group to itself.
    for (size_t x = 0; x < kWidth; ++x)
        expected.insert(expected.end(), {uyvy[x / 2 * 4 + 2], uyvy[x / 2 * 4], uyvy[2 * x + 1], 255});

    Bytes yuy2(uyvy.size());
    Words tenBits(uyvy.size());
    for (size_t i = 0; i < uyvy.size(); ++i) {
        // Swapping neighbours turns U, Y, V, Y into Y, U, Y, V.
        yuy2[i] = uyvy[i ^ 1];
        // 8-bit values widened to 10 bits lose nothing, so all three layouts must give the same
        // result.
        tenBits[i] = static_cast<u16>(uyvy[i] << 2);
    }
    EXPECT_TRUE(Convert(uyvy, Format("uyvy"), Format("vuya"), kWidth) == expected);
    EXPECT_TRUE(Convert(yuy2, Format("yuy2"), Format("vuya"), kWidth) == expected);
    EXPECT_TRUE(Convert(PackV210(tenBits), Format("v210"), Format("vuya"), kWidth) == expected);
}

TEST(PixelConverter, PlanarFramesStayTheRightWayUpAndKeepTheirFieldsApart)
{
    // 3 × 4: luma counts up from the top left, then come two rows of V and two of U.
    const Bytes planes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, 22, 23, 24, 31, 32, 33, 34};

    // The planar source has its top row first and the packed result its bottom row first, so luma
    // starts with 10, 11, 12. Each chroma row serves two neighbouring luma rows.
    const Bytes progressive = Convert(planes, Format("yv12"), Format("vuya"), 3, 4);
    EXPECT_THAT(Channel(progressive, kY), ElementsAre(10, 11, 12, 7, 8, 9, 4, 5, 6, 1, 2, 3));
    EXPECT_THAT(Channel(progressive, kV), ElementsAre(23, 23, 24, 23, 23, 24, 21, 21, 22, 21, 21, 22));

    // Here the chroma rows alternate: luma rows 0 and 2 take the first U row, 1 and 3 the second.
    // Read from the bottom, that gives 33, 31, 33, 31.
    const Bytes interlaced = Convert(planes, Format("yvi2"), Format("vuya"), 3, 4);
    EXPECT_THAT(Channel(interlaced, kU), ElementsAre(33, 33, 34, 31, 31, 32, 33, 33, 34, 31, 31, 32));

    // The second field of two rows has no chroma row of its own.
    EXPECT_THAT(Channel(Convert({1, 2, 21, 31}, Format("yvi2"), Format("vuya"), 1, 2), kU),
                ElementsAre(31, 31));
}

TEST(PixelConverter, PlanarChromaFollowsALongRow)
{
    constexpr u32 kWidth = 801;
    // The chroma planes are 401 wide, half of 801 rounded up, with V before U.
    const Bytes planes = Noise(kWidth + 2 * 401);
    Bytes expected;
    for (size_t x = 0; x < kWidth; ++x)
        expected.insert(expected.end(), {planes[kWidth + x / 2], planes[kWidth + 401 + x / 2], planes[x], 255});
    EXPECT_TRUE(Convert(planes, Format("yv17"), Format("VUYA"), kWidth) == expected);
}

TEST(PixelConverter, RefusesWhatItCannotConvert)
{
    const Bytes source(1024);
    Bytes destination(1024);
    const auto convert = [&](const void* from, i32 fromRowBytes, const char* fromName, i32 toRowBytes,
                             const char* toName) {
        return PM_Convert(from, fromRowBytes, Format(fromName), destination.data(), toRowBytes, Format(toName),
                          4, 1, kPMBestQuality);
    };
    // This call succeeds, so the refusals below come from what they change. Four pixels of four
    // bytes need exactly 16 bytes a row.
    EXPECT_EQ(convert(source.data(), 16, "bgra", 16, "argb"), 0U);
    for (const char* name : {"dvn2", "dvp2", "dvn5", "dvp1", "none"})
        EXPECT_NE(convert(source.data(), 64, name, 64, "bgra"), 0U) << "from " << name;
    // The first three can be read, as the tests above show, but not written. A stride of 64 is
    // enough even for four "BGra" pixels of 16 bytes, so the format is what is refused.
    for (const char* name : {"uyvy", "yv12", "BGra", "dvn2", "none"})
        EXPECT_NE(convert(source.data(), 64, "bgra", 64, name), 0U) << "to " << name;
    EXPECT_NE(convert(nullptr, 16, "bgra", 16, "argb"), 0U);
    // A stride shorter than a row is refused whatever its sign, as -15 shows.
    EXPECT_NE(convert(source.data(), 15, "bgra", 16, "argb"), 0U);
    EXPECT_NE(convert(source.data(), 16, "bgra", -15, "argb"), 0U);
    // Four bytes hold the four luma samples, so it is the negative stride that a planar source may
    // not have.
    EXPECT_NE(convert(source.data(), -4, "yv12", 16, "argb"), 0U);
}

} // namespace
