#include "params/ChangesToHost.h"

#include "params/HostNodes.h"
#include "params/ParamNames.h"
#include "params/WholeCharacters.h"
#include "tessaro/host/ParamSuites.h"
#include "tessaro/support/SizeQuery.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

struct Change {
    PropertyPtr property;
    u32 flags = 0;
};

/// One parameter, as the host's suite wants it named.
struct ParamAddress {
    u32 exporterID;
    u32 groupIndex;
    const char* identifier;
};

std::optional<Change> TakeChange(IVPropertyChangeList& changes,
                                 VRESULT (IVPropertyChangeList::*step)(IVProperty**, IVProperty**, u32*))
{
    PropertyPtr origin;
    PropertyPtr affected;
    u32 flags = 0;
    if ((changes.*step)(origin.Put(), affected.Put(), &flags) != kOK)
        return std::nullopt;
    return Change{affected ? affected : origin, flags};
}

/// Asks the node's parents only: a multi-group that was found by its own identifier is no parameter of one.
std::optional<u32> FindParamGroupIndex(const RX::ItemRef& item)
{
    for (RX::ItemRef node = item ? ParentOf(item) : RX::ItemRef(); node; node = ParentOf(node)) {
        if (node->GetType() == RX::HostParamType::kMultiGroup)
            return node->GetMultiGroupIndex();
    }
    return std::nullopt;
}

/// Texts have a field of their own, and are not stored here.
void StoreValue(const SettingValue& value, ExportParamValue& field)
{
    std::visit(Overloaded{
                   [&](bool on) { field.intValue = on; },
                   [&](i32 number) { field.intValue = number; },
                   [&](i64 number) { field.int64Value = number; },
                   [&](f64 number) { field.floatValue = number; },
                   [&](RX::Point ratio) {
                       field.ratio = {ratio.x, ratio.y};
                   },
                   [](const auto&) {},
               },
               value);
}

void StoreInteger(const PropertyPtr& property, std::span<const u8> data, ExportParamRecord& record)
{
    const Range<i32> range = IntegerRangeOf(property);
    record.value.intValue = static_cast<i32>(UnsignedFromBytes(data));
    record.minimum.intValue = range.minimum;
    record.maximum.intValue = range.maximum;
}

/// A FLOAT's range is as precise as its value. A DOUBLE's is kept whole, or its value could lie outside it.
void StoreReal(const PropertyPtr& property, VDataType type, std::span<const u8> data, ExportParamRecord& record)
{
    const Range<f64> range = RealRangeOf(property);
    const bool single = type == VDataType_FLOAT;
    record.value.floatValue = RealFromBytes(data);
    record.minimum.floatValue = single ? static_cast<f32>(range.minimum) : range.minimum;
    record.maximum.floatValue = single ? static_cast<f32>(range.maximum) : range.maximum;
}

void PropertyToHostParamValue(const PropertyPtr& property, ExportParamRecord& record)
{
    const VDataType type = ValueTypeOf(property);
    record.disabled = (ValueOrThrow(property, &IVProperty::GetPropertyFlags) & kPropertyDisabled) != 0;

    const std::vector<u8> data = RawDataOf(property);
    if (data.empty())
        return;

    if (type == VDataType_BOOL)
        record.value.intValue = data.front() != 0;
    else if (IsInteger(type))
        StoreInteger(property, data, record);
    else if (IsReal(type))
        StoreReal(property, type, data, record);
    else if (type == VDataType_WSTRING)
        SetFieldText(record.text, CutWithoutSplitting(std::get<std::u16string>(CurrentValueOf(property)),
                                                      std::size(record.text) - 1));
    else if (type != VDataType_RATIO || Query<IVRatioProperty>(property))
        StoreValue(CurrentValueOf(property), record.value);
}

void PropertyToHostValueList(const ExportParamSuite& suite, const ParamAddress& at, const PropertyPtr& property)
{
    if (!IsList(ValueTypeOf(property)))
        return;
    const std::vector<ListEntry> entries = ListEntriesOf(property, CustomItem::kInclude);
    suite.ClearListValues(at.exporterID, at.groupIndex, at.identifier);
    for (const ListEntry& entry : entries) {
        alignas(i64) ExportParamValue value{};
        StoreValue(entry.value, value);
        suite.AddListValue(at.exporterID, at.groupIndex, at.identifier, &value, entry.text.c_str());
    }
}

void UpdateParam(const ExportParamSuite& suite, const ParamAddress& at, const PropertyPtr& property, u32 flags)
{
    ExportParamRecord record{};
    if (suite.GetParamRecord(at.exporterID, at.groupIndex, at.identifier, &record) != kHostOK)
        return;
    if (flags & (kChangedValue | kChangedToShown)) {
        PropertyToHostParamValue(property, record);
        PropertyToHostValueList(suite, at, property);
        if (flags & kChangedToShown)
            record.hidden = 0;
    } else if (flags & kChangedToHidden) {
        record.hidden = 1;
    }
    suite.SetParamRecord(at.exporterID, at.groupIndex, at.identifier, &record);
}

void PushChange(const HostConnection& host, const WriterSettings& settings, const RX::ContainerRef& container,
                const Change& change)
{
    const u32 id = IdOf(change.property);
    const std::u16string identifier = PropertyIdToParamName(id);
    const PropertyPtr property = settings.LookupPropertyById(0, id);
    const auto groupIndex = FindParamGroupIndex(FindIn(container, identifier));
    if (!property || !groupIndex)
        return;
    const std::string narrow = StringUtils::VUTF16ToUTF8(identifier);
    UpdateParam(host.AcquireSuite<ExportParamSuite>(), {host.exporterID, *groupIndex, narrow.c_str()}, property,
                change.flags);
}

} // namespace

bool PushPropertyChangesToHost(const HostConnection& host, const WriterSettings& settings,
                               const RX::ContainerRef& container, IVPropertyChangeList* changes, u32 mode)
{
    if (mode != kChangesApplied || !changes)
        return true;
    // Only a list that can give its first change is walked; what the probe gave goes at once.
    if (!TakeChange(*changes, &IVPropertyChangeList::GetFirstChange))
        return false;
    if (!container)
        return true;
    for (auto change = TakeChange(*changes, &IVPropertyChangeList::GetFirstChange); change;
         change = TakeChange(*changes, &IVPropertyChangeList::GetNextChange))
        Guarded([&] { PushChange(host, settings, container, *change); });
    return true;
}

} // namespace ZELWrapper
