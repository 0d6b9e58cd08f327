/*
 * Gives the zero value for a parameter type, whose alternative in `Value` also tells
 * `Exporter::Change` which kind of value the parameter takes.
 */
#include "platform/host/Param.h"

namespace Host {

Value ZeroOf(RX::HostParamType type)
{
    switch (type) {
    case RX::HostParamType::kBool:
        return false;
    case RX::HostParamType::kInt:
        return i32{};
    case RX::HostParamType::kInt64:
        return i64{};
    case RX::HostParamType::kFloat:
        return f64{};
    case RX::HostParamType::kString:
        return std::u16string();
    case RX::HostParamType::kPoint:
        return RX::Point();
    default:
        return {};
    }
}

} // namespace Host
