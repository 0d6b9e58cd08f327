#include "platform/framework/Contract.h"

#include "platform/framework/Localizer.h"
#include "platform/framework/Trace.h"
#include "tessaro/foundation/StringUtils.h"

namespace mxocore::utility {

void InputContractViolated(std::string_view condition, std::string_view source, u32 line)
{
    constexpr std::string_view kMessage =
        "$$$/mxocore/utility/Error/Contract/InputContractViolation=An input contract violation has occurred!";

    debug::WriteTrace(std::string(source) + ':' + std::to_string(line) +
                      ": input contract violated: " + std::string(condition) + "\r\n");
    throw ContractViolation(Tessaro::StringUtils::VUTF16ToUTF8(Tessaro::Localize(kMessage)));
}

} // namespace mxocore::utility
