#pragma once

#include "platform/framework/ClassFactory.h"
#include "platform/host/Counted.h"
#include "platform/host/ParamText.h"
#include "tessaro/PropertyIds.h"
#include "tests/support/BridgeFixture.h"

#include <gmock/gmock.h>

namespace Tessaro::Testing {

/// The first number that does not fit 32 bits.
constexpr i64 kWide = i64{1} << 32;

inline std::string Narrow(std::u16string_view text)
{
    return StringUtils::VUTF16ToUTF8(text);
}

/// An exporter of the scripted writer, whose user has the settings open.
class ParamsFixture : public BridgeFixture {
protected:
    /// Makes a new exporter of the first file type, with its default tree.
    Host::Exporter& Open(std::function<void(WriterState&)> configure)
    {
        mExporter.reset();
        mWriter.configure = std::move(configure);
        BridgeFixture::Open().MakeDefaultParams();
        mEvents.clear();
        Calls().Clear();
        return *mExporter;
    }

    /// The same, with a video stream that has only a width, from 16 to 4096 and at first 640.
    Host::Exporter& OpenWithWidth()
    {
        return Open([](WriterState& writer) { AddWidth(writer.NewVault(writer.video.media)); });
    }

    static void AddWidth(CVPropertyVault& vault)
    {
        vault.Add<CVLongProperty>({.id = kPropVideoWidth, .name = u"Width"},
                                  {.value = 640, .range = {{16, 4096}}});
    }

    /// Makes the tree show all the writer's groups.
    void Rebuild() { mExporter->NotifyChanged(u""); }

    template <class Property>
    VInterfacePtr<Property> WriterProperty(u32 id) const
    {
        return QueryOrThrow<Property>(Writer().Find(id));
    }

    /// A property's value as a preset file would have it, followed by its switch if it has one.
    static std::string Saved(const VInterfacePtr<IVProperty>& property)
    {
        std::string text = Narrow(
            TextOrThrow(Query<IVPropertySerializer>(property), &IVPropertySerializer::GetPropertyDataToSave));
        if (const auto optional = Query<IVOptionalProperty>(property))
            text += ValueOrThrow(optional, &IVOptionalProperty::GetEnabled) ? " on" : " off";
        return text;
    }
    std::string Saved(u32 id) const { return Saved(Writer().Find(id)); }

    /// Starts with a newline, so that a raw string literal can be laid out like the tree.
    std::string Tree() const { return '\n' + Host::Describe(mExporter->Params()); }
    std::string Below(std::u16string_view identifier) const
    {
        return '\n' + Host::Describe(Required(mExporter->Params().Nodes().Find(identifier)).Children());
    }
    Host::Param& Param(std::u16string_view identifier, u32 multiGroup = 0) const
    {
        return mExporter->Params().At(identifier, multiGroup);
    }
    std::string Line(std::u16string_view identifier, u32 multiGroup = 0) const
    {
        return Host::Describe(Param(identifier, multiGroup));
    }

    /// Of the events that the user was shown.
    Lines Messages() const
    {
        Lines messages;
        for (const Host::Event& event : mEvents)
            messages.push_back(Narrow(event.message));
        return messages;
    }
};

/// While it lives, the host's maker of nodes is another one, or there is none.
class HelperInPlace {
public:
    using HelperRef = KSB::InterfaceRef<RX::IExporterParamHelper>;

    /// `replace` is given the usual maker and answers the one that stands in for it; without it there is none.
    explicit HelperInPlace(const std::function<HelperRef(HelperRef usual)>& replace = nullptr)
    {
        Register(replace ? replace(mUsual) : nullptr);
    }
    ~HelperInPlace() { Register(mUsual); }

    HelperInPlace(const HelperInPlace&) = delete;
    HelperInPlace& operator=(const HelperInPlace&) = delete;

private:
    static void Register(const HelperRef& helper)
    {
        KSB::RegisterClass(RX::kExporterParamHelperClassID, helper ? KSB::ClassFactory([helper] {
                               return KSB::InterfaceRef<KSB::IInterface>::Retain(helper.get());
                           })
                                                                   : nullptr);
    }

