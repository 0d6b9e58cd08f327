#include "tessaro/properties/Properties.h"

#include "tessaro/properties/PropertyLibrary.h"
#include "tests/support/Positions.h"

#include <gmock/gmock.h>

namespace Tessaro::Testing {
namespace {

using PropertyPtr = VInterfacePtr<IVProperty>;
using testing::ElementsAre;
using testing::IsEmpty;

template <class... Methods>
std::vector<size_t> Positions(Methods... methods)
{
    return {PositionOf(methods)...};
}

template <class T, class... Methods>
std::vector<size_t> PositionsAfterInterface(Methods... methods)
{
    return Positions(&CVOptionalProperty<T>::Destroy, methods..., &CVOptionalProperty<T>::SetEnabledDirect);
}

std::u16string Saved(const PropertyPtr& property)
{
    return TextOrThrow(Query<IVPropertySerializer>(property), &IVPropertySerializer::GetPropertyDataToSave);
}

VRESULT Load(const PropertyPtr& property, std::u16string_view text)
{
    return Query<IVPropertySerializer>(property)->LoadDirectDataFromPreset(text.data(), text.size());
}

std::vector<u8> RawData(const PropertyPtr& property)
{
    std::vector<u8> data;
    Check(AskBytes(data, [&](u8* to, u32* size) { return property->GetPropertyData(to, size); }));
    return data;
}

/// A writer's settings, with one property of each class.
struct Settings {
    template <class T>
    using Ptr = VInterfacePtr<T>;
    static constexpr u32 kCustomRate = 9;

    explicit Settings(IVPropertyMediator* mediator = nullptr) : vault(Make<CVPropertyVault>(nullptr, mediator))
    {
    }

    Ptr<CVPropertyVault> vault;
    Ptr<CVBoolProperty> loop = vault->Add<CVBoolProperty>({.id = 1});
    Ptr<CVLongProperty> width =
        vault->Add<CVLongProperty>({.id = 2}, {.value = 640, .range = {{16, 4096}}, .type = VDataType_WORD});
    Ptr<CVFloatProperty> gain =
        vault->Add<CVFloatProperty>({.id = 3}, {.value = 0.5, .range = {{0.1, 0.7}}, .type = VDataType_FLOAT});
    Ptr<CVWStringProperty> title = vault->Add<CVWStringProperty>({.id = 4}, {.value = u"Film", .maxLength = 8});
    Ptr<CVEnumProperty> level =
        vault->Add<CVEnumProperty>({.id = 5}, {.items = {{10, u"Low"}, {0xFFFFFFFF, u"Top"}}});
    Ptr<CVEnumLongProperty> samples =
        vault->Add<CVEnumLongProperty>({.id = 6}, {.items = {44100, 48000}, .value = 48000});
    Ptr<CVExEnumProperty> rate = vault->Add<CVExEnumProperty>(
        {.id = 7},
        {.items = {{1, u"PAL", 25}, {2, u"NTSC", 29.97}, {3, u"Source"}, {kCustomRate, u"Other", 12.5}},
         .customId = kCustomRate});
    Ptr<CVRatioProperty> aspect = vault->Add<CVRatioProperty>({.id = 8}, {.items = {{0, u"Square"}}});
    Ptr<CVOptionalProperty<CVLongProperty>> limit =
        vault->Add<CVOptionalProperty<CVLongProperty>>({.id = 9}, {.value = 5, .type = VDataType_DWORD});

    std::vector<PropertyPtr> All() const
    {
        return {loop, width, gain, title, level, samples, rate, aspect, limit};
    }

    std::vector<std::u16string> Values() const
    {
        std::vector<std::u16string> values;
        std::ranges::transform(All(), std::back_inserter(values), Saved);
        values.emplace_back(limit->IsEnabled() ? u"on" : u"off");
        return values;
    }

