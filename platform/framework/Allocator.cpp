#include "platform/framework/Allocator.h"

#include <new>

namespace KSB::Allocator {

void* Allocate(size_t size)
{
    return ::operator new(size);
}

void Dispose(void* block, size_t)
{
    ::operator delete(block);
}

} // namespace KSB::Allocator
