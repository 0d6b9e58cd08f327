#include "bridge/HostMarkers.h"

#include "platform/framework/Localizer.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/support/Lookup.h"
#include "tessaro/support/ScopeExit.h"

#include <optional>

namespace ZELWrapper {

using namespace Tessaro;

namespace {

constexpr char kUntitled[] = "$$$/ZEL/libraries/settingsui/TemplateDefault=Untitled";

bool TakesChapters(std::u16string_view formatName)
{
    return IsOneOf(formatName, u"MPEG2-DVD", u"MPEG2 Blu-ray", u"H.264 Blu-ray");
}

bool TakesCuePoints(std::u16string_view formatName)
{
    return IsOneOf(formatName, u"FLV", u"F4V");
}

/// Room for a text that the host writes, of the length that it announced.
class HostText {
public:
    /// Nothing for a length that no marker's text can have: that host is not to be believed about the marker.
    static std::optional<HostText> Of(u64 length)
    {
        constexpr u64 kLongest = (u64{1} << 20) / sizeof(char16_t); // 1 MiB
        if (length > kLongest)
            return std::nullopt;
        return HostText(length);
    }

    char16_t** Address() { return &(mAddress = mBuffer.data()); }
    std::u16string Text() const { return mBuffer.c_str(); }

private:
    explicit HostText(u64 length) : mBuffer(length, u'\0') { mBuffer.push_back(u'\0'); }

    std::u16string mBuffer;
    char16_t* mAddress = nullptr;
};

class MarkerReader {
public:
    MarkerReader(const MarkerSuite& suite, const ExportRequest& request, std::u16string_view formatName)
        : mSuite(suite), mRequest(request), mID(request.markersID), mFormatName(formatName)
    {
    }

    void ReadCuePoints(const CueMarkerDataSuite& cues, std::vector<ExportMarker>& list) const
    {
        u32 count = 0;
        mSuite.GetMarkerCount(mID, &count);
        for (u32 index = 0; index < count; ++index) {
            u32 cue = 0;
            mSuite.GetMarkerCueData(mID, index, &cue);
            if (cue == 0)
                continue;
            const ScopeExit dispose([&] { mSuite.DisposeMarkerCueData(cue); });
            HostTicks time = 0;
            if (mSuite.GetMarkerTime(mID, index, &time) != kHostOK || !IsInRange(time))
                continue;
            if (auto point = CuePoint(cues, index, cue, time - mRequest.start))
                list.push_back(std::move(*point));
        }
    }

    void ReadMarkers(std::vector<ExportMarker>& list) const
    {
        for (i32 marker = mSuite.GetFirstMarker(mID); marker != MarkerSuite::kNoMarker;
             marker = mSuite.GetNextMarker(mID, marker)) {
            const auto time = Property<HostTicks>(marker, MarkerSuite::kStart);
            if (!time || !IsInRange(*time))
                continue;
            if (TakesChapters(mFormatName)) {
                if (Property<u32>(marker, MarkerSuite::kType) == MarkerSuite::kChapterMarker)
                    list.push_back(Chapter(marker, *time - mRequest.start));
            } else if (ExportMarker plain = PlainMarker(marker, *time - mRequest.start); !plain.label.empty()) {
                list.push_back(std::move(plain));
            }
        }
    }

private:
    bool IsInRange(HostTicks time) const { return mRequest.start <= time && time <= mRequest.end; }

    template <class T>
    std::optional<T> Property(i32 marker, u32 property) const
    {
        T value{};
        if (mSuite.GetMarkerProperty(mID, marker, property, &value) != kHostOK)
            return std::nullopt;
        return value;
    }

    std::optional<std::u16string> Text(i32 marker, u32 property) const
    {
        const char* text = Property<const char*>(marker, property).value_or(nullptr);
        return text ? std::optional(StringUtils::VUTF8ToUTF16(text)) : std::nullopt;
    }