    /// Gives every property another value, and answers what each setter answered.
    std::vector<VRESULT> EditAll() const
    {
        const f64 custom = 23.976;
        return {loop->SetCurValue(1),
                width->SetCurValue(320),
                gain->SetCurValue(1.0 / 3),
                title->SetCurString(u""),
                level->SetCurSelString(u"Top"),
                samples->SetCurSelIndex(0),
                rate->SetCustomData(&custom, sizeof custom),
                aspect->SetCustomRatio(40, 33),
                limit->SetCurValue(-1)};
    }
};

TEST(PropertyLibrary, CountsItsStarts)
{
    InitializeZELProperties(nullptr);
    InitializeZELProperties(nullptr);
    EXPECT_EQ(TerminateZELProperties(nullptr), kOK);
    EXPECT_EQ(TerminateZELProperties(nullptr), kOK);
    EXPECT_EQ(TerminateZELProperties(nullptr), kErrEngineNotInitialized);
}

TEST(Properties, ClassOperationsKeepTheirPositions)
{
    EXPECT_THAT(PositionsAfterInterface<CVBoolProperty>(&CVBoolProperty::SetDirectCurValue),
                ElementsAre(19, 20, 21));
    EXPECT_THAT(PositionsAfterInterface<CVLongProperty>(&CVLongProperty::SetDirectCurValue),
                ElementsAre(21, 22, 23));
    EXPECT_THAT(PositionsAfterInterface<CVEnumProperty>(&CVEnumProperty::GetEnumString64),
                ElementsAre(25, 26, 27));
    EXPECT_THAT(PositionsAfterInterface<CVEnumLongProperty>(), ElementsAre(23, 24));
    EXPECT_THAT(PositionsAfterInterface<CVFloatProperty>(&CVFloatProperty::SetSignificantDigitAfterPoint),
                ElementsAre(22, 23, 24));
    EXPECT_THAT(PositionsAfterInterface<CVExEnumProperty>(&CVExEnumProperty::SetDirectCustomData),
                ElementsAre(31, 32, 33));
    EXPECT_THAT(PositionsAfterInterface<CVWStringProperty>(&CVWStringProperty::SetDirectCurString),
                ElementsAre(20, 21, 22));
    EXPECT_THAT(PositionsAfterInterface<CVRatioProperty>(), ElementsAre(28, 29));

    using Serializer = IVPropertySerializer;
    EXPECT_THAT(Positions(&Serializer::GetPropertyDataType, &Serializer::GetPropertyDataToSave,
                          &Serializer::SetPropertyID, &Serializer::SetPropertyDataType,
                          &Serializer::SetPropertyFlags, &Serializer::LoadDirectDataFromPreset),
                ElementsAre(7, 9, 11, 12, 14, 15));
}

TEST(Properties, RefusedValuesChangeNothing)
{
    const Settings settings;
    const auto before = settings.Values();
    const u32 fourBytes = 100;

    EXPECT_EQ(settings.width->SetCurValue(15), kWarnPropertyDataInvalid);
    EXPECT_EQ(settings.width->SetDirectCurValue(4097), kWarnPropertyDataInvalid);
    EXPECT_EQ(settings.width->SetPropertyData(&fourBytes, sizeof fourBytes), kWarnPropertyInvalidDataSize);
    EXPECT_EQ(Load(settings.width, u"100x"), kWarnPropertyDataInvalid);
    EXPECT_EQ(settings.gain->SetCurValue(0.71), kWarnPropertyDataInvalid);
    EXPECT_EQ(Load(settings.gain, u"nan"), kWarnPropertyDataInvalid);
    EXPECT_EQ(settings.title->SetCurString(u"Nine more"), kWarnPropertyInvalidDataSize);
    EXPECT_EQ(settings.title->SetCurString(nullptr), kErrNullArgument);
    EXPECT_EQ(settings.level->SetCurSelById(11), kWarnPropertyDataInvalid);
    EXPECT_EQ(settings.level->SetCurSel(2), kErrInvalidIndex);
    EXPECT_EQ(settings.level->SetCurSelString(u"low"), kWarnPropertyDataInvalid);
    EXPECT_EQ(Load(settings.level, u""), kWarnPropertyDataInvalid);
    EXPECT_EQ(settings.samples->SetCurSelLongValue(8000), kWarnPropertyDataInvalid);
    EXPECT_EQ(settings.rate->SetCustomData(&fourBytes, sizeof fourBytes), kWarnPropertyInvalidDataSize);
    EXPECT_EQ(settings.aspect->SetCustomRatio(4, 0), kWarnPropertyDataInvalid);
    EXPECT_EQ(Load(settings.limit, u"4294967296"), kWarnPropertyDataInvalid);

    EXPECT_EQ(settings.Values(), before);
}

TEST(Properties, ALimitInSinglePrecisionMeansTheLimit)
{
    const Settings settings;
    EXPECT_EQ(settings.gain->SetCurValue(0.7f), kOK);
    settings.gain->SetRange({0, 0.1});
    EXPECT_EQ(settings.gain->SetCurValue(0.1f), kOK);
    EXPECT_EQ(settings.gain->CurValue(), 0.1);
}

TEST(Properties, RawDataHasTheSizeOfItsType)
{
    const std::pair<VDataType, size_t> sizes[] = {
        {VDataType_BOOL, 1},    {VDataType_BYTE, 1},  {VDataType_WORD, 2},  {VDataType_DWORD, 4},
        {VDataType_LONG, 4},    {VDataType_QWORD, 8}, {VDataType_FLOAT, 4}, {VDataType_DOUBLE, 8},
        {VDataType_WSTRING, 2}, {VDataType_ENUM, 0},  {VDataType_GROUP, 0}};
    for (const auto& [type, size] : sizes)
        EXPECT_EQ(RawData(MakeEmptyProperty(nullptr, {type}, 1)).size(), size) << type;
    EXPECT_EQ(Load(MakeEmptyProperty(nullptr, {VDataType_BYTE}, 1), u"256"), kWarnPropertyDataInvalid);
}

TEST(Properties, RawDataCarriesAValueAndResetUndoesIt)
{
    const Settings edited, other;
    edited.EditAll();
    edited.gain->SetCurValue(0.25); // Its raw data has single precision.
    for (size_t i = 0; i < edited.All().size(); ++i) {
        const auto data = RawData(edited.All()[i]);
        EXPECT_EQ(other.All()[i]->SetPropertyData(data.data(), data.size()), kOK) << i;
    }
    EXPECT_EQ(other.Values(), edited.Values());

    for (const auto& property : other.All())
        property->Reset();
    EXPECT_EQ(other.Values(), Settings().Values());
}

TEST(Properties, ExEnumItemsCarryTheirSubData)
{
    const Settings settings;
    const auto subData = [&](u32 index) {
        u32 length = 0, size = sizeof(f64);
        f64 number = -1;
        Check(settings.rate->GetEnumStringAndSubData(index, nullptr, &length, nullptr, &number, &size));
        return std::pair(size, number);
    };
    EXPECT_EQ(subData(0), std::pair(8u, 25.0));
    EXPECT_EQ(subData(2), std::pair(0u, -1.0));
    EXPECT_EQ(ValueOrThrow(settings.rate, &IVExEnumProperty::GetNoSubDataEnumID), 3u);

    ASSERT_EQ(Load(settings.rate, u"2:29.97"), kOK);
    EXPECT_EQ(subData(3), std::pair(8u, 12.5));
    ASSERT_EQ(Load(settings.rate, u"9:50"), kOK);
    EXPECT_EQ(subData(3), std::pair(8u, 50.0));
}

TEST(Properties, ANewRangeOrListTakesValueAndDefaultWithIt)
{
    const Settings settings;
    settings.width->SetRange({16, 320});
    settings.level->SetItems({{7, u"Only"}});
    settings.samples->SetItems({8000, 48000});

    EXPECT_EQ(settings.width->Reset(), kOK);
    EXPECT_EQ(settings.width->CurValue(), 320);
    EXPECT_EQ(settings.level->CurId(), 7u);
    EXPECT_EQ(ValueOrThrow(settings.samples, &IVEnumLongProperty::GetCurSelIndex), 1u);
}

TEST(PropertyVault, FindsByIdAndByIndex)
{
    const Settings settings;
    EXPECT_EQ(Fetch(settings.vault, &IVPropertyVault::GetPropertyByID, 4), PropertyPtr(settings.title));
    EXPECT_EQ(Fetch(settings.vault, &IVPropertyVault::GetItem, 1), PropertyPtr(settings.width));

    IVProperty* found = settings.loop.get();
    EXPECT_EQ(settings.vault->GetPropertyByID(99, &found), kWarnPropertyNotFound);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(settings.vault->GetItem(9, &found), kErrInvalidIndex);
    EXPECT_EQ(settings.vault->AddProperty(nullptr), kErrNullArgument);
}

/// Writes one line for each change that it is told of: "origin>affected flags".
bool RecordChanges(u64, u64, IVPropertyChangeList* changes, void* context, u32 mode)
{
    EXPECT_EQ(mode, kChangesApplied);
    PropertyPtr origin, affected;
    u32 flags = 0;
    const auto id = [](const auto& property) {
        return std::to_string(ValueOr(0, property, &IVProperty::GetPropertyID));
    };
    changes->GetFirstChange(origin.Put(), affected.Put(), &flags); // The bridge looks ahead like this.
    for (VRESULT result = changes->GetFirstChange(origin.Put(), affected.Put(), &flags); result == kOK;
         result = changes->GetNextChange(origin.Put(), affected.Put(), &flags))
        static_cast<std::vector<std::string>*>(context)->push_back(id(origin) + ">" + id(affected) + " " +
                                                                   std::to_string(flags));
    return true;
}

TEST(PropertyMediator, AVetoPutsEveryKindOfValueBack)
{
    const OwnedMediator mediator(nullptr,
                                 [](IVProperty&, PropertyChanges&) { return kWarnPropertyChangeVeto; });
    const Settings settings(mediator.get());

    EXPECT_THAT(settings.EditAll(), testing::Each(kWarnPropertyChangeVeto));
    EXPECT_EQ(settings.Values(), Settings().Values());
    EXPECT_EQ(settings.width->SetDirectCurValue(32), kOK);
    EXPECT_EQ(Query<IVLongProperty>(Fetch(settings.width, &IVProperty::Clone))->SetCurValue(64), kOK);
}

TEST(PropertyMediator, DeliversDependentChangesUntilItsOwnerIsGone)
{
    std::optional<OwnedMediator> mediator(std::in_place, nullptr);
    const Settings settings(mediator->get());
    std::vector<std::string> changes;
    (*mediator)->SetChangeCallback(RecordChanges, &changes);
    (*mediator)->SetChangeHandler([&](IVProperty& changed, PropertyChanges& dependents) {
        if (&changed == settings.width.get())
            dependents = {{settings.gain}, {settings.title, kChangedToHidden}};
        return settings.width->CurValue() % 2 == 0 ? kOK : kWarnPropertyChangeVeto;
    });

    settings.loop->SetCurValue(1);
    settings.width->SetCurValue(33);
    EXPECT_THAT(changes, IsEmpty());
    settings.width->SetCurValue(32);
    EXPECT_THAT(changes, ElementsAre("2>3 1", "2>4 4"));

    mediator.reset();
    EXPECT_EQ(settings.width->SetCurValue(33), kOK);
    EXPECT_EQ(changes.size(), 2u);
}

TEST(OptionalProperty, WrapsItsClassAndClonesWithItsSwitch)
{
    const Settings settings;
    const auto optional = Query<IVOptionalProperty>(settings.limit);
    u32 length = 1;
    EXPECT_EQ(optional->GetString(0, nullptr, &length), kOK);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(optional->GetString(2, nullptr, &length), kErrInvalidIndex);
    EXPECT_EQ(optional->SetString(2, u""), kErrInvalidIndex);
    optional->SetString(1, u"Limited");
    optional->SetEnabled(1);

    const auto clone = FetchOrThrow(settings.limit, &IVProperty::Clone);
    optional->SetString(1, nullptr);
    EXPECT_EQ(clone->AddRef(), 2u);
    EXPECT_EQ(clone->Release(), 1u);
    const auto cloned = Query<IVOptionalProperty>(clone);
    EXPECT_EQ(TextOf(cloned, &IVOptionalProperty::GetString, 1), u"Limited");
    EXPECT_EQ(TextOf(optional, &IVOptionalProperty::GetString, 1), u"");
    EXPECT_EQ(ValueOrThrow(cloned, &IVOptionalProperty::GetEnabled), 1);
    EXPECT_EQ(ValueOrThrow(Query<IVLongProperty>(cloned), &IVLongProperty::GetCurValue), 5);
    EXPECT_EQ(Query<IVUnknown>(clone).get(), cloned.get());
    EXPECT_EQ(TypeOf(*clone), (PropertyType{.dataType = VDataType_DWORD, .optional = true}));
    EXPECT_EQ(ValueOrThrow(Query<IVPropertySerializer>(clone), &IVPropertySerializer::GetPropertyDataType),
              VDataType_OPTIONAL);
}

TEST(OptionalProperty, TheMediatorHearsOfTheSwitchOfAPropertyThatHasAValue)
{
    int heard = 0;
    const OwnedMediator mediator(nullptr, [&](IVProperty&, PropertyChanges&) { return ++heard, kOK; });
    const auto valueless = Make<CVOptionalProperty<CVEnumProperty>>(nullptr, mediator.get());
    const Settings settings(mediator.get());

    valueless->SetEnabled(1);
    settings.limit->SetEnabledDirect(1);
    EXPECT_TRUE(valueless->IsEnabled() && settings.limit->IsEnabled());
    EXPECT_EQ(heard, 0);
    settings.limit->SetEnabled(0);
    EXPECT_EQ(heard, 1);
}

/// A plug-in's own enumeration, which has the interface and none of the class's operations.
struct ForeignEnum final : RefCounted<ForeignEnum, IVEnumProperty> {
    VRESULT GetCurSelId(u32* id) override { return Store(id, selected); }
    VRESULT SetCurSelById(u32 id) override { return Store(&selected, id); }
    VRESULT GetEnumString(u32, char16_t* buffer, u32* length, u32* id) override
    {
        *id = selected;
        return AnswerText(u"Own", buffer, length);
    }
    VRESULT GetPropertyDataType(VDataType* type) override { return Store(type, VDataType_ENUM); }

