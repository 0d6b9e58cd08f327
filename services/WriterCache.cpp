/*
 * Stores the writer records of a plug-in scan as registry values and builds them again from there.
 * A library's file types are kept by column: each stored field becomes a list value of its own,
 * and the item at one position in all these lists belongs to the same file type. The column tables
 * drive both directions, so reading and writing cannot disagree on names or fields. `kCache` is
 * given `ReadRecord` or `WriteRecord` as the callback that handles a single library's key.
 */
#include "services/WriterCache.h"

#include "services/CacheValues.h"
#include "services/PluginCache.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/support/SizeQuery.h"

namespace Tessaro {
namespace {

using KSB::RegistryKey;
using FileTypes = std::vector<VFileTypeRecord>;

constexpr PluginCache kCache(
    {.rootKey = u"ZELWriterCache", .version = 2, .appRootValue = u"AppRootPath", .recordKey = u"Writer"});

constexpr std::u16string_view kWriterPath = u"WriterPath";
constexpr std::u16string_view kCapabilities = u"Capabilities";
constexpr std::u16string_view kWriterCount = u"WriterCount";

/// A list that holds one field of each of a library's file types.
template <class Field>
struct Column {
    std::u16string_view name;
    Field VFileTypeRecord::*field;
};

using TextField = decltype(VFileTypeRecord::name);

constexpr Column<TextField> kTextColumns[] = {
    {u"FileTypeNameList", &VFileTypeRecord::name},
    {u"FileTypeDefaultExtensionList", &VFileTypeRecord::defaultExtension},
};

constexpr Column<u32> kNumberColumns[] = {
    {u"FileTypeList", &VFileTypeRecord::fourCC},
    {u"CanExportVideoList", &VFileTypeRecord::canExportVideo},
    {u"CanExportAudioList", &VFileTypeRecord::canExportAudio},
    {u"ClassIDList", &VFileTypeRecord::classID},
    {u"MaxAudiencesList", &VFileTypeRecord::maxAudiences},
    {u"HiddenInUIList", &VFileTypeRecord::hidden},
};

// Black-listed types leave gaps in the local indexes. A cache without this list has none.
constexpr Column<u32> kLocalIndexColumn = {u"LocalIndexList", &VFileTypeRecord::localIndex};

std::u16string ToItem(const TextField& field)
{
    return std::u16string(FieldText(field));
}

std::u16string ToItem(u32 field)
{
    return StringUtils::ToDecimal(field);
}

/// The scan shortens a text to what the field holds, so a longer one was not written by it.
void FromItem(std::u16string_view item, TextField& field)
{
    // An item as long as the array is refused too, which leaves at least one unit free: an array
    // of 32 units would take 31 and throw at 32.
    if (item.size() >= std::size(field))
        throw BadCacheValue();
    SetFieldText(field, item);
}

void FromItem(std::u16string_view item, u32& field)
{
    field = NumberFromItem(item);
}

template <class Field>
void ReadColumn(const RegistryKey& key, const Column<Field>& column, FileTypes& types)
{
    // Each column is read against the same stored count. The first call therefore creates the
    // records, and later calls find the size unchanged and fill one more field of the same
    // elements.
    const u32 count = ReadNumber(key, kWriterCount);
    const CacheList items = ReadList(key, column.name, count);
    types.resize(count);
    for (u32 i = 0; i < count; ++i)
        FromItem(items[i], types[i].*column.field);
}

template <class Field>
void WriteColumn(RegistryKey key, const Column<Field>& column, const FileTypes& types)
{
    CacheList items;
    // No type is skipped, even if its text is empty, since an item's position is what ties it to
    // its type.
    for (const VFileTypeRecord& type : types)
        items.push_back(ToItem(type.*column.field));
    key.SetText(column.name, JoinList(items));
}

VWriterRecord ReadRecord(const RegistryKey& key)
{
    VWriterRecord writer{ReadText(key, kWriterPath), ReadNumber(key, kCapabilities)};
    for (const auto& column : kTextColumns)
        ReadColumn(key, column, writer.fileTypes);
    for (const auto& column : kNumberColumns)
        ReadColumn(key, column, writer.fileTypes);

    // Positions serve as the default, so three types get 0, 1 and 2. A stored list then overwrites
    // them, for instance with 0, 2 and 3 where the library's type 1 was left out.
    for (u32 index = 0; VFileTypeRecord & type : writer.fileTypes)
        type.localIndex = index++;
    if (key.GetText(kLocalIndexColumn.name))
        ReadColumn(key, kLocalIndexColumn, writer.fileTypes);
    return writer;
}

void WriteRecord(RegistryKey key, const VWriterRecord& writer)
{
    key.SetText(kWriterPath, writer.libraryPath);
    key.SetNumber(kCapabilities, writer.capabilities);
    // `ReadColumn` sizes the records by this number, so it has to equal the length of the lists
    // written below.
    key.SetNumber(kWriterCount, static_cast<u32>(writer.fileTypes.size()));
    for (const auto& column : kTextColumns)
        WriteColumn(key, column, writer.fileTypes);
    for (const auto& column : kNumberColumns)
        WriteColumn(key, column, writer.fileTypes);
    WriteColumn(key, kLocalIndexColumn, writer.fileTypes);
}

} // namespace

std::optional<std::vector<VWriterRecord>> ReadWriterCache(const PluginFolder& folder)
{
    return kCache.Read(folder, ReadRecord);
}

void WriteWriterCache(const PluginFolder& folder, const std::vector<VWriterRecord>& writers)
{
    kCache.Write(folder, writers, WriteRecord);
}

void ClearWriterCache()
{
    kCache.Clear();
}

} // namespace Tessaro
