// The objects that a scripted writer hands out. Those that look into its state keep the writer alive.
#pragma once

#include "Plugin.h"
#include "tests/plugins/script/WriterScript.h"

namespace Tessaro::Testing {

struct Owner {
    VInterfacePtr<IVWriter> writer;
    WriterScript& script;
    WriterState& state;
};

class Codec final : public RefCounted<Codec, IVWriterCodec, IVCodecSessionFile, IVCodecAutoValue>, Recorded {
public:
    Codec(WriterScript& script, CodecSettings settings, size_t index = 0)
        : Recorded(script, script.name + ".codec"), mSettings(std::move(settings)), mIndex(index)
    {
    }

    size_t Index() const { return mIndex; }

    VRESULT QueryInterface(const _VGUID& iid, void** out) override
    {
        const bool withheld = (iid == IVCodecSessionFile::kIID && !mSettings.offersSessionFile) ||
                              (iid == IVCodecAutoValue::kIID && mSettings.autoValues.empty());
        return RefCounted::QueryInterface(withheld ? _VGUID{} : iid, out);
    }

    VRESULT GetName(char16_t* buffer, u32* length) override
    {
        return Call("GetName()", [&] { return AnswerText(mSettings.name, buffer, length); });
    }

    VRESULT GetId(u32* id) override
    {
        return Call("GetId()", [&] { return Store(id, mSettings.id); });
    }

    VRESULT OpenSettings() override { return Call("OpenSettings()"); }

    VRESULT GetProperties(IVPropertyVault** out) override
    {
        return Call("GetProperties()", [&] { return HandOut(out, mSettings.properties); });
    }

    VRESULT GetInfo(u32 id, const void*, void* output, u32* outputSize, void*, u32*) override
    {
        return Call(Signature("GetInfo", Hex(id)), [&] {
            Require(id == kInfoHasSettings, kWarnCodecAttributeNotSupported);
            return AnswerYesOrNo(mSettings.hasDialog, output, outputSize);
        });
    }

    VRESULT CreateSessionFile(const char16_t* path) override
    {
        return Call(Signature("CreateSessionFile", Narrow(path)));
    }

    VRESULT GetAutoValue(u32 infoId, void* data, u32* dataSize, char16_t* text, u32* textLength) override
    {
        return Call(Signature("GetAutoValue", Hex(infoId)), [&] {
            Require(mSettings.autoValues.contains(infoId), kWarnCodecAttributeNotSupported);
            const AutoValue& value = mSettings.autoValues.at(infoId);
            AnswerBytes(value.data, data, dataSize);
            AnswerText(value.text, text, textLength);
        });
    }

private:
    CodecSettings mSettings;
    size_t mIndex;
};

class Stream final : public RefCounted<Stream, IVWriterStream>, Recorded {
public:
    Stream(const Owner& owner, u32 kind)
        : Recorded(owner.script, owner.script.name + '.' + KindName(kind)), mOwner(owner), mKind(kind)
    {
    }

    StreamSettings& Settings() const { return mOwner.state.Stream(mKind); }

    VRESULT GetCodecCount(u32* count) override
    {
        return Call("GetCodecCount()", [&] { return StoreCount(count, Settings().codecs); });
    }

    VRESULT GetCodec(u32 index, IVWriterCodec** out) override
    {
        return Call(Signature("GetCodec", index), [&] { return HandOut(out, CodecAt(index)); });
    }

    VRESULT SelectCodec(IVWriterCodec* codec) override
    {
        const size_t index = static_cast<Codec*>(codec)->Index();
        return Call(Signature("SelectCodec", index), [&] { Settings().currentCodec = index; });
    }

    VRESULT GetCurrentCodec(IVWriterCodec** out) override
    {
        return Call("GetCurrentCodec()", [&] {
            return HandOut(out, Settings().codecs.empty() ? nullptr : CodecAt(Settings().currentCodec));
        });
    }

    VRESULT GetKind(u32* streamKind) override
    {
        return Call("GetKind()", [&] { return Store(streamKind, mKind); });
    }

    VRESULT GetInfo(u32 id, u32, void* data, u32* size) override
    {
        return Call(Signature("GetInfo", Hex(id)), [&] {
            Require(id == kInfoEnabled, kWarnWriterAttributeNotSupported);
            return AnswerYesOrNo(Settings().enabled, data, size);
        });
    }