    VRESULT GetPropertyName(char16_t*, u32*) override { return kErrAPIFailure; }
    VRESULT GetPropertyDescription(char16_t*, u32*) override { return kErrAPIFailure; }
    VRESULT GetPropertyID(u32*) override { return kErrAPIFailure; }
    VRESULT GetPropertyGroupID(u32*) override { return kErrAPIFailure; }
    VRESULT GetPropertyDefaultData(void*, u32*) override { return kErrAPIFailure; }
    VRESULT GetPropertyData(void*, u32*) override { return kErrAPIFailure; }
    VRESULT SetPropertyData(const void*, u32) override { return kErrAPIFailure; }
    VRESULT GetPropertyFlags(u32*) override { return kErrAPIFailure; }
    VRESULT GetCapabilities(u32*) override { return kErrAPIFailure; }
    VRESULT Clone(IVProperty**) override { return kErrAPIFailure; }
    VRESULT SetProperyMediator(IVPropertyMediator*) override { return kErrAPIFailure; }
    VRESULT GetObjectId(_VGUID*) override { return kErrAPIFailure; }
    VRESULT Reset() override { return kErrAPIFailure; }
    VRESULT GetEnumCount(u32*) override { return kErrAPIFailure; }
    VRESULT GetCurSel(u32*) override { return kErrAPIFailure; }
    VRESULT GetCurSelString(char16_t*, u32*) override { return kErrAPIFailure; }
    VRESULT SetCurSel(u32) override { return kErrAPIFailure; }
    VRESULT SetCurSelString(const char16_t*) override { return kErrAPIFailure; }

