/*
 * Builds a push pipeline with a writer and a source description, and wraps its push calls in short
 * helpers for the tests. The constructor runs StartOver, which a test may run again for a fresh
 * pipeline, after which it has to add its filters and commands anew. AddFilter and AddCommand both
 * go through Add, and this empties the call log just as StartOver does, so a test reads calls from
 * after its setup. PushFrame and PushAudio both end in PushPlane.
 */
#pragma once

#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

namespace Tessaro::Testing {

/// Keeps nothing, and answers no question but perhaps that of the interleave.
struct SilentInputProperties final : RefCounted<SilentInputProperties, IVInputProperties> {
    explicit SilentInputProperties(std::optional<u32> answered = std::nullopt) : interleave(answered) {}

    VRESULT GetExtraValue1(u32*) override { return kErrAPIFailure; }
    VRESULT SetFrameSize(u32, u32) override { return kOK; }
    VRESULT GetFrameSize(u32*, u32*) override { return kErrAPIFailure; }
    VRESULT SetPixelFormat(u32) override { return kOK; }
    VRESULT GetPixelFormat(u32*) override { return kErrAPIFailure; }
    VRESULT SetFrameRate(f32) override { return kOK; }
    VRESULT GetFrameRate(f32*) override { return kErrAPIFailure; }
    VRESULT SetVideoValue(u32) override { return kOK; }
    VRESULT GetVideoValue(u32*) override { return kErrAPIFailure; }
    VRESULT SetVideoDuration(const TessTimeCode*) override { return kOK; }
    VRESULT GetVideoDuration(TessTimeCode*) override { return kErrAPIFailure; }
    VRESULT SetVideoFlag(u8) override { return kOK; }
    VRESULT GetVideoFlag(u8*) override { return kErrAPIFailure; }
    VRESULT SetAudioChannelMask(u32) override { return kOK; }
    VRESULT GetAudioChannelMask(u32*) override { return kErrAPIFailure; }
    VRESULT SetAudioChannelCount(u32) override { return kOK; }
    VRESULT GetAudioChannelCount(u32*) override { return kErrAPIFailure; }
    VRESULT SetBitsPerSample(u32) override { return kOK; }
    VRESULT GetBitsPerSample(u32*) override { return kErrAPIFailure; }
    VRESULT SetSampleRate(u32) override { return kOK; }
    VRESULT GetSampleRate(u32*) override { return kErrAPIFailure; }
    VRESULT SetAudioFeature(u32) override { return kOK; }
    VRESULT GetAudioFeature(u32*) override { return kErrAPIFailure; }
    VRESULT SetInterleave(u32) override { return kOK; }
    VRESULT GetInterleave(u32* value) override
    {
        // Without a value the getter fails and leaves `value` unwritten, as the other getters do.
        return interleave ? Store(value, *interleave) : kErrAPIFailure;
    }
    VRESULT SetAudioDuration(const TessTimeCode*) override { return kOK; }
    VRESULT GetAudioDuration(TessTimeCode*) override { return kErrAPIFailure; }
    VRESULT SetAudioChunkSize(u32) override { return kOK; }
    VRESULT GetAudioChunkSize(u32*) override { return kErrAPIFailure; }
    VRESULT GetExtraValue2(u32*) override { return kErrAPIFailure; }

    // Lets a source say that its audio is planar while its channel count stays unreadable.
    std::optional<u32> interleave;
};

/// A push pipeline with the scripted writer, an output path in the sandbox, and a source of 2 by 2 pixels.
class PushPipelineFixture : public EngineFixture {
protected:
    // Two pixels of four bytes, so a whole frame is 2 * 8 = 16 bytes, the default size in
    // PushFrame.
    static constexpr i32 kRowBytes = 8;

    PushPipelineFixture() { StartOver(); }

    void StartOver()
    {
        mPipeline = NewPushPipeline();
        mSource = QueryOrThrow<IVInputProperties2>(Fetch(mPipeline, &IVPipeline::GetInputProperties));
        mSource->SetFrameSize(2, 2);
        Check(mPipeline->AddComponent(kWriterComponent, NewWriter().get(), 1));
        Check(mPipeline->SetOutputPath(mSandbox.Path("out.tst").c_str()));
        // Setup calls must not show up in the lists and counts that a test compares.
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
        // Pointer, size and row length each go in as an array of one element, by the address of a
        // parameter or local that ends with this call.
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
    // Belongs to the pipeline that StartOver made. A test that assigns mPipeline itself leaves
    // this on the old pipeline's properties.
    VInterfacePtr<IVInputProperties2> mSource;

private:
    void Add(u32 kind, IVUnknown& component, u32 enabled)
    {
        // The kind as a whole is switched on first, so `enabled` = 0 turns off this one component
        // and leaves others of its kind running.
        Check(mPipeline->EnableComponentKind(kind, 1));
        Check(mPipeline->AddComponent(kind, &component, enabled));
        Calls().Clear();
    }
};

} // namespace Tessaro::Testing
