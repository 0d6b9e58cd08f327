// A writer plug-in: the library finds it in the host's writer folder, and enters it through
// `VCreatePushWriter`.
#include "tessaro/Writer.h"

#include "Settings.h"
#include "StreamDescription.h"
#include "tessaro/ErrorManager.h"
#include "tessaro/FourCCs.h"
#include "tessaro/InfoIds.h"
#include "tessaro/WriterExtensions.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/support/InfoReply.h"
#include "tessaro/support/ScopedService.h"

#include <cmath>
#include <filesystem>
#include <limits>

namespace Sample {
namespace {

struct FileType {
    std::u16string_view name;
    u32 fourCC;
    std::u16string_view extension;
    bool canHaveVideo;
    std::unique_ptr<MediaFile> (*create)(std::u16string_view path, const MediaFormat& format);
};

constexpr std::array kFileTypes{
    FileType{u"Microsoft AVI", kFourCCAVI, u"avi", true, CreateAviFile},
    FileType{u"Audio Only", kFourCCAudioOnly, u"wav", false, CreateWavFile},
};

const FileType& FileTypeAt(u32 index)
{
    Require(index < kFileTypes.size(), kErrInvalidIndex);
    return kFileTypes[index];
}

/// The bytes of media that an export will push, as the library described it: its frames, and with video as many
/// samples as those frames last, or without video the samples that it counts. The file holds more than that.
u64 MediaBytes(const MediaFormat& format, const StreamDescription::Values& video,
               const StreamDescription::Values& audio)
{
    const auto countOf = [](const TessTimeCode& duration) {
        return duration.kind == TessTimeCode::kCount ? static_cast<u64>(std::max<i64>(duration.value, 0)) : 0;
    };
    const u64 frames = countOf(video.videoDuration);
    u64 bytes = 0;
    if (format.video)
        bytes += frames * video.size.width * video.size.height * VideoFormat::kBytesPerPixel;
    if (const auto& sound = format.audio) {
        // With video, the audio's own duration counts frames as well.
        const f64 samples = format.video ? static_cast<f64>(frames) * format.video->frameRate.denominator *
                                               sound->sampleRate / format.video->frameRate.numerator
                                         : static_cast<f64>(countOf(audio.audioDuration));
        bytes += static_cast<u64>(std::llround(samples)) * AudioFormat::kBlockSize;
    }
    return bytes;
}

/// Why a file at `path` could not be opened for writing, found out after the fact. The host names the file
/// itself.
std::u16string WhyNotOpened(const std::u16string& path)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ignored;
    if (!fs::is_directory(folder, ignored))
        return u"There is no folder \"" + folder.u16string() + u"\" to write the file into.";
    if (fs::is_directory(target, ignored))
        return u"The target is a folder, not a file.";
    return u"The file may not be written: it is write-protected or not a plain file, or its folder may not be "
           u"written into.";
}

class Writer final : public RefCounted<Writer, IVPushWriter, IVWriterEndPass> {
public:
    explicit Writer(IVServicesManager* services) : mServices(Retain(services)) { Check(SelectFileType(0)); }

    // File types

    VRESULT GetFileTypeCount(u32* count) override { return Store(count, kFileTypes.size()); }
    VRESULT GetSelectedFileType(u32* index) override { return Store(index, mFileType); }

    VRESULT GetFileTypeName(u32 index, char16_t* buffer, u32* length) override
    {
        return Guarded([&] { return AnswerText(FileTypeAt(index).name, buffer, length); });
    }

    VRESULT GetFourCC(u32 index, u32* fourCC) override
    {
        return Guarded([&] { return Store(fourCC, FileTypeAt(index).fourCC); });
    }

    VRESULT GetDefaultExtension(u32 index, char16_t* buffer, u32* length) override
    {
        return Guarded([&] { return AnswerText(FileTypeAt(index).extension, buffer, length); });
    }

