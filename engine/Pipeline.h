#pragma once

#include "engine/PassComponents.h"
#include "engine/PipelineConfiguration.h"
#include "services/MemoryService.h"
#include "tessaro/Engine.h"
#include "tessaro/support/CriticalSection.h"
#include "tessaro/support/RefCounted.h"

namespace Tessaro {

/// The core of a push or pull pipeline: it holds the job's configuration and never moves media itself.
/// Its lock is held by the changes to the components, the output path and the input properties, by the preset
/// save and load, and by the post-encode run, so that those exclude one another. The reads and the other steps
/// around the passes take none, and neither do the settings: their accessors read and write the configuration
/// as they find it. The outer pipeline's pass steps call those with its lock held, and the preset save and load
/// with this one's. But the front forwards the reads of `IVPipeline` without a lock (PipelineFront.h), and the
/// push pipeline's own settings operations take none at all: their caller must keep the pipeline from being
/// changed on another thread meanwhile.
///
/// Nothing reaches a core but through its front (PipelineFront.h), and every call that takes this lock is made
/// with the front's lock already held. So the two locks are always taken in one order, the front's first, and
/// cannot deadlock; a call here must never lead back into the front.
class CVPipeline final : public RefCounted<CVPipeline, IVPipeline>, public MemoryServiceAllocated {
public:
    /// Without both `services` and `engine`, presets can be neither loaded nor saved.
    CVPipeline(IVServicesManager* services, IVTranscoderEngine6* engine);

    VRESULT AddComponent(u32 kind, IVUnknown* component, u32 enabled) override;
    VRESULT EnableComponentKind(u32 kind, u32 enabled) override;
    VRESULT IsComponentKindEnabled(u32 kind, u32* enabled) override;
    VRESULT EnableComponent(u32 kind, u32 index, u32 enabled) override;
    VRESULT IsComponentEnabled(u32 kind, u32 index, u32* enabled) override;
    VRESULT GetComponentCount(u32 kind, u32* count) override;
    VRESULT GetComponent(u32 kind, u32 index, IVUnknown** out) override;
    VRESULT RemoveComponent(u32 kind, u32 index) override;
    VRESULT RemoveComponentObject(IVUnknown* component) override;
    VRESULT SetOutputPath(const char16_t* path) override;
    VRESULT GetOutputPath(char16_t* buffer, u32* length) override;
    /// Always fails: only the outer pipeline knows which kind of writer to create.
    VRESULT LoadPreset(IVPresetStream*, _VHeaderAttributes**) override { return kErrAPIFailure; }
    VRESULT SavePreset(IVPresetStream* target, const _VHeaderAttributes* header) override;
    VRESULT GetInputProperties(IVInputProperties** out) override;
    VRESULT GetPassCount(u32 streamKind, u32* passes) override;
    VRESULT Reserved() override { return kWarnOptionNotSupported; }
    VRESULT GetHint(u32 id, const void* input, void* output, u32* outputSize, void* preferred,
                    u32* preferredSize) override;

    virtual VRESULT LoadPreset(IVPresetStream* stream, _VHeaderAttributes** header, bool pushWriter);
    virtual VRESULT SetInputProperties(IVInputProperties* properties);

    // The steps around a job's passes. What a plug-in throws is left to the outer pipeline.

    /// Gives the writer its output path, and hands it to the post-encode commands that ask for it.
    VRESULT PrepareOutput(u32 flags);
    /// After a failure `components` holds what was gathered up to then.
    VRESULT CollectPassComponents(u32 flags, PassComponents& components, VInterfacePtr<IVWriter>& writer);
    /// Runs the commands, enabled or not, up to the first that fails.
    VRESULT RunPostEncodeCommands(u32 flags);

    // The settings behind `IVPushPipeline2` and `IVPushPipeline3`. None takes a lock; see above.

    VRESULT SetFlagA(u8 flag) { return Store(&mConfiguration.flagA, flag); }
    VRESULT GetFlagA(u8* flag) const { return Store(flag, mConfiguration.flagA); }
    VRESULT SetFlagB(u8 flag) { return Store(&mConfiguration.flagB, flag); }
    VRESULT GetFlagB(u8* flag) const { return Store(flag, mConfiguration.flagB); }
    VRESULT SetGroupIndex(u32 index) { return Store(&mConfiguration.groupIndex, index); }
    VRESULT GetGroupIndex(u32* index) const { return Store(index, mConfiguration.groupIndex); }
    VRESULT SetSettingRecord(u8 a, const u32 values[4], u8 b);
    VRESULT GetSettingRecord(u8* a, u32 values[4], u8* b) const;
    VRESULT SetBlob(const void* data, u32 size);
    VRESULT GetBlob(void* buffer, u32* size) const;
    const u8* GetBlobData() const { return mConfiguration.blob.data(); }
    u32 GetBlobSize() const { return static_cast<u32>(mConfiguration.blob.size()); }

    const PipelineConfiguration& Configuration() const { return mConfiguration; }
    IVInputProperties& InputProperties() const { return *mInputProperties; }
    /// Null until one is set.
    const char16_t* OutputPath() const;

private:
    ComponentList& Components(u32 kind);
    /// The writer that a job with these pass flags writes to, if any.
    VInterfacePtr<IVWriter> OutputWriter(u32 flags) const;
    bool RunsCommands(u32 flags) const;
    void RequirePresetSupport() const;

    // First, so that it is released last: the engine keeps the libraries of all the other objects loaded.
    VInterfacePtr<IVTranscoderEngine6> mEngine;
    VInterfacePtr<IVServicesManager> mServices;
    VInterfacePtr<IVPresetFileParser> mPreset;
    VInterfacePtr<IVInputProperties> mInputProperties;
    PipelineConfiguration mConfiguration;
    VCriticalSection mLock;
};

} // namespace Tessaro
