#include "services/PluginFolder.h"

#include "platform/foundation/Folder.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/StringUtils.h"
#include "platform/framework/Directory.h"
#include "services/Blacklists.h"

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

PluginFolder::PluginFolder(std::u16string path) : mPath(std::move(path)), mStamp(TakeStamp(mPath)) {}

PluginFolder::Texts PluginFolder::AdmitLibraries(std::u16string_view extension)
{
    Texts admitted;
    for (const std::u16string& path : FileUtils::Folder::GetDynamicLoadObjects(mPath, extension))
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