    std::u16string PlainLabel(i32 marker) const
    {
        const auto title = Text(marker, MarkerSuite::kTitle);
        std::u16string label = Text(marker, MarkerSuite::kComment).value_or(title.value_or(u""));
        if (label.empty())
            label = Localize(kUntitled);
        const bool titleWins = label == u"ThisIsAChapterMarkerFlag" || mFormatName == u"Windows Media";
        return titleWins && title ? *title : label;
    }

    ExportMarker PlainMarker(i32 marker, HostTicks start) const
    {
        return {.kind = TakesCuePoints(mFormatName) ? ExportMarker::Kind::kBare : ExportMarker::Kind::kLabelled,
                .start = start,
                .duration = Property<HostTicks>(marker, MarkerSuite::kDuration).value_or(0),
                .label = PlainLabel(marker),
                .itemName = Text(marker, MarkerSuite::kItemName).value_or(u""),
                .link = Text(marker, MarkerSuite::kLink).value_or(u"")};
    }

    ExportMarker Chapter(i32 marker, HostTicks start) const
    {
        const auto comment = Text(marker, MarkerSuite::kComment);
        return {.kind = ExportMarker::Kind::kLabelled,
                .start = start,
                .label = Text(marker, MarkerSuite::kTitle).value_or(comment.value_or(Localize(kUntitled))),
                .itemName = Text(marker, MarkerSuite::kItemName).value_or(u"")};
    }

    /// Nothing when the host announces a text beyond reason.
    std::optional<ExportMarker> CuePoint(const CueMarkerDataSuite& cues, u32 index, u32 cue,
                                         HostTicks start) const
    {
        auto cueName = CueName(index);
        if (!cueName)
            return std::nullopt;
        u32 type = CueMarkerDataSuite::kEventCue;
        cues.GetCueType(cue, &type);
        ExportMarker point{.kind = type == CueMarkerDataSuite::kEventCue ? ExportMarker::Kind::kEventCue
                                                                         : ExportMarker::Kind::kNavigationCue,
                           .start = start,
                           .label = std::move(*cueName)};
        mSuite.GetMarkerDuration(mID, index, &point.duration);

        u32 paramCount = 0;
        cues.GetCueParamCount(cue, &paramCount);
        for (u32 param = 0; param < paramCount; ++param) {
            u64 nameSize = 0;
            u64 valueSize = 0;
            if (cues.GetCueParamSizes(cue, param, &nameSize, &valueSize) != kHostOK)
                continue;
            auto name = HostText::Of(nameSize);
            auto value = HostText::Of(valueSize);
            if (!name || !value)
                return std::nullopt;
            cues.GetCueParam(cue, param, name->Address(), value->Address());
            point.cueParams.emplace_back(name->Text(), value->Text());
        }
        return point;
    }

    /// Empty when the host does not tell its length, nothing when that is beyond reason.
    std::optional<std::u16string> CueName(u32 index) const
    {
        u64 length = 0;
        if (mSuite.GetMarkerNameLength(mID, index, &length) != kHostOK)
            return u"";
        auto name = HostText::Of(length);
        if (!name)
            return std::nullopt;
        mSuite.GetMarkerName(mID, index, name->Address());
        return name->Text();
    }

    const MarkerSuite& mSuite;
    const ExportRequest& mRequest;
    i32 mID;
    std::u16string_view mFormatName;
};

} // namespace

std::vector<ExportMarker> ReadHostMarkers(const MarkerSuite& markers, const CueMarkerDataSuite* cues,
                                          const ExportRequest& request, std::u16string_view formatName)
{
    std::vector<ExportMarker> list = {{.kind = ExportMarker::Kind::kStart}};
    const MarkerReader reader(markers, request, formatName);
    if (cues && TakesCuePoints(formatName))
        reader.ReadCuePoints(*cues, list);
    else
        reader.ReadMarkers(list);
    return list;
}

} // namespace ZELWrapper
