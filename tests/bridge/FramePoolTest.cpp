// The meeting place of the exporter thread and the render threads, on its own.
#include "bridge/FramePool.h"

#include "platform/host/StandardParameters.h"
#include "tessaro/support/HostConnection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <future>
#include <latch>
#include <new>
#include <set>
#include <thread>

namespace {

std::atomic<bool> sCountingAllocations = false;
std::atomic<size_t> sAllocations = 0;

} // namespace

// Every allocation of this program passes here, and is counted while a test asks for it. The forms that do not
// throw are replaced as well, so that every block that reaches the deletes below came from `malloc`.
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    if (sCountingAllocations)
        ++sAllocations;
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new(size_t size)
{
    if (void* block = operator new(size, std::nothrow))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}

namespace ZELWrapper {
namespace {

using Span = FramePool::Span;

class Pool : public testing::Test {
protected:
    static std::vector<ExportFrameBuffer> Buffers(size_t count)
    {
        static const HostConnection host{Host::StandardParameters()};
        std::vector<ExportFrameBuffer> buffers;
        for (size_t i = 0; i < count; ++i)
            buffers.emplace_back(64, host.AcquireSuite<TilebufSuite>(),
                                 host.AcquireSuite<TilebufCreatorSuite>());
        return buffers;
    }

    /// What a render thread does with a frame, whether it was asked for or not, and whether it rendered or not.
    static void Render(FramePool& pool, Span span, bool rendered = true)
    {
        if (!pool.Claim(span.frame))
            return;
        u8* pixels = rendered ? pool.BufferFor(span) : nullptr;
        if (pixels)
            pixels[0] = static_cast<u8>(span.frame);
        pool.Complete(span.frame, pixels != nullptr);
    }
};

// Frames 0 to 11 with pictures of 1, 3, 1, 2, 1, 4 frames, three buffers, renders completed in reverse order of
// their requests.
TEST_F(Pool, ShowsEachPictureForItsFramesAndTakesNothingFromTheHeapOnTheWay)
{
    FramePool pool(Buffers(3));
    const std::vector<Span> pictures = {{0, 1}, {1, 3}, {4, 1}, {5, 2}, {7, 1}, {8, 4}};
    std::vector<int> shown;
    std::vector<u8*> buffers;
    shown.reserve(12);
    buffers.reserve(12);

    size_t next = 0;
    std::vector<Span> requested;
    requested.reserve(3);
    sCountingAllocations = true;
    for (i64 frame = 0; frame < 12; ++frame) {
        while (next < pictures.size() && pictures[next].frame < frame + 3 && pool.Book(pictures[next]))
            requested.push_back(pictures[next++]);
        for (auto span = requested.rbegin(); span != requested.rend(); ++span)
            Render(pool, *span);
        requested.clear();

        u8* pixels = pool.WaitFor(frame);
        ASSERT_NE(pixels, nullptr) << frame;
        shown.push_back(pixels[0]);
        buffers.push_back(pixels);
        pool.Advance();
    }
    sCountingAllocations = false;

    EXPECT_EQ(sAllocations, 0);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 1, 4, 5, 5, 7, 8, 8, 8, 8}));
    EXPECT_EQ(std::set(buffers.begin(), buffers.end()).size(), 3);
    EXPECT_FALSE(pool.HasFailed());
}

// A render thread that is slow to convert holds up nobody but the exporter that waits for its frame.
TEST_F(Pool, LetsOtherFramesByWhileOneIsConverted)
{
    FramePool pool(Buffers(3));
    ASSERT_TRUE(pool.Book({0, 1}));
    ASSERT_TRUE(pool.Book({1, 1}));

    std::latch converting(1);
    std::latch mayFinish(1);
    auto slow = std::async(std::launch::async, [&] {
        u8* pixels = pool.Claim(0) ? pool.BufferFor({0, 1}) : nullptr;
        converting.count_down();
        mayFinish.wait();
        pool.Complete(0, pixels != nullptr);
    });
    converting.wait();

    auto others = std::async(std::launch::async, [&] {
        Render(pool, {1, 1});
        ASSERT_TRUE(pool.Book({2, 1}));
        Render(pool, {2, 1});
    });
    EXPECT_EQ(others.wait_for(std::chrono::seconds(10)), std::future_status::ready);

    auto waiting = std::async(std::launch::async, [&] { return pool.WaitFor(0) != nullptr; });
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    mayFinish.count_down();
    EXPECT_TRUE(waiting.get());
    slow.get();
}

TEST_F(Pool, FailsForWhatWasNotBookedOrCannotBe)
{
    const struct {
        const char* name;
        i64 (*misuse)(FramePool& pool); ///< Answers how many of the frames 0, 1 and 2 it has completed.
    } cases[] = {
        {"a fourth booking",
         [](FramePool& pool) {
             EXPECT_FALSE(pool.Book({3, 1}));
             return i64{0};
         }},
        {"a frame that shares a place",
         [](FramePool& pool) {
             Render(pool, {0, 1});
             EXPECT_TRUE(pool.WaitFor(0));
             pool.Advance();
             EXPECT_FALSE(pool.Book({5, 1}));
             return i64{1};
         }},
        {"a completion with another count",
         [](FramePool& pool) {
             Render(pool, {0, 2});
             return i64{1};
         }},
        {"a wait for a frame never asked for",
         [](FramePool& pool) {
             EXPECT_EQ(pool.WaitFor(4), nullptr);
             return i64{0};
         }},
        {"a completion of a refused request",
         [](FramePool& pool) {
             Render(pool, {0, 1});
             pool.Cancel(0);
             return i64{1};
         }},
    };
    for (const auto& [name, misuse] : cases) {
        SCOPED_TRACE(name);
        FramePool pool(Buffers(3));
        for (i64 frame = 0; frame < 3; ++frame)
            ASSERT_TRUE(pool.Book({frame, 1}));
        for (i64 frame = misuse(pool); frame < 3; ++frame)
            Render(pool, {frame, 1});
        EXPECT_TRUE(pool.HasFailed());
        EXPECT_EQ(pool.WaitFor(2), nullptr);
    }
}

