#pragma once

#include "params/WriterSettings.h"
#include "tessaro/PropertyChanges.h"
#include "tessaro/host/ParamTree.h"
#include "tessaro/support/HostConnection.h"

namespace ZELWrapper {

/// Updates the parameter of each property that the writer says has changed, in the first multi-group that has
/// it. A change that cannot be shown is skipped, as all are while `container` is empty. Answers false only when
/// the list has no first change.
bool PushPropertyChangesToHost(const HostConnection& host, const WriterSettings& settings,
                               const RX::ContainerRef& container, Tessaro::IVPropertyChangeList* changes,
                               u32 mode);

} // namespace ZELWrapper
