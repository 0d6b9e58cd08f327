#include "platform/framework/Application.h"

#include "platform/foundation/StartCount.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace KSB {
namespace {

constexpr u32 kEnglish = 9;
constexpr u32 kUnitedStates = 1;

Tessaro::StartCount sStarts;

std::mutex sLanguageLock;
u32 sLanguageID = MakeLanguageID(kEnglish, kUnitedStates);
std::u16string sLanguageName = u"en_US";

} // namespace

void Foundation::Initialize()
{
    sStarts.Start();
}

void Foundation::Terminate()
{
    sStarts.Stop();
}

bool Foundation::IsInitialized()
{
    return sStarts.IsRunning();
}

void SetLanguage(u32 languageID, const std::u16string& name)
{
    const std::lock_guard lock(sLanguageLock);
    sLanguageName = name;
    sLanguageID = languageID;
}

u32 GetLanguageID()
{
    const std::lock_guard lock(sLanguageLock);
    return sLanguageID;
}

std::u16string GetLanguageString()
{
    const std::lock_guard lock(sLanguageLock);
    return sLanguageName;
}

} // namespace KSB

namespace STH {
namespace {

std::atomic<u32> sApplicationType = kStandardApplication;

} // namespace

void SetApplicationType(u32 type)
{
    sApplicationType = type;
}

u32 GetApplicationType()
{
    return sApplicationType;
}

} // namespace STH

void* SgNewPtr(size_t size)
{
    return std::malloc(size);
}

void SgDisposePtr(void* block)
{
    std::free(block);
}