// Frame 0 is booked, and its render arrives, rendered or failed, when no booking of it is outstanding. The pool
// goes on as though it had never come, and can be destroyed: it did not count it among the renders in flight.
TEST_F(Pool, IgnoresACompletionThatNoBookingAwaits)
{
    const auto showFrame0 = [](FramePool& pool) {
        Render(pool, {0, 1});
        ASSERT_NE(pool.WaitFor(0), nullptr);
        pool.Advance();
    };
    const auto bookFrames1And2 = [](FramePool& pool) {
        ASSERT_TRUE(pool.Book({1, 1}));
        ASSERT_TRUE(pool.Book({2, 1})); // In the place of frame 0.
    };
    const struct {
        const char* name;
        std::function<void(FramePool& pool, const std::function<void()>& late)> arrange;
    } cases[] = {
        {"of a refused request",
         [&](FramePool& pool, const auto& late) {
             pool.Cancel(0);
             late();
             bookFrames1And2(pool);
         }},
        {"twice",
         [&](FramePool& pool, const auto& late) {
             Render(pool, {0, 1});
             late();
             ASSERT_NE(pool.WaitFor(0), nullptr);
             pool.Advance();
             bookFrames1And2(pool);
         }},
        {"once shown",
         [&](FramePool& pool, const auto& late) {
             showFrame0(pool);
             late();
             bookFrames1And2(pool);
         }},
        {"once another frame has its place",
         [&](FramePool& pool, const auto& late) {
             showFrame0(pool);
             bookFrames1And2(pool);
             late();
         }},
    };
    for (const auto& [name, arrange] : cases) {
        for (const bool rendered : {true, false}) {
            SCOPED_TRACE(testing::Message() << name << (rendered ? "" : ", failed"));
            FramePool pool(Buffers(2));
            ASSERT_TRUE(pool.Book({0, 1}));
            arrange(pool, [&] { Render(pool, {0, 1}, rendered); });

            EXPECT_FALSE(pool.HasFailed());
            for (const i64 frame : {1, 2}) {
                Render(pool, {frame, 1});
                const u8* pixels = pool.WaitFor(frame);
                ASSERT_NE(pixels, nullptr) << frame;
                EXPECT_EQ(pixels[0], frame);
                pool.Advance();
            }
        }
    }
}

// One buffer, so that every frame has the same place. Render threads deliver the frame last shown over and over
// again, until the place is booked for the next frame, just as the host delivers the render that this next
// booking awaits.
TEST_F(Pool, NeverLosesTheRenderThatABookingAwaitsToAStrayOneThatRacesIt)
{
    // Where the threads run at once, enough frames for the race to go wrong many times; at most two seconds.
    constexpr i64 kFrames = 100'000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // A lost render would keep the destruction waiting for ever: the pool is then left to leak.
    auto pool = std::make_unique<FramePool>(Buffers(1));
    std::atomic<i64> booked = -1;
    std::atomic<i64> shown = -1;
    std::atomic<bool> over = false;

    std::vector<std::jthread> hosts;
    hosts.emplace_back([&] {
        for (i64 frame = 0; !over; ++frame) {
            while (booked < frame && !over) {
            }
            Render(*pool, {frame, 1});
        }
    });
    for (int stray = 0; stray < 3; ++stray) {
        hosts.emplace_back([&] {
            while (!over) {
                if (const i64 frame = shown; frame >= 0)
                    Render(*pool, {frame, 1});
            }
        });
    }
    auto exporter = std::async(std::launch::async, [&]() -> std::optional<i64> {
        for (i64 frame = 0; frame < kFrames && std::chrono::steady_clock::now() < deadline; ++frame) {
            if (!pool->Book({frame, 1}))
                return frame;
            booked = frame;
            const u8* pixels = pool->WaitFor(frame);
            if (!pixels || pixels[0] != static_cast<u8>(frame))
                return frame;
            pool->Advance();
            shown = frame;
        }
        return std::nullopt;
    });
    // Without a frame for that long, the exporter waits for a render that will not come: it is woken.
    for (i64 seen = -2; exporter.wait_for(std::chrono::seconds(2)) == std::future_status::timeout;) {
        if (const i64 now = shown; now != seen)
            seen = now;
        else
            pool->Fail();
    }
    const std::optional<i64> lost = exporter.get();
    over = true;
    hosts.clear();

    EXPECT_EQ(lost, std::nullopt) << "lost the render of that frame";
    EXPECT_FALSE(pool->HasFailed());
    if (lost)
        static_cast<void>(pool.release());
}

TEST_F(Pool, TakesBackARefusedBookingAndGivesTheBufferToTheNext)
{
    FramePool pool(Buffers(1));
    ASSERT_TRUE(pool.Book({0, 1}));
    pool.Cancel(0);
    ASSERT_TRUE(pool.Book({0, 2}));
    Render(pool, {0, 2});
    EXPECT_NE(pool.WaitFor(0), nullptr);
    pool.Advance();
    EXPECT_NE(pool.WaitFor(1), nullptr);
    EXPECT_FALSE(pool.HasFailed());
}

} // namespace
} // namespace ZELWrapper
