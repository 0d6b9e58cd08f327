// Measures what the library adds to an export. Each figure is a ratio of two things measured in this one run,
// so that it says more about the library than about the machine.
#include "BareExport.h"
#include "LibraryExport.h"
#include "platform/foundation/Library.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/framework/DirectoryRegistry.h"
#include "tessaro/support/InterfacePtr.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

namespace Bench {
namespace {

using namespace Tessaro;

struct Workload {
    FrameSize size;
    u32 frameCount;
    bool withAudio;
};

constexpr Workload kLargeFrames{{1920, 1080}, 250, false};
/// Short enough that one stall of 100 ms more than doubles the time of a round.
constexpr Workload kTinyFrames{{16, 16}, 5'000, true};
/// Tiny frames, so that the buffers do not hide a few bytes lost with each.
constexpr Workload kShortExport{{16, 16}, 3'000, true};
constexpr Workload kLongExport{{16, 16}, 100 * kShortExport.frameCount, true};

constexpr size_t kRounds = 41;

/// Values in rising order.
class Samples {
public:
    void Add(f64 value) { mValues.insert(std::ranges::upper_bound(mValues, value), value); }

    f64 Lowest() const { return mValues.front(); }
    f64 Median() const { return mValues[mValues.size() / 2]; }
    f64 Highest() const { return mValues.back(); }

private:
    std::vector<f64> mValues;
};

template <class Work>
f64 MicrosecondsOf(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<f64, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void Print(const char* label, const Samples& samples)
{
    std::printf("  %-26s %10.3f   (%.3f to %.3f)\n", label, samples.Median(), samples.Lowest(),
                samples.Highest());
}

/// The median of the library's time over the bare loop's. The two take turns, and turns at going first, so that
/// whatever else the machine does weighs on both alike.
f64 CompareWithBareLoop(const Host::FileType& fileType, IVPushWriter& writer, const Workload& workload)
{
    StillSequence sequence(workload.size, workload.frameCount);
    LibraryExport library(fileType, sequence, workload.withAudio);
    library.Run();
    const auto runLibrary = [&] { library.Run(); };
    const auto runBare = [&] {
        BareExport(library.State().ID(), sequence, writer, library.BufferCount()).Run(workload.withAudio);
    };
    runBare();

    Samples libraryTimes, bareTimes, ratios;
    for (size_t round = 0; round < kRounds; ++round) {
        const bool bareFirst = round % 2 == 0;
        const f64 before = bareFirst ? MicrosecondsOf(runBare) : 0;
        const f64 libraryTime = MicrosecondsOf(runLibrary);
        const f64 bareTime = bareFirst ? before : MicrosecondsOf(runBare);
        libraryTimes.Add(libraryTime / workload.frameCount);
        bareTimes.Add(bareTime / workload.frameCount);
        ratios.Add(libraryTime / bareTime);
    }

    std::printf("%u frames of %ux%u %s audio in %zu buffers, the median of %zu rounds:\n", workload.frameCount,
                workload.size.width, workload.size.height, workload.withAudio ? "with" : "without",
                library.BufferCount(), kRounds);
    Print("library, us a frame", libraryTimes);
    Print("bare loop, us a frame", bareTimes);
    Print("library over bare loop", ratios);
    return ratios.Median();
}

f64 PeakKibibytes()
{
    std::ifstream status("/proc/self/status");
    f64 peak = 0;
    for (std::string word; status >> word;) {
        if (word == "VmHWM:" && status >> peak)
            return peak;
    }
    throw std::runtime_error("the system does not tell the peak memory");
}

/// The peak is that of the whole process so far.
f64 PeakMemoryAfter(const Host::FileType& fileType, const Workload& workload)
{
    StillSequence sequence(workload.size, workload.frameCount);
    LibraryExport(fileType, sequence, workload.withAudio).Run();
    const f64 peak = PeakKibibytes();
    std::printf("Peak memory after an export of %u frames: %.0f KiB\n", workload.frameCount, peak);
    return peak;
}

/// The bare loop's own, made without the library.
VInterfacePtr<IVPushWriter> CreateWriter(const Library& plugin)
{
    VInterfacePtr<IVUnknown> writer;
    Check(Required(plugin.Find<VCreateWriterProc>(kCreatePushWriterEntry))(writer.Put(), nullptr));
    return QueryOrThrow<IVPushWriter>(writer);
}

void Run()
{
    const std::u16string writers = PathUtilities::MakePath(mxocore::filesupport::Dir::AppDir(), u"bench");
    KSB::DirectoryRegistry::RegisterDirectory(KSB::DirectoryRegistry::kWriters, writers);
    const Host::RunningLibrary library;
    const Host::FileType fileType = library.FileTypes().at(0);
    const Library plugin(PathUtilities::MakePath(writers, u"Discarding.vwr"));
    const auto writer = CreateWriter(plugin);

    // Memory comes first, since a peak never falls again. The first reading does not count: taking and printing
    // it loads code, which would count against the long export.
    PeakMemoryAfter(fileType, kShortExport);
    const f64 shortPeak = PeakMemoryAfter(fileType, kShortExport);
    const f64 longPeak = PeakMemoryAfter(fileType, kLongExport);
    const f64 timeOfLargeFrames = CompareWithBareLoop(fileType, *writer, kLargeFrames);
    const f64 timeOfTinyFrames = CompareWithBareLoop(fileType, *writer, kTinyFrames);

    std::printf("\nthroughput_vs_copy %.3f\n", 1 / timeOfLargeFrames);
    std::printf("overhead_vs_bare %.3f\n", timeOfTinyFrames);
    std::printf("memory_long_vs_short %.3f\n", longPeak / shortPeak);
}

} // namespace
} // namespace Bench

int main()
{
    try {
        Bench::Run();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tessaro-bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
