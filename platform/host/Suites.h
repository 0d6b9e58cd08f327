// The suites behind the basic suite, and what they share.
#pragma once

#include "platform/host/AudioRenderer.h"
#include "platform/host/HandleTable.h"
#include "platform/host/VideoRenderer.h"
#include "tessaro/host/ExportSuites.h"
#include "tessaro/host/MarkerSuites.h"
#include "tessaro/host/ParamSuites.h"
#include "tessaro/host/RenderSuites.h"
#include "tessaro/support/Exceptions.h"

namespace Host {

extern const TimeSuite kTimeSuite;
extern const ExportFileSuite kExportFileSuite;
extern const ExportInfoSuite kExportInfoSuite;
extern const ExportProgressSuite kExportProgressSuite;
extern const ErrorSuite kErrorSuite;
extern const TilebufSuite kTilebufSuite;
extern const TilebufCreatorSuite kTilebufCreatorSuite;
extern const SequenceRenderSuite kSequenceRenderSuite;
extern const SequenceAudioSuite kSequenceAudioSuite;
extern const MarkerSuite kMarkerSuite;
extern const CueMarkerDataSuite kCueMarkerDataSuite;
extern const ExportParamSuite kExportParamSuite;
extern const ExportPrivateParamSuite kExportPrivateParamSuite;

inline HandleTable<VideoRenderer> sVideoRenderers;
inline HandleTable<AudioRenderer> sAudioRenderers;
inline HandleTable<CuePoint> sCues;

/// What `body` answers, `kHostOK` when it answers nothing, or `kHostFailed` when it throws.
template <class Body>
HostResult Answer(Body&& body) noexcept
{
    constexpr auto kFailed = static_cast<Tessaro::VRESULT>(kHostFailed);
    return static_cast<HostResult>(Tessaro::Guarded(body, kFailed));
}

/// Makes a suite's entry of a function that may throw, and that need not answer anything.
template <auto kFunction, class... Arguments>
HostResult Entry(Arguments... arguments)
{
    return Answer([&] { return kFunction(arguments...); });
}

} // namespace Host
