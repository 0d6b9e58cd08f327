// How much of the heap the program holds. This program replaces `operator new` to know it.
#pragma once

#include <cstddef>

namespace Tessaro::Testing {

/// The bytes of the blocks that `operator new` has handed out, from any thread, and that are not yet deleted.
size_t HeapInUse();

} // namespace Tessaro::Testing
