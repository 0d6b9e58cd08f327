#include "engine/FrameDump.h"

#include "platform/foundation/BMPFileWriter.h"
#include "platform/foundation/Folder.h"
#include "platform/foundation/PathUtilities.h"
#include "services/Diagnostics.h"
#include "tessaro/foundation/StringUtils.h"

namespace Tessaro {

namespace {

constexpr i64 kHundredNanosPerMillisecond = TessTimeCode::kHundredNanosPerSecond / 1000;

std::u16string LowHalf(i64 field)
{
    return StringUtils::ToDecimal(static_cast<u32>(field));
}

std::u16string HighHalf(i64 field)
{
    return LowHalf(field >> 32);
}

} // namespace

bool IsFrameDumpOn()
{
    return GetDebugSwitch("zel.pipeline.dumpframes", false);
}

void DumpFrame(const PushedMedia& frame, const VideoStreamFormat& format)
{
    // A debugging aid must never fail the push that it looks at.
    Guarded([&] {
        using PathUtilities::MakePath;
        const std::u16string folder =
            MakePath(MakePath(PathUtilities::ZELGetTempFolder(), u"zel"), u"pipeline-frames");
        FileUtils::Folder::Create(folder);

        ZEL::BMPFileWriter file(MakePath(folder, FormatTimeCodeForFileName(frame.time) + u".bmp"));
        file.SetBMPProperties(format.size, format.pixelFormat);
        u32 written = 0;
        file.WriteBMP(frame.buffers[0], *frame.rowBytes, *frame.size, &written);
    });
}

std::u16string FormatTimeCodeForFileName(const TessTimeCode& time)
{
    switch (time.kind) {
    case TessTimeCode::kLength:
    case TessTimeCode::kCount:
        return LowHalf(time.value);
    case TessTimeCode::kHundredNanos:
        return StringUtils::ToDecimal(time.value / kHundredNanosPerMillisecond);
    case TessTimeCode::kClock:
        return LowHalf(time.value) + u'_' + HighHalf(time.value) + u'_' + LowHalf(time.extra);
    default:
        const bool framed = time.kind >= TessTimeCode::kFirstFramed && time.kind <= TessTimeCode::kLastFramed;
        return framed ? HighHalf(time.extra) : u"";
    }
}

} // namespace Tessaro
