#pragma once

#include "engine/PipelineFront.h"

namespace Tessaro {

class CVPullPipeline final : public PipelineFront<CVPullPipeline, IVPullPipeline> {
public:
    /// Keeps `engine` alive. Throws when memory is short.
    CVPullPipeline(IVServicesManager* services, IVTranscoderEngine6* engine) : PipelineFront(services, engine)
    {
    }

    VRESULT LoadPreset(IVPresetStream* stream, _VHeaderAttributes** header) override;

    VRESULT PullOperationA(u32* first, void* second, void* third) override;
    VRESULT PullOperationB(u32 first, void* second, void* third) override;
    VRESULT PullOperationC(u32 first, void* second) override;
    VRESULT PullOperationD(void* first, void* second, void* third) override;
    VRESULT Encode() override;
    VRESULT PullOperationE(u8 value) override;
    VRESULT PullOperationF() override;
    VRESULT PullOperationG() override;

private:
    /// Throws `kErrWriterNotFound` until a preset has brought one.
    IVPullWriter& Writer() const;

    /// Replaced only by `LoadPreset`, under the lock. Pull operations A, B and D read it without the lock, as
    /// they take none: a caller must not load a preset while another thread is inside one of those.
    VInterfacePtr<IVPullWriter> mPullWriter;
};

} // namespace Tessaro
