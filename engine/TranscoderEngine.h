#pragma once

#include "engine/ComponentPlugins.h"
#include "engine/WriterFactory.h"
#include "services/CodecRegistry.h"
#include "tessaro/ErrorManager.h"

namespace Tessaro {

/// The engine: it starts and stops the libraries below it, and is a front for the classes that do its work.
class CVTranscoderEngine final : public OnePerProcess<CVTranscoderEngine, IVTranscoderEngine6>,
                                 public MemoryServiceAllocated {
public:
    /// The running engine, or a new one that is started with `hook`; empty when the start fails. Throws only
    /// what `hook` throws when it is offered the memory service.
    static VInterfacePtr<CVTranscoderEngine> GetInstance(VAcquireHook hook);

    /// The process-wide services manager, made if need be, with `hook` installed unless that is null. Empty
    /// when none can be made.
    static VInterfacePtr<IVServicesManager> GetSharedServicesManager(VAcquireHook hook);

    ~CVTranscoderEngine() { Shutdown(); }

    /// Start-up runs neither. Do not call them while another thread asks for filters or commands.
    VRESULT LoadFilterPlugins();
    VRESULT LoadPostEncodePlugins();

    VRESULT GetFileTypeCount(u32* count) override;
    VRESULT GetFileTypeList(VFileTypeList* list, u32* byteSize) override;
    const std::vector<VFileTypeRecord>& GetFileTypeRecords() override { return mWriters.FileTypes(); }

    VRESULT CreatePushWriter(u32 fileTypeIndex, IVUnknown** writer) override;
    VRESULT CreatePushWriter(u32 fileTypeIndex, IVUnknown** writer, IVServicesManager* services) override;
    VRESULT CreatePullWriter(u32 fileTypeIndex, IVUnknown** writer) override;

    VRESULT CreatePushWriterFromPreset(IVPresetStream* stream, IVUnknown** writer,
                                       _VHeaderAttributes** header) override;
    VRESULT CreatePushWriterFromPreset(IVPresetStream* stream, IVUnknown** writer, IVServicesManager* services,
                                       _VHeaderAttributes** header) override;
    VRESULT CreatePullWriterFromPreset(IVPresetStream* stream, IVUnknown** writer,
                                       _VHeaderAttributes** header) override;
    VRESULT IsPresetForWriter(IVPresetStream* stream, IVUnknown* writer, bool* result) override;
    VRESULT SavePreset(IVPresetStream* target, IVUnknown* writer, const _VHeaderAttributes* header) override;
    VRESULT CreatePresetFileParser(IVPresetFileParser** parser) override;

    VRESULT GetServicesManager(IVServicesManager** out) override { return HandOut(out, mServices); }
    VRESULT CreateServicesManager(u64 hostData, IVServicesManager** out) override;

    VRESULT GetFilterCount(u32 streamKind, u32* count) override;
    VRESULT GetFilter(u32 streamKind, u32 index, IVUnknown** filter) override;
    VRESULT CreateFilter(u32 id, IVUnknown** filter) override;
    VRESULT GetPostEncodeCmdCount(u32* count) override;
    VRESULT GetPostEncodeCmd(u32 index, IVUnknown** command) override;
    VRESULT CreatePostEncodeCmd(u32 id, IVUnknown** command) override;

    VRESULT CreatePushPipeline(IVPushPipeline** pipeline) override;
    VRESULT CreatePullPipeline(IVPullPipeline** pipeline) override;

    VRESULT Reserved21() override { return kWarnOptionNotSupported; }
    VRESULT Reserved22(u32* out) override { return Store(out, 0); }
    VRESULT Reserved23() override { return kWarnOptionNotSupported; }

    VRESULT SetSideFileText(const char16_t* text) override;
    VRESULT PushTranscode(IVVideoSource* video, const TessTimeCode* videoStart, const TessTimeCode* videoEnd,
                          IVAudioSource* audio, const TessTimeCode* audioStart, const TessTimeCode* audioEnd,
                          IVPresetStream* presetStream, const char16_t* outputPath, const u8* blob,
                          u32 blobSize, u32 reserved, IVTranscodeProgress* progress) override;

private:
    explicit CVTranscoderEngine(VInterfacePtr<IVServicesManager> services);

    static VInterfacePtr<CVTranscoderEngine> Start(VInterfacePtr<IVServicesManager> services);
    VRESULT Initialize();
    void Shutdown();

    std::u16string SideFileText();

    // First, so that they are unloaded last.
    LoadedLibraries mLibraries;
    const Library mPresetReader;

    const VInterfacePtr<IVServicesManager> mServices;
    /// What the engine acquired, and ours kept alive for it: a host may release the engine after the library's
    /// own static objects are gone.
    std::shared_ptr<IVErrorManager> mErrorManagerShare;
    std::optional<ScopedService<IVErrorManager>> mErrorManager;
    VInterfacePtr<CVCodecRegistry> mCodecs;
    WriterCatalogue mWriters;
    WriterFactory mWriterFactory{mWriters, mLibraries};
    ComponentPlugins mComponents;
    std::u16string mSideFileText;

    /// Guards the libraries and the side-file text, and keeps preset operations apart.
    VCriticalSection mLock;
};

} // namespace Tessaro
