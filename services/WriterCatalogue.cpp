/*
 * Builds the engine's list of file types from the writer records and answers questions by index.
 * Records come from the cache or from a fresh scan, and both pass through `Add`, which filters
 * them and appends to two parallel vectors. A type's details and its origin therefore share one
 * index. `GetFileTypeList` packs the list into a single block, for which `ListSize` and `FillList`
 * must agree on the layout.
 */
#include "services/WriterCatalogue.h"

#include "services/Blacklists.h"
#include "services/HostFolders.h"
#include "services/WriterCache.h"
#include "services/WriterScan.h"
#include "tessaro/support/ScopedService.h"
#include "tessaro/support/SizeQuery.h"

namespace Tessaro {
namespace {

std::vector<VWriterRecord> DiscoverWriters(PluginFolder folder, IVServicesManager& services,
                                           LoadedLibraries& libraries)
{
    // A current cache ends the work here, so no library is loaded and `libraries` stays as it was.
    if (auto cached = ReadWriterCache(folder))
        return *std::move(cached);
    // Wiping comes before the scan, so that no stale cache remains if the scan throws or the new
    // records cannot be written.
    ClearWriterCache();
    auto writers = ScanWriters(folder, services, libraries);
    WriteWriterCache(folder, writers);
    return writers;
}

} // namespace

void WriterCatalogue::LoadWriterPlugins(IVServicesManager& services, LoadedLibraries& libraries)
{
    const std::u16string folder =
        HostFolder(ScopedService<VHostServices02>(&services).get(), &VHostServices02::GetWriterPluginFolder);
    if (folder.empty())
        return;
    for (const VWriterRecord& writer :
         DiscoverWriters(PluginFolder(folder, kWriterExtension), services, libraries))
        Add(writer);
}

const VFileTypeRecord& WriterCatalogue::FileTypeAt(u32 fileTypeIndex) const
{
    Require(fileTypeIndex < mFileTypes.size(), kErrInvalidIndex);
    return mFileTypes[fileTypeIndex];
}

const std::u16string& WriterCatalogue::LibraryPathAt(u32 fileTypeIndex) const
{
    Require(fileTypeIndex < mOrigins.size(), kErrInvalidIndex);
    return mOrigins[fileTypeIndex].libraryPath;
}

VRESULT WriterCatalogue::GetFileTypeList(VFileTypeList* list, u32* byteSize) const
{
    return Answering::Answer(list, byteSize, ListSize(), [&] { FillList(*list); });
}

size_t WriterCatalogue::ListSize() const
{
    // The names are counted with their terminators: a single type called "AVI" needs the header,
    // one entry and 4 units, which are 8 bytes.
    size_t size = mFileTypes.empty() ? 0 : sizeof(VFileTypeList);
    for (const VFileTypeRecord& type : mFileTypes)
        size += sizeof(VFileTypeListEntry) + (FieldText(type.name).size() + 1) * sizeof(char16_t);
    return size;
}

void WriterCatalogue::FillList(VFileTypeList& list) const
{
    if (mFileTypes.empty())
        return;
    // The entries follow the header directly, and the names follow the last entry back to back.
    // The pointers lead into this same block, so a bytewise copy of it would still refer to the
    // original.
    list = {reinterpret_cast<VFileTypeListEntry*>(&list + 1), static_cast<u32>(mFileTypes.size())};
    auto* nextName = reinterpret_cast<char16_t*>(list.entries + list.count);
    for (u32 i = 0; i < list.count; ++i) {
        const std::u16string_view name = FieldText(mFileTypes[i].name);
        list.entries[i] = {nextName, mOrigins[i].capabilities};
        CopyText(name, nextName);
        nextName += name.size() + 1;
    }
}

// The black lists are asked here as well as in the scan, as they may have grown since the cache was written.
void WriterCatalogue::Add(const VWriterRecord& writer)
{
    if (ZELWrapper::IsPluginBlacklisted(writer.libraryPath))
        return;
    const auto firstIndex = static_cast<u32>(mFileTypes.size());
    for (const VFileTypeRecord& type : writer.fileTypes) {
        if (ZELWrapper::IsPluginFormatBlacklisted(FieldText(type.name)))
            continue;
        // All types of a library share the index of its first admitted one. If three types are
        // already listed, each type added here gets `firstIndex` 3, while `localIndex` keeps the
        // library's own numbering.
        mFileTypes.emplace_back(type).firstIndex = firstIndex;
        mOrigins.push_back({writer.libraryPath, writer.capabilities});
    }
}

} // namespace Tessaro
