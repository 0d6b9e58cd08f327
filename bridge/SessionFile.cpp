#include "bridge/SessionFile.h"

#include "bridge/SourceInfo.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/framework/Application.h"
#include "services/Diagnostics.h"
#include "services/WriterQueries.h"
#include "tessaro/FourCCs.h"
#include "tessaro/WriterExtensions.h"
#include "tessaro/support/SizeQuery.h"

#include <algorithm>
#include <memory>

namespace ZELWrapper {

using namespace Tessaro;

namespace {

/// An extension names the same kind of file in either case, so a path that has the writer's in another case
/// keeps it as it is spelt.
bool SameExtension(std::u16string_view first, std::u16string_view second)
{
    const auto folded = [](char16_t unit) -> char16_t {
        return u'A' <= unit && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
    };
    return std::ranges::equal(first, second, {}, folded, folded);
}

} // namespace

std::u16string SessionFileName(std::u16string_view sessionPath, std::u16string_view writerExtension)
{
    const std::u16string extension = writerExtension.empty() ? u"" : u"." + std::u16string(writerExtension);
    std::u16string name(sessionPath);
    if (!SameExtension(PathUtilities::ZELGetFileExtension(name), extension))
        name = PathUtilities::RemoveExtension(name) + extension;
    return name + kSessionFileEnding;
}

void CreateSessionFile(const HostConnection& host, IVWriter& writer)
{
    if (!HasSessionFile(SelectedFourCC(writer)))
        return;
    const auto codec = Query<IVCodecSessionFile>(CurrentCodecOf(writer, kVideoStream));
    if (!codec)
        return;

    Guarded([&] {
        const auto answer = SourceInfo(host).Ask(ExportInfoSuite::kSessionPath);
        const std::unique_ptr<char16_t, void (*)(void*)> path(answer ? answer->text : nullptr, SgDisposePtr);
        if (!path)
            return;
        const u32 fileType = ValueOrThrow(&writer, &IVWriter::GetSelectedFileType);
        const auto name =
            SessionFileName(path.get(), TextOf(&writer, &IVWriter::GetDefaultExtension, fileType));
        if (codec->CreateSessionFile(name.c_str()) != kOK)
            Trace("Error : cannot create session file.");
    });
}

} // namespace ZELWrapper
