// How GoogleTest shows the library's small records.
#pragma once

#include "tessaro/MediaFormats.h"
#include "tessaro/TimeCode.h"

#include <ostream>

namespace Tessaro {

// GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of the records they print. A width of 1920 and a height of 1080 show as 1920x1080.
inline void PrintTo(const FrameSize& size, std::ostream* out)
{
    *out << size.width << 'x' << size.height;
}

inline void PrintTo(const Ratio& ratio, std::ostream* out)
{
    *out << ratio.numerator << ':' << ratio.denominator;
}

inline void PrintTo(const TessTimeCode& time, std::ostream* out)
{
    *out << "{kind " << time.kind << ", value " << time.value << ", extra " << time.extra << '}';
}

} // namespace Tessaro
