#include "services/BuiltInServices.h"

#include "platform/foundation/TimeUtils.h"
#include "services/Preferences.h"
#include "tessaro/support/SizeQuery.h"

#include <cstdlib>

namespace Tessaro {
namespace {

/// An entry without a result, which tells its caller that there is nothing.
template <class Ignored>
void StoreZero(Ignored, u32* out)
{
    Store(out, 0);
}

void WriteNothing(char16_t*, u32*) {}

template <bool kValue>
VRESULT StoreFlag(u8* out)
{
    return Store(out, kValue);
}

VRESULT GetUILanguage(u32* language, u32* sublanguage)
{
    Store(language, kLanguageEnglish);
    Store(sublanguage, 0);
    return kOK;
}

VRESULT GetCurrentTime(VSystemTime* out)
{
    return Store(out, TimeUtils::GetSystemTime());
}

VRESULT GetRegistryRoot(RegistryRoot* root, char16_t* path, u32* length)
{
    Store(root, RegistryRoot::kLocalMachine);
    return AnswerTextIfItFits(u"SOFTWARE\\Torvik\\Stagehand\\7.0\\", path, length);
}

VRESULT Reserved22(void*, void*, u32* out)
{
    Store(out, 0);
    return kWarnFunctionNotImplemented;
}

VRESULT GetHostOption(u32 selector, u8* value, u32* size)
{
    if (selector != 0)
        return kOK;
    if (!value || !size || *size != sizeof *value)
        return kErrInvalidArgument;
    return Store(value, 0);
}

VRESULT GetAdvanceHints(u32* first, u32* second, u64)
{
    if (!first || !second)
        return kErrNullArgument;
    *first = 1;
    *second = 1;
    return kOK;
}

constexpr VHostServices02 kHostServices = {
    .Reserved0 = Always<kOK>,
    .GetHostModuleName = StoreZero,
    .Reserved2 = StoreZero,
    .GetApplicationFolder = WriteNothing,
    .GetWriterPluginFolder = WriteNothing,
    .GetCodecPluginFolder = WriteNothing,
    .GetSystemPresetFolder = StoreZero,
    .SetPreferenceData = SetPreferenceData,
    .GetPreferenceData = GetPreferenceData,
    .GetUILanguage = GetUILanguage,
    .GetCurrentTime = GetCurrentTime,
    .GetRegistryRoot = GetRegistryRoot,
    .Reserved12 = Always<kWarnInterfaceNotImplemented>,
    .Reserved13 = Always<kWarnInterfaceNotImplemented>,
    .GetMediaCacheFolder = Always<kWarnInterfaceNotImplemented>,
    .GetFilterPluginFolder = Always<kWarnFunctionNotImplemented>,
    .GetPostEncodePluginFolder = nullptr,
    .SetKeyedPreferenceData = SetKeyedPreferenceData,
    .GetKeyedPreferenceData = GetKeyedPreferenceData,
    .GetReaderPluginFolder = Always<kWarnFunctionNotImplemented>,
    .HostFlag20 = StoreFlag<false>,
    .HostFlag21 = StoreFlag<true>,
    .Reserved22 = Reserved22,
    .GetFolder = Always<kWarnFunctionNotImplemented>,
    .GetHostOption = GetHostOption,
};

constexpr VMemoryServices00 kMemoryServices = {
    .Alloc = [](u32 size, u32) { return std::malloc(size); },
    .Free = std::free,
    .FreeArray = std::free,
    .Reserved3 = Always<kOK>,
};

VHintServices01 MakeHintServices(u64 context)
{
    VHintServices01 hints;
    hints.GetFrameSize = Always<kErrInterfaceUnknown>;
    hints.GetFrameRate = Always<kErrInterfaceUnknown>;
    hints.GetFieldType = Always<kErrInterfaceUnknown>;
    hints.GetTimeField4 = Always<kErrInterfaceUnknown>;
    hints.GetChannelMask = Always<kErrInterfaceUnknown>;
    hints.HintField6 = Always<kErrInterfaceUnknown>;
    hints.HintField7 = Always<kErrInterfaceUnknown>;
    hints.GetSampleRate = Always<kErrInterfaceUnknown>;
    hints.HintField9 = Always<kErrInterfaceUnknown>;
    hints.GetTimeField10 = Always<kErrInterfaceUnknown>;
    hints.GetIdentifierText = Always<kErrInterfaceUnknown>;
    hints.SetContext(context);
    return hints;
}

} // namespace

VRESULT CreateHostServices(u32 version, void** out)
{
    return HandOutCopy(kHostServices, version, out);
}

VRESULT CreateMemoryServices(u32 version, void** out)
{
    return HandOutCopy(kMemoryServices, version, out);
}

void DeleteMemoryServices(VMemoryServices00* table)
{
    ::operator delete(table);
}

VRESULT CreateHintServices(u32 version, void** out, u64 hostData)
{
    return HandOutCopy(MakeHintServices(hostData), version, out);
}

VRESULT CreateAdvanceHintServices(u32 version, void** out)
{
    return HandOutCopy(VAdvanceHintServices00{GetAdvanceHints}, version, out);
}

} // namespace Tessaro
