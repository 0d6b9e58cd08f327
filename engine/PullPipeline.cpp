/*
 * Forwards encoding and the pull operations to the pull writer that `LoadPreset` takes from the
 * loaded configuration. Operations A to D also answer when there is no writer, while `Encode` and
 * operations E to G need one and fail through `Writer`. A, B and D run without the lock.
 */
#include "engine/PullPipeline.h"

namespace Tessaro {

VRESULT CVPullPipeline::LoadPreset(IVPresetStream* stream, _VHeaderAttributes** header)
{
    return Locked(mLock, [&] {
        const VRESULT result = mCore->LoadPreset(stream, header, /*pushWriter=*/false);
        // Even a load that failed may have replaced the writer.
        mPullWriter = mCore->Configuration().Writer<IVPullWriter>();
        return result;
    });
}

VRESULT CVPullPipeline::Encode()
{
    return Locked(mLock, [&] {
        // The output is prepared before the writer is asked for, and a failure here ends the call
        // with the writer not started.
        Check(mCore->PrepareOutput(kPassWriting));
        return Writer().Encode();
    });
}

VRESULT CVPullPipeline::PullOperationA(u32* first, void* second, void* third)
{
    return Guarded([&] {
        Require(first != nullptr, kErrWriterNotFound);
        // Without a writer, `first` receives 1.
        return mPullWriter ? mPullWriter->PullOperationA(first, second, third) : Store(first, 1);
    });
}

VRESULT CVPullPipeline::PullOperationB(u32 first, void* second, void* third)
{
    return Guarded([&] {
        // Tested before the writer is, so a 0 answers `kErrWriterNotFound` even when a writer is
        // there.
        Require(first != 0, kErrWriterNotFound);
        return mPullWriter ? mPullWriter->PullOperationB(first, second, third) : kOK;
    });
}

VRESULT CVPullPipeline::PullOperationC(u32 first, void* second)
{
    return Locked(mLock, [&] { return mPullWriter ? mPullWriter->PullOperationC(first, second) : kOK; });
}

VRESULT CVPullPipeline::PullOperationD(void* first, void* second, void* third)
{
    return Guarded([&] { return mPullWriter ? mPullWriter->PullOperationD(first, second, third) : kOK; });
}

VRESULT CVPullPipeline::PullOperationE(u8 value)
{
    return Locked(mLock, [&] { return Writer().PullOperationE(value); });
}

VRESULT CVPullPipeline::PullOperationF()
{
    return Locked(mLock, [&] { return Writer().PullOperationF(); });
}

VRESULT CVPullPipeline::PullOperationG()
{
    return Locked(mLock, [&] { return Writer().PullOperationG(); });
}

IVPullWriter& CVPullPipeline::Writer() const
{
    Require(static_cast<bool>(mPullWriter), kErrWriterNotFound);
    return *mPullWriter;
}

} // namespace Tessaro
