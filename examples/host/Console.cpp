/*
 * Turns signals and library callbacks into what the user sees. A signal only sets a flag, which
 * the next progress report answers with a cancel, so the export stops at that point and not at
 * once. Library messages pile up until `Expect` adds them to a failure.
 */
#include "Console.h"

#include "platform/system/Machine.h"
#include "tessaro/foundation/StringUtils.h"

#include <atomic>
#include <csignal>
#include <iostream>
#include <stdexcept>
#include <utility>

namespace Sample {
namespace {

constexpr int kBarLength = 20;
constexpr char kEraseLine[] = "\r\033[K";

std::atomic<bool> sInterrupted = false;

void NoteInterruption(int)
{
    sInterrupted = true;
}

} // namespace

void Console::CatchSignals()
{
    std::signal(SIGINT, NoteInterruption);
    std::signal(SIGTERM, NoteInterruption);
    // Under `nohup` the export goes on when the terminal closes.
    if (std::signal(SIGHUP, SIG_IGN) != SIG_IGN)
        std::signal(SIGHUP, NoteInterruption);
    // A write beyond the file size limit then fails like any other.
    std::signal(SIGXFSZ, SIG_IGN);
}

HostResult Console::OnProgress(f32 fraction)
{
    const auto percent = static_cast<int>(fraction * 100);
    if (percent != mPercentShown && Tessaro::System::IsStandardErrorATerminal()) {
        // Integer division rounds down: 45 percent gives 45 * 20 / 100 = 9 marks, and `resize`
        // fills the other 11 places with dots.
        std::string bar(static_cast<size_t>(percent * kBarLength / 100), '#');
        bar.resize(kBarLength, '.');
        std::cerr << kEraseLine << '[' << bar << "] " << percent << '%';
        mPercentShown = percent;
    }
    return sInterrupted ? kHostCancelled : kHostOK;
}

void Console::OnEvent(const Host::Event& event)
{
    mMessages += ": " + Tessaro::StringUtils::VUTF16ToUTF8(event.message);
}

void Console::EraseProgressBar()
{
    // -1 means that no bar is on the line, so a second call prints nothing.
    if (std::exchange(mPercentShown, -1) >= 0)
        std::cerr << kEraseLine;
}

void Console::Expect(bool succeeded, const std::string& failure) const
{
    if (!succeeded)
        throw std::runtime_error(failure + mMessages);
}

} // namespace Sample
