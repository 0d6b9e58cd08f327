// The process-wide memory service, through which the engine's classes allocate.
#pragma once

#include "tessaro/HostServices.h"

namespace Tessaro {

/// Takes ownership of `table` (from the global `operator new`, or null) and frees the one before it. Objects
/// may outlive the table that they came from: each goes back to the allocator that gave it. Any thread may
/// call.
void InstallMemoryService(VMemoryServices00* table);

/// A base for the classes whose objects live in the memory service's blocks.
struct MemoryServiceAllocated {
    /// Throw `std::bad_alloc` ("bad allocation") without a memory service or its `Alloc`, or when it cannot
    /// give the block.
    static void* operator new(size_t size);
    static void* operator new[](size_t size);
    /// Do nothing without a memory service, or when the table that gave the block had no `Free` (or
    /// `FreeArray`) then.
    static void operator delete(void* block);
    static void operator delete[](void* block);
};

} // namespace Tessaro
