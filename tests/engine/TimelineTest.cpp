#include "engine/Timeline.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>
#include <malloc.h>

namespace Tessaro::Testing {
namespace {

/// An item as `GetItem` hands it out, in a block of exactly the size that it asked for.
struct PackedItem {
    PackedItem(IVTimeline& timeline, u32 index)
    {
        Check(timeline.GetItem(index, nullptr, &size, nullptr));
        block.assign(size, 0xEE);
        Check(timeline.GetItem(index, get(), &size, &time));
    }

    VTimelineItem* get() { return reinterpret_cast<VTimelineItem*>(block.data()); }
    VTimelineItem* operator->() { return get(); }

    template <class T>
    bool HoldsAligned(const T* part) const
    {
        const auto offset = reinterpret_cast<uintptr_t>(part) - reinterpret_cast<uintptr_t>(block.data());
        return offset < size && offset % alignof(T) == 0;
    }

    u32 size = 0;
    TessTimeCode time;
    std::vector<u8> block;
};

class Timeline : public testing::Test {
protected:
    ~Timeline() override { mItem.ClearParams(); }

    VRESULT Add(const VTimelineItem& item, i64 frame = 0)
    {
        const auto time = TessTimeCode::Count(frame);
        return mTimeline->AddItem(&item, &time);
    }