    VRESULT GetMediaProperties(IVPropertyVault** out) override
    {
        return Call("GetMediaProperties()", [&] { return HandOut(out, Settings().media); });
    }

private:
    VInterfacePtr<Codec> CodecAt(size_t index) const
    {
        return Make<Codec>(mOwner.script, At(Settings().codecs, index), index);
    }

    Owner mOwner;
    u32 mKind;
};

class Group final : public RefCounted<Group, IVWriterGroup>, Recorded {
public:
    Group(WriterScript& script, GroupSettings settings)
        : Recorded(script, script.name + ".group"), mScript(script), mSettings(std::move(settings))
    {
    }

    VRESULT GetName(char16_t* buffer, u32* length) override
    {
        return Call("GetName()", [&] { return AnswerText(mSettings.name, buffer, length); });
    }

    VRESULT GetId(u32* id) override
    {
        return Call("GetId()", [&] { return Store(id, mSettings.id); });
    }

    VRESULT GetValue(u32* value) override
    {
        return Call("GetValue()", [&] { return Store(value, mSettings.value); });
    }

    VRESULT GetCodec(u32 streamKind, IVWriterCodec** out) override
    {
        return Call(Signature("GetCodec", KindName(streamKind)), [&] {
            const auto found = mSettings.codecs.find(streamKind);
            return HandOut(out,
                           found == mSettings.codecs.end() ? nullptr : Make<Codec>(mScript, found->second));
        });
    }

    VRESULT GetInfo(u32 id, u32, void* data, u32* size) override
    {
        const u32 streamKind = id == kInfoOverridesVideoCodec ? kVideoStream : kAudioStream;
        return Call(Signature("GetInfo", Hex(id)),
                    [&] { return AnswerYesOrNo(mSettings.codecs.contains(streamKind), data, size); });
    }

    VRESULT GetTargetProperties(IVPropertyVault** out) override
    {
        return Call("GetTargetProperties()", [&] { return HandOut(out, mSettings.target); });
    }

private:
    WriterScript& mScript;
    GroupSettings mSettings;
};

class Parameters final : public RefCounted<Parameters, IVWriterParameters>, Recorded {
public:
    explicit Parameters(const Owner& owner)
        : Recorded(owner.script, owner.script.name + ".parameters"), mOwner(owner), mState(owner.state)
    {
    }

    VRESULT GetItemCount(u32* count) override
    {
        return Call("GetItemCount()", [&] { return StoreCount(count, mState.items); });
    }

    VRESULT GetItem(u32 index, IVWriterGroup** out) override
    {
        return Call(Signature("GetItem", index),
                    [&] { return HandOut(out, Make<Group>(mOwner.script, At(mState.items, index))); });
    }

    VRESULT GetGroupCount(u32* count) override
    {
        return Call("GetGroupCount()", [&] { return StoreCount(count, mState.groups); });
    }

    VRESULT GetGroup(u32 index, IVWriterGroup** out) override
    {
        return Call(Signature("GetGroup", index),
                    [&] { return HandOut(out, Make<Group>(mOwner.script, At(mState.groups, index))); });
    }

    VRESULT AddStream(IVWriterStream* stream) override
    {
        StreamSettings& settings = static_cast<Stream*>(stream)->Settings();
        return Call(Signature("AddStream", &settings == &mState.video ? "video" : "audio"),
                    [&] { settings.present = true; });
    }

    VRESULT GetStreamCount(u32* count) override
    {
        return Call("GetStreamCount()", [&] { return StoreCount(count, PresentKinds()); });
    }

    VRESULT GetStream(u32 streamKind, IVWriterStream** out) override
    {
        return Call(Signature("GetStream", KindName(streamKind)), [&] {
            return HandOut(out, mState.Stream(streamKind).present ? Make<Stream>(mOwner, streamKind) : nullptr);
        });
    }

    VRESULT GetStreamAt(u32 index, IVWriterStream** out) override
    {
        return Call(Signature("GetStreamAt", index), [&] {
            const auto kinds = PresentKinds();
            return HandOut(out, Make<Stream>(mOwner, At(kinds, index)));
        });
    }

