/*
 * Answers the library's questions about an export and passes its progress and events to the host's
 * listener. Most calls bring an id, by which `ExporterState::WithID` finds the state; the answer
 * then comes from its output path, its sequence's format or its listener. `ReportEvent` gets no id
 * and so relies on the current state, which makes `MakeCurrent` before a library call essential.
 * The tables at the end are what the library sees of these functions.
 */
#include "platform/framework/Application.h"
#include "platform/host/ExporterState.h"
#include "platform/host/Suites.h"
#include "tessaro/support/SizeQuery.h"

namespace Host {
namespace {

using namespace Tessaro;

void GetTicksPerSecond(HostTicks* ticks)
{
    *ticks = kHostTicksPerSecond;
}

HostResult GetFilePath(u32 fileObject, u32* length, char16_t* buffer)
{
    const std::u16string& path = ExporterState::WithID(fileObject).OutputPath();
    // The terminator needs a place of its own: a path of 10 units fails with a length of 10 and
    // passes with 11. A null buffer skips this test, so the length can be asked for first.
    if (path.empty() || (buffer && *length <= path.size()))
        return kHostFailed;
    AnswerTerminatedText(path, buffer, length);
    return kHostOK;
}

HostResult GetSessionPath(const ExporterState& state, ExportSourceInfo& answer)
{
    const std::u16string& path = state.OutputPath();
    if (path.empty())
        return kHostFailed;
    // The copy is left to the receiver of the answer, as nothing here frees it. Its size is in
    // bytes and includes a terminator: 10 units take 22 bytes.
    auto* copy = static_cast<char16_t*>(SgNewPtr((path.size() + 1) * sizeof(char16_t)));
    CopyText(path, copy);
    answer.text = copy;
    return kHostOK;
}

HostResult GetExportSourceInfo(u32 exporterID, u32 key, ExportSourceInfo* answer)
{
    const ExporterState& state = ExporterState::WithID(exporterID);
    const SequenceFormat format = state.GetSequence().Format();
    // The key decides which member of the answer is written, so the caller must read the one that
    // belongs to its key.
    switch (key) {
    case ExportInfoSuite::kWidth:
        answer->number = format.width;
        return kHostOK;
    case ExportInfoSuite::kHeight:
        answer->number = format.height;
        return kHostOK;
    case ExportInfoSuite::kTicksPerFrame:
        answer->ticks = format.ticksPerFrame;
        return kHostOK;
    case ExportInfoSuite::kFieldType:
        answer->number = format.fieldType;
        return kHostOK;
    // A sequence has a single duration, which serves for both streams.
    case ExportInfoSuite::kVideoDuration:
    case ExportInfoSuite::kAudioDuration:
        answer->ticks = format.duration;
        return kHostOK;
    case ExportInfoSuite::kAspectNumerator:
        answer->number = format.pixelAspectNumerator;
        return kHostOK;
    case ExportInfoSuite::kAspectDenominator:
        answer->number = format.pixelAspectDenominator;
        return kHostOK;
    case ExportInfoSuite::kChannelType:
        answer->number = format.channelType;
        return kHostOK;
    case ExportInfoSuite::kSampleRate:
        answer->real = format.sampleRate;
        return kHostOK;
    case ExportInfoSuite::kSessionPath:
        return GetSessionPath(state, *answer);
    default:
        return kHostFailed;
    }
}

Listener& ListenerOf(u32 exporterID)
{
    return ExporterState::WithID(exporterID).GetListener();
}

void SetProgressText(u32 exporterID, const char16_t* text)
{
    ListenerOf(exporterID).OnProgressText(std::u16string(TextOrEmpty(text)));
}

HostResult UpdateProgressFraction(u32 exporterID, f32 fraction)
{
    // The listener's answer goes back unchanged, since this is how a pause or a cancellation
    // reaches the library.
    return ListenerOf(exporterID).OnProgress(fraction);
}

void WaitWhilePaused(u32 exporterID)
{
    ListenerOf(exporterID).WaitWhilePaused();
}

void ReportEvent(u32 eventType, const char16_t* title, const char16_t* message)
{
    const Event event{eventType, std::u16string(TextOrEmpty(title)), std::u16string(TextOrEmpty(message))};
    ExporterState::Current().GetListener().OnEvent(event);
}

} // namespace

const TimeSuite kTimeSuite{.GetTicksPerSecond = Entry<GetTicksPerSecond>};

const ExportFileSuite kExportFileSuite{.GetFilePath = Entry<GetFilePath>};

const ExportInfoSuite kExportInfoSuite{.GetExportSourceInfo = Entry<GetExportSourceInfo>};

const ExportProgressSuite kExportProgressSuite{
    .SetProgressText = Entry<SetProgressText>,
    .UpdateProgressFraction = Entry<UpdateProgressFraction>,
    .WaitWhilePaused = Entry<WaitWhilePaused>,
};

const ErrorSuite kErrorSuite{.ReportEvent = Entry<ReportEvent>};

} // namespace Host
