// What every scripted plug-in is built from.
#pragma once

#include "tessaro/foundation/StringUtils.h"
#include "tessaro/properties/PresetProperties.h"
#include "tessaro/support/InfoReply.h"
#include "tessaro/support/RefCounted.h"
#include "tests/plugins/script/Script.h"

#include <dlfcn.h>

#include <filesystem>
#include <sstream>

namespace Tessaro::Testing {

/// One for each plug-in, at namespace scope: it finds the script by the name of the file that it was loaded
/// from, and counts the loads.
template <class Script>
class ThisLibrary {
public:
    ThisLibrary()
    {
        Dl_info info{};
        dladdr(this, &info);
        mFileName = std::filesystem::path(info.dli_fname).filename();
        ++(**this).loads;
    }
    ~ThisLibrary() { ++(**this).unloads; }

    Script& operator*() const { return ScriptFor<Script>(mFileName); }

private:
    std::string mFileName;
};

inline std::string KindName(u32 streamKind)
{
    return streamKind == kVideoStream   ? "video"
           : streamKind == kAudioStream ? "audio"
                                        : std::to_string(streamKind);
}

inline std::string Hex(u32 number)
{
    std::ostringstream text;
    text << "0x" << std::hex << number;
    return text.str();
}

inline std::string Narrow(const char16_t* text)
{
    return text ? StringUtils::VUTF16ToUTF8(text) : "null";
}

/// "BeginPass(1)"
template <class... Arguments>
std::string Signature(const char* operation, const Arguments&... arguments)
{
    std::ostringstream text;
    [[maybe_unused]] const char* separator = "";
    text << operation << '(';
    ((text << std::exchange(separator, ", ") << arguments), ...);
    text << ')';
    return text.str();
}

/// Counts an object among its library's, and records its calls under its name.
class Recorded {
public:
    Recorded(LibraryScript& library, std::string name) : mLibrary(library), mName(std::move(name))
    {
        ++mLibrary.liveObjects;
    }
    ~Recorded() { --mLibrary.liveObjects; }
    Recorded(const Recorded&) = delete;
    Recorded& operator=(const Recorded&) = delete;

protected:
    /// The whole of an operation. What a test's rule throws goes out to the caller; what `body` throws does
    /// not.
    template <class Body>
    VRESULT Call(const std::string& signature, Body&& body) const
    {
        return Calls().Through(mName + '.' + signature, [&] { return Guarded(body); });
    }

    VRESULT Call(const std::string& signature) const
    {
        return Call(signature, [] {});
    }

private:
    LibraryScript& mLibrary;
    std::string mName;
};

/// The whole of an entry point.
template <class Out, class Maker>
VRESULT Create(const LibraryScript& script, const char* entry, Out** out, const Maker& make)
{
    return Calls().Through(script.name + '.' + Signature(entry), [&] {
        if (script.creationResult == kOK || script.creationResult == kWarnWriterPartlyAvailable)
            *out = make().Detach();
        return script.creationResult;
    });
}

template <class List>
auto& At(List& list, size_t index)
{
    Require(index < list.size(), kErrInvalidIndex);
    return list[index];
}

template <class List>
VRESULT StoreCount(u32* count, const List& list)
{
    return Store(count, static_cast<u32>(list.size()));
}

/// A caller that gives a buffer with a size of more than 0 gets no more bytes than that.
inline VRESULT Reply(const Answer& answer, void* output, u32* outputSize, void* preferred, u32* preferredSize)
{
    if (!answer.givenWithWarning)
        Check(answer.result);
    const u32 room = output ? Required(outputSize) : 0;
    if (output && answer.refusesLessRoom && room < answer.bytes.size())
        return kWarnBufferTooSmall;
    const size_t size = room ? std::min<size_t>(room, answer.bytes.size()) : answer.bytes.size();
    AnswerPreferredBytes(answer.preferredBytes, preferred, preferredSize);
    Check(AnswerBytes({answer.bytes.data(), size}, output, outputSize));
    return answer.result;
}

inline VRESULT AnswerYesOrNo(bool yes, void* output, u32* size)
{
    return AnswerValue(u8{yes}, output, size);
}

/// The object in `slot`, which `maker` fills on first use.
template <class Interface, class Maker>
const VInterfacePtr<Interface>& MadeOnce(VInterfacePtr<Interface>& slot, const Maker& maker,
                                         IVServicesManager* services)
{
    if (!slot && maker)
        slot = maker(services);
    return slot;
}

/// Throws a refusal. Either vault may be null.
inline void LoadValues(const Vault& vault, const Vault& saved)
{
    Check(ApplyPresetVault(saved.get(), vault.get()));
}

} // namespace Tessaro::Testing
