#pragma once

#include "services/CodecRecord.h"
#include "services/EncoderLibraries.h"
#include "services/LoadedLibraries.h"
#include "services/MemoryService.h"
#include "services/OnePerProcess.h"
#include "tessaro/Codec.h"
#include "tessaro/support/ScopedService.h"

#include <optional>

namespace Tessaro {

/// The codec libraries behind the codec-info service. The engine fills it and keeps it alive; the libraries
/// that it loads stay loaded until its last release. Any thread may call.
class CVCodecRegistry final : public OnePerProcess<CVCodecRegistry, IVUnknown>, public MemoryServiceAllocated {
public:
    using CleanupCallback = void (*)();

    /// A new registry has no records. Empty when none can be made.
    static VInterfacePtr<CVCodecRegistry> GetInstance();

    ~CVCodecRegistry();

    /// Fills the empty registry from the host's codec folder: from the cache if that is current, else by a
    /// scan.
    void LoadCodecPlugins(IVServicesManager& services);

    u32 GetCodecCount() const;
    /// Valid while the registry lives. Throws `kErrInvalidIndex`.
    const VCodecRecord& GetCodec(u32 codec) const;

    /// Loads the library on first use; `kErrCannotLoadLibrary` when it or its entry point cannot be had, and
    /// then the next call looks again. A library that loaded stays loaded until the registry goes, whether or
    /// not it had the entry point. With a null mediator or manager it only loads.
    VRESULT CallEntryPoint(u32 codec, IVPropertyMediator* mediator, IVServicesManager* manager, void** out);
    /// `callback` runs once, before codec libraries are next unloaded.
    VRESULT AddCleanupCallback(CleanupCallback callback);

    VRESULT GetH264EncoderFunctions(VEncoderFunctionTable* out)
    {
        return GetEncoderFunctions(Encoder::kH264, out);
    }
    VRESULT GetMPEG2EncoderFunctions(VEncoderFunctionTable* out)
    {
        return GetEncoderFunctions(Encoder::kMPEG2, out);
    }

private:
    struct Codec {
        VCodecRecord record;
        VGetCodecIteratorProc entryPoint = nullptr;
    };

    CVCodecRegistry() = default;

    /// Answers the host's codec folder.
    std::u16string SetServicesManager(IVServicesManager& services);
    std::vector<VCodecRecord> Discover(const std::u16string& folderPath, IVServicesManager& services);
    VGetCodecIteratorProc ResolveEntryPoint(u32 codec);
    void RunCleanupCallbacks();
    VRESULT GetEncoderFunctions(Encoder encoder, VEncoderFunctionTable* out);

    /// Never held while a plug-in's entry point or callback runs.
    mutable VCriticalSection mLock;
    LoadedLibraries mLibraries;
    EncoderLibraries mEncoders;
    std::optional<ScopedService<VHostServices02>> mHost;
    std::vector<Codec> mCodecs;
    std::vector<CleanupCallback> mCleanupCallbacks;
};

} // namespace Tessaro
