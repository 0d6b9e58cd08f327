// A marker is known by its index, and a sequence's markers by the id of its exporter.
#include "platform/host/ExporterState.h"
#include "platform/host/Suites.h"
#include "tessaro/support/Lookup.h"
#include "tessaro/support/SizeQuery.h"

namespace Host {
namespace {

using namespace Tessaro;

// Pointers to members let `GetMarkerProperty` treat these texts alike; another optional text needs
// only a row here.
constexpr std::pair<u32, std::optional<std::string> Marker::*> kTextProperties[] = {
    {MarkerSuite::kItemName, &Marker::itemName}, {MarkerSuite::kComment, &Marker::comment},
    {MarkerSuite::kLink, &Marker::link},         {MarkerSuite::kTarget, &Marker::target},
    {MarkerSuite::kTitle, &Marker::title},
};

std::span<const Marker> MarkersOf(i32 markersID)
{
    return ExporterState::WithID(static_cast<u32>(markersID)).GetSequence().Markers();
}

// The reference points into the sequence's own markers and lasts no longer than they do. A
// negative index, cast to `u32` by `GetMarkerProperty`, becomes a huge one and fails the range
// test.
const Marker& MarkerAt(i32 markersID, u32 index)
{
    const std::span<const Marker> markers = MarkersOf(markersID);
    if (index >= markers.size())
        throw std::out_of_range("no such marker");
    return markers[index];
}

// The name is the marker's title, not its `itemName`; a marker without a title has an empty name.
std::u16string NameOf(const Marker& marker)
{
    return StringUtils::VUTF8ToUTF16(marker.title.value_or(""));
}

void GetMarkerCount(i32 markersID, u32* count)
{
    *count = static_cast<u32>(MarkersOf(markersID).size());
}

void GetMarkerNameLength(i32 markersID, u32 index, u64* length)
{
    *length = NameOf(MarkerAt(markersID, index)).size();
}

void GetMarkerName(i32 markersID, u32 index, char16_t** buffer)
{
    // The caller provides the buffer: the pointer is read and not replaced. No capacity comes with
    // it, so it must be sized by `GetMarkerNameLength`, which counts UTF-16 units without a
    // terminator.
    CopyText(NameOf(MarkerAt(markersID, index)), *buffer);
}

void GetMarkerTime(i32 markersID, u32 index, HostTicks* time)
{
    *time = MarkerAt(markersID, index).start;
}

void GetMarkerDuration(i32 markersID, u32 index, HostTicks* duration)
{
    *duration = MarkerAt(markersID, index).duration;
}

// Handle 0 means that the marker has no cue, as the table never gives it out. Each call for a
// marker with a cue adds a new entry, to be given back through `DisposeMarkerCueData`; what is
// left over goes with the exporter, under whose id it is filed.
void GetMarkerCueData(i32 markersID, u32 index, u32* cue)
{
    const Marker& marker = MarkerAt(markersID, index);
    *cue = marker.cue ? sCues.Add(static_cast<u32>(markersID), *marker.cue) : 0;
}

void DisposeMarkerCueData(u32 cue)
{
    sCues.Remove(cue);
}

i32 GetNextMarker(i32 markersID, i32 marker)
{
    u32 count = 0;
    // If the count cannot be had, it stays 0 and the answer is `kNoMarker`.
    Answer([&] { GetMarkerCount(markersID, &count); });
    // The sum is unsigned, so a marker of -1 wraps round to 0 and starts the walk. With 4 markers,
    // 3 gives 4, which is not below the count and ends it.
    const u32 next = static_cast<u32>(marker) + 1;
    return next < count ? static_cast<i32>(next) : MarkerSuite::kNoMarker;
}

i32 GetFirstMarker(i32 markersID)
{
    return GetNextMarker(markersID, MarkerSuite::kNoMarker);
}

// The type of `property` decides how many bytes are written, so `value` must point to a variable
// of exactly that type.
template <class T>
HostResult StoreProperty(T property, void* value)
{
    *static_cast<T*>(value) = property;
    return kHostOK;
}

HostResult GetMarkerProperty(i32 markersID, i32 index, u32 property, void* value)
{
    const Marker& marker = MarkerAt(markersID, static_cast<u32>(index));
    if (const auto member = Lookup(kTextProperties, property)) {
        const std::optional<std::string>& text = marker.**member;
        // An absent text is a failure, while an empty one is a success. The caller gets a pointer
        // to the marker's own UTF-8 text, not a copy, and must not free it.
        return text ? StoreProperty(text->c_str(), value) : kHostFailed;
    }
    switch (property) {
    case MarkerSuite::kType:
        return StoreProperty(marker.type, value);
    case MarkerSuite::kStart:
        return StoreProperty(marker.start, value);
    case MarkerSuite::kDuration:
        return StoreProperty(marker.duration, value);
    default:
        return kHostFailed;
    }
}

void GetCueType(u32 cue, u32* type)
{
    *type = sCues.At(cue).type;
}

void GetCueParamCount(u32 cue, u32* count)
{
    *count = static_cast<u32>(sCues.At(cue).parameters.size());
}

void GetCueParamSizes(u32 cue, u32 index, u64* nameSize, u64* valueSize)
{
    // The names refer to the entry itself, which stays in place when other cues are added or
    // removed but not when this one is disposed of.
    const auto& [name, value] = sCues.At(cue).parameters.at(index);
    *nameSize = name.size();
    *valueSize = value.size();
}

void GetCueParam(u32 cue, u32 index, char16_t** nameBuffer, char16_t** valueBuffer)
{
    const auto& [name, value] = sCues.At(cue).parameters.at(index);
    CopyText(name, *nameBuffer);
    CopyText(value, *valueBuffer);
}

} // namespace

// `GetFirstMarker` and `GetNextMarker` stand without `Entry` because they return a marker index,
// not a result code.
const MarkerSuite kMarkerSuite{
    .GetMarkerCount = Entry<GetMarkerCount>,
    .GetMarkerNameLength = Entry<GetMarkerNameLength>,
    .GetMarkerName = Entry<GetMarkerName>,
    .GetMarkerTime = Entry<GetMarkerTime>,
    .GetMarkerDuration = Entry<GetMarkerDuration>,
    .GetMarkerCueData = Entry<GetMarkerCueData>,
    .DisposeMarkerCueData = Entry<DisposeMarkerCueData>,
    .GetFirstMarker = GetFirstMarker,
    .GetNextMarker = GetNextMarker,
    .GetMarkerProperty = Entry<GetMarkerProperty>,
};

const CueMarkerDataSuite kCueMarkerDataSuite{
    .GetCueType = Entry<GetCueType>,
    .GetCueParamCount = Entry<GetCueParamCount>,
    .GetCueParamSizes = Entry<GetCueParamSizes>,
    .GetCueParam = Entry<GetCueParam>,
};

} // namespace Host