    VRESULT RemoveStream(u32 streamKind) override
    {
        return Call(Signature("RemoveStream", KindName(streamKind)),
                    [&] { mState.Stream(streamKind).present = false; });
    }

    VRESULT GetMuxerProperties(IVPropertyVault** out) override
    {
        return Call("GetMuxerProperties()", [&] { return HandOut(out, mState.muxer); });
    }

    VRESULT GetParameterValue(u32 id, u32, void* data, u32* size) override
    {
        return Call(Signature("GetParameterValue", id), [&] {
            switch (id) {
            case kHasGroups:
                return AnswerYesOrNo(!mState.groups.empty(), data, size);
            case kMuxerTitle:
                return AnswerText(mState.muxerTitle, static_cast<char16_t*>(data), size);
            case kMaxAudiences: {
                const FileType& type = At(mOwner.script.fileTypes, mState.fileType);
                return type.maxAudiencesReply ? Reply(*type.maxAudiencesReply, data, size, nullptr, nullptr)
                                              : AnswerValue(type.maxAudiences, data, size);
            }
            default:
                return kWarnWriterAttributeNotSupported;
            }
        });
    }

private:
    std::vector<u32> PresentKinds() const
    {
        std::vector kinds{kVideoStream, kAudioStream};
        std::erase_if(kinds, [&](u32 kind) { return !mState.Stream(kind).present; });
        return kinds;
    }

    Owner mOwner;
    WriterState& mState;
};

/// Both of its objects are itself.
class ExtraSettings final : public RefCounted<ExtraSettings, IVExtraSettings>, Recorded {
public:
    explicit ExtraSettings(WriterScript& script) : Recorded(script, script.name + ".extra") {}

    VRESULT GetFirstObject(IVUnknown** out) override
    {
        return Call("GetFirstObject()", [&] { return HandOut(out, Retain(this)); });
    }

    VRESULT GetSecondObject(IVUnknown** out) override
    {
        return Call("GetSecondObject()", [&] { return HandOut(out, Retain(this)); });
    }
};

class Converter final : public RefCounted<Converter, IVNativeProfileConverter, IVSideFileWriter>, Recorded {
public:
    explicit Converter(WriterScript& script) : Recorded(script, script.name + ".converter"), mScript(script) {}

    VRESULT QueryInterface(const _VGUID& iid, void** out) override
    {
        const bool withheld = iid == IVSideFileWriter::kIID && !mScript.offers.sideFileWriter;
        return RefCounted::QueryInterface(withheld ? _VGUID{} : iid, out);
    }

    VRESULT GetExtensionCount(u32* count) override
    {
        return Call("GetExtensionCount()", [&] { return StoreCount(count, mScript.nativeExtensions); });
    }

    VRESULT GetExtension(u32 index, char16_t* buffer, u32* length) override
    {
        return Call(Signature("GetExtension", index),
                    [&] { return AnswerText(At(mScript.nativeExtensions, index), buffer, length); });
    }

    VRESULT ConvertToPreset(const char16_t* nativePath, CWriteStream* target) override
    {
        return Call(Signature("ConvertToPreset", Narrow(nativePath)),
                    [&] { return mScript.convertToPreset(nativePath, target); });
    }

    VRESULT WriteSideFile(const char16_t* text, IVTimeline*, void*, void*) override
    {
        return Call(Signature("WriteSideFile", Narrow(text)));
    }

private:
    const WriterScript& mScript;
};

class Mediator final : public RefCounted<Mediator, IVPropertyMediator>, Recorded {
public:
    Mediator(WriterScript& script, WriterState& state)
        : Recorded(script, script.name), mScript(script), mState(state)
    {
    }

    VRESULT OnPropertyChanged(IVProperty* property) override
    {
        const u32 id = ValueOr(0, property, &IVProperty::GetPropertyID);
        return Call(Signature("OnPropertyChanged", id), [&] {
            if (mScript.onPropertyChanged)
                return mScript.onPropertyChanged(mState, *property);
            mState.ReportChanges({{.id = id}});
            return kOK;
        });
    }

private:
    const WriterScript& mScript;
    WriterState& mState;
};

} // namespace Tessaro::Testing
