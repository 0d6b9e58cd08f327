#pragma once

#include "tessaro/Types.h"

#include <stdexcept>
#include <string_view>

namespace mxocore::utility {

/// `what()` is the localised text, in UTF-8.
class ContractViolation : public std::logic_error {
public:
    using logic_error::logic_error;
};

/// Traces the broken `condition` with its place, and throws `ContractViolation`.
[[noreturn]] void InputContractViolated(std::string_view condition, std::string_view source, u32 line);

} // namespace mxocore::utility
