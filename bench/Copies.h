// The plain copies of a frame that the library's conversion is measured against.
#pragma once

#include <cstddef>

namespace Bench {

using CopyProc = void (*)(void* to, const void* from, size_t bytes);

struct Copy {
    const char* name;
    CopyProc proc;
};

/// Whichever of `memcpy` and a copy that streams its stores past the cache is the quicker here, for frames of
/// `bytes` copied into `buffers` buffers in turn.
Copy FastestCopy(size_t bytes, size_t buffers);

} // namespace Bench
