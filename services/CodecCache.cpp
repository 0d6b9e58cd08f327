#include "services/CodecCache.h"

#include "services/CacheValues.h"
#include "services/PluginCache.h"
#include "tessaro/Codec.h"
#include "tessaro/foundation/StringUtils.h"

namespace Tessaro {
namespace {

constexpr PluginCache
    kCache({.rootKey = u"ZELCodecCache", .version = 1, .appRootValue = u"AppRoot", .recordKey = u"Codec"});

constexpr std::u16string_view kKind = u"Kind";
constexpr std::u16string_view kCapabilities = u"Capabilities";
constexpr std::u16string_view kFormatCount = u"FormatCount";
constexpr std::u16string_view kFormats = u"Formats";
constexpr std::u16string_view kFilePath = u"FilePath";
constexpr std::u16string_view kEntryPoint = u"EntryPoint";

VCodecRecord ReadRecord(const KSB::RegistryKey& key)
{
    VCodecRecord codec;
    codec.kind = ReadNumber(key, kKind);
    codec.mediaFlags = ReadNumber(key, kCapabilities);
    codec.formatNames = ReadList(key, kFormats, ReadNumber(key, kFormatCount));
    codec.libraryPath = ReadText(key, kFilePath);
    // Any other name could find any function of the library and of those that it links.
    codec.entryPointName = StringUtils::VUTF16ToUTF8(ReadText(key, kEntryPoint));
    if (codec.entryPointName != kCodecIteratorEntry)
        throw BadCacheValue();
    return codec;
}

void WriteRecord(KSB::RegistryKey key, const VCodecRecord& codec)
{
    key.SetNumber(kKind, codec.kind);
    key.SetNumber(kCapabilities, codec.mediaFlags);
    key.SetNumber(kFormatCount, static_cast<u32>(codec.formatNames.size()));
    key.SetText(kFormats, JoinList(codec.formatNames));
    key.SetText(kFilePath, codec.libraryPath);
    key.SetText(kEntryPoint, StringUtils::VUTF8ToUTF16(codec.entryPointName));
}

} // namespace

std::optional<std::vector<VCodecRecord>> ReadCodecCache(const PluginFolder& folder)
{
    return kCache.Read(folder, ReadRecord);
}

void WriteCodecCache(const PluginFolder& folder, const std::vector<VCodecRecord>& codecs)
{
    kCache.Write(folder, codecs, WriteRecord);
}

void ClearCodecCache()
{
    kCache.Clear();
}

} // namespace Tessaro
