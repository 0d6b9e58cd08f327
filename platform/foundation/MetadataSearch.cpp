#include "platform/foundation/MetadataSearch.h"

#include "platform/foundation/Folder.h"

using namespace Tessaro;

namespace zel {

void MetadataList::SetValue(std::u16string_view key, std::u16string value)
{
    mValues[std::u16string(key)] = std::move(value);
}

VRESULT MetadataList::GetValue(std::u16string_view key, std::u16string& value) const
{
    const auto found = mValues.find(key);
    if (found == mValues.end())
        return kWarnPropertyNotFound;
    value = found->second;
    return kOK;
}

FolderMetadataSearch::FolderMetadataSearch(std::u16string_view folder, std::u16string_view extension,
                                           bool recursive, Generator generator)
    : mFolder(folder), mExtension(extension), mRecursive(recursive), mGenerator(std::move(generator))
{
}

VRESULT FolderMetadataSearch::GetFileList(std::vector<std::u16string>& files, const Filter& filter) const
{
    files.clear();
    if (!FileUtils::Folder::ExistsOnDisk(mFolder))
        return kErrPathNotFound;

    for (const std::u16string& path : FileUtils::Folder::ListFiles(mFolder, u'.' + mExtension, mRecursive)) {
        MetadataList metadata;
        mGenerator(path, metadata);
        if (filter(path, metadata) == kOK)
            files.push_back(path);
    }
    return kOK;
}

} // namespace zel
