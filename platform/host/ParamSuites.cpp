#include "platform/host/ExporterState.h"
#include "platform/host/Suites.h"
#include "tessaro/support/SizeQuery.h"

namespace Host {
namespace {

using namespace Tessaro;

Param& ParamOf(u32 exporterID, u32 groupIndex, const char* identifier)
{
    const ParamTree& tree = ExporterState::WithID(exporterID).Params();
    return tree.At(StringUtils::VUTF8ToUTF16(TextOrEmpty(identifier)), groupIndex);
}

/// Reads a number, a bool or a point. Texts travel in a field of their own, and read as empty here.
Value Decode(RX::HostParamType type, const void* bytes)
{
    Value value = ZeroOf(type);
    const auto read = [&]<class T>(T& to) {
        if constexpr (std::same_as<T, bool>) {
            i32 flag = 0;
            std::memcpy(&flag, bytes, sizeof flag);
            to = flag != 0;
        } else if constexpr (std::is_trivially_copyable_v<T> && !std::is_empty_v<T>) {
            std::memcpy(static_cast<void*>(&to), bytes, sizeof to);
        }
    };
    std::visit(read, value);
    return value;
}

ExportParamValue Encode(const Value& value)
{
    ExportParamValue field{};
    const auto write = [&]<class T>(const T& from) {
        if constexpr (std::same_as<T, bool>)
            field.intValue = from;
        else if constexpr (std::is_trivially_copyable_v<T> && !std::is_empty_v<T>)
            std::memcpy(field.bytes, &from, sizeof from);
    };
    std::visit(write, value);
    return field;
}

ExportParamRecord RecordOf(const Param& param)
{
    ExportParamRecord record{.minimum = Encode(param.minimum),
                             .maximum = Encode(param.maximum),
                             .value = Encode(param.value),
                             .disabled = param.disabled,
                             .hidden = param.hidden};
    if (const auto* text = std::get_if<std::u16string>(&param.value))
        SetFieldText(record.text, *text);
    return record;
}

bool Differ(const ExportParamValue& a, const ExportParamValue& b)
{
    return !std::ranges::equal(a.bytes, b.bytes);
}

/// A record cannot say that a range is unset, nor hold a long text. So only the fields that the library has
/// changed are taken over.
void SetParamRecord(u32 exporterID, u32 groupIndex, const char* identifier, const ExportParamRecord* record)
{
    Param& param = ParamOf(exporterID, groupIndex, identifier);
    const ExportParamRecord before = RecordOf(param);

    if (param.type == RX::HostParamType::kString) {
        if (FieldText(record->text) != FieldText(before.text))
            param.value = std::u16string(FieldText(record->text));
    } else {
        param.value = Decode(param.type, record->value.bytes);
    }
    if (Differ(record->minimum, before.minimum) || Differ(record->maximum, before.maximum)) {
        param.minimum = Decode(param.type, record->minimum.bytes);
        param.maximum = Decode(param.type, record->maximum.bytes);
    }
    param.disabled = record->disabled != 0;
    param.hidden = record->hidden != 0;
}

void GetParamRecord(u32 exporterID, u32 groupIndex, const char* identifier, ExportParamRecord* record)
{
    *record = RecordOf(ParamOf(exporterID, groupIndex, identifier));
}

HostResult RemoveParams(u32 exporterID, u32 groupIndex, const char* identifier)
{
    if (groupIndex != ExportParamSuite::kAllMultiGroups || identifier)
        return kHostUnsupported;
    ExporterState::WithID(exporterID).Params().Clear();
    return kHostOK;
}

void AddListValue(u32 exporterID, u32 groupIndex, const char* identifier, const void* value,
                  const char16_t* text)
{
    Param& param = ParamOf(exporterID, groupIndex, identifier);
    param.list.push_back({Decode(param.type, value), std::u16string(TextOrEmpty(text))});
}

void ClearListValues(u32 exporterID, u32 groupIndex, const char* identifier)
{
    ParamOf(exporterID, groupIndex, identifier).list.clear();
}

void GetParamContainer(u32 exporterID, RX::IExporterParamContainer** container)
{
    *container = &ExporterState::WithID(exporterID).Params();
}

} // namespace

const ExportParamSuite kExportParamSuite{
    .SetParamRecord = Entry<SetParamRecord>,
    .GetParamRecord = Entry<GetParamRecord>,
    .RemoveParams = Entry<RemoveParams>,
    .AddListValue = Entry<AddListValue>,
    .ClearListValues = Entry<ClearListValues>,
};

const ExportPrivateParamSuite kExportPrivateParamSuite{.GetParamContainer = Entry<GetParamContainer>};

} // namespace Host
