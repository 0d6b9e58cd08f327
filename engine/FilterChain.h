#pragma once

#include "engine/PassComponents.h"
#include "engine/PushedMedia.h"

#include <optional>

namespace Tessaro {

/// Throws `kErrInvalidArgument` for a frame whose `height` rows do not fit in its size.
void RequireWholeRows(const PushedMedia& frame, u32 height);

/// Carries video frames through filters. One buffer, which only ever grows, serves every stage of every frame.
class FilterChain {
public:
    /// Hands a top-down copy of `frame`, which has `height` rows, to the first filter, and each filter's output
    /// to the next. Answers the last one's output, valid until the next call, or nothing when it has none yet.
    /// Throws a filter's failure, and `kErrInvalidArgument` for a frame that is smaller than its rows.
    std::optional<PushedMedia> Run(const FilterList& filters, const PushedMedia& frame, u32 height);

private:
    void CopyTopDown(const PushedMedia& frame, u32 height);
    bool FetchOutput(IVFilter& filter);
    void MakeRoom();

    // The frame between two stages.
    std::vector<u8> mPixels;
    void* mPlane = nullptr;
    u32 mSize = 0;
    i32 mRowBytes = 0;
    u32 mFlags = 0;
    TessTimeCode mTime;
};

} // namespace Tessaro
