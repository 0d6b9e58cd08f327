// One line for each call that a plug-in, or a test's proxy of the host, receives: "writer.BeginPass(1)".
#pragma once

#include "tessaro/Results.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Tessaro::Testing {

using Lines = std::vector<std::string>;

/// The calls that a rule applies to: those whose line contains `part`. They are counted from 1, starting when
/// the rule is made.
struct Match {
    static constexpr size_t kEvery = 0;

    Match(const char* text) : part(text) {}
    Match(std::string text, size_t only = kEvery) : part(std::move(text)), number(only) {}

    std::string part;
    size_t number = kEvery;
};

inline Match Nth(size_t number, std::string part = {})
{
    return {std::move(part), number};
}

/// Any thread may call. A rule runs before the call's own work, on the caller's thread, with no lock held.
class Recording {
public:
    /// Adds the line and runs the rules. With a result, the callee answers that and does nothing else.
    std::optional<VRESULT> Record(const std::string& line);

    /// The whole of a recorded function: `return Calls().Through("host.GetAudio", [&] { return real(…); });`
    template <class Body>
    auto Through(const std::string& line, Body&& body)
    {
        const auto forced = Record(line);
        return forced ? static_cast<decltype(body())>(*forced) : body();
    }

    Lines All() const;
    /// The lines that contain any of `parts`.
    Lines Only(const Lines& parts) const;
    size_t Count(const std::string& part = {}) const;
    /// The lines of the calls that were made to fail or throw.
    Lines Failures() const;

    /// `Fail("BeginPass")`, `Fail(Nth(3, "PushData(video)"), kErrFileWrite)`, `Fail(Nth(n))`.
    void Fail(Match match, VRESULT result = kErrAPIFailure);
    /// Throws a `ZELVRException` with `result`, or without one a `std::runtime_error`.
    void Throw(Match match, std::optional<VRESULT> result = {});
    void On(Match match, std::function<void()> action);

    /// Forgets the lines and keeps the rules.
    void Clear();
    /// Forgets both.
    void Reset();

private:
    using Action = std::function<std::optional<VRESULT>(const std::string& line)>;

    struct Rule {
        Match match;
        Action action;
        size_t seen = 0;
    };

    void AddRule(Match match, Action action);
    void NoteFailure(const std::string& line);

    mutable std::mutex mMutex;
    Lines mLines;
    Lines mFailures;
    std::vector<Rule> mRules;
};

/// The process's one recording.
Recording& Calls();

} // namespace Tessaro::Testing
