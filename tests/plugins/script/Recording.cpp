#include "tests/plugins/script/Recording.h"

#include "tessaro/support/Exceptions.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Tessaro::Testing {
namespace {

bool Mentions(const std::string& line, const std::string& part)
{
    return line.find(part) != std::string::npos;
}

} // namespace

std::optional<VRESULT> Recording::Record(const std::string& line)
{
    std::vector<Action> due;
    {
        const std::lock_guard lock(mMutex);
        mLines.push_back(line);
        for (auto& [match, action, seen] : mRules) {
            if (Mentions(line, match.part) && (++seen == match.number || match.number == Match::kEvery))
                due.push_back(action);
        }
    }
    std::optional<VRESULT> forced;
    for (const Action& action : due) {
        if (const auto result = action(line))
            forced = result;
    }
    return forced;
}

Lines Recording::All() const
{
    const std::lock_guard lock(mMutex);
    return mLines;
}

Lines Recording::Only(const Lines& parts) const
{
    Lines lines = All();
    std::erase_if(lines, [&](const std::string& line) {
        return std::ranges::none_of(parts, [&](const std::string& part) { return Mentions(line, part); });
    });
    return lines;
}

size_t Recording::Count(const std::string& part) const
{
    return Only(Lines{part}).size();
}

Lines Recording::Failures() const
{
    const std::lock_guard lock(mMutex);
    return mFailures;
}

void Recording::Fail(Match match, VRESULT result)
{
    AddRule(std::move(match), [this, result](const std::string& line) {
        NoteFailure(line);
        return result;
    });
}

void Recording::Throw(Match match, std::optional<VRESULT> result)
{
    AddRule(std::move(match), [this, result](const std::string& line) -> std::nullopt_t {
        NoteFailure(line);
        if (result)
            throw ZEL::ZELVRException(*result);
        throw std::runtime_error(line);
    });
}

void Recording::On(Match match, std::function<void()> action)
{
    // Shared, so that an action with state of its own keeps it from one call to the next.
    const auto shared = std::make_shared<std::function<void()>>(std::move(action));
    AddRule(std::move(match), [shared](const std::string&) {
        (*shared)();
        return std::nullopt;
    });
}

void Recording::Clear()
{
    const std::lock_guard lock(mMutex);
    mLines.clear();
    mFailures.clear();
}

void Recording::Reset()
{
    Clear();
    const std::lock_guard lock(mMutex);
    mRules.clear();
}

void Recording::AddRule(Match match, Action action)
{
    const std::lock_guard lock(mMutex);
    mRules.push_back({std::move(match), std::move(action)});
}

void Recording::NoteFailure(const std::string& line)
{
    const std::lock_guard lock(mMutex);
    mFailures.push_back(line);
}

Recording& Calls()
{
    static Recording recording;
    return recording;
}

} // namespace Tessaro::Testing
