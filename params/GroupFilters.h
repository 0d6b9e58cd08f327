#pragma once

#include "tessaro/MediaFormats.h"
#include "tessaro/TypedProperties.h"
#include "tessaro/support/InterfacePtr.h"

namespace ZELWrapper {

/// Chooses the property groups of a vault that a tab shows.
class GroupItemVisitor {
public:
    virtual bool Reserved0() const { return false; }
    virtual bool Accept(Tessaro::IVGroupProperty& group) const = 0;

protected:
    ~GroupItemVisitor() = default;
};

/// Accepts the groups meant for one stream's tab; for `kNoStream`, those meant for neither.
class MediaAttributeGroupsOnly final : public GroupItemVisitor {
public:
    explicit MediaAttributeGroupsOnly(u32 streamKind) : mStreamKind(streamKind) {}

    bool Accept(Tessaro::IVGroupProperty& group) const override
    {
        const u32 attributes = Tessaro::ValueOr(0, &group, &Tessaro::IVGroupProperty::GetGroupAttributes);
        const bool video = attributes & Tessaro::kGroupVideo;
        const bool audio = attributes & Tessaro::kGroupAudio;
        if (mStreamKind == Tessaro::kNoStream)
            return !video && !audio;
        return mStreamKind == Tessaro::kVideoStream ? video : audio;
    }

private:
    u32 mStreamKind;
};

} // namespace ZELWrapper
