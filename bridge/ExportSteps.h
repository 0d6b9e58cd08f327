// What the run with video and the audio-only run do alike.
#pragma once

#include "bridge/ExportContext.h"
#include "tessaro/host/ExportSuites.h"
#include "tessaro/support/InterfacePtr.h"

#include <optional>
#include <string_view>

namespace ZELWrapper {

/// Ends a run. Once the run has cleaned up, `code` is reported to the host, unless it is 0, and `trace` traced.
struct ExportFailure {
    Tessaro::VRESULT code;
    std::string_view trace;
    HostResult result = kHostErrorReported;
};

/// Throws `ExportFailure` for any result but 0.
void CheckStep(Tessaro::VRESULT result, std::string_view trace);

/// Tells the host that there is nothing to export, and throws.
[[noreturn]] void FailWithZeroDuration(const ErrorReporter& errors, std::string_view trace);

/// `ticks`, a sum or difference of times, which is empty where it ran off the clock. Then this throws, as for
/// an invalid argument: the host asked for a range that cannot be counted.
HostTicks WithinTheClock(std::optional<HostTicks> ticks);

/// Throws when the host gives no path.
std::u16string QueryOutputPath(const ExportFileSuite& suite, u32 fileObject, std::string_view trace);

/// A push pipeline that writes through the context's writer to `path`.
Tessaro::VInterfacePtr<Tessaro::IVPushPipeline>
OpenPipeline(const ExportContext& context, const std::u16string& path, std::string_view trace);

/// The writer's sample rate, given the one so far; throws when that is 0.
u32 AgreeOnSampleRate(Tessaro::IVWriter& writer, u32 sampleRate);

/// The channel type to export, given the sequence's. When the writer takes none that can be had, this leaves
/// `message` (which may be null) with the error manager and throws.
u32 AgreeOnChannelType(const ExportContext& context, u32 channelType, const char16_t* message,
                       std::string_view trace);

/// A pass between its begin and its end. Unless `End` is reached, it ends as aborted, or plainly on a pipeline
/// that cannot be told how a pass ended.
class OpenPass {
public:
    enum class EndLock { kPluginMutex, kNone };

    /// Throws when the pass does not begin.
    OpenPass(Tessaro::IVPushPipeline& pipeline, u32 number, EndLock endLock, std::string_view trace);
    ~OpenPass();
    OpenPass(const OpenPass&) = delete;
    OpenPass& operator=(const OpenPass&) = delete;

    /// Ends the pass as finished when `result` is 0, else as aborted where the pipeline can be told, and
    /// answers `result`. Throws when the end fails.
    HostResult End(HostResult result, std::string_view trace);

private:
    Tessaro::VRESULT Close(bool finished);

    Tessaro::IVPushPipeline& mPipeline;
    u32 mNumber;
    EndLock mEndLock;
    bool mOpen = true;
};

/// One pass's share of the host's progress display.
class PassProgress {
public:
    PassProgress(const ExportProgressSuite& suite, u32 exporterID, u32 pass, u32 passCount)
        : mSuite(suite), mExporterID(exporterID), mPass(pass), mPassCount(passCount)
    {
    }

    /// Shows which pass this is.
    void Announce() const;
    /// Waits while the user has paused. Any answer but 0 is the host's wish to stop.
    HostResult Update(i64 done, i64 total) const;

private:
    const ExportProgressSuite& mSuite;
    u32 mExporterID;
    u32 mPass;
    u32 mPassCount;
};

} // namespace ZELWrapper
