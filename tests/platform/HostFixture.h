/*
 * Gives each test its own sequence, listener and living exporter, plus access to the host's
 * function tables.
 */
#pragma once

#include "platform/host/ExporterState.h"
#include "platform/host/StandardParameters.h"
#include "tessaro/support/HostConnection.h"
#include "tests/support/CustomSequence.h"

#include <gmock/gmock.h>

namespace Host {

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
        // The connection ends with this statement, so the table must outlive it.
        return ZELWrapper::HostConnection{StandardParameters()}.AcquireSuite<Table>();
    }

    CustomSequence mSequence;
    testing::StrictMock<MockListener> mListener;
    // Declared after the sequence and listener it uses, so it is destroyed first. Tests may reset
    // it early, and mID stays usable for checking refusals.
    std::optional<ExporterState> mState{std::in_place, mSequence, mListener, kRenderThreads};
    const u32 mID = mState->ID();
};

} // namespace Host
