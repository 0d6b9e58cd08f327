#include "WriterParts.h"
#include "tessaro/support/Lookup.h"

namespace Tessaro::Testing {
namespace {

const ThisLibrary<WriterScript> kLibrary;

void SetMediator(const WriterSettings& settings, IVPropertyMediator* mediator)
{
    for (const Vault& vault : settings.Vaults()) {
        for (u32 i = 0; i < ValueOr(0, vault, &IVPropertyVault::GetItemCount); ++i)
            Fetch(vault, &IVPropertyVault::GetItem, i)->SetProperyMediator(mediator);
    }
}

/// The engine writes codec ids signed, a pipeline unsigned.
std::optional<u32> CodecIdOf(std::u16string_view text)
{
    const bool negative = text.starts_with(u'-');
    const auto magnitude = StringUtils::LeadingUnsigned(text.substr(negative ? 1 : 0));
    return negative && magnitude ? std::optional(0u - *magnitude) : magnitude;
}

/// A codec id that the stream does not have, such as that of a tree without a codec popup, keeps the current
/// one.
void LoadStream(StreamSettings& stream, u32 kind, IVPresetFileParser* preset)
{
    stream.present = true;
    LoadValues(stream.media, Fetch(preset, &IVPresetFileParser::GetMediaProperties, kind));
    const auto codecId = CodecIdOf(TextOf(preset, &IVPresetFileParser::GetCodecName, kind));
    if (const auto codec = std::ranges::find(stream.codecs, codecId.value_or(0), &CodecSettings::id);
        codec != stream.codecs.end())
        stream.currentCodec = static_cast<size_t>(codec - stream.codecs.begin());
    if (!stream.codecs.empty())
        LoadValues(At(stream.codecs, stream.currentCodec).properties,
                   Fetch(preset, &IVPresetFileParser::GetCodecProperties, kind));
}

GroupSettings LoadGroup(const WriterSettings& settings, u32 item, IVPresetFileParser* preset)
{
    u32 id = 0;
    u32 length = 0;
    Check(preset->GetItem(item, &id, nullptr, &length));
    std::vector<GroupSettings> known = settings.groups;
    known.insert(known.end(), settings.items.begin(), settings.items.end());
    const auto group = std::ranges::find(known, id, &GroupSettings::id);
    Require(group != known.end(), kErrWriterTargetNotFound);

    LoadValues(group->target, Fetch(preset, &IVPresetFileParser::GetItemProperties, item));
    for (const auto& [kind, codec] : group->codecs) {
        LoadValues(codec.properties,
                   Fetch(Query<IVPresetFileParser2>(preset), &IVPresetFileParser2::GetItemCodecProperties, item,
                         kind, nullptr, &length));
    }
    return *group;
}

void LoadSettings(WriterSettings& settings, IVPresetFileParser* preset)
{
    LoadValues(settings.writer, Fetch(preset, &IVPresetFileParser::GetWriterProperties));
    LoadValues(settings.muxer, Fetch(preset, &IVPresetFileParser::GetMuxerProperties));

    settings.video.present = settings.audio.present = false;
    for (u32 i = 0; i < ValueOrThrow(preset, &IVPresetFileParser::GetStreamCount); ++i) {
        const u32 kind = ValueOrThrow(preset, &IVPresetFileParser::GetStreamKind, i);
        LoadStream(settings.Stream(kind), kind, preset);
    }

    std::vector<GroupSettings> groups;
    for (u32 i = 0; i < ValueOrThrow(preset, &IVPresetFileParser::GetItemCount); ++i)
        groups.push_back(LoadGroup(settings, i, preset));
    if (!groups.empty())
        settings.groups = std::move(groups);
}

/// All that push and pull writers share. `Primary` is `IVPushWriter` or `IVPullWriter`.
template <class Self, class Primary>
class Writer
    : public RefCounted<Self, Primary, IVWriterEndPass, IVWriterOutputFiles, IVWriterEx, IVWriterSummary,
                        IVWriterValidation, IVWriterExportOption, IVWriterAudioDescription>,
      protected Recorded {
public:
    Writer(WriterScript& script, IVServicesManager* services) : Recorded(script, script.name), mScript(script)
    {
        mState.services = services;
        mState.mediator = mMediator.get();
        Configure();
        mScript.writers.Add(mState);
    }

    ~Writer()
    {
        mScript.writers.Remove(mState);
        SetMediator(mState, nullptr);
    }

    VRESULT QueryInterface(const _VGUID& iid, void** out) override
    {
        const WriterOffers& offers = mScript.offers;
        const std::pair<_VGUID, bool> optional[] = {
            {IVPushWriter::kIID, offers.push},
            {IVWriterEndPass::kIID, offers.endPass},
            {IVWriterOutputFiles::kIID, offers.outputFiles},
            {IVWriterEx::kIID, offers.writerEx},
            {IVWriterSummary::kIID, offers.summary},
            {IVWriterValidation::kIID, offers.validation},
            {IVWriterExportOption::kIID, offers.exportOption},
            {IVWriterAudioDescription::kIID, offers.audioDescription},
        };
        return Writer::RefCounted::QueryInterface(Lookup(optional, iid).value_or(true) ? iid : _VGUID{}, out);
    }

    // IVWriter

    VRESULT GetFileTypeCount(u32* count) override
    {
        return Call("GetFileTypeCount()", [&] { return StoreCount(count, mScript.fileTypes); });
    }

    VRESULT GetFileTypeName(u32 index, char16_t* buffer, u32* length) override
    {
        return Call(Signature("GetFileTypeName", index),
                    [&] { return AnswerText(At(mScript.fileTypes, index).name, buffer, length); });
    }

    VRESULT GetFourCC(u32 index, u32* fourCC) override
    {
        return Call(Signature("GetFourCC", index),
                    [&] { return Store(fourCC, At(mScript.fileTypes, index).fourCC); });
    }

    VRESULT GetDefaultExtension(u32 index, char16_t* buffer, u32* length) override
    {
        return Call(Signature("GetDefaultExtension", index),
                    [&] { return AnswerText(At(mScript.fileTypes, index).extension, buffer, length); });
    }

    VRESULT SelectFileType(u32 index) override
    {
        return Call(Signature("SelectFileType", index), [&] {
            Require(index < mScript.fileTypes.size(), kErrInvalidIndex);
            if (std::exchange(mState.fileType, index) != index)
                Configure();
        });
    }

    VRESULT GetSelectedFileType(u32* index) override
    {
        return Call("GetSelectedFileType()", [&] { return Store(index, mState.fileType); });
    }

    VRESULT SetPropertyChangeCallback(VPropertyChangeCallback callback, void* context) override
    {
        return Call(Signature("SetPropertyChangeCallback", callback ? "set" : "null"), [&] {
            mState.changeCallback = callback;
            mState.changeContext = context;
        });
    }

    VRESULT CreateStream(u32 streamKind, IVWriterStream** out) override
    {
        return Call(Signature("CreateStream", KindName(streamKind)),
                    [&] { return HandOut(out, Make<Stream>(AsOwner(), streamKind)); });
    }

    VRESULT GetExtraSettings(IVExtraSettings** out) override
    {
        return Call("GetExtraSettings()", [&] {
            return HandOut(out, mScript.offers.extraSettings ? Make<ExtraSettings>(mScript) : nullptr);
        });
    }

    VRESULT GetParameters(IVWriterParameters** out) override
    {
        return Call("GetParameters()", [&] { return HandOut(out, Make<Parameters>(AsOwner())); });
    }

    VRESULT SetOutputPath(const char16_t* path) override
    {
        return Call(Signature("SetOutputPath", Narrow(path)), [&] { mState.outputPath = TextOrEmpty(path); });
    }

    VRESULT GetNativeProfileConverter(IVNativeProfileConverter** out) override
    {
        return Call("GetNativeProfileConverter()", [&] {
            return HandOut(out, mScript.offers.nativeProfileConverter ? Make<Converter>(mScript) : nullptr);
        });
    }

    VRESULT GetTimeline(IVTimeline** out) override
    {
        return Call("GetTimeline()", [&] {
            return HandOut(out, mScript.offers.timeline
                                    ? MadeOnce(mState.timeline, Makers().timeline, mState.services)
                                    : nullptr);
        });
    }

    VRESULT GetPreviewObject(IVUnknown** out) override
    {
        return Call("GetPreviewObject()", [&] { return HandOut(out, Make<ExtraSettings>(mScript)); });
    }

    VRESULT ApplyPreset(IVPresetFileParser* preset) override
    {
        return Call("ApplyPreset()", [&] {
            if (mScript.onApplyPreset)
                Check(mScript.onApplyPreset(mState, Required(preset)));
            LoadSettings(mState, preset);
        });
    }

    VRESULT GetPassCount(u32 streamKind, u32* passes) override
    {
        return Call(Signature("GetPassCount", KindName(streamKind)), [&] {
            const auto scripted = mScript.passCounts.find(streamKind);
            return scripted == mScript.passCounts.end() ? StoreCount(passes, mScript.passes)
                                                        : Store(passes, scripted->second);
        });
    }

    VRESULT GetInfo(u32 id, const void* input, void* output, u32* outputSize, void* preferred,
                    u32* preferredSize) override
    {
        return Call(Signature("GetInfo", Hex(id)), [&] {
            if (mScript.info.contains(id))
                return Reply(mScript.info.at(id), output, outputSize, preferred, preferredSize);
            return AnswerYesOrNo(IsTrue(id, static_cast<const u32*>(input)), output, outputSize);
        });
    }

    VRESULT GetWriterProperties(IVPropertyVault** out) override
    {
        return Call("GetWriterProperties()", [&] { return HandOut(out, mState.writer); });
    }

    // The optional interfaces

    VRESULT EndPass(u32 pass, u32 status) override
    {
        const std::string how = status == kPassFinished  ? "finished"
                                : status == kPassAborted ? "aborted"
                                                         : std::to_string(status);
        return Call(Signature("EndPass", pass, how));
    }

    VRESULT GetFileCount(u32* count) override
    {
        return Call("GetFileCount()", [&] { return StoreCount(count, OutputFiles()); });
    }

    VRESULT GetFileName(u32 index, char16_t* buffer, u32* length) override
    {
        return Call(Signature("GetFileName", index), [&] {
            const auto files = OutputFiles();
            return AnswerText(At(files, index), buffer, length);
        });
    }

    VRESULT GetOutputName(char16_t* buffer, u32* length) override
    {
        return Call("GetOutputName()", [&] { return AnswerText(mState.outputPath, buffer, length); });
    }

    VRESULT SetNotificationSink(IVNotificationSink2* sink) override
    {
        return Call(Signature("SetNotificationSink", sink ? "set" : "null"), [&] {
            mState.sink = sink;
            if (sink && mScript.onSinkGiven)
                mScript.onSinkGiven(*sink);
        });
    }

    VRESULT GetDataRate(u32* bytesPerSecond) override
    {
        return Call("GetDataRate()", [&] { return Store(bytesPerSecond, mScript.dataRate); });
    }

    VRESULT Prepare() override { return Call("Prepare()"); }

    VRESULT GetSummary(const char* section, char16_t* buffer, u32* length) override
    {
        return Call(Signature("GetSummary", section),
                    [&] { return AnswerText(mScript.summary[section], buffer, length); });
    }

    VRESULT Validate() override { return Call("Validate()"); }
    VRESULT SetExportOption(u32 option) override { return Call(Signature("SetExportOption", option)); }

    VRESULT GetAudioDescription(u32 groupIndex, VAudioDescription* description) override
    {
        return Call(Signature("GetAudioDescription", groupIndex),
                    [&] { Required(description).compressed = mScript.compressedAudio; });
    }

protected:
    WriterScript& mScript;
    WriterState mState;

private:
    Owner AsOwner() { return {Retain<IVWriter>(this), mScript, mState}; }

    void Configure()
    {
        SetMediator(mState, nullptr);
        static_cast<WriterSettings&>(mState) = {};
        if (mScript.fileTypes.empty())
            return;
        mState.video.present = SelectedType().canExportVideo;
        mState.audio.present = SelectedType().canExportAudio;
        if (mScript.configure)
            mScript.configure(mState);
        SetMediator(mState, mMediator.get());
    }

    const FileType& SelectedType() const { return At(mScript.fileTypes, mState.fileType); }

    bool IsTrue(u32 id, const u32* pass) const
    {
        switch (id) {
        case kInfoCanExportVideo:
            return SelectedType().canExportVideo;
        case kInfoCanExportAudio:
            return SelectedType().canExportAudio;
        case kInfoHiddenInUI:
            return SelectedType().hidden;
        case kInfoPassTakesVideo:
            return At(mScript.passes, Required(pass) - 1).takesVideo;
        case kInfoPassTakesAudio:
            return At(mScript.passes, Required(pass) - 1).takesAudio;
        default:
            throw ZEL::ZELVRException(kWarnWriterAttributeNotSupported);
        }
    }

    std::vector<std::u16string> OutputFiles() const
    {
        return mScript.outputFiles.value_or(std::vector{mState.outputPath});
    }

    VInterfacePtr<Mediator> mMediator = Make<Mediator>(mScript, mState);
};

/// Appends `count` pieces of `size` bytes that lie `step` bytes apart.
void Gather(Bytes& bytes, const void* first, size_t count, size_t size, std::ptrdiff_t step)
{
    for (size_t i = 0; i < count; ++i) {
        const u8* piece = static_cast<const u8*>(first) + static_cast<std::ptrdiff_t>(i) * step;
        bytes.insert(bytes.end(), piece, piece + size);
    }
}

class PushWriter final : public Writer<PushWriter, IVPushWriter> {
public:
    using Writer::EndPass;
    using Writer::Writer;

