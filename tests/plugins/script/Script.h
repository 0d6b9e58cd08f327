// What the scripts of all plug-ins share. A script is plain data: a test sets it, the plug-in reads it at each
// call. Change it only while no other thread is inside the plug-in.
#pragma once

#include "tessaro/InputProperties.h"
#include "tessaro/Property.h"
#include "tessaro/ServicesManager.h"
#include "tessaro/Timeline.h"
#include "tessaro/support/Capabilities.h"
#include "tessaro/support/InterfacePtr.h"
#include "tests/plugins/script/Recording.h"

#include <atomic>
#include <map>

namespace Tessaro::Testing {

using Bytes = std::vector<u8>;
using Vault = VInterfacePtr<IVPropertyVault>;

/// The values' bytes, one after another.
template <class... Values>
Bytes BytesOf(const Values&... values)
{
    Bytes bytes((sizeof values + ... + 0));
    [[maybe_unused]] u8* next = bytes.data();
    ((std::memcpy(next, &values, sizeof values), next += sizeof values), ...);
    return bytes;
}

/// A reply to `GetInfo`: `Answer(2u, 44100u, 48000u).Preferring(48000u)`. `Answer()` is an empty one.
struct Answer : InfoAnswer {
    template <class... Values>
    explicit Answer(const Values&... values) : InfoAnswer{.bytes = BytesOf(values...)}
    {
    }

    template <class... Values>
    Answer Preferring(const Values&... values) const
    {
        Answer answer = *this;
        answer.preferredBytes = BytesOf(values...);
        return answer;
    }

    /// Given a buffer, it answers `kWarnBufferTooSmall` unless the buffer holds all of its bytes.
    Answer RefusingLessRoom() const
    {
        Answer answer = *this;
        answer.refusesLessRoom = true;
        return answer;
    }

    static Answer Failure(VRESULT failure)
    {
        Answer answer;
        answer.result = failure;
        return answer;
    }

    /// Gives the bytes all the same.
    Answer Warning(VRESULT warning) const
    {
        Answer answer = *this;
        answer.result = warning;
        answer.givenWithWarning = true;
        return answer;
    }

    bool refusesLessRoom = false;
    bool givenWithWarning = false;
};

using Answers = std::map<u32, Answer>;

/// The states of a plug-in's living objects, oldest first.
template <class State>
class Living {
public:
    size_t Count() const
    {
        const std::lock_guard lock(mMutex);
        return mStates.size();
    }

    /// Both throw when there is no such object.
    State& operator[](size_t index) const
    {
        const std::lock_guard lock(mMutex);
        return *mStates.at(index);
    }
    State& Newest() const { return (*this)[Count() - 1]; }

    void Add(State& state)
    {
        const std::lock_guard lock(mMutex);
        mStates.push_back(&state);
    }

    void Remove(State& state)
    {
        const std::lock_guard lock(mMutex);
        std::erase(mStates, &state);
    }

private:
    mutable std::mutex mMutex;
    std::vector<State*> mStates;
};

struct LibraryScript {
    /// The file name without its ending. It starts the library's lines in the recording.
    std::string name;
    /// What the entry point answers. Only with 0 or `kWarnWriterPartlyAvailable` does it hand out an object.
    VRESULT creationResult = kOK;

    std::atomic<int> loads = 0;
    std::atomic<int> unloads = 0;
    /// Objects of every kind that the library has made and that are not yet destroyed.
    std::atomic<int> liveObjects = 0;

    bool IsLoaded() const { return loads > unloads; }
};

/// The script of a preset reader that records the calls of its objects as "preset.SetName()" and so on, and has
/// those of the real reader do the work.
struct PresetReaderScript : LibraryScript {
    /// The real reader's file.
    std::string realLibrary;
};

/// The script of the library with that file name, made on first use. It lives until `ResetScripts`.
template <class Script>
Script& ScriptFor(const std::string& fileName);

/// Makes the objects that plug-ins hand out but do not implement. Without a maker they hand out null.
struct ObjectMakers {
    std::function<VInterfacePtr<IVTimeline>(IVServicesManager*)> timeline;
    std::function<VInterfacePtr<IVInputProperties>(IVServicesManager*)> inputProperties;
};

ObjectMakers& Makers();

/// Forgets every script, and the recording with its rules.
void ResetScripts();

} // namespace Tessaro::Testing
