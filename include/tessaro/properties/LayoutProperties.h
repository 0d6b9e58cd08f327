// Properties that hold no value: the headings and buttons among a writer's settings.
#pragma once

#include "tessaro/properties/PropertyBase.h"

#include <functional>
#include <variant>

namespace Tessaro {

/// Has no raw data, saves an empty text, and refuses to be given anything else.
template <class Self, class Interface>
class ValuelessProperty : public CVProperty<Self, Interface, std::monostate> {
protected:
    using Base = CVProperty<Self, Interface, std::monostate>;
    using Base::Base;

private:
    friend Base;
    std::monostate Accept(std::monostate nothing) const { return nothing; }
    PropertyData ToData(std::monostate) const { return {}; }
    std::monostate FromData(std::span<const u8> data) const { return Nothing(data.empty()); }
    std::u16string ToText(std::monostate) const { return {}; }
    std::monostate FromText(std::u16string_view text) const { return Nothing(text.empty()); }

    static std::monostate Nothing(bool givenNothing)
    {
        Require(givenNothing, kWarnPropertyOperationNotAllowed);
        return {};
    }
};

/// Add it to the vault before the properties that it heads.
class CVGroupProperty : public ValuelessProperty<CVGroupProperty, IVGroupProperty> {
public:
    static constexpr _VGUID kIID = ParseGUID("6B0E3F52-91A7-4C08-A5D3-1E74C2B98F09");
    static constexpr VDataType kDataTypes[] = {VDataType_GROUP};

    struct Definition {
        u32 attributes = 0; ///< `kGroupVideo`, `kGroupAudio` or neither.
    };

    CVGroupProperty(IVServicesManager* services, IVPropertyMediator* mediator);
    void Declare(PropertyInfo info, const Definition& definition);

    VRESULT GetGroupAttributes(u32* attributes) override;

private:
    u32 mAttributes = 0;
};

class CVCmdButtonProperty : public ValuelessProperty<CVCmdButtonProperty, IVCmdButtonProperty> {
public:
    static constexpr _VGUID kIID = ParseGUID("6B0E3F52-91A7-4C08-A5D3-1E74C2B98F0A");
    static constexpr VDataType kDataTypes[] = {VDataType_CMDBUTTON};

    struct Definition {
        /// Answers one of the `kButton…` codes, or 0; the code that it throws fails the press. It stays with
        /// the button, so what it refers to must outlive the last press.
        std::function<u32()> action;
    };

    CVCmdButtonProperty(IVServicesManager* services, IVPropertyMediator* mediator);
    void Declare(PropertyInfo info, const Definition& definition);

    VRESULT Press(ResultCallback callback, void* context) override;

private:
    std::function<u32()> mAction;
};

} // namespace Tessaro
