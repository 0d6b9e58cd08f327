// Listing the preset files of a folder.
#pragma once

#include "tessaro/Results.h"

namespace ZEL {

/// What a preset file's header says of it.
struct PresetMetadata {
    static constexpr u32 kWriterFormatName = 0;
    static constexpr u32 kInternalPresetName = 1;

    /// `*size` includes the terminator; the text is copied only when `*size` on entry says that it fits.
    virtual Tessaro::VRESULT GetValue(u32 key, char16_t* buffer, u32* size) = 0;

protected:
    ~PresetMetadata() = default;
};

/// Implemented by the caller.
struct PresetEnumerator {
    /// The arguments are valid during the call only. False turns this file down; the next is still offered.
    virtual bool OnPresetFound(const char16_t* path, const char16_t* writerFormatName,
                               PresetMetadata* metadata) = 0;

protected:
    ~PresetEnumerator() = default;
};

struct ZELPresetService00 {
    static constexpr const char* kServiceName = "ZEL Preset Service";
    static constexpr u32 kServiceVersion = 0;

    /// Offers each ".vpr" file that has a header, on the caller's thread.
    virtual Tessaro::VRESULT EnumeratePresets(const char16_t* folder, bool recursive,
                                              PresetEnumerator* enumerator) = 0;
    /// For `ReleaseService`.
    virtual void Destroy() = 0;

protected:
    ~ZELPresetService00() = default;
};

} // namespace ZEL
