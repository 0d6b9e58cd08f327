#include "tessaro/Codec.h"

#include "Plugin.h"
#include "tests/plugins/script/CodecScript.h"

namespace Tessaro::Testing {
namespace {

const ThisLibrary<CodecScript> kLibrary;

struct OwnException : std::exception {};

class CodecInfo final : public RefCounted<CodecInfo, IVCodecInfo>, Recorded {
public:
    CodecInfo(CodecScript& script, std::vector<std::u16string> formats)
        : Recorded(script, script.name), mFormats(std::move(formats))
    {
    }

    VRESULT GetFormatCount(u32* count) override
    {
        return Call("GetFormatCount()", [&] { return StoreCount(count, mFormats); });
    }

    VRESULT GetFormatName(u32 index, char16_t* buffer, u32* length) override
    {
        return Call(Signature("GetFormatName", index),
                    [&] { return AnswerText(At(mFormats, index), buffer, length); });
    }

private:
    std::vector<std::u16string> mFormats;
};

class CodecIterator final : public RefCounted<CodecIterator, IVCodecIterator>, Recorded {
public:
    CodecIterator(CodecScript& script, IVServicesManager* services)
        : Recorded(script, script.name), mScript(script)
    {
        for (const auto& formats : script.codecs)
            mCodecs.push_back(Make<CodecInfo>(script, formats));
        if (script.onEntry)
            script.onEntry(services);
    }

    VRESULT GetMediaTypeCount(u32* count) override
    {
        return Call("GetMediaTypeCount()", [&] { return StoreCount(count, mScript.mediaTypes); });
    }

    VRESULT GetMediaTypeName(u32 index, char16_t* buffer, u32* length) override
    {
        return Call(Signature("GetMediaTypeName", index),
                    [&] { return AnswerText(At(mScript.mediaTypes, index), buffer, length); });
    }

    VRESULT GetCodecCount(u32* count) override
    {
        if (mScript.throwsItsOwnException)
            throw OwnException();
        return Call("GetCodecCount()", [&] { return StoreCount(count, mCodecs); });
    }

    VRESULT GetCodec(u32 index, IVCodecInfo** out) override
    {
        return Call(Signature("GetCodec", index), [&] { return Store(out, At(mCodecs, index).get()); });
    }

private:
    const CodecScript& mScript;
    std::vector<VInterfacePtr<CodecInfo>> mCodecs;
};

} // namespace

extern "C" TESSARO_API VRESULT VGetCodecIterator(IVCodecIterator** out, IVServicesManager* services,
                                                 IVPropertyMediator*)
{
    return Create(*kLibrary, kCodecIteratorEntry, out,
                  [&] { return Make<CodecIterator>(*kLibrary, services); });
}

} // namespace Tessaro::Testing