    VRESULT BeginPass(u32 pass) override
    {
        return Call(Signature("BeginPass", pass), [&] { mPass = pass; });
    }

    VRESULT PushData(u32 streamKind, u32 streamIndex, void** buffers, u32* size, i32* rowBytes,
                     const TessTimeCode* time, u32 flags) override
    {
        return Call(Signature("PushData", KindName(streamKind)), [&] {
            Push push{mPass,          streamKind, streamIndex, Required(size), Required(rowBytes),
                      Required(time), flags};
            push.pointers.assign(buffers, buffers + PlaneCount(streamKind));
            const size_t unit = UnitSize(push);
            for (const void* plane : push.pointers)
                Gather(push.bytes, plane, unit ? push.size / unit : 0, unit, push.rowBytes);
            mScript.pushes.push_back(std::move(push));
        });
    }

    VRESULT EndPass(u32 pass) override { return Call(Signature("EndPass", pass)); }

    VRESULT GetStreamInputProperties(u32 streamKind, u32, IVInputProperties** out) override
    {
        auto& input = streamKind == kVideoStream ? mState.videoInput : mState.audioInput;
        return Call(Signature("GetStreamInputProperties", KindName(streamKind)),
                    [&] { return HandOut(out, MadeOnce(input, Makers().inputProperties, mState.services)); });
    }

private:
    u32 PlaneCount(u32 streamKind) const
    {
        const bool planar = streamKind == kAudioStream &&
                            ValueOr(0, mState.audioInput, &IVInputProperties::GetInterleave) == kPlanar;
        return planar ? ValueOrThrow(mState.audioInput, &IVInputProperties::GetAudioChannelCount) : 1;
    }

