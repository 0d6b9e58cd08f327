/*
 * Checks who owns the texts in header and custom data records and what the getters write for
 * missing texts or missing output pointers. Texts are set, copied, overlapped with themselves and
 * dropped, then read back through the getters or directly from the record's pointers.
 */
#include "tessaro/HeaderRecords.h"

#include "tessaro/support/SizeQuery.h"

#include <gtest/gtest.h>

#include <optional>

namespace Tessaro::Testing {
namespace {

TEST(HeaderRecords, GettersAnswerWhicheverPointerIsGiven)
{
    _VHeaderAttributes header;
    header.SetComments(u"abc");
    header.GetComments(nullptr, nullptr);

    u32 length = 0;
    header.GetComments(nullptr, &length);
    EXPECT_EQ(length, 3u);

    // Three characters and a terminator fill four places, so the fifth mark must survive.
    char16_t buffer[] = u"#####";
    header.GetComments(buffer, nullptr);
    EXPECT_EQ(std::u16string_view(buffer, 5), std::u16string_view(u"abc\0#", 5));
}

TEST(HeaderRecords, AMissingTextIsEmptyInARecordButUnansweredInAHeader)
{
    char16_t buffer[] = u"#";
    // The 7 marks an untouched length. A header without a name leaves it alone, while an empty
    // record writes 0 but still no terminator.
    u32 length = 7;

    _VHeaderAttributes header;
    header.SetName(u"gone");
    header.SetName(nullptr);
    header.GetName(buffer, &length);
    EXPECT_EQ(length, 7u);

    VCustomData().GetData(buffer, &length);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(buffer[0], u'#');
}

TEST(HeaderRecords, CopiesOutliveWhatTheyWereMadeFrom)
{
    // The optional lets the source be destroyed while its copies live on, which would expose any
    // shared text pointer.
    std::optional<_VHeaderAttributes> source(std::in_place);
    source->SetName(u"name");
    source->SetComments(u"comments");
    source->SetFourCC(u"code");
    source->SetVersion(u"2.0");
    // Only the second record is filled, so the copy also has to cope with null texts in the first.
    source->SetCustomDataCount(2);
    source->SetCustomData(1, u"key", u"value");
    const _VHeaderAttributes header(*source);
    const VCustomData record(source->mCustomData[1]);
    source.reset();

    EXPECT_EQ(TextOf(&header, &_VHeaderAttributes::GetName), u"name");
    EXPECT_EQ(TextOf(&header, &_VHeaderAttributes::GetComments), u"comments");
    EXPECT_EQ(TextOf(&header, &_VHeaderAttributes::GetFourCC), u"code");
    EXPECT_EQ(TextOf(&header, &_VHeaderAttributes::GetVersion), u"2.0");
    ASSERT_EQ(header.GetCustomDataCount(), 2u);
    EXPECT_EQ(header.mCustomData[0].mName, nullptr);
    EXPECT_EQ(TextOf(&header.mCustomData[1], &VCustomData::GetName), u"key");
    EXPECT_EQ(TextOf(&record, &VCustomData::GetData), u"value");
}

TEST(HeaderRecords, MayBeGivenTheirOwnTexts)
{
    _VHeaderAttributes header;
    header.SetName(u"a name");
    // The new text lies inside the old one, so it must be copied before the old one is freed.
    header.SetName(header.mName + 2);
    header.SetCustomDataCount(1);
    VCustomData& record = header.mCustomData[0];
    header.SetCustomData(0, u"key", u"value");
    // Swaps the record's own texts: both must be copied before either is released.
    header.SetCustomData(0, record.mData, record.mName);
    header.SetCustomData(0, record);
    // The reference to the record is read afterwards, so assigning a header to itself must leave
    // its array in place.
    header = std::as_const(header);

    EXPECT_EQ(TextOrEmpty(header.mName), u"name");
    EXPECT_EQ(TextOrEmpty(record.mName), u"value");
    EXPECT_EQ(TextOrEmpty(record.mData), u"key");
}

TEST(HeaderRecords, AnIndexOutOfRangeChangesNothing)
{
    _VHeaderAttributes header;
    header.SetCustomDataCount(1);
    VCustomData record;
    record.SetName(u"kept");

    // With a count of 1, index 1 is the first one out of range.
    header.SetCustomData(1, u"key", u"value");
    header.SetCustomData(1, record);
    header.GetCustomData(1, record);

    EXPECT_EQ(header.GetCustomDataCount(), 1u);
    EXPECT_EQ(header.mCustomData[0].mName, nullptr);
    EXPECT_EQ(TextOrEmpty(record.mName), u"kept");

    // A count of zero leaves a null array, not an empty allocation.
    header.SetCustomDataCount(0);
    EXPECT_EQ(header.mCustomData, nullptr);
}

} // namespace
} // namespace Tessaro::Testing
