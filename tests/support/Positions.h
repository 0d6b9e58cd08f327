#pragma once

#include <cstddef>
#include <cstring>

namespace Tessaro::Testing {

/// The position of a virtual function in its class's table.
template <class Method>
size_t PositionOf(Method method)
{
    // A pointer to a virtual member starts with its byte offset in the table, plus 1 on some processors.
    size_t offset = 0;
    std::memcpy(&offset, &method, sizeof offset);
    return offset / sizeof(void*);
}

} // namespace Tessaro::Testing
