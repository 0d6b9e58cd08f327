#include "engine/Timeline.h"

#include "engine/Locked.h"
#include "tessaro/support/SizeQuery.h"

#include <bit>

namespace Tessaro {

namespace {

/// Every single bit up to 256, except 128.
constexpr u32 kSupportedKinds = 0x17F;

} // namespace

VRESULT CVTimeline::AddItem(const VTimelineItem* item, const TessTimeCode* time)
{
    return Locked(mLock, [&] { mEntries.emplace_back(Required(item), Required(time)); });
}

VRESULT CVTimeline::GetItemCount(u32* count)
{
    return Store(count, static_cast<u32>(mEntries.size()));
}

VRESULT CVTimeline::RemoveItem(u32 index)
{
    return Locked(mLock, [&] {
        Require(index < mEntries.size(), kErrInvalidIndex);
        mEntries.erase(mEntries.begin() + index);
    });
}

VRESULT CVTimeline::GetItem(u32 index, VTimelineItem* buffer, u32* size, TessTimeCode* time)
{
    return Locked(mLock, [&] {
        Required(size);
        Require(index < mEntries.size(), kErrInvalidIndex);
        TimelineEntry& entry = mEntries[index];
        if (time)
            *time = entry.Time();
        return Answering::Answer(buffer, size, entry.PackedSize(), [&] { entry.Lend(buffer); });
    });
}

VRESULT CVTimeline::IsKindSupported(u32 kind, u32, bool* supported)
{
    return Guarded([&] {
        bool& out = Required(supported);
        Require(std::has_single_bit(kind) && (kind & kSupportedKinds), kErrInvalidArgument);
        out = true;
    });
}

void CopyTimelineItems(IVTimeline& source, IVTimeline& target)
{
    std::vector<VTimelineItem> buffer; // Whole records, for the sake of their alignment.
    const u32 count = ValueOr(0, &source, &IVTimeline::GetItemCount);
    for (u32 index = 0; index < count; ++index) {
        u32 size = 0;
        TessTimeCode time;
        Check(source.GetItem(index, nullptr, &size, nullptr));
        buffer.resize(size / sizeof(VTimelineItem) + 1);
        Check(source.GetItem(index, buffer.data(), &size, &time));
        target.AddItem(buffer.data(), &time);
    }
}

} // namespace Tessaro
