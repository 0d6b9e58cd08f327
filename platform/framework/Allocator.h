#pragma once

#include <cstddef>

/// The framework's heap, for what one module allocates and another frees.
namespace KSB::Allocator {

/// Throws `std::bad_alloc`.
void* Allocate(size_t size);
void Dispose(void* block, size_t size);

} // namespace KSB::Allocator
