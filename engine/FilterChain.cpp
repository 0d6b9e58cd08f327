#include "engine/FilterChain.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace Tessaro {

namespace {

/// Reads an answer of `IVFilter::GetFrame`, and throws a failure.
bool HasOutput(VRESULT result)
{
    if (result == kWarnNoOutputGenerated)
        return false;
    Check(result);
    return true;
}

} // namespace

void RequireWholeRows(const PushedMedia& frame, u32 height)
{
    const i64 rowLength = std::abs(i64{*frame.rowBytes});
    Require(std::in_range<i32>(rowLength) && rowLength * height <= *frame.size, kErrInvalidArgument);
}

std::optional<PushedMedia> FilterChain::Run(const FilterList& filters, const PushedMedia& frame, u32 height)
{
    CopyTopDown(frame, height);
    bool haveFrame = true;
    for (const auto& filter : filters) {
        if (haveFrame)
            Check(filter->PushFrame(&mPlane, &mSize, &mRowBytes, mFlags, &mTime));
        // A filter that was given nothing may still have an earlier frame to hand on.
        haveFrame = FetchOutput(*filter);
    }
    if (!haveFrame)
        return std::nullopt;
    return PushedMedia{&mPlane, &mSize, &mRowBytes, mTime, mFlags};
}

void FilterChain::CopyTopDown(const PushedMedia& frame, u32 height)
{
    const u8* top = &Required(static_cast<const u8*>(frame.buffers[0]));
    RequireWholeRows(frame, height);
    const i64 step = *frame.rowBytes;
    const i64 rowLength = std::abs(step);

    mSize = *frame.size;
    mRowBytes = static_cast<i32>(rowLength);
    mFlags = frame.flags;
    mTime = frame.time;
    MakeRoom();
    for (i64 row = 0; row < height; ++row)
        std::memcpy(mPixels.data() + row * rowLength, top + row * step, static_cast<size_t>(rowLength));
}

bool FilterChain::FetchOutput(IVFilter& filter)
{
    // A filter that fails to say the size of its frame may still hand one over: only the fetch can fail it.
    if (filter.GetFrame(nullptr, &mSize, &mRowBytes, &mFlags, &mTime) == kWarnNoOutputGenerated)
        return false;
    MakeRoom();
    const u32 announcedSize = mSize;
    if (!HasOutput(filter.GetFrame(mPlane, &mSize, &mRowBytes, &mFlags, &mTime)))
        return false;
    Require(mSize <= announcedSize, kErrInvalidArgument);
    return true;
}

void FilterChain::MakeRoom()
{
    // Never empty: a null buffer would turn a fetch into a size query.
    mPixels.resize(std::max<size_t>({mPixels.size(), mSize, 1}));
    mPlane = mPixels.data();
}

} // namespace Tessaro