    VRESULT SelectFileType(u32 index) override
    {
        return Guarded([&] {
            mSettings = Make<Settings>(mServices.get(), FileTypeAt(index).canHaveVideo);
            mFileType = index;
        });
    }

    // Settings

    VRESULT GetParameters(IVWriterParameters** out) override { return HandOut(out, mSettings); }

    VRESULT CreateStream(u32 streamKind, IVWriterStream** out) override
    {
        return Guarded([&] { return HandOut(out, mSettings->StreamOf(streamKind)); });
    }

    VRESULT ApplyPreset(IVPresetFileParser* preset) override
    {
        return Guarded([&] { mSettings->Apply(preset); });
    }

    /// Before an export the library asks what to deliver; the host then renders just that.
    VRESULT GetInfo(u32 id, const void*, void* output, u32* outputSize, void* preferred,
                    u32* preferredSize) override
    {
        const InfoReply reply{output, outputSize, preferred, preferredSize};
        const VideoFormat video = mSettings->Video();
        const f32 rate =
            static_cast<f32>(video.frameRate.numerator) / static_cast<f32>(video.frameRate.denominator);
        switch (id) {
        case kInfoCanExportVideo:
        case kInfoPassTakesVideo:
            return reply.Say(FileTypeAt(mFileType).canHaveVideo);
        case kInfoCanExportAudio:
        case kInfoPassTakesAudio:
            return reply.Say(true);
        case kInfoFrameSizes:
            return reply.SayListOf(video.size);
        case kInfoFrameRates:
            return reply.Say(RateRange<f32>{rate, rate}, rate);
        case kInfoPixelAspects:
            return reply.SayListOf(Ratio{1, 1});
        case kInfoPixelFormats:
            return reply.Say(kPixelRGB32);
        case kInfoSampleRates:
            return reply.SayListOf(mSettings->Audio().sampleRate);
        case kInfoChannelMasks:
            return reply.SayListOf(kChannelsStereo);
        case kInfoSampleSizes:
            return reply.Say(kSampleInt16);
        case kInfoAudioInterleave:
            return reply.Say(kInterleaved);
        default:
            return kWarnWriterAttributeNotSupported;
        }
    }

    // Writing

    VRESULT GetPassCount(u32, u32* passes) override { return Store(passes, 1); }

    VRESULT SetOutputPath(const char16_t* path) override
    {
        return Guarded([&] { mPath = TextOrEmpty(path); });
    }

    /// The library describes the streams here while the first pass begins, before it calls `BeginPass`.
    VRESULT GetStreamInputProperties(u32 streamKind, u32, IVInputProperties** out) override
    {
        if (streamKind == kVideoStream)
            return HandOut(out, mVideoInput);
        return HandOut(out, streamKind == kAudioStream ? mAudioInput : nullptr);
    }

    VRESULT BeginPass(u32) override
    {
        return Guarded([&] {
            mFormat = mSettings->Format();
            Require(mFormat.video || mFormat.audio, kErrWriterNotConfigured);
            RequireRoomForMedia();
            mFile = CreateFile();
        });
    }

    VRESULT PushData(u32 streamKind, u32, void** buffers, u32* size, i32* rowBytes, const TessTimeCode*,
                     u32) override
    {
        const VRESULT result = Guarded([&] {
            Require(mFile != nullptr, kErrWriterNotConfigured);
            Require(buffers != nullptr && buffers[0] != nullptr, kErrNullArgument);
            const auto* data = static_cast<const u8*>(buffers[0]);
            if (streamKind == kVideoStream)
                AddFrame(data, Required(size), Required(rowBytes));
            else
                AddAudio({data, Required(size)});
        });
        // With a gap in it the file must never be finished, whatever the caller goes on to say.
        if (result != kOK)
            mFile.reset();
        return result;
    }

    VRESULT EndPass(u32 pass) override { return EndPass(pass, kPassFinished); }

