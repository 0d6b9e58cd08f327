#pragma once

#include "engine/TimelineEntry.h"
#include "tessaro/ServicesManager.h"
#include "tessaro/support/CriticalSection.h"
#include "tessaro/support/InterfacePtr.h"
#include "tessaro/support/RefCounted.h"

namespace Tessaro {

class CVTimeline final : public RefCounted<CVTimeline, IVTimeline> {
public:
    /// `services` may be null.
    explicit CVTimeline(IVServicesManager* services) : mServices(Retain(services)) {}

    VRESULT AddItem(const VTimelineItem* item, const TessTimeCode* time) override;
    VRESULT GetItemCount(u32* count) override;
    VRESULT RemoveItem(u32 index) override;
    /// The copy's parameter records live until the same item is copied again or removed, or the timeline is
    /// destroyed.
    VRESULT GetItem(u32 index, VTimelineItem* buffer, u32* size, TessTimeCode* time) override;
    VRESULT IsKindSupported(u32 kind, u32 unused, bool* supported) override;

private:
    VInterfacePtr<IVServicesManager> mServices;
    VCriticalSection mLock;
    std::vector<TimelineEntry> mEntries;
};

/// Appends every item of `source` to `target`, in order. An item that `target` refuses is left out.
void CopyTimelineItems(IVTimeline& source, IVTimeline& target);

} // namespace Tessaro
