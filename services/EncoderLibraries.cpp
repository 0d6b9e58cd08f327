#include "services/EncoderLibraries.h"

#include "platform/foundation/PathUtilities.h"
#include "services/HostFolders.h"

#include <utility>

namespace Tessaro {
namespace {

constexpr std::u16string_view kEncoderFolder = u"PLibs";

constexpr std::array<const char*, kH264EncoderFunctionCount> kH264Functions = {
    "h264OutVideoNew",      "h264OutVideoDone",       "h264OutVideoFree",
    "h264OutVideoInit",     "h264OutVideoDefaults",   "h264OutVideoChkSettings",
    "h264OutVideoPutFrame", "h264OutVideoGetParSets", "h264OutVideoPerformance",
};

constexpr std::array<const char*, kMPEG2EncoderFunctionCount> kMPEG2Functions = {
    "mpegOutVideoNew",      "mpegOutVideoDone",        "mpegOutVideoFree",     "mpegOutVideoInit",
    "mpegOutVideoDefaults", "mpegOutVideoChkSettings", "mpegOutVideoPutFrame", "mpegOutVideoPerformance",
};

struct EncoderDescription {
    std::u16string_view fileName;
    std::span<const char* const> functions;
};

// By `Encoder`.
constexpr EncoderDescription kEncoders[] = {
    {u"mc_enc_avc.dll", kH264Functions},
    {u"mc_enc_mp2v.dll", kMPEG2Functions},
};

} // namespace

VRESULT EncoderLibraries::GetFunctions(Encoder encoder, const VHostServices02* host,
                                       VEncoderFunctionTable* table)
{
    const VRESULT loading = std::exchange(mTried, true) ? kOK : Load(ApplicationFolder(host));
    const auto index = static_cast<size_t>(encoder);
    const Library& library = mLibraries[index];
    if (!library)
        return loading == kOK ? kErrUnknown : loading;
    std::ranges::transform(kEncoders[index].functions, table,
                           [&](const char* name) { return library.Find<void*>(name); });
    return loading;
}

VRESULT EncoderLibraries::Load(const std::u16string& applicationFolder)
{
    if (applicationFolder.empty())
        return kOK;
    const std::u16string folder = PathUtilities::AddTrailingslash(applicationFolder).append(kEncoderFolder);
    VRESULT result = kOK;
    for (size_t i = 0; i < mLibraries.size(); ++i) {
        try {
            mLibraries[i] = Library(PathUtilities::MakePath(folder, kEncoders[i].fileName));
        } catch (const PathUtilities::PathUtilsException&) {
            result = kErrCannotLoadLibrary;
        }
    }
    return result;
}

} // namespace Tessaro
