#include "platform/framework/ClassFactory.h"

#include "tessaro/support/Lookup.h"

#include <mutex>
#include <vector>

namespace KSB {
namespace {

std::mutex sLock;
std::vector<std::pair<Tessaro::_VGUID, ClassFactory>> sFactories;

ClassFactory FindFactory(const Tessaro::_VGUID& classID)
{
    const std::lock_guard lock(sLock);
    return Tessaro::Lookup(sFactories, classID).value_or(nullptr);
}

} // namespace

void RegisterClass(const Tessaro::_VGUID& classID, ClassFactory factory)
{
    const std::lock_guard lock(sLock);
    std::erase_if(sFactories, [&](const auto& entry) { return entry.first == classID; });
    if (factory)
        sFactories.emplace_back(classID, std::move(factory));
}

InterfaceRef<IInterface> CreateClassInstanceRef(const Tessaro::_VGUID& classID)
{
    // A factory runs without the lock, since it may create objects of other classes.
    const ClassFactory factory = FindFactory(classID);
    return factory ? factory() : nullptr;
}

} // namespace KSB
