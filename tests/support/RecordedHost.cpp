/*
 * Puts recording proxies between an export and its host. The first call of `RecordedHost` copies
 * the host's suites, swaps entries of the copies for functions that record a line, and wraps the
 * basic suite so that acquiring a suite hands out its copy. From then on a call reaches its proxy,
 * then the recording, which may force a result, and otherwise the host's own function. The state
 * lives in statics, because a suite's entries are plain function pointers and can't carry any.
 */
#include "tests/support/RecordedHost.h"

#include "tessaro/foundation/StringUtils.h"
#include "tessaro/host/ExportSuites.h"
#include "tessaro/host/MarkerSuites.h"
#include "tessaro/host/RenderSuites.h"
#include "tessaro/support/HostConnection.h"
#include "tests/plugins/script/Recording.h"

#include <map>
#include <sstream>

namespace Tessaro::Testing {
namespace {

/// Empty for an argument that a line leaves out.
template <class T>
std::string Show(T argument)
{
    std::ostringstream text;
    // An enumeration is not arithmetic to this trait, so it is left out of the line just as a
    // pointer is.
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, const char*>)
        text << argument;
    return text.str();
}

// Chosen over the template only for a pointer to const text. A writable char16_t buffer, as for
// output, matches the template better and stays out of the line.
std::string Show(const char16_t* text)
{
    return StringUtils::VUTF16ToUTF8(text);
}

std::string Show(const RenderRequest* request)
{
    std::ostringstream text;
    text << '{' << request->pixelFormatCount << " formats, " << request->width << 'x' << request->height << ", "
         << request->pixelAspectNumerator << ':' << request->pixelAspectDenominator << ", quality "
         << request->quality << ", fields " << request->fieldType << ", deinterlace " << request->deinterlace
         << " at " << request->deinterlaceQuality << ", low depth " << request->lowBitDepth << '}';
    return text.str();
}

// Only a leading integer is dropped as the id; a leading text is kept. With the name "GetAudio"
// and the arguments 7, 1920, a pointer and 1, the 7 and the pointer become empty strings and the
// result is "host.GetAudio(1920, 1)". An argument whose text is empty disappears in the same way.
template <class First, class... Others>
std::string LineOf(const std::string& name, First first, Others... others)
{
    std::string list;
    for (const std::string& argument : {std::is_integral_v<First> ? "" : Show(first), Show(others)...}) {
        if (!argument.empty())
            list += (list.empty() ? "" : ", ") + argument;
    }
    return "host." + name + '(' + list + ')';
}

// What happens to the host's own function when the recording forces a result.
enum class WhenFailed { kSkipped, kStillMade };

/// Replaces an entry of `suite` with its proxy.
template <auto kEntry, WhenFailed kWhenFailed = WhenFailed::kSkipped, class Suite>
void Record(Suite& suite, const char* entryName)
{
    // Each combination of template arguments has its own statics, set once, so the entry must
    // still hold the function to pass on to when this first runs.
    static const std::function real = suite.*kEntry;
    static const std::string name = entryName;
    // Without captures the lambda converts to the entry's function pointer type, which also
    // settles its argument types.
    suite.*kEntry = [](auto... arguments) -> HostResult {
        const auto forced = Calls().Record(LineOf(name, arguments...));
        if (!forced)
            return real(arguments...);
        // The host still takes back what it gave out, but its result is dropped for the forced
        // one.
        if (kWhenFailed == WhenFailed::kStillMade)
            real(arguments...);
        return static_cast<HostResult>(*forced);
    };
}

class Proxies {
public:
    // Acquires through the given host directly, so these calls don't appear in the recording.
    explicit Proxies(const exportStdParms& host) : mHost{host}
    {
        RecordExportSuites();
        RecordRenderSuites();
        RecordMarkerSuites();
    }

    HostResult AcquireSuite(const char* name, i32 version, const void** suite) const
    {
        const HostResult result = mHost.stdParms.getBasicSuite()->AcquireSuite(name, version, suite);
        // The result is tested first, since `*suite` is only meaningful after a success. A suite
        // without a copy is passed on as the host gave it, unrecorded.
        if (result == kHostOK && mCopies.contains(*suite))
            *suite = mCopies.at(*suite);
        return result;
    }

private:
    // The host's table is const, so entries are replaced in a copy. The copy is static, one for
    // each suite type, and so stays valid for pointers that an export keeps.
    template <class Suite>
    Suite& CopyOf()
    {
        const Suite& real = mHost.AcquireSuite<Suite>();
        static Suite copy = real;
        mCopies[&real] = &copy;
        return copy;
    }