    u32 selected = 0;
};

TEST(PropertyAccess, WideIdsFallBackToNarrowOnesForAPlugInsOwnEnum)
{
    constexpr u64 kWide = 0x100000002;
    const auto ours = Settings().vault->Add<CVOptionalProperty<CVEnumProperty>>(
        {}, {.items = {{2, u"Narrow"}, {kWide, u"Wide"}}, .idType = VDataType_ENUM64});
    const auto foreign = Make<ForeignEnum>();
    u64 id = 0;
    u32 length = 0;

    EXPECT_EQ(TypeOf(*ours).subDataType, VDataType_ENUM64);
    EXPECT_EQ(SetCurSelById64(*ours, kWide), kOK);
    EXPECT_EQ(GetCurSelId64(*ours, &id), kOK);
    EXPECT_EQ(id, kWide);

    EXPECT_EQ(TypeOf(*foreign).subDataType, VDataType_DWORD);
    EXPECT_EQ(SetCurSelById64(*foreign, 7), kOK);
    EXPECT_EQ(SetCurSelById64(*foreign, kWide), kWarnPropertyDataInvalid);
    EXPECT_EQ(GetEnumString64(*foreign, 0, nullptr, &length, &id), kOK);
    EXPECT_EQ(id, 7u);
}

TEST(PresetProperties, AnEmptyPropertySavesWhatItLoaded)
{
    const std::pair<PropertyType, std::u16string> cases[] = {
        {{VDataType_LONG}, u"-2147483648"},
        {{VDataType_QWORD}, u"9007199254740993"},
        {{VDataType_FLOAT}, u"0.30000000000000004"},
        {{VDataType_DOUBLE}, u"-2.2250738585072014e-308"},
        {{VDataType_WSTRING}, u" a:b\n\u00E9 "},
        {{VDataType_ENUM}, u"3:16:9 wide"},
        {{VDataType_ENUM, VDataType_ENUM64}, u"18446744073709551615"},
        {{VDataType_ENUMLONG}, u"4294967295"},
        {{VDataType_EXENUM, VDataType_QWORD}, u"4:9007199254740993"},
        {{VDataType_EXENUM, VDataType_DOUBLE}, u""},
        {{VDataType_RATIO}, u"4294967295:0:0"},
        {{VDataType_RATIO}, u"3"},
        {{VDataType_RECT}, u"a plug-in's own text"},
    };
    for (auto [type, text] : cases) {
        for (const bool optional : {false, true}) {
            type.optional = optional;
            const auto property = MakeEmptyProperty(nullptr, type, 1);
            EXPECT_EQ(TypeOf(*property), type);
            EXPECT_EQ(Load(property, text), kOK);
            EXPECT_EQ(Saved(property), text);
        }
    }
    EXPECT_FALSE(MakeEmptyProperty(nullptr, {VDataType_OPTIONAL}, 1));
}

TEST(PresetProperties, AnEnumKnowsTheTextThatItWasSavedWith)
{
    const auto property = Query<IVEnumProperty>(MakeEmptyProperty(nullptr, {VDataType_ENUM}, 1));
    Load(property, Saved(Settings().level));
    EXPECT_EQ(TextOf(property, &IVEnumProperty::GetCurSelString), u"Low");
    property->SetCurSelById(11);
    EXPECT_EQ(TextOf(property, &IVEnumProperty::GetCurSelString), u"");
}

class ApplyingAPreset : public testing::Test {
protected:
    PropertyPtr Add(u32 id, const PropertyType& type, std::u16string_view text)
    {
        auto property = MakeEmptyProperty(nullptr, type, id);
        Check(Load(property, text));
        Check(mPreset->AddProperty(property.get()));
        return property;
    }