    /// The bytes of a plane that lie together: all of them, a row, or a sample.
    size_t UnitSize(const Push& push) const
    {
        if (push.rowBytes == 0)
            return push.size;
        if (push.streamKind == kVideoStream)
            return static_cast<size_t>(std::abs(push.rowBytes));
        return ValueOr(16, mState.audioInput, &IVInputProperties::GetBitsPerSample) / 8;
    }

    u32 mPass = 0;
};

class PullWriter final : public Writer<PullWriter, IVPullWriter> {
public:
    using Writer::Writer;

    VRESULT PullOperationA(u32*, void*, void*) override { return Call("PullOperationA()"); }
    VRESULT PullOperationB(u32 first, void*, void*) override
    {
        return Call(Signature("PullOperationB", first));
    }
    VRESULT PullOperationC(u32 first, void*) override { return Call(Signature("PullOperationC", first)); }
    VRESULT PullOperationD(void*, void*, void*) override { return Call("PullOperationD()"); }
    VRESULT PullOperationE(u8 value) override { return Call(Signature("PullOperationE", u32{value})); }
    VRESULT PullOperationF() override { return Call("PullOperationF()"); }
    VRESULT PullOperationG() override { return Call("PullOperationG()"); }
    VRESULT Encode() override { return Call("Encode()"); }
};

template <class Object>
VRESULT CreateWriter(const char* entry, IVUnknown** out, IVServicesManager* services)
{
    return Create(*kLibrary, entry, out,
                  [&]() -> VInterfacePtr<IVWriter> { return Make<Object>(*kLibrary, services); });
}

} // namespace

extern "C" TESSARO_API VRESULT VCreatePushWriter(IVUnknown** writer, IVServicesManager* services)
{
    return CreateWriter<PushWriter>(kCreatePushWriterEntry, writer, services);
}

extern "C" TESSARO_API VRESULT VCreatePullWriter(IVUnknown** writer, IVServicesManager* services)
{
    return CreateWriter<PullWriter>(kCreatePullWriterEntry, writer, services);
}

} // namespace Tessaro::Testing
