#include "HeapInUse.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> sInUse = 0;

void* Allocate(size_t size) noexcept
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block)
        sInUse += malloc_usable_size(block);
    return block;
}

void Free(void* block) noexcept
{
    if (block)
        sInUse -= malloc_usable_size(block);
    std::free(block);
}

} // namespace

// Every allocation of this program passes here. The forms that do not throw are replaced as well, so that every
// block that reaches the deletes below came from `malloc`; the forms for arrays call these.
void* operator new(size_t size)
{
    if (void* block = Allocate(size))
        return block;
    throw std::bad_alloc();
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* block) noexcept
{
    Free(block);
}

void operator delete(void* block, size_t) noexcept
{
    Free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    Free(block);
}

namespace Tessaro::Testing {

size_t HeapInUse()
{
    return sInUse;
}

} // namespace Tessaro::Testing
