#pragma once

#include "tessaro/Results.h"

namespace Tessaro {

/// A root of the registry.
enum class RegistryRoot : u64 { kLocalMachine = 0xFFFFFFFF80000002 };

/// A moment on the calendar, in UTC.
struct VSystemTime {
    u16 year, month, dayOfWeek, day, hour, minute, second, milliseconds;
};

/// The answers of `VHostServices02::GetUILanguage`.
enum UILanguage : u32 {
    kLanguageEnglish = 0,
    kLanguageGerman = 1,
    kLanguageSpanish = 2,
    kLanguageFrench = 3,
    kLanguageJapanese = 4,
    kLanguageItalian = 5,
    kLanguageSwedish = 6,
    kLanguageDutch = 7,
    kLanguageCzech = 8,
    kLanguageKorean = 9,
    kLanguagePolish = 10,
    kLanguageBrazilianPortuguese = 11,
    kLanguageRussian = 12,
    kLanguageTurkish = 13,
    kLanguageSimplifiedChinese = 14,
    kLanguageTraditionalChinese = 15,
};

// Kinds for `VHostServices02::GetFolder`.
constexpr u32 kFolderApplication = 0;
constexpr u32 kFolderDictionaries = 2;
constexpr u32 kFolderReviewlet = 3;

/// Facts about the host. The built-in entries give neutral answers; the host's acquire hook replaces them.
///
/// Here a text's length includes its terminator. An entry may write nothing at all, so preset `*length` to 0.
struct VHostServices02 {
    static constexpr const char* kServiceName = "Tess Host Service";
    static constexpr u32 kServiceVersion = 2;

    using TextEntry = void (*)(char16_t* buffer, u32* length);
    using CheckedTextEntry = VRESULT (*)(char16_t* buffer, u32* length);

    VRESULT (*Reserved0)();
    TextEntry GetHostModuleName;
    void (*Reserved2)(void* any, u32* out);
    TextEntry GetApplicationFolder;
    TextEntry GetWriterPluginFolder;
    TextEntry GetCodecPluginFolder;
    TextEntry GetSystemPresetFolder;
    VRESULT (*SetPreferenceData)(const u8* data, u32 size);
    /// Ask with null `data` for the size first. Nothing stored: 0, with `*size` untouched. Otherwise `*size`
    /// becomes the stored size, and the blob is copied only when `*size` on entry says that it fits.
    VRESULT (*GetPreferenceData)(u8* data, u32* size);
    VRESULT (*GetUILanguage)(u32* language, u32* sublanguage);
    VRESULT (*GetCurrentTime)(VSystemTime* out);
    /// Copies the path only when `*length` on entry says that it fits.
    VRESULT (*GetRegistryRoot)(RegistryRoot* root, char16_t* path, u32* length);
    VRESULT (*Reserved12)();
    VRESULT (*Reserved13)();
    CheckedTextEntry GetMediaCacheFolder;
    CheckedTextEntry GetFilterPluginFolder;
    /// Null unless the host supplies it.
    CheckedTextEntry GetPostEncodePluginFolder;
    /// Built in, the preference blobs, keyed or not, live in one file of the preferences folder,
    /// "<module>_ZEL.pref", where <module> is the name that the program was started by, also once its file is
    /// replaced or removed. Sets from any thread of any process follow one another through a lock on the file's
    /// name with ".lock" after, beside the file itself: where the path is a link, beside the file that the link
    /// finally names, so that every way to one file takes one lock. Where that name is too long for the folder,
    /// the lock is named by the start of the file's name, "~", 16 hexadecimal digits and ".lock". The lock file
    /// stays there, and serves as long as it may be read or written at all. A process that dies holding the
    /// lock holds up nobody, and a child made by fork holds none of its parent's. A get takes no lock. A path
    /// that exists but is neither a regular file nor a link to one (a pipe, a socket, a device, a folder) makes
    /// a get or a set answer `kErrFileOpen` at once, and is left as it is.
    VRESULT (*SetKeyedPreferenceData)(u32 key, const u8* data, u32 size);
    /// As `GetPreferenceData`, under the caller's key.
    VRESULT (*GetKeyedPreferenceData)(u32 key, u8* data, u32* size);
    CheckedTextEntry GetReaderPluginFolder;
    VRESULT (*HostFlag20)(u8* out);
    VRESULT (*HostFlag21)(u8* out);
    VRESULT (*Reserved22)(void* any1, void* any2, u32* out);
    VRESULT (*GetFolder)(u32 kind, char16_t* buffer, u32* length);
    VRESULT (*GetHostOption)(u32 selector, u8* value, u32* size);
};
static_assert(sizeof(VHostServices02) == 25 * sizeof(void*));
static_assert(offsetof(VHostServices02, GetFolder) == 23 * sizeof(void*));

/// The allocator of the engine's objects. A hook may replace or clear entries: without `Alloc` no engine object
/// can be made (`std::bad_alloc`), and a block that was given while `Free` or `FreeArray` was null is never
/// freed.
struct VMemoryServices00 {
    static constexpr const char* kServiceName = "Tess Memory Service";
    static constexpr u32 kServiceVersion = 0;

    void* (*Alloc)(u32 size, u32 flags);
    void (*Free)(void* block);
    void (*FreeArray)(void* block);
    u32 (*Reserved3)();
};
static_assert(sizeof(VMemoryServices00) == 4 * sizeof(void*));

} // namespace Tessaro
