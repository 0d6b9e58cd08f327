// Showing one engine property as one host parameter. A failure throws, and leaves the parameter partly filled.
#pragma once

#include "params/HostNodes.h"
#include "params/PropertyValues.h"

namespace ZELWrapper {

RX::HostParamType VDataTypeToHostParamType(Tessaro::VDataType type);
/// An enum takes the type of its ids, an ex-enum that of its numbers.
RX::HostParamType HostParamTypeOf(const PropertyPtr& property);

/// The tag, the description and the attributes; unless `reuse` is set, the value and the type tag too.
void MakeHostParam(const PropertyPtr& property, RX::IExporterParam& param, std::u16string_view vaultName,
                   bool reuse);
void SetHostParamListValues(const PropertyPtr& property, RX::IExporterParam& param);
void SetHostParamLimits(const PropertyPtr& property, RX::IExporterParam& param);

/// Replaces the parameter's list and leaves its value alone.
void FillHostListFromEnum(const PropertyPtr& property, RX::IExporterParam& param);

} // namespace ZELWrapper
