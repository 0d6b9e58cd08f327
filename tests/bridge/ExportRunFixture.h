#pragma once

#include "InstanceFixture.h"
#include "platform/framework/Application.h"
#include "platform/host/PixelBuffers.h"
#include "tessaro/support/HostConnection.h"

namespace Tessaro::Testing {

/// The ticks of one frame, at 25 a second.
constexpr HostTicks kFrame = kHostTicksPerSecond / 25;

constexpr Host::Streams kVideoAndAudio{.video = true, .audio = true};
constexpr Host::Streams kVideoAlone{.video = true};
constexpr Host::Streams kAudioAlone{.audio = true};

/// A pixel's blue, green and red are its frame, row and column. Each render is recorded:
/// "sequence.DrawFrame(2)".
inline HostResult DrawNumberedFrame(HostTicks time, const Host::Canvas& canvas)
{
    const i64 frame = time / kFrame;
    return Calls().Through("sequence.DrawFrame(" + std::to_string(frame) + ')', [&] {
        for (u32 y = 0; y < canvas.height; ++y) {
            for (u32 x = 0; x < canvas.width; ++x)
                std::ranges::copy(std::array<u8, 4>{u8(frame), u8(y), u8(x), 255}, canvas.Row(y) + 4 * x);
        }
        return kHostOK;
    });
}

/// As a 16-bit number, a sample is its position × 100 + its channel.
inline HostResult FillNumberedSamples(const Host::AudioBlock& block)
{
    for (u32 channel = 0; channel < block.channels.size(); ++channel) {
        for (u32 i = 0; i < block.count; ++i)
            block.channels[channel][i] = static_cast<f32>((block.firstSample + i) * 100 + channel) / 32768;
    }
    return kHostOK;
}

/// `host`, except that it gives a copy of its `Suite`, which `change` may alter. Only one such host of each
/// suite at a time.
template <class Suite>
exportStdParms WithChangedSuite(const exportStdParms& host, void (*change)(Suite&))
{
    static exportStdParms inner;
    static Suite copy;
    static BasicSuite basic;
    inner = host;
    const ZELWrapper::HostConnection connection{host};
    copy = connection.AcquireSuite<Suite>();
    connection.ReleaseSuite(&copy);
    change(copy);

    basic = *host.getBasicSuite();
    basic.AcquireSuite = [](const char* name, i32 version, const void** suite) {
        const HostResult result = inner.getBasicSuite()->AcquireSuite(name, version, suite);
        if (result == kHostOK && std::string_view(name) == Suite::kName)
            *suite = &copy;
        return result;
    };
    return {host.interfaceVersion, [] { return &std::as_const(basic); }};
}

/// Exports three frames of 2 by 2 pixels, in which every pixel and every sample tells where it belongs. The
/// writer asks for 100 samples a second: four to a frame.
class ExportRunFixture : public InstanceFixture {
protected:
    ExportRunFixture()
    {
        mSequence.format = {.width = 2, .height = 2, .ticksPerFrame = kFrame, .duration = 3 * kFrame};
        mSequence.draw = DrawNumberedFrame;
        mSequence.fill = FillNumberedSamples;
        StartOver();
        Open();
    }

    ~ExportRunFixture() override { Calls().Reset(); }

    /// Between the cases of a table: forgets the recording's rules and the writer's scripted answers.
    void StartOver()
    {
        Calls().Reset();
        mWriter.info = WriterScript::AcceptEverything();
        mWriter.info[kInfoSampleRates] = Answer(1u, 100u);
    }

    /// What the other members tell is of the latest export. However that ends, it must leave nothing behind.
    HostResult Export(Host::Streams streams = kVideoAndAudio, const Host::ExportOptions& options = {})
    {
        const int writerObjects = mWriter.liveObjects;
        const HostResult result = ExportLeavingRenders(streams, options);

        EXPECT_EQ(mExporter->State().GetOutstanding(), Host::Outstanding{});
        EXPECT_EQ(Host::LivePixelBufferCount(), 0);
        EXPECT_EQ(mWriter.liveObjects, writerObjects);
        return result;
    }

    /// `Export`, for a host that may still be rendering what it was asked for once the export has returned.
    HostResult ExportLeavingRenders(Host::Streams streams, const Host::ExportOptions& options = {})
    {
        Calls().Clear();
        mWriter.pushes.clear();
        mEvents.clear();
        mTraces.clear();
        mExporter->SetStreams(streams);
        return mExporter->Export(mSandbox.Path("out.tst"), options);
    }

    /// The writer's passes and pushes in a word each: "begin video audio finished". One that failed is among
    /// them.
    static std::string Written()
    {
        std::string words;
        for (const std::string& line : Calls().Only({"BeginPass", "PushData", "EndPass"})) {
            for (const char* word : {"video", "audio", "finished", "aborted"}) {
                if (line.ends_with(word + std::string(")")))
                    words += word;
            }
            words += line.starts_with("writer.BeginPass") ? "begin " : " ";
        }
        return words.substr(0, words.size() - 1);
    }

    /// The frame whose picture each pushed frame shows.
    std::vector<int> Pictures() const
    {
        std::vector<int> pictures;
        for (const Push& push : mWriter.Pushes(kVideoStream))
            pictures.push_back(push.bytes.at(0));
        return pictures;
    }

    /// One member of each push of a kind: `Each(kAudioStream, &Push::size)`.
    template <class T>
    std::vector<T> Each(u32 streamKind, T Push::*member) const
    {
        std::vector<T> values;
        for (const Push& push : mWriter.Pushes(streamKind))
            values.push_back(push.*member);
        return values;
    }

    void UseWindowsMedia()
    {
        mWriter.fileTypes[0].fourCC = kFourCCWindowsMedia;
        mWriter.info[kInfoFrameRates] = Answer(kFrame, kFrame);
    }
};

} // namespace Tessaro::Testing
