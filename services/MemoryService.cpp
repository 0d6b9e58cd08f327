#include "services/MemoryService.h"

#include <atomic>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <optional>

namespace Tessaro {
namespace {

using FreeEntry = void (*)(void* block);

/// What class allocation throws when no block is to be had.
class BadAllocation : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

/// Lies before each object. The error manager and the services managers can outlive the engine, whose next
/// start installs another table, and one allocator must never be handed another's block.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) BlockHeader {
    FreeEntry free;
};

std::mutex sLock;
/// Made before every other static object, so that those can still free what they hold when they are destroyed.
[[gnu::init_priority(101)]] std::unique_ptr<VMemoryServices00> sTable;
/// Whether a table was installed last, and not null. It outlasts the table, which goes with the library's other
/// static objects: an engine that a host releases later still gives its blocks back, as each knows its
/// allocator.
std::atomic<bool> sInstalled = false;

std::optional<VMemoryServices00> InstalledTable()
{
    const std::lock_guard lock(sLock);
    return sTable ? std::optional(*sTable) : std::nullopt;
}

void* AllocateBlock(size_t size, FreeEntry VMemoryServices00::*freeEntry)
{
    constexpr size_t kLargestObject = std::numeric_limits<u32>::max() - sizeof(BlockHeader);
    const auto table = InstalledTable();
    if (!table || !table->Alloc || size > kLargestObject)
        throw BadAllocation();

    void* block = table->Alloc(static_cast<u32>(sizeof(BlockHeader) + size), 0);
    if (!block)
        throw BadAllocation();
    return new (block) BlockHeader{(*table).*freeEntry} + 1;
}

/// A block whose table had no free function when it was given stays allocated.
void FreeBlock(void* object)
{
    if (!object || !sInstalled)
        return;
    BlockHeader* header = static_cast<BlockHeader*>(object) - 1;
    if (header->free)
        header->free(header);
}

} // namespace

void InstallMemoryService(VMemoryServices00* table)
{
    const std::lock_guard lock(sLock);
    if (table != sTable.get())
        sTable.reset(table);
    sInstalled = table != nullptr;
}

void* MemoryServiceAllocated::operator new(size_t size)
{
    return AllocateBlock(size, &VMemoryServices00::Free);
}

void* MemoryServiceAllocated::operator new[](size_t size)
{
    return AllocateBlock(size, &VMemoryServices00::FreeArray);
}

void MemoryServiceAllocated::operator delete(void* block)
{
    FreeBlock(block);
}

void MemoryServiceAllocated::operator delete[](void* block)
{
    FreeBlock(block);
}

} // namespace Tessaro
