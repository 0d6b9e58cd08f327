// A writer that throws its media away. It takes any frame size and rate, and asks for the reverse of the host's
// channel order, so that every frame is converted once.
#include "tessaro/FourCCs.h"
#include "tessaro/InfoIds.h"
#include "tessaro/Writer.h"
#include "tessaro/support/InterfacePtr.h"
#include "tessaro/support/RefCounted.h"
#include "tessaro/support/SizeQuery.h"

#include <array>

namespace Bench {
namespace {

using namespace Tessaro;

class Stream final : public RefCounted<Stream, IVWriterStream> {
public:
    explicit Stream(u32 kind) : mKind(kind) {}

    VRESULT GetKind(u32* streamKind) override { return Store(streamKind, mKind); }
    VRESULT GetCodecCount(u32* count) override { return Store(count, 0); }
    VRESULT GetCodec(u32, IVWriterCodec**) override { return kErrInvalidIndex; }
    VRESULT SelectCodec(IVWriterCodec*) override { return kErrInvalidArgument; }
    VRESULT GetCurrentCodec(IVWriterCodec** out) override { return Store(out, nullptr); }
    VRESULT GetInfo(u32, u32, void*, u32*) override { return kWarnWriterAttributeNotSupported; }
    VRESULT GetMediaProperties(IVPropertyVault** out) override { return Store(out, nullptr); }

private:
    const u32 mKind;
};

/// Both streams, always, and nothing to choose.
class Parameters final : public RefCounted<Parameters, IVWriterParameters> {
public:
    VRESULT GetStreamCount(u32* count) override { return Store(count, 2); }
    VRESULT GetStream(u32 streamKind, IVWriterStream** out) override
    {
        return Guarded([&] { return HandOut(out, Make<Stream>(streamKind)); });
    }
    VRESULT GetStreamAt(u32 index, IVWriterStream** out) override { return GetStream(index, out); }
    VRESULT AddStream(IVWriterStream*) override { return kOK; }
    VRESULT RemoveStream(u32) override { return kOK; }

    VRESULT GetGroupCount(u32* count) override { return Store(count, 0); }
    VRESULT GetItemCount(u32* count) override { return Store(count, 0); }
    VRESULT GetGroup(u32, IVWriterGroup**) override { return kErrInvalidIndex; }
    VRESULT GetItem(u32, IVWriterGroup**) override { return kErrInvalidIndex; }
    VRESULT GetParameterValue(u32, u32, void*, u32*) override { return kWarnWriterAttributeNotSupported; }
    VRESULT GetMuxerProperties(IVPropertyVault** out) override { return Store(out, nullptr); }
};

class Writer final : public RefCounted<Writer, IVPushWriter> {
public:
    VRESULT GetFileTypeCount(u32* count) override { return Store(count, 1); }
    VRESULT GetFileTypeName(u32, char16_t* name, u32* length) override
    {
        return AnswerText(u"Nothing", name, length);
    }
    VRESULT GetFourCC(u32, u32* fourCC) override { return Store(fourCC, FourCC("none")); }
    VRESULT GetDefaultExtension(u32, char16_t* text, u32* length) override
    {
        return AnswerText(u"", text, length);
    }
    VRESULT SelectFileType(u32) override { return kOK; }
    VRESULT GetSelectedFileType(u32* index) override { return Store(index, 0); }

    VRESULT GetParameters(IVWriterParameters** out) override { return HandOut(out, mParameters); }
    VRESULT CreateStream(u32 streamKind, IVWriterStream** out) override
    {
        return mParameters->GetStream(streamKind, out);
    }

    VRESULT GetInfo(u32 id, const void*, void* output, u32* outputSize, void* preferred,
                    u32* preferredSize) override
    {
        const auto say = [&](const auto& answer) { return AnswerValue(answer, output, outputSize); };
        switch (id) {
        case kInfoCanExportVideo:
        case kInfoCanExportAudio:
        case kInfoPassTakesVideo:
        case kInfoPassTakesAudio:
            return say(true);
        case kInfoFrameSizes:
        case kInfoPixelAspects:
        case kInfoChannelMasks:
            return say(kAnyValue);
        case kInfoFrameRates:
            return say(RateRange<f32>{1, 1000});
        case kInfoPixelFormats:
            AnswerValue(kPixelARGB, preferred, preferredSize);
            return say(kPixelARGB);
        case kInfoSampleRates:
            return say(std::array<u32, 2>{1, 48000});
        case kInfoSampleSizes:
            return say(kSampleInt16);
        case kInfoAudioInterleave:
            return say(kInterleaved);
        default:
            return kWarnWriterAttributeNotSupported;
        }
    }

    VRESULT GetPassCount(u32, u32* passes) override { return Store(passes, 1); }
    VRESULT SetOutputPath(const char16_t*) override { return kOK; }

    VRESULT BeginPass(u32) override
    {
        mFrameCount = 0;
        return kOK;
    }

    /// A run that skipped frames would look fast, so they are at least counted.
    VRESULT PushData(u32 streamKind, u32, void**, u32*, i32*, const TessTimeCode* time, u32) override
    {
        return streamKind != kVideoStream || time->value == mFrameCount++ ? kOK : kErrInvalidArgument;
    }

    VRESULT EndPass(u32) override { return mFrameCount > 0 ? kOK : kWarnWriterEncodingFailed; }

    VRESULT ApplyPreset(IVPresetFileParser*) override { return kOK; }
    VRESULT SetPropertyChangeCallback(VPropertyChangeCallback, void*) override { return kOK; }
    VRESULT GetNativeProfileConverter(IVNativeProfileConverter** out) override { return Store(out, nullptr); }
    VRESULT GetStreamInputProperties(u32, u32, IVInputProperties** out) override { return Store(out, nullptr); }
    VRESULT GetWriterProperties(IVPropertyVault** out) override { return Store(out, nullptr); }
    VRESULT GetPreviewObject(IVUnknown** out) override { return Store(out, nullptr); }
    VRESULT GetExtraSettings(IVExtraSettings** out) override { return Store(out, nullptr); }
    VRESULT GetTimeline(IVTimeline** out) override { return Store(out, nullptr); }

private:
    const VInterfacePtr<Parameters> mParameters = Make<Parameters>();
    i64 mFrameCount = 0;
};

} // namespace

extern "C" TESSARO_API VRESULT VCreatePushWriter(IVUnknown** writer, IVServicesManager*)
{
    return Guarded([&] { return HandOut(writer, Make<Writer>()); });
}

} // namespace Bench
