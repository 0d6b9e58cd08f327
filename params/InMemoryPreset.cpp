#include "params/InMemoryPreset.h"

#include "tessaro/MediaFormats.h"
#include "tessaro/support/SizeQuery.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

constexpr std::u16string_view kFormatVersion = u"1.05";

} // namespace

CVZELWrapperPresetFileParser::CVZELWrapperPresetFileParser(IVServicesManager* services)
    : mServices(Retain(services))
{
}

CVZELWrapperPresetFileParser::~CVZELWrapperPresetFileParser()
{
    mServices = nullptr;
    for (auto* held : {&mWriterVault, &mVideo.codec, &mAudio.codec, &mVideo.media, &mAudio.media, &mMuxerVault})
        *held = nullptr;
    while (!mItemVaults.empty())
        mItemVaults.pop_back();
}

VRESULT CVZELWrapperPresetFileParser::GetFormatVersion(char16_t* buffer, u32* length)
{
    // The text never changes, so a caller may give a buffer for it without asking its length.
    if (!length) {
        CopyText(kFormatVersion, buffer);
        return kOK;
    }
    return AnswerTerminatedText(kFormatVersion, buffer, length);
}

VRESULT CVZELWrapperPresetFileParser::GetWriterProperties(IVPropertyVault** out)
{
    return HandOut(out, mWriterVault);
}

VRESULT CVZELWrapperPresetFileParser::SetWriterProperties(IVPropertyVault* vault)
{
    return Store(&mWriterVault, Retain(vault));
}

VRESULT CVZELWrapperPresetFileParser::GetMuxerProperties(IVPropertyVault** out)
{
    return HandOut(out, mMuxerVault);
}

VRESULT CVZELWrapperPresetFileParser::SetMuxerProperties(IVPropertyVault* vault)
{
    return Store(&mMuxerVault, Retain(vault));
}

VRESULT CVZELWrapperPresetFileParser::GetStreamCount(u32* count)
{
    return Store(count, mStreamCount);
}

VRESULT CVZELWrapperPresetFileParser::SetStreamCount(u32 count)
{
    return Store(&mStreamCount, count);
}

VRESULT CVZELWrapperPresetFileParser::GetStreamKind(u32 index, u32* streamKind)
{
    return index < mStreamKinds.size() ? Store(streamKind, mStreamKinds[index]) : kErrInvalidIndex;
}

VRESULT CVZELWrapperPresetFileParser::SetStreamKind(u32 index, u32 streamKind)
{
    return index < mStreamKinds.size() ? Store(&mStreamKinds[index], streamKind) : kErrInvalidIndex;
}

VRESULT CVZELWrapperPresetFileParser::GetMediaProperties(u32 streamKind, IVPropertyVault** out)
{
    return HandOut(out, StreamOf(streamKind).media);
}

VRESULT CVZELWrapperPresetFileParser::SetMediaProperties(u32 streamKind, IVPropertyVault* vault)
{
    return Store(&StreamOf(streamKind).media, Retain(vault));
}

VRESULT CVZELWrapperPresetFileParser::GetCodecProperties(u32 streamKind, IVPropertyVault** out)
{
    return HandOut(out, StreamOf(streamKind).codec);
}

VRESULT CVZELWrapperPresetFileParser::SetCodecProperties(u32 streamKind, IVPropertyVault* vault)
{
    return Store(&StreamOf(streamKind).codec, Retain(vault));
}

VRESULT CVZELWrapperPresetFileParser::GetCodecName(u32 streamKind, char16_t* buffer, u32* length)
{
    return IsStreamKind(streamKind) ? AnswerText(StreamOf(streamKind).codecName, buffer, length) : kOK;
}

VRESULT CVZELWrapperPresetFileParser::SetCodecName(u32 streamKind, const char16_t* text)
{
    return Guarded([&] {
        if (IsStreamKind(streamKind))
            StreamOf(streamKind).codecName = TextOrEmpty(text);
    });
}

VRESULT CVZELWrapperPresetFileParser::GetItemCount(u32* count)
{
    return Store(count, static_cast<u32>(mItems.size()));
}

VRESULT CVZELWrapperPresetFileParser::GetItem(u32 index, u32* id, char16_t* name, u32* length)
{
    return Guarded([&] {
        Require(index < mItems.size(), kErrInvalidIndex);
        Required(id) = mItems[index].id;
        return AnswerText(mItems[index].name, name, length);
    });
}

VRESULT CVZELWrapperPresetFileParser::AddItem(u32 id, const char16_t* name)
{
    return Guarded([&] { mItems.push_back({id, std::u16string(TextOrEmpty(name))}); });
}

VRESULT CVZELWrapperPresetFileParser::GetItemProperties(u32 index, IVPropertyVault** out)
{
    if (index >= mItems.size())
        return kErrInvalidIndex;
    return HandOut(out, index < mItemVaults.size() ? mItemVaults[index] : VaultPtr());
}

VRESULT CVZELWrapperPresetFileParser::SetItemProperties(u32, IVPropertyVault* vault)
{
    return Guarded([&] { mItemVaults.push_back(Retain(vault)); });
}

CVZELWrapperPresetFileParser::Stream& CVZELWrapperPresetFileParser::StreamOf(u32 streamKind)
{
    return streamKind == kVideoStream ? mVideo : mAudio;
}

} // namespace ZELWrapper
