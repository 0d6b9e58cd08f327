// What the host says about itself. Any thread may call.
#pragma once

#include "tessaro/Types.h"

#include <string>

namespace KSB {

/// Starts and stops are counted.
namespace Foundation {
void Initialize();
void Terminate();
bool IsInitialized();
} // namespace Foundation

/// A language identifier is the sublanguage × 1024, or-ed with the language.
constexpr u32 MakeLanguageID(u32 language, u32 sublanguage)
{
    return sublanguage * 1024 | language;
}

/// By default US English, "en_US".
void SetLanguage(u32 languageID, const std::u16string& name);
u32 GetLanguageID();
std::u16string GetLanguageString();

} // namespace KSB

namespace STH {

constexpr u32 kStandardApplication = 0;
/// A host whose plug-ins must be loaded and started one at a time, and which renders one frame at a time.
constexpr u32 kSerialApplication = 1;

void SetApplicationType(u32 type);
u32 GetApplicationType();

inline bool IsSerialApplication()
{
    return GetApplicationType() == kSerialApplication;
}

} // namespace STH

/// Memory that the host allocates and the library frees.
void* SgNewPtr(size_t size);
void SgDisposePtr(void* block);
