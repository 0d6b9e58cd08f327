#include "engine/EnginePresets.h"

#include "engine/FormatNames.h"
#include "engine/PresetLoading.h"
#include "engine/PresetSaver.h"
#include "platform/foundation/PresetHeaderTag.h"
#include "tessaro/support/InterfacePtr.h"

namespace Tessaro::EnginePresets {
namespace {

using PresetPtr = VInterfacePtr<IVPresetFileParser>;

constexpr char16_t kLowestVersion[] = u"0.3";

PresetPtr MakeEmptyPreset(IVTranscoderEngine6& engine)
{
    PresetPtr preset = Fetch(&engine, &IVTranscoderEngine6::CreatePresetFileParser);
    Require(static_cast<bool>(preset), kErrUnknown);
    Check(preset->Clear());
    return preset;
}

void Load(IVPresetFileParser& preset, IVPresetStream& stream, _VHeaderAttributes** header)
{
    ParsePreset(preset, stream, ValueOr(0, &stream, &IVPresetStream::GetSize));
    if (header)
        *header = ReadPresetHeader(preset, EmptyHeaderTexts::kLeftOut).release();
}

/// A file type of the format's name or, when none has it, of the FourCC under which a save writes that name, so
/// that a writer whose own name of its type differs from the table's can be made from its saved preset.
u32 RequireFileType(IVTranscoderEngine6& engine, std::u16string_view name)
{
    const auto type = FileTypeMatch(engine, name).First();
    Require(type.has_value(), kErrWriterNotFound);
    return *type;
}

} // namespace

VRESULT SavePreset(IVTranscoderEngine6& engine, IVPresetStream* target, IVUnknown* writer,
                   const _VHeaderAttributes* header)
{
    return Guarded([&] {
        Require(target && writer, kErrNullArgument);
        const PresetPtr preset = MakeEmptyPreset(engine);
        const auto source = QueryOrThrow<IVWriter>(writer);

        PresetSaver saver(*preset, PresetSaver::OnFailure::kThrow, PresetSaver::CodecIds::kSigned);
        if (header)
            saver.StoreHeader(*header, kLowestVersion);
        else
            preset->SetFormatVersion(kLowestVersion);
        const u32 type = ValueOrThrow(source, &IVWriter::GetSelectedFileType);
        Check(preset->SetFormatName(StandardFormatNameOf(*source, type).c_str()));
        saver.StoreWriterSettings(*source);
        return saver.Save(*target);
    });
}

VRESULT CreatePushWriterFromPreset(IVTranscoderEngine6& engine, IVPresetStream* stream, IVUnknown** writer,
                                   IVServicesManager* services, _VHeaderAttributes** header)
{
    return Guarded([&] {
        Require(stream && writer, kErrNullArgument);
        const PresetPtr preset = MakeEmptyPreset(engine);
        stream->Seek(0);
        Load(*preset, *stream, header);

        const u32 type = RequireFileType(engine, CurrentFormatName(GetPresetFormatName(*preset)));
        Check(engine.CreatePushWriter(type, writer, services));
        return QueryOrThrow<IVWriter>(*writer)->ApplyPreset(preset.get());
    });
}

VRESULT CreatePullWriterFromPreset(IVTranscoderEngine6& engine, IVPresetStream* stream, IVUnknown** writer,
                                   _VHeaderAttributes** header)
{
    return Guarded([&] {
        Require(stream && writer, kErrNullArgument);
        const PresetPtr preset = MakeEmptyPreset(engine);
        Load(*preset, *stream, header);

        Check(engine.CreatePullWriter(RequireFileType(engine, GetPresetFormatName(*preset)), writer));
        return QueryOrThrow<IVWriter>(*writer)->ApplyPreset(preset.get());
    });
}

VRESULT IsPresetForWriter(IVPresetStream* stream, IVUnknown* writer, bool* result)
{
    return Guarded([&] {
        Require(stream && writer && result, kErrInvalidArgument);
        *result = false;
        const std::u16string text = ReadPresetText(*stream, ValueOrThrow(stream, &IVPresetStream::GetSize));
        const auto candidate = QueryOrThrow<IVWriter>(writer);
        const u32 type = ValueOrThrow(candidate, &IVWriter::GetSelectedFileType);
        const std::u16string name = ExtendedFormatNameOf(*candidate, type).value_or(u"");
        return VIsPresetForThisWriter(text.c_str(), static_cast<u32>(text.size()), name.c_str(), result);
    });
}

} // namespace Tessaro::EnginePresets