    VRESULT Apply() { return ApplyPresetVault(mPreset.get(), mTarget.vault.get()); }

    VInterfacePtr<CVPropertyVault> mPreset = Make<CVPropertyVault>(nullptr);
    OwnedMediator mMediator{nullptr, [](IVProperty&, PropertyChanges&) {
                                ADD_FAILURE() << "the mediator was told";
                                return kOK;
                            }};
    Settings mTarget{mMediator.get()};
};

TEST_F(ApplyingAPreset, CarriesEveryValueThroughEmptyProperties)
{
    const Settings edited;
    ASSERT_THAT(edited.EditAll(), testing::Each(kOK));
    edited.limit->SetEnabled(1);
    for (const auto& property : edited.All()) {
        const auto copy =
            Add(ValueOrThrow(property, &IVProperty::GetPropertyID), TypeOf(*property), Saved(property));
        if (const auto optional = Query<IVOptionalProperty>(copy))
            optional->SetEnabled(1);
    }
    Add(99, {VDataType_LONG}, u"1");

    EXPECT_EQ(Apply(), kOK);
    EXPECT_EQ(mTarget.Values(), edited.Values());
    EXPECT_EQ(mTarget.gain->CurValue(), 1.0 / 3);
}

TEST_F(ApplyingAPreset, TakesValuesInTheHostsTypes)
{
    mTarget.rate->SetDirectCurSelById(2);
    mTarget.limit->SetEnabledDirect(1);
    Add(2, {VDataType_LONG}, u"100");
    Add(5, {VDataType_ENUM}, u"-1");
    Add(7, {VDataType_EXENUM}, u"");
    Add(9, {.dataType = VDataType_LONG, .optional = true}, u"-2");

    EXPECT_EQ(Apply(), kOK);
    EXPECT_EQ(mTarget.width->CurValue(), 100);
    EXPECT_EQ(mTarget.level->CurId(), 0xFFFFFFFF);
    EXPECT_EQ(mTarget.rate->CurNumber(), 29.97);
    EXPECT_EQ(mTarget.limit->CurValue(), 0xFFFFFFFE);
    EXPECT_FALSE(mTarget.limit->IsEnabled());
}

TEST_F(ApplyingAPreset, OneRefusalLeavesEveryVaultAsItWas)
{
    const Settings edited, otherTarget;
    edited.EditAll();
    Add(1, {VDataType_BOOL}, u"1");
    const auto width = Add(2, {VDataType_LONG}, u"5000");

    EXPECT_EQ(ApplyPresetVaults(
                  {{edited.vault, otherTarget.vault}, {nullptr, mTarget.vault}, {mPreset, mTarget.vault}}),
              kWarnPropertyDataInvalid);
    Load(width, u"100");
    Add(3, {VDataType_WSTRING}, u"0.2");
    EXPECT_EQ(Apply(), kWarnPropertyInvalidDataType);

    EXPECT_EQ(otherTarget.Values(), Settings().Values());
    EXPECT_EQ(mTarget.Values(), Settings().Values());
}

} // namespace
} // namespace Tessaro::Testing
