#pragma once

#include "platform/framework/Application.h"
#include "platform/framework/Trace.h"
#include "platform/host/Exporter.h"
#include "platform/host/PixelBuffers.h"
#include "tests/support/BridgeFixture.h"
#include "tests/support/RecordedHost.h"

#include <gmock/gmock.h>

namespace Tessaro::Testing {

/// The ticks of one frame, at 25 a second.
constexpr HostTicks kFrame = kHostTicksPerSecond / 25;

constexpr Host::Streams kVideoAndAudio{.video = true, .audio = true};
constexpr Host::Streams kVideoAlone{.video = true};
constexpr Host::Streams kAudioAlone{.audio = true};

/// Three frames of 2 by 2 pixels in which every pixel and every sample tells where it belongs. A pixel's blue,
/// green and red are its frame, row and column; as a 16-bit number, a sample is its position × 100 + its
/// channel. Each render is recorded: "sequence.DrawFrame(2)".
struct NumberedSequence : Host::Sequence {
    Host::SequenceFormat format{.width = 2, .height = 2, .ticksPerFrame = kFrame, .duration = 3 * kFrame};
    /// Called on the render threads too.
    std::function<std::optional<u32>(i64 frame)> repeatCount = [](i64) { return 1; };
    /// Before this position there is "no more audio".
    i64 firstAudibleSample = 0;
    std::vector<Host::Marker> markers;

    Host::SequenceFormat Format() const override { return format; }
    std::optional<u32> RepeatCount(HostTicks time, HostTicks) override { return repeatCount(time / kFrame); }
    std::span<const Host::Marker> Markers() const override { return markers; }

    HostResult DrawFrame(HostTicks time, const Host::Canvas& canvas) override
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

    HostResult FillAudio(const Host::AudioBlock& block) override
    {
        if (block.firstSample < firstAudibleSample)
            return SequenceAudioSuite::kNoMoreAudio;
        for (u32 channel = 0; channel < block.channels.size(); ++channel) {
            for (u32 i = 0; i < block.count; ++i)
                block.channels[channel][i] = static_cast<f32>((block.firstSample + i) * 100 + channel) / 32768;
        }
        return kHostOK;
    }
};

/// Exports that sequence through the recorded host to the scripted writer, which asks for 100 samples a second:
/// four to a frame.
class ExportRunFixture : public BridgeFixture, Host::Listener {
protected:
    ExportRunFixture()
    {
        StartOver();
        StartBridge();
        std::vector<Host::FileType> fileTypes;
        ZELWrapper::GetWriterList(fileTypes);
        Host::Listener& listener = *this;
        mExporter.emplace(fileTypes.at(0), mSequence, listener, RecordedHost(Host::StandardParameters()));

        mxocore::debug::SetTraceLevel("ZELWrapper", 6);
        mxocore::debug::SetTraceSink([this](std::string_view line) {
            const size_t start = line.find("<6> ") + 4;
            mTraces.emplace_back(line.substr(start, line.find('\r') - start));
        });
    }

    ~ExportRunFixture() override
    {
        Calls().Reset();
        mxocore::debug::SetTraceLevel("ZELWrapper", 0);
        mxocore::debug::SetTraceSink(nullptr);
        STH::SetApplicationType(STH::kStandardApplication);
    }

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
        Calls().Clear();
        mWriter.pushes.clear();
        mEvents.clear();
        mTraces.clear();
        const int writerObjects = mWriter.liveObjects;

        mExporter->SetStreams(streams);
        const HostResult result = mExporter->Export(mSandbox.Path("out.tst"), options);

        EXPECT_EQ(mExporter->State().GetOutstanding(), Host::Outstanding{});
        EXPECT_EQ(Host::LivePixelBufferCount(), 0);
        EXPECT_EQ(mWriter.liveObjects, writerObjects);
        return result;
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

    WriterState& Writer() const { return mWriter.writers.Newest(); }

    NumberedSequence mSequence;
    std::vector<Host::Event> mEvents;
    Lines mTraces; ///< Without the fields that every line starts with.

private:
    void OnEvent(const Host::Event& event) override { mEvents.push_back(event); }

    std::optional<Host::Exporter> mExporter;
};

} // namespace Tessaro::Testing
