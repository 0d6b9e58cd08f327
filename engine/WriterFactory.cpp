#include "engine/WriterFactory.h"

#include "services/PluginMutex.h"
#include "tessaro/Writer.h"
#include "tessaro/support/InterfacePtr.h"

namespace Tessaro {
namespace {

VCreateWriterProc EnterPushLibrary(const std::u16string& path, LoadedLibraries& libraries)
{
    const auto serial = LockPluginsIfSerial();
    return libraries.Enter<VCreateWriterProc>(path, kCreatePushWriterEntry);
}

VCreateWriterProc EnterPullLibrary(const std::u16string& path)
{
    Library library(path);
    const auto create = library.Find<VCreateWriterProc>(kCreatePullWriterEntry);
    if (create)
        library.KeepForever();
    return create;
}

VRESULT CreateWriter(VCreateWriterProc create, const VFileTypeRecord& type, IVUnknown*& writer,
                     IVServicesManager* services)
{
    if (!create)
        return kErrWriterNotFound;
    Check(create(&writer, services));
    return QueryOrThrow<IVWriter>(writer)->SelectFileType(type.localIndex);
}

} // namespace

VRESULT WriterFactory::CreatePushWriter(u32 fileTypeIndex, IVUnknown*& writer, IVServicesManager* services)
{
    const auto create = EnterPushLibrary(mCatalogue.LibraryPathAt(fileTypeIndex), mLibraries);
    return CreateWriter(create, mCatalogue.FileTypeAt(fileTypeIndex), writer, services);
}

VRESULT WriterFactory::CreatePullWriter(u32 fileTypeIndex, IVUnknown*& writer, IVServicesManager* services)
{
    const auto create = EnterPullLibrary(mCatalogue.LibraryPathAt(fileTypeIndex));
    return CreateWriter(create, mCatalogue.FileTypeAt(fileTypeIndex), writer, services);
}

} // namespace Tessaro
