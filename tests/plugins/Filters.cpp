#include "Plugin.h"
#include "tests/plugins/script/ComponentScripts.h"

namespace Tessaro::Testing {
namespace {

const ThisLibrary<FilterScript> kLibrary;

void CopyVideoFormat(const VInterfacePtr<IVInputProperties>& from, const VInterfacePtr<IVInputProperties>& to)
{
    FrameSize size;
    from->GetFrameSize(&size.width, &size.height);
    to->SetFrameSize(size.width, size.height);
    Ratio aspect;
    Query<IVInputProperties2>(from)->GetPixelAspectRatio(&aspect.numerator, &aspect.denominator);
    Query<IVInputProperties2>(to)->SetPixelAspectRatio(aspect.numerator, aspect.denominator);
    const TessTimeCode duration = ValueOrThrow(from, &IVInputProperties::GetVideoDuration);
    to->SetVideoDuration(&duration);
    to->SetPixelFormat(ValueOrThrow(from, &IVInputProperties::GetPixelFormat));
    to->SetFrameRate(ValueOrThrow(from, &IVInputProperties::GetFrameRate));
    to->SetVideoValue(ValueOrThrow(from, &IVInputProperties::GetVideoValue));
    to->SetVideoFlag(ValueOrThrow(from, &IVInputProperties::GetVideoFlag));
}

class Filter final : public RefCounted<Filter, IVFilter>, Recorded {
public:
    Filter(FilterScript& script, FilterSpec& blueprint, IVServicesManager* services)
        : Recorded(script, blueprint.name), mBlueprint(blueprint), mServices(services),
          mProperties(blueprint.makeProperties ? blueprint.makeProperties() : nullptr)
    {
    }

    VRESULT GetID(u32* id) override
    {
        return Call("GetID()", [&] {
            Check(Store(id, mBlueprint.id));
            return mBlueprint.idResult;
        });
    }

    VRESULT GetMediaType(u32* streamKind) override
    {
        return Call("GetMediaType()", [&] { return Store(streamKind, mBlueprint.streamKind); });
    }

    VRESULT GetInputProperties(IVInputProperties** out) override
    {
        return Call("GetInputProperties()", [&] { return HandOut(out, Input()); });
    }

    VRESULT GetOutputProperties(IVInputProperties** out) override
    {
        return Call("GetOutputProperties()", [&] { return HandOut(out, Output()); });
    }

    VRESULT GetProperties(IVPropertyVault** out) override
    {
        return Call("GetProperties()", [&] { return HandOut(out, mProperties); });
    }

    VRESULT BeginPass() override
    {
        return Call("BeginPass()", [&] { mWaiting.clear(); });
    }

    VRESULT EndPass() override { return Call("EndPass()"); }

    VRESULT PushFrame(void** buffers, u32* size, i32* rowBytes, u32 flags, const TessTimeCode* time) override
    {
        return Call("PushFrame()", [&] {
            const auto* bytes = static_cast<const u8*>(buffers[0]);
            Frame frame{{bytes, bytes + *size}, *rowBytes, flags, *time};
            mBlueprint.received.push_back(frame);
            Transform(frame);
            mWaiting.push_back(std::move(frame));
        });
    }

    VRESULT GetFrame(void* buffer, u32* size, i32* rowBytes, u32* flags, TessTimeCode* time) override
    {
        return Call(Signature("GetFrame", buffer ? "data" : "size"), [&] {
            Require(mWaiting.size() > mBlueprint.framesHeldBack, kWarnNoOutputGenerated);
            const Frame& frame = mWaiting.front();
            Check(AnswerBytes(frame.bytes, buffer, size));
            Required(rowBytes) = frame.rowBytes;
            Required(flags) = frame.flags;
            Required(time) = frame.time;
            if (buffer) {
                *size += mBlueprint.boast;
                mWaiting.pop_front();
            }
        });
    }

    VRESULT LoadFromPreset(u32 index, IVPresetFileParser* preset) override
    {
        return Call(Signature("LoadFromPreset", index), [&] {
            LoadValues(mProperties, Fetch(Query<IVPresetFileParser2>(preset),
                                          &IVPresetFileParser2::GetFilterProperties, index));
        });
    }

    VRESULT GetInfo(u32 id, const void*, void* output, u32* outputSize, void* preferred,
                    u32* preferredSize) override
    {
        return Call(Signature("GetInfo", Hex(id)), [&] {
            Require(mBlueprint.info.contains(id), kWarnOptionNotSupported);
            return Reply(mBlueprint.info.at(id), output, outputSize, preferred, preferredSize);
        });
    }

private:
    VInterfacePtr<IVInputProperties> Input() { return MadeOnce(mInput, Makers().inputProperties, mServices); }

    VInterfacePtr<IVInputProperties> Output()
    {
        if (MadeOnce(mOutput, Makers().inputProperties, mServices)) {
            CopyVideoFormat(Input(), mOutput);
            if (mBlueprint.describeOutput)
                mBlueprint.describeOutput(*mOutput);
        }
        return mOutput;
    }

    void Transform(Frame& frame) const
    {
        if (mBlueprint.transform)
            return mBlueprint.transform(frame);
        for (u8& byte : frame.bytes)
            ++byte;
    }

    FilterSpec& mBlueprint;
    IVServicesManager* mServices;
    Vault mProperties;
    VInterfacePtr<IVInputProperties> mInput;
    VInterfacePtr<IVInputProperties> mOutput;
    std::deque<Frame> mWaiting;
};

class FilterIterator final : public RefCounted<FilterIterator, IVFilterIterator>, Recorded {
public:
    FilterIterator(FilterScript& script, IVServicesManager* services)
        : Recorded(script, script.name), mScript(script), mServices(services)
    {
    }

    VRESULT GetFilterCount(u32 streamKind, u32* count) override
    {
        return Call(Signature("GetFilterCount", KindName(streamKind)),
                    [&] { return StoreCount(count, BlueprintsOf(streamKind)); });
    }

    VRESULT CreateFilter(u32 streamKind, u32 index, IVUnknown** out) override
    {
        return Call(Signature("CreateFilter", KindName(streamKind), index), [&] {
            const auto blueprints = BlueprintsOf(streamKind);
            return HandOut(out, Make<Filter>(mScript, *At(blueprints, index), mServices));
        });
    }

private:
    std::vector<FilterSpec*> BlueprintsOf(u32 streamKind) const
    {
        std::vector<FilterSpec*> blueprints;
        for (FilterSpec& blueprint : mScript.filters) {
            if (blueprint.streamKind == streamKind)
                blueprints.push_back(&blueprint);
        }
        return blueprints;
    }

    FilterScript& mScript;
    IVServicesManager* mServices;
};

} // namespace

extern "C" TESSARO_API VRESULT VGetFilterIterator(IVFilterIterator** out, IVServicesManager* services)
{
    return Create(*kLibrary, kFilterIteratorEntry, out,
                  [&] { return Make<FilterIterator>(*kLibrary, services); });
}

} // namespace Tessaro::Testing