    void RecordExportSuites()
    {
        Record<&TimeSuite::GetTicksPerSecond>(CopyOf<TimeSuite>(), "GetTicksPerSecond");
        Record<&ExportFileSuite::GetFilePath>(CopyOf<ExportFileSuite>(), "GetFilePath");
        Record<&ExportInfoSuite::GetExportSourceInfo>(CopyOf<ExportInfoSuite>(), "GetExportSourceInfo");
        Record<&ErrorSuite::ReportEvent>(CopyOf<ErrorSuite>(), "ReportEvent");

        auto& progress = CopyOf<ExportProgressSuite>();
        Record<&ExportProgressSuite::SetProgressText>(progress, "SetProgressText");
        Record<&ExportProgressSuite::UpdateProgressFraction>(progress, "UpdateProgressFraction");
        Record<&ExportProgressSuite::WaitWhilePaused>(progress, "WaitWhilePaused");
    }

    void RecordRenderSuites()
    {
        Record<&TilebufCreatorSuite::CreatePixelBuffer>(CopyOf<TilebufCreatorSuite>(), "CreatePixelBuffer");

        auto& tilebuf = CopyOf<TilebufSuite>();
        Record<&TilebufSuite::DisposePixelBuffer, WhenFailed::kStillMade>(tilebuf, "DisposePixelBuffer");
        Record<&TilebufSuite::GetPixels>(tilebuf, "GetPixels");
        Record<&TilebufSuite::GetRowBytes>(tilebuf, "GetRowBytes");
        Record<&TilebufSuite::GetPixelFormat>(tilebuf, "GetPixelFormat");

        auto& video = CopyOf<SequenceRenderSuite>();
        Record<&SequenceRenderSuite::MakeVideoRenderer>(video, "MakeVideoRenderer");
        Record<&SequenceRenderSuite::QueueAsyncVideoFrameRender>(video, "QueueAsyncVideoFrameRender");
        Record<&SequenceRenderSuite::SetAsyncRenderCompletionProc>(video, "SetAsyncRenderCompletionProc");
        Record<&SequenceRenderSuite::GetFrameRepeatCount>(video, "GetFrameRepeatCount");

        auto& audio = CopyOf<SequenceAudioSuite>();
        Record<&SequenceAudioSuite::MakeAudioRenderer>(audio, "MakeAudioRenderer");
        Record<&SequenceAudioSuite::ReleaseAudioRenderer, WhenFailed::kStillMade>(audio,
                                                                                  "ReleaseAudioRenderer");
        Record<&SequenceAudioSuite::GetAudio>(audio, "GetAudio");
    }

    // Not the two that step through the markers: they answer a marker, and have no way to fail.
    void RecordMarkerSuites()
    {
        auto& markers = CopyOf<MarkerSuite>();
        Record<&MarkerSuite::GetMarkerCount>(markers, "GetMarkerCount");
        Record<&MarkerSuite::GetMarkerNameLength>(markers, "GetMarkerNameLength");
        Record<&MarkerSuite::GetMarkerName>(markers, "GetMarkerName");
        Record<&MarkerSuite::GetMarkerTime>(markers, "GetMarkerTime");
        Record<&MarkerSuite::GetMarkerDuration>(markers, "GetMarkerDuration");
        Record<&MarkerSuite::GetMarkerCueData>(markers, "GetMarkerCueData");
        Record<&MarkerSuite::DisposeMarkerCueData, WhenFailed::kStillMade>(markers, "DisposeMarkerCueData");
        Record<&MarkerSuite::GetMarkerProperty>(markers, "GetMarkerProperty");

        auto& cues = CopyOf<CueMarkerDataSuite>();
        Record<&CueMarkerDataSuite::GetCueType>(cues, "GetCueType");
        Record<&CueMarkerDataSuite::GetCueParamCount>(cues, "GetCueParamCount");
        Record<&CueMarkerDataSuite::GetCueParamSizes>(cues, "GetCueParamSizes");
        Record<&CueMarkerDataSuite::GetCueParam>(cues, "GetCueParam");
    }

    const ZELWrapper::HostConnection mHost;
    std::map<const void*, const void*> mCopies; ///< By the host's own suite.
};

} // namespace

exportStdParms RecordedHost(exportStdParms host)
{
    // Built on the first call only; a later call reuses these proxies and takes just the interface
    // version from its argument.
    static const Proxies proxies(host);
    static const BasicSuite basic = [&] {
        BasicSuite suite = *host.getBasicSuite();
        suite.AcquireSuite = [](auto... arguments) { return proxies.AcquireSuite(arguments...); };
        // Must follow the assignment above: `Record` keeps the entry it finds as the function to
        // pass on to, here the lookup of copies. In the other order the assignment would overwrite
        // the recording.
        Record<&BasicSuite::AcquireSuite>(suite, "AcquireSuite");
        Record<&BasicSuite::ReleaseSuite, WhenFailed::kStillMade>(suite, "ReleaseSuite");
        return suite;
    }();
    return {host.interfaceVersion, [] { return &basic; }};
}

} // namespace Tessaro::Testing
