#include "engine/HintQuery.h"

#include "tessaro/Filter.h"
#include "tessaro/HintServices.h"
#include "tessaro/InfoIds.h"
#include "tessaro/support/InfoReply.h"
#include "tessaro/support/Lookup.h"
#include "tessaro/support/ScopedService.h"
#include "tessaro/support/SizeQuery.h"

#include <cstring>

namespace Tessaro {

namespace {

constexpr std::pair<u32, u32> kFilterInfoIds[] = {
    {kInfoFieldType, kFilterInfoFieldType},
    {kInfoPixelFormats, kFilterInfoPixelFormats},
    {kInfoFrameSizes, kFilterInfoFrameSizes},
};

/// The one byte that answers an id while there is no writer. The unnamed ids mean something to writers only.
constexpr std::pair<u32, u8> kDefaultAnswers[] = {
    {kInfoCanExportAudio, 1},
    {kInfoCanExportVideo, 1},
    {0x4, 1},
    {0x8, 1},
    {0x10, 0},
    {0x20, 1},
    {0x40, 1},
    {0x80, 0},
    {0x100, 1},
    {0x200, 0},
    {kInfoAudioChunkSize, 1},
    {kInfoAudioInterleave, 1},
    {kInfoAudioFeatures, 1},
    {kInfoSampleSizes, 1},
    {kInfoChannelMasks, 1},
    {kInfoSampleRates, 1},
    {0x10000, 1},
    {kInfoFieldType, 1},
    {kInfoPixelFormats, 1},
    {kInfoFrameSizes, 1},
    {kInfoPixelAspects, 1},
    {kInfoPassTakesVideo, 1},
    {kInfoPassTakesAudio, 1},
    {0x40000000, 1},
};

template <class PlugIn>
VRESULT Ask(PlugIn& plugIn, u32 id, const HintRequest& request)
{
    return plugIn.GetInfo(id, request.input, request.output, request.outputSize, request.preferred,
                          request.preferredSize);
}

bool HostHintsFieldType(IVServicesManager* services)
{
    const ScopedService<VHintServices01> hints(services);
    return hints && hints->GetFieldType;
}

/// The preferred value and its size are each given where the caller has room for them.
VRESULT AnswerProgressive(const HintRequest& request)
{
    constexpr u32 kNoFieldBits = 0;
    if (request.preferredSize)
        *request.preferredSize = sizeof kNoFieldBits;
    if (request.preferred)
        std::memcpy(request.preferred, &kNoFieldBits, sizeof kNoFieldBits);
    return AnswerValue(kNoFieldBits, request.output, request.outputSize);
}

bool FilterAnswers(const ComponentList& filters, const HintRequest& request)
{
    const auto id = Lookup(kFilterInfoIds, request.id);
    return id && filters.enabled != 0 &&
           std::ranges::any_of(filters.EnabledAs<IVFilter>(),
                               [&](const auto& filter) { return Ask(*filter, *id, request) == kOK; });
}

VInterfacePtr<IVWriter> EnabledWriter(const PipelineConfiguration& configuration)
{
    const ComponentList& writers = configuration.writers;
    const bool enabled = writers.IsSwitchedOn() && !writers.entries.empty() &&
                         writers.entries.front().enabled == kComponentEnabled;
    return enabled ? configuration.Writer() : nullptr;
}

VRESULT AnswerWithoutWriter(const HintRequest& request)
{
    if (request.id == kInfoFrameRates)
        return AnswerValue(kAnyValue, request.output, request.outputSize);
    if (const auto answer = Lookup(kDefaultAnswers, request.id))
        return AnswerValue(*answer, request.output, request.outputSize);
    return kWarnWriterAttributeNotSupported;
}

} // namespace

VRESULT QueryHint(const PipelineConfiguration& configuration, IVServicesManager* services,
                  const HintRequest& request)
{
    if (!request.outputSize)
        return kErrNullArgument;
    if (request.preferredSize)
        *request.preferredSize = 0;

    if (request.id == kInfoFieldType && configuration.flagA != 0 && HostHintsFieldType(services))
        return AnswerProgressive(request);
    if (FilterAnswers(configuration.filters, request))
        return kOK;
    if (const auto writer = EnabledWriter(configuration))
        return Ask(*writer, request.id, request);
    return AnswerWithoutWriter(request);
}

} // namespace Tessaro
