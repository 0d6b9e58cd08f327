// The folders that the host names. Any thread may call.
#pragma once

#include <string>
#include <string_view>

namespace KSB::DirectoryRegistry {

constexpr std::u16string_view kApplication = u"application";
constexpr std::u16string_view kWriters = u"ZEL.writers";
constexpr std::u16string_view kCodecs = u"ZEL.codecs";
constexpr std::u16string_view kFilters = u"ZEL.filters";
constexpr std::u16string_view kPostEncode = u"ZEL.postencode";
constexpr std::u16string_view kSystemPresets = u"ZEL.systempresets";
constexpr std::u16string_view kDictionaries = u"ZEL.core.dictionary";
constexpr std::u16string_view kReviewlet = u"ZEL.reviewlet";

/// An empty `directory` forgets the key.
void RegisterDirectory(std::u16string_view key, std::u16string_view directory);

/// Ends with a separator; empty for an unknown key. Unless the host names another, the application's is the
/// executable's folder.
std::u16string FindDirectory(std::u16string_view key);

} // namespace KSB::DirectoryRegistry

namespace mxocore::filesupport::Dir {

/// The directory of `KSB::DirectoryRegistry::kApplication`.
std::u16string AppDir();

/// "tessaro" in `$XDG_CONFIG_HOME` (by default "~/.config") as that is now, with a separator at the end.
/// Created if it is missing.
std::u16string PrefDir();

} // namespace mxocore::filesupport::Dir
