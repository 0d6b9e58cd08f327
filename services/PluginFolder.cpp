#include "services/PluginFolder.h"

#include "platform/foundation/Folder.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/framework/Directory.h"
#include "services/Blacklists.h"
#include "tessaro/foundation/StringUtils.h"

#include <boost/date_time/posix_time/time_formatters.hpp>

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

// Each library's path and time, so that one which takes the place of another is noticed too.
std::optional<std::u16string> PluginFolder::TakeLibraryStamp() const
{
    try {
        std::u16string stamp;
        for (const std::u16string& path : FileUtils::Folder::GetDynamicLoadObjects(mPath, mLibraryExtension))
            stamp += path + u'\0' + StringUtils::VUTF8ToUTF16(StampItem(PathUtilities::ToNative(path)));
        return stamp;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

PluginFolder::PluginFolder(std::u16string path, std::u16string_view libraryExtension)
    : mPath(std::move(path)), mLibraryExtension(libraryExtension), mStamp(TakeStamp(mPath)),
      mLibraryStamp(TakeLibraryStamp())
{
}

std::optional<std::u16string> PluginFolder::StampAfterScan() const
{
    const auto libraries = TakeLibraryStamp();
    if (!libraries || libraries != mLibraryStamp)
        return std::nullopt;
    return TakeStamp(mPath);
}

PluginFolder::Texts PluginFolder::AdmitLibraries()
{
    Texts admitted;
    for (const std::u16string& path : FileUtils::Folder::GetDynamicLoadObjects(mPath, mLibraryExtension))
        (ZELWrapper::IsPluginBlacklisted(path) ? mExcludedLibraries : admitted).push_back(path);
    return admitted;
}

bool PluginFolder::Holds(std::u16string_view path) const
{
    const auto folder = PathUtilities::ToNative(mPath).lexically_normal();
    const auto relative = PathUtilities::ToNative(path).lexically_normal().lexically_relative(folder);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

bool PluginFolder::AdmitFormat(const std::u16string& name)
{
    if (!ZELWrapper::IsPluginFormatBlacklisted(name))
        return true;
    mExcludedFormats.push_back(name);
    return false;
}

} // namespace Tessaro
