#include "services/VerbixService.h"

#include "platform/foundation/PathUtilities.h"
#include "platform/framework/Localizer.h"
#include "services/BuiltInServices.h"
#include "services/HostFolders.h"
#include "tessaro/support/Lookup.h"
#include "tessaro/support/ScopedService.h"
#include "tessaro/support/SizeQuery.h"

#include <atomic>
#include <new>

namespace Tessaro {
namespace {

constexpr std::pair<u32, std::u16string_view> kLanguageFolders[] = {
    {kLanguageGerman, u"de_de"},
    {kLanguageSpanish, u"es_es"},
    {kLanguageFrench, u"fr_fr"},
    {kLanguageJapanese, u"ja_jp"},
    {kLanguageItalian, u"it_it"},
    {kLanguageSwedish, u"sv_se"},
    {kLanguageDutch, u"nl_nl"},
    {kLanguageCzech, u"cs_cz"},
    {kLanguageKorean, u"ko_kr"},
    {kLanguagePolish, u"pl_pl"},
    {kLanguageBrazilianPortuguese, u"pt_br"},
    {kLanguageRussian, u"ru_ru"},
    {kLanguageTurkish, u"tr_tr"},
    {kLanguageSimplifiedChinese, u"zh_cn"},
    {kLanguageTraditionalChinese, u"zh_tw"},
};

class CZELVerbixService final : public ZELVerbixService {
public:
    VRESULT LoadDictionary(const char16_t*) override { return kErrDictionaryNotLoaded; }

    VRESULT GetString(const char* key, char16_t* buffer, u32* size) override
    {
        if (!size)
            return kErrNullPointer;
        return Guarded([&] { return AnswerTerminatedText(Localize(TextOrEmpty(key)), buffer, size); });
    }

    std::u16string& GetWString(std::u16string& out, const char* key) override
    {
        return out = Localize(TextOrEmpty(key));
    }

    u32 AddRef() override { return ++mReferences; }

    u32 Release() override
    {
        const u32 left = --mReferences;
        if (left == 0)
            delete this;
        return left;
    }

private:
    std::atomic<u32> mReferences = 1;
};

std::optional<std::u16string> FindDictionary(IVServicesManager* manager)
{
    const ScopedService<VHostServices02> host(manager);
    Check(host.Result());

    u32 language = kLanguageEnglish;
    u32 sublanguage = 0;
    host->GetUILanguage(&language, &sublanguage);
    const auto languageFolder = Lookup(kLanguageFolders, language);

    const std::u16string folder = HostFolder(host.get(), &VHostServices02::GetFolder, kFolderDictionaries);
    if (!languageFolder || folder.empty())
        return std::nullopt;
    return PathUtilities::MakePath(PathUtilities::MakePath(folder, *languageFolder), u"zel.dat");
}

} // namespace

VRESULT CreateVerbixService(u32 version, void** out)
{
    if (const VRESULT result = CheckServiceRequest(version, ZELVerbixService::kServiceVersion, out);
        result != kOK)
        return result;
    *out = static_cast<ZELVerbixService*>(new (std::nothrow) CZELVerbixService);
    return *out ? kOK : kFalse;
}

VRESULT LoadLanguageDictionary(IVServicesManager* manager)
{
    return Guarded([&] {
        const auto dictionary = FindDictionary(&Required(manager));
        if (!dictionary)
            return kOK;
        const ScopedService<ZELVerbixService> verbix(manager);
        return verbix ? verbix->LoadDictionary(dictionary->c_str()) : verbix.Result();
    });
}

} // namespace Tessaro
