#include "bridge/HostServices.h"

#include "bridge/HostHints.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/framework/Application.h"
#include "platform/framework/DirectoryRegistry.h"
#include "platform/system/Machine.h"
#include "tessaro/HostServices.h"
#include "tessaro/support/Lookup.h"
#include "tessaro/support/SizeQuery.h"

#include <atomic>

namespace ZELWrapper {

using namespace Tessaro;
using namespace KSB::DirectoryRegistry;

namespace {

constexpr std::pair<u32, u32> kLanguageIndexes[] = {
    {KSB::MakeLanguageID(0x07, 1), kLanguageGerman},
    {KSB::MakeLanguageID(0x0A, 1), kLanguageSpanish},
    {KSB::MakeLanguageID(0x0C, 1), kLanguageFrench},
    {KSB::MakeLanguageID(0x11, 1), kLanguageJapanese},
    {KSB::MakeLanguageID(0x10, 1), kLanguageItalian},
    {KSB::MakeLanguageID(0x1D, 1), kLanguageSwedish},
    {KSB::MakeLanguageID(0x13, 1), kLanguageDutch},
    {KSB::MakeLanguageID(0x05, 1), kLanguageCzech},
    {KSB::MakeLanguageID(0x12, 1), kLanguageKorean},
    {KSB::MakeLanguageID(0x15, 1), kLanguagePolish},
    {KSB::MakeLanguageID(0x16, 1), kLanguageBrazilianPortuguese},
    {KSB::MakeLanguageID(0x19, 1), kLanguageRussian},
    {KSB::MakeLanguageID(0x1F, 1), kLanguageTurkish},
    {KSB::MakeLanguageID(0x04, 2), kLanguageSimplifiedChinese},
    {KSB::MakeLanguageID(0x04, 1), kLanguageTraditionalChinese},
};

constexpr std::pair<u32, std::u16string_view> kFolderKeys[] = {
    {kFolderApplication, kApplication},
    {kFolderDictionaries, kDictionaries},
    {kFolderReviewlet, kReviewlet},
};

std::atomic<u32> sUILanguageIndex = kLanguageEnglish;

VRESULT AnswerDirectory(std::u16string_view key, char16_t* buffer, u32* length)
{
    return Guarded([&] { return AnswerTerminatedText(FindDirectory(key), buffer, length); });
}

VRESULT AnswerMediaFolder(const char* name, char16_t* buffer, u32* length)
{
    return Guarded([&] {
        const auto folder = PathUtilities::ToNative(FindDirectory(kApplication)) / "MediaIO" / name;
        return AnswerTerminatedText(PathUtilities::AddTrailingslash(PathUtilities::FromNative(folder)), buffer,
                                    length);
    });
}

void GetHostModuleName(char16_t* buffer, u32* length)
{
    Guarded([&] {
        AnswerTerminatedText(PathUtilities::FromNative(System::ExecutablePath().filename()), buffer, length);
    });
}

VRESULT GetUILanguage(u32* language, u32* sublanguage)
{
    Store(language, sUILanguageIndex);
    Store(sublanguage, 0);
    return kOK;
}

VRESULT GetRegistryRoot(RegistryRoot* root, char16_t* path, u32* length)
{
    Store(root, RegistryRoot::kLocalMachine);
    return AnswerTextIfItFits(u"SOFTWARE\\Torvik\\Reel Press\\1.x\\TestClient\\", path, length);
}

VRESULT GetFolder(u32 kind, char16_t* buffer, u32* length)
{
    const auto key = Lookup(kFolderKeys, kind);
    return key ? AnswerDirectory(*key, buffer, length) : kWarnFunctionNotImplemented;
}

void OverrideHostServices(VHostServices02& host)
{
    host.GetHostModuleName = GetHostModuleName;
    host.GetApplicationFolder = [](char16_t* to, u32* length) { AnswerDirectory(kApplication, to, length); };
    host.GetWriterPluginFolder = [](char16_t* to, u32* length) { AnswerDirectory(kWriters, to, length); };
    host.GetCodecPluginFolder = [](char16_t* to, u32* length) { AnswerDirectory(kCodecs, to, length); };
    host.GetSystemPresetFolder = [](char16_t* to, u32* length) { AnswerDirectory(kSystemPresets, to, length); };
    host.GetUILanguage = GetUILanguage;
    host.GetRegistryRoot = GetRegistryRoot;
    host.GetMediaCacheFolder = [](char16_t* to, u32* length) { return AnswerMediaFolder("cache", to, length); };
    host.GetFilterPluginFolder = [](char16_t* to, u32* length) {
        return AnswerDirectory(kFilters, to, length);
    };
    host.GetPostEncodePluginFolder = [](char16_t* to, u32* length) {
        return AnswerDirectory(kPostEncode, to, length);
    };
    host.GetReaderPluginFolder = [](char16_t* to, u32* length) {
        return AnswerMediaFolder("readers", to, length);
    };
    host.HostFlag20 = host.HostFlag21 = [](u8* out) { return Store(out, 1); };
    host.GetFolder = GetFolder;
}

void OverrideMemoryServices(VMemoryServices00& memory)
{
    memory.Alloc = [](u32 size, u32) { return ::operator new(size); };
    memory.Free = memory.FreeArray = [](void* block) { ::operator delete(block); };
}

/// Each of these services is served in every version up to its newest; a later one was refused.
template <class Service>
void Override(std::string_view name, u32 version, void* service, void (*replaceEntries)(Service&))
{
    if (name == Service::kServiceName && version <= Service::kServiceVersion)
        replaceEntries(*static_cast<Service*>(service));
}

} // namespace

u32 GetUILanguageIndex()
{
    return Lookup(kLanguageIndexes, KSB::GetLanguageID()).value_or(kLanguageEnglish);
}

void RememberUILanguage()
{
    sUILanguageIndex = GetUILanguageIndex();
}

void HostServicesAcquireHook(const char* name, u32 version, void** service)
{
    if (!name || !service || !*service)
        return;
    Override(name, version, *service, OverrideHostServices);
    Override(name, version, *service, OverrideMemoryServices);
    Override(name, version, *service, OverrideHintServices);
    Override(name, version, *service, OverrideAdvanceHintServices);
}

} // namespace ZELWrapper
