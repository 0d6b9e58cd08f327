#pragma once

#include "engine/AudioReorderer.h"
#include "engine/DiskSpaceWatch.h"
#include "engine/FilterChain.h"
#include "engine/PipelineFront.h"
#include "tessaro/WriterExtensions.h"

#include <optional>

namespace Tessaro {

class CVPushPipeline final : public PipelineFront<CVPushPipeline, IVPushPipeline5> {
public:
    /// Keeps `engine` alive. Throws when memory is short.
    CVPushPipeline(IVServicesManager* services, IVTranscoderEngine6* engine);

    VRESULT SetOutputPath(const char16_t* path) override;
    VRESULT LoadPreset(IVPresetStream* stream, _VHeaderAttributes** header) override;

    /// The first pass lets go of whatever an unfinished job still holds.
    VRESULT BeginPass(u32 pass, u32 flags) override;
    VRESULT EndPass(u32 pass) override;
    VRESULT EndPassWithStatus(u32 pass, u32 status) override;
    VRESULT PushData(u32 streamKind, u32 streamIndex, void** buffers, u32* size, i32* rowBytes,
                     const TessTimeCode* time, u32 flags) override;

    VRESULT SetUseHintService(u8 use) override { return mCore->SetFlagA(use); }
    VRESULT GetUseHintService(u8* use) override { return mCore->GetFlagA(use); }
    VRESULT SetSettingRecord(u8 a, const u32 values[4], u8 b) override;
    VRESULT GetSettingRecord(u8* a, u32 values[4], u8* b) override;
    VRESULT SetGroupIndex(u32 index) override { return mCore->SetGroupIndex(index); }
    VRESULT GetGroupIndex(u32* index) override { return mCore->GetGroupIndex(index); }
    VRESULT GetOutputFrameSize(void* first, void* second, void* third, void* fourth, void* fifth) override;
    VRESULT SetBlob(const void* data, u32 size) override { return mCore->SetBlob(data, size); }
    VRESULT GetBlob(void* buffer, u32* size) override { return mCore->GetBlob(buffer, size); }
    VRESULT SetFlagB(u8 flag) override { return mCore->SetFlagB(flag); }
    VRESULT GetFlagB(u8* flag) override { return mCore->GetFlagB(flag); }
    VRESULT GetTimeline(IVTimeline** out) override { return HandOut(out, mTimeline); }

private:
    /// The writing flag among others: the writer's pass count applies, the output folder is found for the
    /// free-space check, and a frame that no video filter takes goes straight to the writer.
    bool HasWritingFlag() const { return (mPassFlags & kPassWriting) != 0; }
    /// The writing flag alone: the free space is checked, and audio and the filters' output reach the writer.
    bool IsWritingOnly() const { return mPassFlags == kPassWriting; }

    u32 WriterPassCount() const;
    void BeginJob();
    void CollectComponents();
    VRESULT EndJob(VRESULT passResult);
    VRESULT EndWriterPass(u32 pass);

    VRESULT PushBuffer(u32 streamKind, u32 streamIndex, const PushedMedia& media);
    VRESULT PushAudio(u32 streamIndex, const PushedMedia& audio);
    bool HandsTheWriterEveryPlane() const;
    VRESULT PushVideoThroughChain(const PushedMedia& frame);

    const VInterfacePtr<IVTimeline> mTimeline;

    // The job. The formats are those of the caller's media: negotiation goes on to rewrite the input properties
    // with what the filters put out.
    PassComponents mComponents;
    VideoStreamFormat mSourceVideo{.size = {}}; ///< No rows until the first pass has read them.
    AudioStreamFormat mSourceAudio;
    /// What the writer's audio stream was told, if anything.
    std::optional<AudioStreamFormat> mWriterAudio;

    // The pass.
    u32 mPassFlags = 0;
    u32 mPassCount = 1;
    u32 mEndPassStatus = kPassFinished;

    DiskSpaceWatch mDiskSpace;
    FilterChain mFilterChain;
    AudioReorderer mAudioReorderer;
};

} // namespace Tessaro
