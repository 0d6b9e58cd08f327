#include "engine/PresetLoading.h"

#include "tessaro/support/SizeQuery.h"

namespace Tessaro {
namespace {

using Preset = IVPresetFileParser;
using Header = _VHeaderAttributes;

constexpr std::pair<VRESULT (Preset::*)(char16_t*, u32*), void (Header::*)(const char16_t*)> kHeaderTexts[] = {
    {&Preset::GetName, &Header::SetName},
    {&Preset::GetComments, &Header::SetComments},
    {&Preset::GetFourCC, &Header::SetFourCC},
    {&Preset::GetFormatVersion, &Header::SetVersion},
};

void ReadCustomData(Preset& preset, Header& header)
{
    VCustomData* array = nullptr;
    u32 count = 0;
    const VRESULT result = preset.GetCustomData(&array, &count);
    const std::unique_ptr<VCustomData[]> records(array);
    if (result != kOK || !records)
        return;
    header.SetCustomDataCount(count);
    for (u32 index = 0; index < count; ++index)
        header.SetCustomData(index, records[index]);
}

} // namespace

std::u16string ReadPresetText(IVPresetStream& stream, u32 bytes)
{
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

std::unique_ptr<Header> ReadPresetHeader(Preset& preset)
{
    auto header = std::make_unique<Header>();
    for (const auto& [get, set] : kHeaderTexts) {
        if (const std::u16string text = TextOf(&preset, get); !text.empty())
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

} // namespace Tessaro
