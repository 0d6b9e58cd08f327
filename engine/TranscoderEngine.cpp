#include "engine/TranscoderEngine.h"

#include "engine/EnginePresets.h"
#include "engine/Locked.h"
#include "engine/PullPipeline.h"
#include "engine/PushPipeline.h"
#include "engine/PushTranscode.h"
#include "services/ServicesManager.h"
#include "tessaro/support/SizeQuery.h"

namespace Tessaro {

VRESULT CVTranscoderEngine::LoadFilterPlugins()
{
    return Locked(mLock, [&] { mComponents.LoadFilterPlugins(*mServices, mLibraries); });
}

VRESULT CVTranscoderEngine::LoadPostEncodePlugins()
{
    return Locked(mLock, [&] { mComponents.LoadPostEncodePlugins(*mServices, mLibraries); });
}

VRESULT CVTranscoderEngine::GetFileTypeCount(u32* count)
{
    return Store(count, static_cast<u32>(mWriters.FileTypes().size()));
}

VRESULT CVTranscoderEngine::GetFileTypeList(VFileTypeList* list, u32* byteSize)
{
    return mWriters.GetFileTypeList(list, byteSize);
}

VRESULT CVTranscoderEngine::CreatePushWriter(u32 fileTypeIndex, IVUnknown** writer)
{
    return CreatePushWriter(fileTypeIndex, writer, mServices.get());
}

VRESULT CVTranscoderEngine::CreatePushWriter(u32 fileTypeIndex, IVUnknown** writer, IVServicesManager* services)
{
    return Locked(mLock,
                  [&] { return mWriterFactory.CreatePushWriter(fileTypeIndex, Required(writer), services); });
}

VRESULT CVTranscoderEngine::CreatePullWriter(u32 fileTypeIndex, IVUnknown** writer)
{
    return Locked(mLock, [&] {
        return mWriterFactory.CreatePullWriter(fileTypeIndex, Required(writer), mServices.get());
    });
}

VRESULT CVTranscoderEngine::CreatePushWriterFromPreset(IVPresetStream* stream, IVUnknown** writer,
                                                       _VHeaderAttributes** header)
{
    return CreatePushWriterFromPreset(stream, writer, mServices.get(), header);
}

VRESULT CVTranscoderEngine::CreatePushWriterFromPreset(IVPresetStream* stream, IVUnknown** writer,
                                                       IVServicesManager* services, _VHeaderAttributes** header)
{
    const VCriticalSectionLock lock(mLock);
    return EnginePresets::CreatePushWriterFromPreset(*this, stream, writer, services, header);
}

VRESULT CVTranscoderEngine::CreatePullWriterFromPreset(IVPresetStream* stream, IVUnknown** writer,
                                                       _VHeaderAttributes** header)
{
    const VCriticalSectionLock lock(mLock);
    return EnginePresets::CreatePullWriterFromPreset(*this, stream, writer, header);
}

VRESULT CVTranscoderEngine::IsPresetForWriter(IVPresetStream* stream, IVUnknown* writer, bool* result)
{
    const VCriticalSectionLock lock(mLock);
    return EnginePresets::IsPresetForWriter(stream, writer, result);
}

VRESULT CVTranscoderEngine::SavePreset(IVPresetStream* target, IVUnknown* writer,
                                       const _VHeaderAttributes* header)
{
    const VCriticalSectionLock lock(mLock);
    return EnginePresets::SavePreset(*this, target, writer, header);
}

VRESULT CVTranscoderEngine::CreatePresetFileParser(IVPresetFileParser** parser)
{
    if (!parser)
        return kErrNullArgument;
    const auto create = mPresetReader.Find<VGetPresetReaderProc>(kPresetReaderEntry);
    return Guarded([&] { return create ? create(parser, mServices.get()) : kOK; });
}

VRESULT CVTranscoderEngine::CreateServicesManager(u64 hostData, IVServicesManager** out)
{
    const auto create = [&] {
        const auto services = Make<CVServicesManager>();
        services->SetHostData(hostData);
        services->SetAcquireHook(ValueOrThrow(mServices, &IVServicesManager::GetAcquireHook));
        return HandOut(out, services);
    };
    return Guarded(create, kErrUnknown);
}

VRESULT CVTranscoderEngine::GetFilterCount(u32 streamKind, u32* count)
{
    return Guarded([&] { return mComponents.GetFilterCount(streamKind, Required(count)); });
}

VRESULT CVTranscoderEngine::GetFilter(u32 streamKind, u32 index, IVUnknown** filter)
{
    return Guarded([&] { return mComponents.GetFilter(streamKind, index, Required(filter)); });
}

VRESULT CVTranscoderEngine::CreateFilter(u32 id, IVUnknown** filter)
{
    return Guarded([&] { return mComponents.CreateFilter(id, Required(filter)); });
}

VRESULT CVTranscoderEngine::GetPostEncodeCmdCount(u32* count)
{
    return Guarded([&] { return mComponents.GetPostEncodeCmdCount(Required(count)); });
}

VRESULT CVTranscoderEngine::GetPostEncodeCmd(u32 index, IVUnknown** command)
{
    return Guarded([&] { return mComponents.GetPostEncodeCmd(index, Required(command)); });
}

VRESULT CVTranscoderEngine::CreatePostEncodeCmd(u32 id, IVUnknown** command)
{
    return Guarded([&] { return mComponents.CreatePostEncodeCmd(id, Required(command)); });
}

VRESULT CVTranscoderEngine::CreatePushPipeline(IVPushPipeline** pipeline)
{
    return Guarded([&] { return HandOut(pipeline, Make<CVPushPipeline>(mServices.get(), this)); });
}

VRESULT CVTranscoderEngine::CreatePullPipeline(IVPullPipeline** pipeline)
{
    return Guarded([&] { return HandOut(pipeline, Make<CVPullPipeline>(mServices.get(), this)); });
}

VRESULT CVTranscoderEngine::SetSideFileText(const char16_t* text)
{
    return Locked(mLock, [&] { mSideFileText = TextOrEmpty(text); });
}

VRESULT CVTranscoderEngine::PushTranscode(IVVideoSource* video, const TessTimeCode* videoStart,
                                          const TessTimeCode* videoEnd, IVAudioSource* audio,
                                          const TessTimeCode* audioStart, const TessTimeCode* audioEnd,
                                          IVPresetStream* presetStream, const char16_t* outputPath,
                                          const u8* blob, u32 blobSize, u32 /*reserved*/,
                                          IVTranscodeProgress* progress)
{
    const TranscodeRequest request{video,        videoStart, videoEnd, audio,    audioStart, audioEnd,
                                   presetStream, outputPath, blob,     blobSize, progress};
    return Guarded([&] { return RunPushTranscode(*this, request, SideFileText()); }, kErrUnknown);
}

std::u16string CVTranscoderEngine::SideFileText()
{
    const VCriticalSectionLock lock(mLock);
    return mSideFileText;
}

} // namespace Tessaro
