#include "bridge/Markers.h"

#include "bridge/HostMarkers.h"
#include "tessaro/host/ExportSuites.h"
#include "tessaro/support/InterfacePtr.h"
#include "tessaro/support/ScopeExit.h"
#include "tessaro/support/SizeQuery.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

u32 ItemKindOf(const ExportMarker& marker)
{
    switch (marker.kind) {
    case ExportMarker::Kind::kStart:
        return VTimelineItem::kStart;
    case ExportMarker::Kind::kLabelled:
        return marker.link.empty() ? VTimelineItem::kTextMarker : VTimelineItem::kLinkMarker;
    case ExportMarker::Kind::kEventCue:
        return VTimelineItem::kEventCue;
    case ExportMarker::Kind::kNavigationCue:
        return VTimelineItem::kNavigationCue;
    case ExportMarker::Kind::kBare:
        break;
    }
    return VTimelineItem::kPlain;
}

// The item borrows the marker's texts; the timeline copies what it keeps. A marker whose start or duration no
// time code holds is left out.
void AddMarker(IVTimeline& timeline, ExportMarker& marker, HostTicks ticksPerSecond)
{
    const auto time = TessTimeCode::At(marker.start, ticksPerSecond);
    const auto duration = TessTimeCode::At(marker.duration, ticksPerSecond);
    if (!time || !duration)
        return;

    VTimelineItem item{.kind = ItemKindOf(marker), .duration = *duration};
    const ScopeExit clearParams([&] { item.ClearParams(); });
    if (!marker.itemName.empty())
        item.name = marker.itemName.data();
    if (item.kind != VTimelineItem::kStart && item.kind != VTimelineItem::kPlain) {
        item.text = marker.label.data();
        item.textLength = static_cast<u32>(marker.label.size());
    }
    if (item.kind == VTimelineItem::kLinkMarker) {
        item.blob = reinterpret_cast<u8*>(marker.link.data());
        item.blobSize = static_cast<u32>((marker.link.size() + 1) * sizeof(char16_t));
    }
    if (!marker.cueParams.empty())
        item.ReserveParams(static_cast<u32>(marker.cueParams.size()));
    for (const auto& [name, value] : marker.cueParams)
        item.AddParam(name.c_str(), value.c_str());

    timeline.AddItem(&item, &*time);
}

void AddMarkersToWriter(IVWriter& writer, std::vector<ExportMarker> markers, HostTicks ticksPerSecond)
{
    if (const auto timeline = Fetch(&writer, &IVWriter::GetTimeline)) {
        for (ExportMarker& marker : markers)
            AddMarker(*timeline, marker, ticksPerSecond);
    }
}

} // namespace

void TransferMarkers(const ExportContext& context, const ExportRequest& request)
{
    const auto formatName = TextOf(&context.writer, &IVWriter::GetFileTypeName, context.writerFileTypeIndex);
    const HostConnection& host = context.host;
    const auto* markers = host.FindSuite<MarkerSuite>();
    const auto* cues = host.FindSuite<CueMarkerDataSuite>();
    const auto* time = host.FindSuite<TimeSuite>();
    const ScopeExit releaseSuites([&] {
        host.ReleaseSuite(markers);
        host.ReleaseSuite(cues);
        host.ReleaseSuite(time);
    });

    HostTicks ticksPerSecond = 0;
    if (!markers || !time || time->GetTicksPerSecond(&ticksPerSecond) != kHostOK || ticksPerSecond <= 0)
        return;
    AddMarkersToWriter(context.writer, ReadHostMarkers(*markers, cues, request, formatName), ticksPerSecond);
}

} // namespace ZELWrapper
