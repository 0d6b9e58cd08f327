/*
 * Makes a new writer from a settings file. A native profile is first converted to an engine preset
 * in a temporary file, and from there both kinds of file take the same path. Most failures come
 * back as a result without a writer.
 */
#include "params/PresetImport.h"

#include "params/NativeProfiles.h"
#include "platform/foundation/PathUtilities.h"
#include "tessaro/foundation/FileStreams.h"
#include "tessaro/support/Lookup.h"
#include "tessaro/support/ScopeExit.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

ImportedWriter CreateWriterFromPreset(const ParamContext& context, CFilePort& file)
{
    CReadStream stream(file);
    VInterfacePtr<IVUnknown> writer;
    // An empty result carries `kHostFailed`, the default of its failure field.
    if (context.engine.CreatePushWriterFromPreset(&stream, writer.Put(), &context.services, nullptr) != kOK)
        return {};
    return {.writer = Query<IVWriter>(writer)};
}

// Maps a general failure to an incompatible preset as well, but leaves the report to the caller,
// which shows the engine's own code.
HostResult ConversionFailure(VRESULT result)
{
    const bool incompatible = IsOneOf(result, kWarnWriterPresetIncompatible, kErrPresetCodecNotFound,
                                      kWarnWriterCodecNotSet, kErrAPIFailure);
    return incompatible ? kHostIncompatiblePreset : static_cast<HostResult>(result);
}

ImportedWriter ConvertNativeProfile(const ParamContext& context, const NativeProfiles& profiles,
                                    const std::u16string& path)
{
    const std::u16string presetPath = PathUtilities::ZELGetTempFileName(PathUtilities::ZELGetTempFolder());
    CFilePort preset;
    if (preset.Open(presetPath, CFilePort::Access::kCreatePrivate) != kOK)
        return {};
    // Set up once the file is open, so every later return deletes it. It stands before the stream
    // so that the stream is destroyed first, while the file is still open. The file is closed
    // before removal because some platforms refuse to delete an open one, and the error code keeps
    // `remove` from throwing during cleanup.
    const ScopeExit discard([&preset, file = PathUtilities::ToNative(presetPath)] {
        preset.Close();
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    });

    CWriteStream stream(preset);
    if (const VRESULT result = profiles.ConvertToPreset(path, stream); result != kOK) {
        context.reportEngineError(result);
        return {.failure = ConversionFailure(result)};
    }
    // The flush must come before the read, or bytes still in the buffer would be missing from the
    // preset.
    return stream.Flush() == kOK ? CreateWriterFromPreset(context, preset) : ImportedWriter();
}

} // namespace

ImportedWriter ImportWriter(const ParamContext& context, IVWriter& current, const std::u16string& path)
{
    if (const NativeProfiles profiles(current); profiles.IsNativeProfileFile(path))
        return ConvertNativeProfile(context, profiles, path);

    CFilePort preset;
    Check(preset.Open(path, CFilePort::Access::kRead));
    return CreateWriterFromPreset(context, preset);
}

} // namespace ZELWrapper
