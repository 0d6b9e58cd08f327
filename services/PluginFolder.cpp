#include "services/PluginFolder.h"

#include "platform/foundation/Folder.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/framework/Directory.h"
#include "services/Blacklists.h"
#include "tessaro/foundation/StringUtils.h"

#include <boost/date_time/posix_time/time_formatters.hpp>

#include <algorithm>

namespace Tessaro {
namespace {

std::string StampItem(const std::filesystem::path& path)
{
    return boost::posix_time::to_iso_string(mxocore::filesupport::Modified(path)) + ',';
}

std::optional<std::u16string> TakeStamp(std::u16string_view folder)
{
    if (!FileUtils::Folder::ExistsOnDisk(folder))
        return u"";
    try {
        const auto root = PathUtilities::ToNative(folder);
        const auto contents = KSB::Directory::GetContainedFileAndDirectoryPaths(root);
        std::string stamp = StampItem(root);
        for (const auto& directory : contents.directories)
            stamp += StampItem(directory);
        for (const auto& file : contents.files)
            stamp += StampItem(file);
        return StringUtils::VUTF8ToUTF16(stamp);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<PluginFolder::Libraries> PluginFolder::ListLibraries() const
{
    try {
        Libraries libraries{FileUtils::Folder::GetDynamicLoadObjects(mPath, mLibraryExtension)};
        for (const std::u16string& path : libraries.paths)
            libraries.stamp +=
                path + u'\0' + StringUtils::VUTF8ToUTF16(StampItem(PathUtilities::ToNative(path)));
        return libraries;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

PluginFolder::PluginFolder(std::u16string path, std::u16string_view libraryExtension)
    : mPath(std::move(path)), mLibraryExtension(libraryExtension), mStamp(TakeStamp(mPath)),
      mLibraries(ListLibraries())
{
}

// The stamp comes first: a library that arrives after it lies outside it, and one that arrived before it is
// seen by the second look.
std::optional<std::u16string> PluginFolder::StampAfterScan() const
{
    auto stamp = TakeStamp(mPath);
    const auto libraries = ListLibraries();
    if (!libraries || !mLibraries || libraries->stamp != mLibraries->stamp)
        return std::nullopt;
    return stamp;
}

PluginFolder::Texts PluginFolder::AdmitLibraries()
{
    Texts admitted;
    mExcludedLibraries.clear();
    for (const std::u16string& path : FileUtils::Folder::GetDynamicLoadObjects(mPath, mLibraryExtension))
        (ZELWrapper::IsPluginBlacklisted(path) ? mExcludedLibraries : admitted).push_back(path);
    return admitted;
}

bool PluginFolder::Listed(std::u16string_view path) const
{
    return mLibraries && std::ranges::find(mLibraries->paths, path) != mLibraries->paths.end();
}

bool PluginFolder::AdmitFormat(const std::u16string& name)
{
    if (!ZELWrapper::IsPluginFormatBlacklisted(name))
        return true;
    if (std::ranges::find(mExcludedFormats, name) == mExcludedFormats.end())
        mExcludedFormats.push_back(name);
    return false;
}

} // namespace Tessaro
