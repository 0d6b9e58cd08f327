#pragma once

#include "tessaro/MediaFormats.h"
#include "tessaro/host/ExportSuites.h"
#include "tessaro/support/HostConnection.h"

#include <optional>

namespace ZELWrapper {

/// What the host knows of the sequence that an exporter exports. Each suite is acquired on first use and
/// kept; one that the host does not give throws.
class SourceInfo {
public:
    /// `host` outlives this object.
    explicit SourceInfo(const HostConnection& host) : mHost(host) {}
    /// With the suites already acquired, which outlive this object too.
    SourceInfo(const HostConnection& host, const TimeSuite& time, const ExportInfoSuite& info)
        : mHost(host), mExportInfoSuite(&info), mTimeSuite(&time)
    {
    }

    /// Acquires the time suite and then the export information suite, unless they are kept already. One that
    /// the host does not give now is asked for again on its first use.
    void AcquireSuites();

    /// Nothing when the host does not answer the key.
    std::optional<ExportSourceInfo> Ask(u32 key);

    // These give 0 when the host does not answer.
    Tessaro::FrameSize FrameSize();
    f64 FramesPerSecond();
    u32 ChannelType();

    /// Always positive: a host without a clock throws.
    HostTicks TicksPerSecond();

private:
    ExportSourceInfo AskOrZero(u32 key) { return Ask(key).value_or(ExportSourceInfo{.ticks = 0}); }

    const HostConnection& mHost;
    const ExportInfoSuite* mExportInfoSuite = nullptr;
    const TimeSuite* mTimeSuite = nullptr;
};

} // namespace ZELWrapper
