#pragma once

#include "tessaro/Results.h"

#include <string>

namespace Tessaro {

/// Turns a localisation key ("$$$/Path/Name=Default text") into the text of the user's language.
/// It is counted, but not an `IVUnknown`.
struct ZELVerbixService {
    static constexpr const char* kServiceName = "ZEL Verbix Service";
    static constexpr u32 kServiceVersion = 0;

    /// Always `kErrDictionaryNotLoaded`: the host's localiser holds the texts.
    virtual VRESULT LoadDictionary(const char16_t* path) = 0;
    /// The size query: `*size` includes the terminator. A buffer whose `*size` is too small is left alone, and
    /// gets the size it needs and `kWarnBufferTooSmall`.
    virtual VRESULT GetString(const char* key, char16_t* buffer, u32* size) = 0;
    virtual std::u16string& GetWString(std::u16string& out, const char* key) = 0;
    virtual u32 AddRef() = 0;
    virtual u32 Release() = 0;

protected:
    ~ZELVerbixService() = default;
};

} // namespace Tessaro