    VRESULT EndPass(u32, u32 status) override
    {
        return Guarded([&, file = std::move(mFile)] {
            if (status != kPassFinished)
                return;
            Require(file != nullptr, kWarnWriterEncodingFailed);
            file->Finish();
        });
    }

    // What this writer does without

    VRESULT SetPropertyChangeCallback(VPropertyChangeCallback, void*) override { return kOK; }
    VRESULT GetWriterProperties(IVPropertyVault** out) override { return Store(out, nullptr); }
    VRESULT GetExtraSettings(IVExtraSettings** out) override { return Store(out, nullptr); }
    VRESULT GetTimeline(IVTimeline** out) override { return Store(out, nullptr); }
    VRESULT GetPreviewObject(IVUnknown** out) override { return Store(out, nullptr); }
    VRESULT GetNativeProfileConverter(IVNativeProfileConverter**) override
    {
        return kWarnWriterFunctionNotSupported;
    }

private:
    /// A file whose sizes are 32 bits wide, and which could not hold even the media alone, is refused before it
    /// is begun, with a message that says why. Each write is still checked, for what the description leaves
    /// out.
    void RequireRoomForMedia() const
    {
        const u64 bytes = MediaBytes(mFormat, mVideoInput->Told(), mAudioInput->Told());
        if (bytes <= std::numeric_limits<u32>::max())
            return;
        constexpr u64 kMegabyte = 1'000'000;
        Refuse(kWarnWriterTargetExceedsMaximum,
               u"The export would need " + StringUtils::ToDecimal(bytes / kMegabyte) +
                   u" MB, more than the 4 GiB that the file can hold: export less of it, or smaller.");
    }

    /// The library's file helper says no more than that the file does not open, so the writer finds out why.
    std::unique_ptr<MediaFile> CreateFile() const
    {
        try {
            return FileTypeAt(mFileType).create(mPath, mFormat);
        } catch (const ZEL::ZELVRException& failure) {
            if (failure.Result() == kErrFileOpen)
                Refuse(kErrFileOpen, WhyNotOpened(mPath));
            throw;
        }
    }

    /// Fails with `code`, and tells the host why in words of its own.
    [[noreturn]] void Refuse(VRESULT code, const std::u16string& message) const
    {
        if (const ScopedService<IVErrorManager> errors{mServices.get()})
            errors->SetLastError(code, kSeverityError, nullptr, message.c_str());
        throw ZEL::ZELVRException(code);
    }

    void AddFrame(const u8* topRow, u32 size, i32 rowStep)
    {
        Require(mFormat.video.has_value(), kWarnVideoNotSupported);
        const i64 stride = std::abs(i64{rowStep});
        Require(stride >= mFormat.video->RowSize() && size >= stride * mFormat.video->size.height,
                kErrIncompatibleFrameSize);
        mFile->AddFrame(topRow, rowStep);
    }

    void AddAudio(std::span<const u8> samples)
    {
        Require(mFormat.audio.has_value(), kWarnAudioNotSupported);
        Require(samples.size() % AudioFormat::kBlockSize == 0, kErrIncompatibleSampleSize);
        mFile->AddAudio(samples);
    }

    VInterfacePtr<IVServicesManager> mServices;
    u32 mFileType = 0;
    VInterfacePtr<Settings> mSettings;
    VInterfacePtr<StreamDescription> mVideoInput = Make<StreamDescription>();
    VInterfacePtr<StreamDescription> mAudioInput = Make<StreamDescription>();
    std::u16string mPath;
    MediaFormat mFormat;
    std::unique_ptr<MediaFile> mFile; ///< Only during a pass in which nothing has failed.
};

} // namespace

extern "C" TESSARO_API VRESULT VCreatePushWriter(IVUnknown** writer, IVServicesManager* services)
{
    return Guarded([&] { return HandOut(writer, VInterfacePtr<IVWriter>(Make<Writer>(services))); });
}

} // namespace Sample
