#pragma once

#include "tessaro/Timeline.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tessaro {

/// A timeline's own deep copy of an item, with the item's time.
class TimelineEntry {
public:
    /// Throws `kErrNullArgument` for a part that has a length but no pointer, and `kErrInvalidArgument` for an
    /// item whose packed size a `u32` cannot hold.
    TimelineEntry(const VTimelineItem& item, const TessTimeCode& time);

    const TessTimeCode& Time() const { return mTime; }

    /// The bytes that `Lend` writes.
    u64 PackedSize() const;

    /// Writes the record to `buffer`, and all that it points to behind it. The parameter records alone have no
    /// room there: they stay the entry's until the next copy, and go with the entry.
    void Lend(VTimelineItem* buffer);

private:
    struct Parameter {
        std::u16string name;
        std::u16string value;
    };

    void CopyParts(const VTimelineItem& item);

    TessTimeCode mTime;
    VTimelineItem mPlainFields; ///< The record without the parts below.
    std::optional<std::u16string> mName;
    std::u16string mText;
    std::vector<u8> mBlob;
    std::vector<Parameter> mParameters;
    /// On the heap, so that they stay where the last copy points when the entry moves.
    std::unique_ptr<std::deque<VNameValuePair>> mLentPairs;
};

} // namespace Tessaro
