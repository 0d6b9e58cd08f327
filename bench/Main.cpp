// Measures what the library adds to an export. Each of the last three figures is a ratio of two things measured
// in this one run, so that it says more about the library than about the machine; the two above them are the
// library's own, to set beside another program's. Every frame and every sample that reaches the writer is
// checked, and any that is missing or wrong fails the benchmark.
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
#include <functional>
#include <optional>
#include <span>

namespace Bench {
namespace {

using namespace Tessaro;

struct Workload {
    FrameSize size;
    u32 frameCount;
    bool withAudio;
};

/// The exports of one run, how many rounds each comparison takes, and how many rows of each frame the writer
/// reads.
struct Workloads {
    Workload largeFrames;
    Workload tinyFrames;
    Workload shortExport;
    Workload longExport;
    size_t rounds;
    size_t rowsChecked;
};

constexpr Workloads kMeasured{
    .largeFrames = {{1920, 1080}, 250, false},
    // Short enough that one stall of 100 ms more than doubles the time of a round.
    .tinyFrames = {{16, 16}, 5'000, true},
    // Tiny frames, so that the buffers do not hide a few bytes lost with each.
    .shortExport = {{16, 16}, 3'000, true},
    .longExport = {{16, 16}, 100 * 3'000, true}, // A hundred times as long.
    .rounds = 41,
    // Enough to see the channel order and which frame it is, and little against the making of a frame.
    .rowsChecked = 4,
};

/// Each export once, with every check and no timing: long enough for the buffers to be used again several
/// times and for the sound to run through its period, with every row of every frame read.
constexpr Workloads kChecked{
    .largeFrames = {{1920, 1080}, 40, false},
    .tinyFrames = {{16, 16}, 300, true},
    .shortExport = {{16, 16}, 100, true},
    .longExport = {{16, 16}, 1'000, true},
    .rounds = 0,
    .rowsChecked = kEveryRow,
};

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

/// The discarding writer, both as the library loads it and as the loops without the library use it.
class Writer {
public:
    explicit Writer(const std::u16string& path) : mPlugin(path)
    {
        VInterfacePtr<IVUnknown> writer;
        Check(Required(mPlugin.Find<VCreateWriterProc>(kCreatePushWriterEntry))(writer.Put(), nullptr));
        mWriter = QueryOrThrow<IVPushWriter>(writer);
    }

    IVPushWriter& Get() const { return *mWriter; }

    void Expect(const Expectation& expectation) const
    {
        Required(mPlugin.Find<ExpectProc>(kExpectEntry))(&expectation);
    }

    /// Runs an export into the writer, and throws unless it brought all that was expected, and nothing else.
    template <class Export>
    void Take(const Expectation& expected, const char* side, Export run) const
    {
        Expect(expected);
        try {
            run();
        } catch (const std::exception&) {
            Verify(expected, side); // Says what went wrong, where the writer can.
            throw;
        }
        Verify(expected, side);
    }

private:
    void Verify(const Expectation& expected, const char* side) const
    {
        Tally tally;
        Required(mPlugin.Find<TallyProc>(kTallyEntry))(&tally);
        if (tally.frames != expected.frames || tally.wrongFrames != 0 ||
            tally.soundBytes != expected.soundBytes || tally.wrongSoundPushes != 0)
            throw std::runtime_error(std::string(side) + " gave the writer " + std::to_string(tally.frames) +
                                     " of " + std::to_string(expected.frames) + " frames, " +
                                     std::to_string(tally.wrongFrames) + " of them wrong, and " +
                                     std::to_string(tally.soundBytes) + " of " +
                                     std::to_string(expected.soundBytes) + " bytes of sound in " +
                                     std::to_string(tally.wrongSoundPushes) + " wrong pushes");
    }

    const Library mPlugin;
    VInterfacePtr<IVPushWriter> mWriter;
};

struct Measurement {
    Samples library; ///< Microseconds a frame.
    Samples other;

    /// The median of the library's time over the median of the other side's.
    f64 Ratio() const { return library.Median() / other.Median(); }
};

/// The library's export against another, in rounds. The two take turns, and turns at going first, so that
/// whatever else the machine does weighs on both alike.
/// Without rounds, each side runs once for its checks alone.
std::optional<Measurement> CompareWith(const char* otherName, const Host::FileType& fileType,
                                       const Writer& writer, const Workload& workload, size_t rounds,
                                       size_t rowsChecked,
                                       const std::function<BareExport::Work(size_t buffers)>& work)
{
    StillSequence sequence(workload.size, workload.frameCount, rowsChecked);
    LibraryExport library(fileType, sequence, workload.withAudio);
    const Expectation converted = sequence.Converted(workload.withAudio);
    const auto runLibrary = [&] { writer.Take(converted, "the library", [&] { library.Run(); }); };
    runLibrary();

    const BareExport::Work otherWork = work(library.BufferCount());
    const Expectation otherExpected = otherWork.copy ? sequence.Copied() : converted;
    const auto runOther = [&] {
        writer.Take(otherExpected, otherName, [&] {
            BareExport(library.State().ID(), sequence, writer.Get(), library.BufferCount(), otherWork).Run();
        });
    };
    runOther();
    if (rounds == 0)
        return std::nullopt;

    Measurement measured;
    for (size_t round = 0; round < rounds; ++round) {
        const bool otherFirst = round % 2 == 0;
        const f64 before = otherFirst ? MicrosecondsOf(runOther) : 0;
        const f64 libraryTime = MicrosecondsOf(runLibrary);
        const f64 otherTime = otherFirst ? before : MicrosecondsOf(runOther);
        measured.library.Add(libraryTime / workload.frameCount);
        measured.other.Add(otherTime / workload.frameCount);
    }

    std::printf("%u frames of %ux%u %s audio in %zu buffers, in %zu rounds:\n", workload.frameCount,
                workload.size.width, workload.size.height, workload.withAudio ? "with" : "without",
                library.BufferCount(), rounds);
    Print("library, us a frame", measured.library);
    Print((otherName + std::string(", us a frame")).c_str(), measured.other);
    return measured;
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
f64 PeakMemoryAfter(const Host::FileType& fileType, const Writer& writer, const Workload& workload,
                    size_t rowsChecked)
{
    StillSequence sequence(workload.size, workload.frameCount, rowsChecked);
    writer.Take(sequence.Converted(workload.withAudio), "the library",
                [&] { LibraryExport(fileType, sequence, workload.withAudio).Run(); });
    const f64 peak = PeakKibibytes();
    std::printf("Peak memory after an export of %u frames: %.0f KiB\n", workload.frameCount, peak);
    return peak;
}

/// The parts of the benchmark; a profile is easier to read of one alone.
struct Parts {
    bool memory = true;
    bool largeFrames = true;
    bool tinyFrames = true;
    bool checkOnly = false; ///< Few frames, every check, and no timing.

    /// No names of parts: all of them.
    static Parts Named(std::span<char* const> names)
    {
        Parts parts{false, false, false};
        for (const std::string_view name : names) {
            bool& part = name == "memory"  ? parts.memory
                         : name == "large" ? parts.largeFrames
                         : name == "tiny"  ? parts.tinyFrames
                         : name == "check"
                             ? parts.checkOnly
                             : throw std::invalid_argument("no part is called " + std::string(name));
            part = true;
        }
        if (!parts.memory && !parts.largeFrames && !parts.tinyFrames)
            parts.memory = parts.largeFrames = parts.tinyFrames = true;
        return parts;
    }
};

void Run(const Parts& parts)
{
    const Workloads& workloads = parts.checkOnly ? kChecked : kMeasured;
    const std::u16string writers = PathUtilities::MakePath(mxocore::filesupport::Dir::AppDir(), u"bench");
    KSB::DirectoryRegistry::RegisterDirectory(KSB::DirectoryRegistry::kWriters, writers);
    const Host::RunningLibrary library;
    const Host::FileType fileType = library.FileTypes().at(0);
    const Writer writer(PathUtilities::MakePath(writers, u"Discarding.vwr"));
    // Where the library watches the free space.
    const auto outputFolder = PathUtilities::ToNative(PathUtilities::ZELGetTempFolder());

    // Memory comes first, since a peak never falls again. The first reading does not count: taking and printing
    // it loads code, which would count against the long export.
    std::optional<f64> memoryRatio;
    if (parts.memory) {
        const size_t rows = workloads.rowsChecked;
        PeakMemoryAfter(fileType, writer, workloads.shortExport, rows);
        const f64 shortPeak = PeakMemoryAfter(fileType, writer, workloads.shortExport, rows);
        memoryRatio = PeakMemoryAfter(fileType, writer, workloads.longExport, rows) / shortPeak;
    }

    std::optional<Measurement> largeFrames;
    if (parts.largeFrames) {
        const Workload& workload = workloads.largeFrames;
        const size_t frameBytes = size_t{4} * workload.size.width * workload.size.height;
        largeFrames = CompareWith(
            "copy", fileType, writer, workload, workloads.rounds, workloads.rowsChecked, [&](size_t buffers) {
                const Copy copy = FastestCopy(frameBytes, buffers);
                std::printf("The quickest copy of a %zu-byte frame here: %s\n", frameBytes, copy.name);
                return BareExport::Work{.copy = copy.proc, .outputFolder = outputFolder};
            });
    }
    std::optional<Measurement> tinyFrames;
    if (parts.tinyFrames) {
        tinyFrames = CompareWith(
            "bare loop", fileType, writer, workloads.tinyFrames, workloads.rounds, workloads.rowsChecked,
            [&](size_t) { return BareExport::Work{.withAudio = true, .outputFolder = outputFolder}; });
    }

    std::printf("\n");
    if (parts.checkOnly) {
        std::printf("Every frame and every sample reached the writer right, on every side.\n");
        return;
    }
    if (largeFrames)
        std::printf("library_frames_a_second_1920x1080 %.1f\n", 1e6 / largeFrames->library.Median());
    if (tinyFrames)
        std::printf("library_us_a_frame_16x16 %.3f\n", tinyFrames->library.Median());
    if (largeFrames)
        std::printf("throughput_vs_copy %.3f\n", 1 / largeFrames->Ratio());
    if (tinyFrames)
        std::printf("overhead_vs_bare %.3f\n", tinyFrames->Ratio());
    if (memoryRatio)
        std::printf("memory_long_vs_short %.3f\n", *memoryRatio);
}

} // namespace
} // namespace Bench

/// Usage: tessaro-bench [memory] [large] [tiny] [check]
/// "check" runs the parts with few frames, for their checks alone, and prints no ratios and judges no timing.
int main(int argc, char** argv)
{
    try {
        Bench::Run(Bench::Parts::Named({argv + 1, argv + argc}));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tessaro-bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
