#pragma once

#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

namespace Tessaro::Testing {

/// A push pipeline with the scripted writer, an output path in the sandbox, and a source of 2 by 2 pixels.
class PushPipelineFixture : public EngineFixture {
protected:
    static constexpr i32 kRowBytes = 8;

    PushPipelineFixture() { StartOver(); }

    void StartOver()
    {
        mPipeline = NewPushPipeline();
        mSource = QueryOrThrow<IVInputProperties2>(Fetch(mPipeline, &IVPipeline::GetInputProperties));
        mSource->SetFrameSize(2, 2);
        Check(mPipeline->AddComponent(kWriterComponent, NewWriter().get(), 1));
        Check(mPipeline->SetOutputPath(mSandbox.Path("out.tst").c_str()));
        Calls().Clear();
    }

    void AddFilter(FilterSpec filter, u32 enabled = 1)
    {
        Add(kFilterComponent, *NewFilter(std::move(filter)), enabled);
    }

    void AddCommand(CommandSpec command, u32 enabled = 1)
    {
        Add(kPostEncodeComponent, *NewCommand(std::move(command)), enabled);
    }

    /// One plane.
    VRESULT PushPlane(u32 streamKind, void* data, size_t size, i32 rowBytes, const TessTimeCode& time = {})
    {
        auto bytes = static_cast<u32>(size);
        return mPipeline->PushData(streamKind, 0, &data, &bytes, &rowBytes, &time, 0);
    }

    VRESULT PushFrame(Bytes frame = Bytes(2 * kRowBytes), i64 number = 0)
    {
        return PushPlane(kVideoStream, frame.data(), frame.size(), kRowBytes, TessTimeCode::Count(number));
    }

    VRESULT PushAudio(Bytes samples = Bytes(4))
    {
        return PushPlane(kAudioStream, samples.data(), samples.size(), 0);
    }

    VInterfacePtr<IVPushPipeline5> mPipeline;
    VInterfacePtr<IVInputProperties2> mSource;

private:
    void Add(u32 kind, IVUnknown& component, u32 enabled)
    {
        Check(mPipeline->EnableComponentKind(kind, 1));
        Check(mPipeline->AddComponent(kind, &component, enabled));
        Calls().Clear();
    }
};

} // namespace Tessaro::Testing