    const HelperRef mUsual =
        KSB::QueryRef<RX::IExporterParamHelper>(KSB::CreateClassInstanceRef(RX::kExporterParamHelperClassID));
};

/// Makes nodes as `usual` does, but no buttons: what a host does that cannot make one.
class NoButtons final : public Host::Counted<RX::IExporterParamHelper> {
public:
    explicit NoButtons(HelperInPlace::HelperRef usual) : mUsual(std::move(usual)) {}

    void CreateParam(RX::ItemRef& item, RX::HostParamType type, const RX::ItemRef& parent) override
    {
        if (type != RX::HostParamType::kButton)
            mUsual->CreateParam(item, type, parent);
    }
    void CreateGroup(RX::ItemRef& item, const RX::ItemRef& parent, const std::u16string& identifier) override
    {
        mUsual->CreateGroup(item, parent, identifier);
    }
    void CreateMultiGroup(RX::ItemRef& item, const RX::ContainerRef& container,
                          const std::u16string& identifier) override
    {
        mUsual->CreateMultiGroup(item, container, identifier);
    }

private:
    const HelperInPlace::HelperRef mUsual;
};

template <class Property>
using Plain = Property;

/// One property of each type that holds a value, with the ids `first` to `first + 13`. `Kind` is `Plain` or
/// `CVOptionalProperty`.
template <template <class> class Kind>
void AddEveryType(CVPropertyVault& vault, u32 first)
{
    auto next = [id = first](const char16_t* name) mutable { return PropertyInfo{.id = id++, .name = name}; };
    vault.Add<Kind<CVBoolProperty>>(next(u"Bool"), {.value = true});
    vault.Add<Kind<CVLongProperty>>(next(u"Byte"), {.value = 200, .type = VDataType_BYTE});
    vault.Add<Kind<CVLongProperty>>(next(u"Word"), {.value = 60000, .type = VDataType_WORD});
    vault.Add<Kind<CVLongProperty>>(next(u"Dword"), {.value = 7, .range = {{1, 9}}, .type = VDataType_DWORD});
    vault.Add<Kind<CVLongProperty>>(next(u"Long"), {.value = -3, .range = {{-5, 5}}});
    vault.Add<Kind<CVFloatProperty>>(next(u"Float"),
                                     {.value = 0.5, .range = {{0, 1}}, .type = VDataType_FLOAT});
    vault.Add<Kind<CVFloatProperty>>(next(u"Double"), {.value = 0.1, .range = {{0, 10}}});
    vault.Add<Kind<CVWStringProperty>>(next(u"Text"), {.value = u"abc"});
    vault.Add<Kind<CVEnumProperty>>(next(u"Enum"), {.items = {{4, u"Four"}, {0x80000000, u"Top"}}});
    vault.Add<Kind<CVEnumProperty>>(next(u"Enum64"),
                                    {.items = {{1, u"Narrow"}, {kWide, u"Wide"}}, .idType = VDataType_ENUM64});
    vault.Add<Kind<CVEnumLongProperty>>(next(u"EnumLong"), {.items = {44100, 48000}});
    vault.Add<Kind<CVExEnumProperty>>(next(u"ExEnum"),
                                      {.items = {{1, u"Half", 0.5}, {2, u"Tenth", 0.1}, {9, u"Other"}},
                                       .customId = 9,
                                       .subDataType = VDataType_FLOAT});
    vault.Add<Kind<CVExEnumProperty>>(
        next(u"ExEnum64"),
        {.items = {{1, u"Wide", kWide}, {9, u"Other"}}, .customId = 9, .subDataType = VDataType_QWORD});
    vault.Add<Kind<CVRatioProperty>>(next(u"Ratio"), {.custom = {5, 4}});
}

/// A new value for each of those properties in turn, and how the property saves it.
inline const std::pair<Host::Value, std::string> kEditOfEveryType[] = {
    {false, "0"},
    {255, "255"},
    {65535, "65535"},
    {9, "9"},
    {-5, "-5"},
    {0.25, "0.25"},
    {0.3, "0.3"},
    {std::u16string(), ""},
    {std::numeric_limits<i32>::min(), "2147483648:Top"},
    {kWide, "4294967296:Wide"},
    {48000, "48000"},
    {0.1, "2:0.1"},
    {kWide + 1, "9:4294967297"},
    {RX::Point{7, 5}, "4294967295:7:5"},
};

} // namespace Tessaro::Testing
