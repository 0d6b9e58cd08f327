#pragma once

#include "platform/host/ExportContext.h"
#include "platform/host/StandardParameters.h"
#include "tessaro/support/HostConnection.h"

#include <gmock/gmock.h>

#include <functional>

namespace Host {

/// A sequence made of whatever a test puts in.
struct CustomSequence : Sequence {
    SequenceFormat format;
    std::vector<u32> pixelFormats = {kHostPixelBGRA};
    std::function<HostResult(HostTicks, const Canvas&)> draw = [](HostTicks, const Canvas&) { return kHostOK; };
    std::optional<u32> repeatCount = 1;
    std::function<HostResult(const AudioBlock&)> fill;
    std::vector<Marker> markers;

    SequenceFormat Format() const override { return format; }
    std::vector<u32> PixelFormats() const override { return pixelFormats; }
    HostResult DrawFrame(HostTicks time, const Canvas& canvas) override { return draw(time, canvas); }
    std::optional<u32> RepeatCount(HostTicks, HostTicks) override { return repeatCount; }
    HostResult FillAudio(const AudioBlock& block) override { return fill(block); }
    std::span<const Marker> Markers() const override { return markers; }
};

struct MockListener : Listener {
    MOCK_METHOD(void, OnProgressText, (const std::u16string&), (override));
    MOCK_METHOD(HostResult, OnProgress, (f32), (override));
    MOCK_METHOD(void, WaitWhilePaused, (), (override));
    MOCK_METHOD(void, OnEvent, (const Event&), (override));
};

/// One export's host, reached as the library reaches it.
class HostFixture : public testing::Test {
protected:
    static constexpr u32 kRenderThreads = 2;

    template <class Table>
    static const Table& Suite()
    {
        return ZELWrapper::HostConnection{StandardParameters()}.AcquireSuite<Table>();
    }

    CustomSequence mSequence;
    testing::StrictMock<MockListener> mListener;
    std::optional<ExportContext> mContext{std::in_place, mSequence, mListener, kRenderThreads};
    const u32 mID = mContext->ID();
};

} // namespace Host
