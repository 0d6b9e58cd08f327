// A writer that throws its media away once it has checked them. It takes any frame size and rate, and asks for
// the reverse of the host's channel order, so that every frame is converted once.
#include "Checks.h"
#include "tessaro/FourCCs.h"
#include "tessaro/InfoIds.h"
#include "tessaro/Writer.h"
#include "tessaro/support/InfoReply.h"
#include "tessaro/support/InterfacePtr.h"
#include "tessaro/support/RefCounted.h"

#include <algorithm>
#include <array>

namespace Bench {
namespace {

using namespace Tessaro;

/// Shared by every writer of the process, since they are used one at a time.
Expectation sExpected;
// BeginPass clears it, the pushes fill it, and it stays readable until the next pass begins.
// Neither it nor sExpected is locked, so an expectation must not be set, nor a tally read, while a
// push is running.
Tally sTally;

// Has a kind and no codecs: the count is 0, so GetCodec refuses each index and the current codec
// is null.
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
    // Passes the index on as the kind, so the two stream kinds must be numbered 0 and 1 for a
    // caller that counts through them.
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

// Answers the questions about formats with fixed values, then counts and compares what is pushed
// between BeginPass and EndPass. The results go into the shared sTally and not into the object, so
// they can be read without it.
class Writer final : public RefCounted<Writer, IVPushWriter> {
public:
    VRESULT GetFileTypeCount(u32* count) override { return Store(count, 1); }
    VRESULT GetFileTypeName(u32, char16_t* name, u32* length) override
    {
        return AnswerText(u"Nothing", name, length);
    }
    // BareExport chooses its target format with this same code and with kPixelARGB, so a change
    // here or to the pixel format below must be made there too.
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
            AnswerPreferred(kPixelARGB, preferred, preferredSize);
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
        sTally = {};
        return kOK;
    }

    /// A run that skipped or spoilt frames, or lost its sound, would look fast: every frame is looked at, and
    /// every byte of sound.
    VRESULT PushData(u32 streamKind, u32, void** buffers, u32* size, i32*, const TessTimeCode* time,
                     u32) override
    {
        // Only the first buffer is read, as the sound is interleaved. For a picture, the time's
        // value is taken as the frame number; the place of the sound comes from the bytes counted
        // so far, so its time is not read.
        const std::span bytes(static_cast<const u8*>(buffers[0]), *size);
        if (streamKind == kVideoStream)
            return TakeFrame(bytes, time->value);
        if (streamKind == kAudioStream)
            return TakeSound(bytes);
        return kErrInvalidArgument;
    }

    VRESULT EndPass(u32) override
    {
        // A wrong frame still counts as a frame, so both tests are needed: 10 frames of 10 with 1
        // wrong are complete but not right.
        const bool complete = sTally.frames == sExpected.frames && sTally.soundBytes == sExpected.soundBytes;
        const bool right = sTally.wrongFrames == 0 && sTally.wrongSoundPushes == 0;
        return complete && right ? kOK : kWarnWriterEncodingFailed;
    }

    VRESULT ApplyPreset(IVPresetFileParser*) override { return kOK; }
    VRESULT SetPropertyChangeCallback(VPropertyChangeCallback, void*) override { return kOK; }
    VRESULT GetNativeProfileConverter(IVNativeProfileConverter** out) override { return Store(out, nullptr); }
    VRESULT GetStreamInputProperties(u32, u32, IVInputProperties** out) override { return Store(out, nullptr); }
    VRESULT GetWriterProperties(IVPropertyVault** out) override { return Store(out, nullptr); }
    VRESULT GetPreviewObject(IVUnknown** out) override { return Store(out, nullptr); }
    VRESULT GetExtraSettings(IVExtraSettings** out) override { return Store(out, nullptr); }
    VRESULT GetTimeline(IVTimeline** out) override { return Store(out, nullptr); }

private:
    static VRESULT TakeFrame(std::span<const u8> pixels, i64 number)
    {
        // The count must go up for wrong frames too, so its increment stands to the left of the
        // &&, where it runs each time. Pushes numbered 0, 2 and 3 count as three frames, two of
        // them wrong, since 1 and 2 were due in their places.
        const bool right = number == sTally.frames++ && sExpected.IsRightFrame(pixels, number);
        sTally.wrongFrames += !right;
        return right ? kOK : kErrInvalidArgument;
    }

    /// The sound is periodic, so each push is compared with the period from where it lies in it.
    static VRESULT TakeSound(std::span<const u8> samples)
    {
        const std::span<const u8> period = sExpected.soundPeriod;
        // Where no sound is expected the period is empty: a push of sound is then wrong, and the
        // remainder by zero below is not reached.
        bool right = !period.empty();
        for (size_t done = 0; right && done < samples.size();) {
            // With a period of 100 bytes and 250 bytes already taken, a push of 120 is compared as
            // 50 bytes from offset 50, then 70 from offset 0.
            const size_t offset = static_cast<size_t>(sTally.soundBytes + done) % period.size();
            const size_t length = std::min(samples.size() - done, period.size() - offset);
            right = std::memcmp(samples.data() + done, period.data() + offset, length) == 0;
            done += length;
        }
        // Counts the whole push even when it is wrong, so that the next one is compared at its own
        // place in the period.
        sTally.soundBytes += static_cast<i64>(samples.size());
        sTally.wrongSoundPushes += !right;
        return right ? kOK : kErrInvalidArgument;
    }

    // One object for the writer's whole life, which GetParameters hands out and CreateStream asks
    // for its streams.
    const VInterfacePtr<Parameters> mParameters = Make<Parameters>();
};

} // namespace

// The plain C name is what the benchmark looks up through kExpectEntry, so the two must change
// together, as must BenchTally and kTallyEntry.
extern "C" TESSARO_API void BenchExpect(const Expectation* expectation)
{
    sExpected = *expectation;
}

extern "C" TESSARO_API void BenchTally(Tally* tally)
{
    *tally = sTally;
}

// Each call makes a writer of its own, but all share sExpected and sTally, so an expectation set
// once holds for whichever of them takes the pushes.
extern "C" TESSARO_API VRESULT VCreatePushWriter(IVUnknown** writer, IVServicesManager*)
{
    return Guarded([&] { return HandOut(writer, Make<Writer>()); });
}

} // namespace Bench