    VInterfacePtr<IVTimeline> mTimeline = Make<CVTimeline>(nullptr);
    VTimelineItem mItem;
    std::u16string mName = u"Chapter 1";
    std::vector<u8> mBlob = {1, 2, 3, 4, 5, 6};
};

TEST_F(Timeline, ReportsThePackedSizeWithoutPadding)
{
    ASSERT_EQ(Add({.name = mName.data(), .blob = mBlob.data(), .blobSize = 6}), kOK);
    mItem.ReserveParams(3);
    mItem.AddParam(u"twelve units", u"fiver");
    ASSERT_EQ(Add(mItem), kOK);

    PackedItem named(*mTimeline, 0);
    EXPECT_EQ(named.size, 107u);
    EXPECT_EQ(std::tuple(named->text, named->textLength, named->params), std::tuple(nullptr, 0u, nullptr));
    EXPECT_EQ(PackedItem(*mTimeline, 1).size, 150u);
}

TEST_F(Timeline, HandsOutADeepAlignedCopyThatOutlivesTheItem)
{
    std::u16string text = u"Comment and more";
    mItem = {.name = mName.data(),
             .kind = VTimelineItem::kEventCue,
             .duration = TessTimeCode::HundredNanos(5),
             .text = text.data(),
             .blob = mBlob.data(),
             .textLength = 7,
             .blobSize = 4};
    mItem.ReserveParams(2);
    mItem.AddParam(u"key", u"value");
    mItem.AddParam(u"empty", nullptr);
    ASSERT_EQ(Add(mItem, 12), kOK);
    mItem.ClearParams();
    mName[0] = text[0] = mBlob[0] = 0;

    PackedItem copy(*mTimeline, 0);
    EXPECT_EQ(std::u16string(copy->params[0]->value), u"value");
    EXPECT_EQ(std::u16string(copy->params[1]->value), u"");
    EXPECT_EQ(copy->params[0]->owns, 0);
    EXPECT_EQ(copy->params[2], nullptr);
    EXPECT_TRUE(copy.HoldsAligned(copy->params) && copy.HoldsAligned(copy->params[1]->name));

    // The parameter records are the timeline's, and go with the item; the rest is the copy's.
    ASSERT_EQ(mTimeline->RemoveItem(0), kOK);
    EXPECT_EQ(std::tie(copy.time, copy->kind, copy->duration, copy->paramCount),
              std::tuple(TessTimeCode::Count(12), VTimelineItem::kEventCue, TessTimeCode::HundredNanos(5), 2u));
    EXPECT_EQ(std::u16string(copy->name), u"Chapter 1");
    EXPECT_EQ(std::u16string(copy->text), u"Comment");
    EXPECT_EQ(std::vector(copy->blob, copy->blob + copy->blobSize), (std::vector<u8>{1, 2, 3, 4}));
}

TEST_F(Timeline, CopiesAnItemOnlyIntoABufferWithRoomForAllOfIt)
{
    ASSERT_EQ(Add({.name = mName.data(), .blob = mBlob.data(), .blobSize = 6}, 5), kOK);
    for (const u32 room : {0u, 80u, 106u, 107u, 200u}) {
        SCOPED_TRACE(room);
        std::vector<u8> block(std::max(room, 1u), 0xEE); // As long as it says, for the sanitizer's sake.
        u32 size = room;
        TessTimeCode time;
        const VRESULT result =
            mTimeline->GetItem(0, reinterpret_cast<VTimelineItem*>(block.data()), &size, &time);
        EXPECT_EQ(size, 107u);
        EXPECT_EQ(time, TessTimeCode::Count(5));
        if (room < 107) {
            EXPECT_EQ(result, kWarnBufferTooSmall);
            EXPECT_EQ(block, std::vector<u8>(block.size(), 0xEE));
        } else {
            EXPECT_EQ(result, kOK);
            EXPECT_EQ(std::u16string(reinterpret_cast<VTimelineItem*>(block.data())->name), mName);
        }
    }
}

TEST_F(Timeline, LendsAnItemsParametersUntilItIsCopiedAgainOrRemoved)
{
    const auto heapInUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    mItem.ReserveParams(1);
    mItem.AddParam(u"key", u"value");
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(Add(mItem), kOK);
    PackedItem first(*mTimeline, 0);
    PackedItem second(*mTimeline, 1);

    std::vector<PackedItem> more(1000, first);
    const size_t heapBefore = heapInUse();
    for (PackedItem& copy : more)
        ASSERT_EQ(mTimeline->GetItem(0, copy.get(), &copy.size, nullptr), kOK);
    EXPECT_LT(heapInUse(), heapBefore + 64 * 1024) << "Each buffer kept a set of its own";

    ASSERT_EQ(mTimeline->RemoveItem(0), kOK);
    EXPECT_EQ(std::u16string(second->params[0]->value), u"value");
}

TEST_F(Timeline, ACopyGetsAParameterListOfItsOwnWithoutFreeingTheLentOne)
{
    ASSERT_EQ(Add(mItem), kOK);
    mItem.ReserveParams(1);
    mItem.AddParam(u"key", u"value");
    ASSERT_EQ(Add(mItem), kOK);

    for (u32 index : {0u, 1u}) {
        PackedItem copy(*mTimeline, index);
        ASSERT_EQ(copy->ReserveParams(2), kOK);
        EXPECT_EQ(copy->AddParam(u"new", u"one"), kOK);
        EXPECT_EQ(std::u16string(copy->params[0]->name), u"new");
        copy->ClearParams();
    }
    EXPECT_EQ(std::u16string(PackedItem(*mTimeline, 1)->params[0]->value), u"value");
}

TEST_F(Timeline, AStartItemCarriesThreeRawWords)
{
    const VTimelineItem start{.kind = VTimelineItem::kStart,
                              .text = reinterpret_cast<char16_t*>(2),
                              .blob = reinterpret_cast<u8*>(3),
                              .params = reinterpret_cast<VNameValuePair**>(8),
                              .textLength = 9,
                              .paramCapacity = 9};
    ASSERT_EQ(Add(start), kOK);

    PackedItem copy(*mTimeline, 0);
    EXPECT_EQ(copy.size, sizeof(VTimelineItem));
    EXPECT_TRUE(copy->text == start.text && copy->blob == start.blob && copy->params == start.params);
}

TEST_F(Timeline, LaterItemsMoveUpWithTheirTimes)
{
    for (u32 i = 0; i < 3; ++i)
        Add({.kind = 1u << i}, i);

    EXPECT_EQ(mTimeline->RemoveItem(0), kOK);
    EXPECT_EQ(mTimeline->RemoveItem(2), kErrInvalidIndex);
    PackedItem last(*mTimeline, 1);
    EXPECT_EQ(std::tie(last->kind, last.time), std::tuple(4u, TessTimeCode::Count(2)));
}

TEST_F(Timeline, RefusesWhatItCannotCopy)
{
    u32 size = 0;
    EXPECT_EQ(mTimeline->AddItem(&mItem, nullptr), kErrNullArgument);
    EXPECT_EQ(Add({.textLength = 1}), kErrNullArgument);
    EXPECT_EQ(Add({.paramCount = 1, .paramCapacity = 1}), kErrNullArgument);
    EXPECT_EQ(Add({.paramCapacity = 0xFFFFFFFF}), kErrInvalidArgument);
    EXPECT_EQ(mTimeline->GetItem(0, nullptr, nullptr, nullptr), kErrNullArgument);
    EXPECT_EQ(mTimeline->GetItem(0, nullptr, &size, nullptr), kErrInvalidIndex);
}

TEST_F(Timeline, SupportsEightKinds)
{
    std::vector<u32> kinds;
    for (u32 kind = 0; kind <= 1024; ++kind) {
        bool supported = false;
        const VRESULT result = mTimeline->IsKindSupported(kind, 0, &supported);
        EXPECT_EQ(result, supported ? kOK : kErrInvalidArgument);
        if (supported)
            kinds.push_back(kind);
    }
    EXPECT_EQ(kinds, (std::vector<u32>{1, 2, 4, 8, 16, 32, 64, 256}));
}

TEST_F(Timeline, AnItemsParametersAreBoundedByWhatWasReserved)
{
    mItem.ReserveParams(1);
    EXPECT_EQ(mItem.AddParam(u"key", u"value"), kOK);
    EXPECT_EQ(mItem.AddParam(u"one", u"more"), kErrInvalidIndex);

    char16_t name[4];
    u32 valueLength = 0;
    u32 index = 0;
    EXPECT_EQ(mItem.GetParam(name, nullptr, nullptr, &valueLength, &index), kOK);
    EXPECT_EQ(std::tuple(std::u16string(name), valueLength), std::tuple(u"key", 5u));
    EXPECT_EQ(mItem.GetParam(name, nullptr, nullptr, nullptr, &++index), kErrInvalidIndex);
    EXPECT_EQ(mItem.GetParam(name, nullptr, nullptr, nullptr, nullptr), kErrNullArgument);
}

} // namespace
} // namespace Tessaro::Testing
