#include "LibraryExport.h"

#include "platform/foundation/PathUtilities.h"
#include "platform/host/PixelBuffers.h"

#include <stdexcept>

namespace Bench {

using namespace Tessaro;

LibraryExport::LibraryExport(const Host::FileType& fileType, Host::Sequence& sequence, bool withAudio)
    : mExporter(fileType, sequence, *this)
{
    mExporter.SetStreams({.video = true, .audio = withAudio});
}

void LibraryExport::Run()
{
    // Nothing is written there, but the library watches the folder's free space.
    const HostResult result = mExporter.Export(PathUtilities::ZELGetTempFolder() + u"discarded");
    if (result != kHostOK)
        throw std::runtime_error("the export answered " + std::to_string(result) + ". " +
                                 StringUtils::VUTF16ToUTF8(mLastMessage));
}

// When a pass is announced, the library has made its buffers and the host has not begun to render.
void LibraryExport::OnProgressText(const std::u16string&)
{
    mBufferCount = Host::LivePixelBufferCount();
}

} // namespace Bench
