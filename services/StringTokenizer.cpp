#include "services/StringTokenizer.h"

#include <algorithm>

namespace Tessaro {

VStringTokenizer::VStringTokenizer(std::u16string_view source, std::u16string_view delimiters, size_t start,
                                   Runs runs)
    : mSource(source), mDelimiters(delimiters), mPosition(start),
      mSkipsRuns(runs == Runs::kSkipped && delimiters.size() == 1)
{
}

std::u16string VStringTokenizer::Next()
{
    if (!HasMore())
        return {};

    const size_t start = std::min(mPosition, mSource.size());
    const size_t end = std::min(mSource.find_first_of(mDelimiters, start), mSource.size());
    const size_t next = mSkipsRuns ? mSource.find_first_not_of(mDelimiters, end) : end + 1;
    mPosition = next < mSource.size() ? next : std::u16string_view::npos;
    return std::u16string(mSource.substr(start, end - start));
}

} // namespace Tessaro
