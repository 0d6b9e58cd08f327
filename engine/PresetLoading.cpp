/*
 * Turns a preset stream into a parsed preset, a header and a file type. `ParsePreset` must fill
 * the preset before `ReadPresetHeader` can ask it for its texts and custom data. `FileTypeMatch`
 * settles which of the engine's file types a saved format name means.
 */
#include "engine/PresetLoading.h"

#include "engine/FormatNames.h"
#include "services/WriterQueries.h"
#include "tessaro/support/SizeQuery.h"

namespace Tessaro {
namespace {

using Preset = IVPresetFileParser;
using Header = _VHeaderAttributes;

struct HeaderText {
    VRESULT (Preset::*get)(char16_t*, u32*);
    void (Header::*set)(const char16_t*);
    bool keptEmpty; ///< Under `EmptyHeaderTexts::kKeepCodeAndVersion`.
};

constexpr HeaderText kHeaderTexts[] = {
    {&Preset::GetName, &Header::SetName, false},
    {&Preset::GetComments, &Header::SetComments, false},
    {&Preset::GetFourCC, &Header::SetFourCC, true},
    {&Preset::GetFormatVersion, &Header::SetVersion, true},
};

void ReadCustomData(Preset& preset, Header& header)
{
    VCustomData* array = nullptr;
    u32 count = 0;
    const VRESULT result = preset.GetCustomData(&array, &count);
    // Takes over the array before the result is checked, so that records handed out along with a
    // failure are freed as well.
    const std::unique_ptr<VCustomData[]> records(array);
    // A count that comes without an array is ignored, leaving the header without custom data.
    if (result != kOK || !records)
        return;
    header.SetCustomDataCount(count);
    for (u32 index = 0; index < count; ++index)
        header.SetCustomData(index, records[index]);
}

} // namespace

std::u16string ReadPresetText(IVPresetStream& stream, u32 bytes)
{
    // For 7 bytes, 3 units are kept: the buffer has 4, the last byte lands in the fourth, and the
    // resize drops it.
    const size_t units = bytes / sizeof(char16_t);
    std::u16string text(units + 1, u'\0'); // An odd last byte needs room too.
    Check(stream.Read(bytes, text.data()));
    text.resize(units);
    return text;
}

void ParsePreset(Preset& preset, IVPresetStream& stream, u32 bytes)
{
    const std::u16string text = ReadPresetText(stream, bytes);
    Check(preset.ParseText(text.c_str(), static_cast<u32>(text.size())));
}

std::unique_ptr<Header> ReadPresetHeader(Preset& preset, EmptyHeaderTexts empty)
{
    auto header = std::make_unique<Header>();
    for (const auto& [get, set, keptEmpty] : kHeaderTexts) {
        const std::u16string text = TextOf(&preset, get);
        if (!text.empty() || (keptEmpty && empty == EmptyHeaderTexts::kKeepCodeAndVersion))
            ((*header).*set)(text.c_str());
    }
    ReadCustomData(preset, *header);
    return header;
}

std::optional<u32> FindFileType(IVTranscoderEngine& engine, std::u16string_view name)
{
    const auto& types = engine.GetFileTypeRecords();
    const auto found = std::ranges::find(types, name, [](const auto& type) { return FieldText(type.name); });
    if (found == types.end())
        return std::nullopt;
    return static_cast<u32>(found - types.begin());
}

FileTypeMatch::FileTypeMatch(IVTranscoderEngine& engine, std::u16string_view format)
    : mFormat(format), mFirst(FindFileType(engine, format))
{
    // With a match by name `mFourCC` stays empty, so `Includes` will not take another type that
    // merely shares the FourCC.
    if (mFirst)
        return;
    mFourCC = FourCCOfExtendedFormatName(format);
    if (!mFourCC)
        return;
    const auto& types = engine.GetFileTypeRecords();
    const auto found = std::ranges::find(types, *mFourCC, &VFileTypeRecord::fourCC);
    // Without a match here `First` is empty, yet `mFourCC` stays set and `Includes` still compares
    // it.
    if (found != types.end())
        mFirst = static_cast<u32>(found - types.begin());
}

bool FileTypeMatch::Includes(IVWriter& writer) const
{
    return SelectedFileTypeName(writer) == mFormat || (mFourCC && SelectedFourCC(writer) == *mFourCC);
}

} // namespace Tessaro
