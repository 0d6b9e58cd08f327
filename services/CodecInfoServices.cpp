#include "services/CodecInfoServices.h"

#include "services/BuiltInServices.h"
#include "services/CodecRegistry.h"

namespace Tessaro {
namespace {

/// Keeps the registry alive for the time of one call.
template <class Body>
VRESULT WithRegistry(Body body)
{
    return Guarded([&] {
        const auto registry = CVCodecRegistry::GetInstance();
        Require(static_cast<bool>(registry), kErrMemoryNotAvailable);
        return body(*registry);
    });
}

/// Stores what `fact` gives for the codec's record.
template <class T, class Fact>
VRESULT Answer(u32 codec, T* out, Fact fact)
{
    if (!out)
        return kErrNullPointer;
    return WithRegistry([&](CVCodecRegistry& registry) { *out = fact(registry.GetCodec(codec)); });
}

u32 GetCodecCount()
{
    const auto registry = CVCodecRegistry::GetInstance();
    return registry ? registry->GetCodecCount() : 0;
}

VRESULT GetCodecKind(u32 codec, u32* kind)
{
    return Answer(codec, kind, [](const VCodecRecord& record) { return record.kind; });
}

VRESULT GetCodecCapabilities(u32 codec, u32* flags)
{
    return Answer(codec, flags, [](const VCodecRecord& record) { return record.mediaFlags; });
}

VRESULT GetCodecFormatCount(u32 codec, u32* count)
{
    return Answer(codec, count,
                  [](const VCodecRecord& record) { return static_cast<u32>(record.formatNames.size()); });
}

VRESULT GetCodecFormatName(u32 codec, u32 format, const char16_t** name)
{
    return Answer(codec, name, [&](const VCodecRecord& record) {
        Require(format < record.formatNames.size(), kErrInvalidIndex);
        return record.formatNames[format].c_str();
    });
}

VRESULT GetCodecReserved(u32 codec, void** out)
{
    return Answer(codec, out, [](const VCodecRecord&) { return nullptr; });
}

VRESULT GetCodecEntryPointName(u32 codec, const char** name)
{
    return Answer(codec, name, [](const VCodecRecord& record) { return record.entryPointName.c_str(); });
}

VRESULT GetCodecFilePath(u32 codec, const char16_t** path)
{
    return Answer(codec, path, [](const VCodecRecord& record) { return record.libraryPath.c_str(); });
}

VRESULT CallCodecEntryPoint(u32 codec, IVPropertyMediator* mediator, IVServicesManager* manager, void** out)
{
    if (!out)
        return kErrNullPointer;
    return WithRegistry([&](CVCodecRegistry& registry) {
        Require(codec < registry.GetCodecCount(), kErrInvalidIndex);
        return registry.CallEntryPoint(codec, mediator, manager, out);
    });
}

VRESULT AddCodecCleanupCallback(void (*callback)())
{
    return WithRegistry([&](CVCodecRegistry& registry) { return registry.AddCleanupCallback(callback); });
}

VRESULT GetH264EncoderFunctions(VEncoderFunctionTable* out)
{
    return WithRegistry([&](CVCodecRegistry& registry) { return registry.GetH264EncoderFunctions(out); });
}

VRESULT GetMPEG2EncoderFunctions(VEncoderFunctionTable* out)
{
    return WithRegistry([&](CVCodecRegistry& registry) { return registry.GetMPEG2EncoderFunctions(out); });
}

constexpr VCodecInfoServices00 kCodecTable = {
    .GetCodecCount = GetCodecCount,
    .GetCodecKind = GetCodecKind,
    .GetCodecCapabilities = GetCodecCapabilities,
    .GetCodecFormatCount = GetCodecFormatCount,
    .GetCodecFormatName = GetCodecFormatName,
    .GetCodecReserved = GetCodecReserved,
    .GetCodecEntryPointName = GetCodecEntryPointName,
    .GetCodecFilePath = GetCodecFilePath,
    .CallCodecEntryPoint = CallCodecEntryPoint,
    .AddCodecCleanupCallback = AddCodecCleanupCallback,
};

constexpr VMCCodecInfoServices01 kEncoderTable = {
    .GetH264EncoderFunctions = GetH264EncoderFunctions,
    .GetMPEG2EncoderFunctions = GetMPEG2EncoderFunctions,
};

} // namespace

VRESULT CreateCodecInfoServices(u32 version, void** out)
{
    return version == VCodecInfoServices00::kServiceVersion ? HandOutCopy(kCodecTable, version, out)
                                                            : HandOutCopy(kEncoderTable, version, out);
}

} // namespace Tessaro
