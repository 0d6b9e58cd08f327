/*
 * Keeps a process-wide map from keys to folders behind one mutex, and works out the two folders
 * that have a default. Stored paths get their closing separator on registration and derived ones
 * in `ToDirectory`. `AppDir` goes through the map, so a registered folder takes the place of the
 * executable's, whereas `PrefDir` bypasses the map and asks the system on each call.
 */
#include "platform/framework/DirectoryRegistry.h"

#include "platform/foundation/Folder.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/system/Machine.h"

#include <map>
#include <mutex>

using namespace Tessaro;

namespace {

std::u16string ToDirectory(const std::filesystem::path& folder)
{
    return PathUtilities::AddTrailingslash(PathUtilities::FromNative(folder));
}

} // namespace

namespace KSB::DirectoryRegistry {
namespace {

std::mutex sLock;
std::map<std::u16string, std::u16string, std::less<>> sDirectories;

} // namespace

void RegisterDirectory(std::u16string_view key, std::u16string_view directory)
{
    const std::lock_guard lock(sLock);
    // Erasing the entry, rather than storing an empty one, lets `FindDirectory` fall back to the
    // executable's folder for the application key.
    if (directory.empty())
        sDirectories.erase(std::u16string(key));
    else
        sDirectories[std::u16string(key)] = PathUtilities::AddTrailingslash(directory);
}

std::u16string FindDirectory(std::u16string_view key)
{
    const std::lock_guard lock(sLock);
    if (const auto found = sDirectories.find(key); found != sDirectories.end())
        return found->second;
    return key == kApplication ? ToDirectory(System::ExecutablePath().parent_path()) : std::u16string();
}

} // namespace KSB::DirectoryRegistry

namespace mxocore::filesupport::Dir {

std::u16string AppDir()
{
    return KSB::DirectoryRegistry::FindDirectory(KSB::DirectoryRegistry::kApplication);
}

std::u16string PrefDir()
{
    std::u16string folder = ToDirectory(System::ConfigurationFolder() / "tessaro");
    FileUtils::Folder::Create(folder);
    return folder;
}

} // namespace mxocore::filesupport::Dir
