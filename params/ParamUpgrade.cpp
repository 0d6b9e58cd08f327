/*
 * Brings an old parameter set up to date in one pass over its tagged parameters. Each is tested
 * against a chain of rules that depend on the writer's file type, its audio codec and the
 * parameter's identifier, and at most one branch runs. The audio and aspect rules change an
 * identifier or a value in place, while the frame rate rules build a new 64-bit parameter in ticks
 * and remove the old one. The rule object lives for the entire pass and notes whether a rule
 * altered something, which becomes the answer to the caller.
 */
#include "params/ParamUpgrade.h"

#include "params/FrameRateCodes.h"
#include "params/ParamNames.h"
#include "platform/framework/FrameRate.h"
#include "platform/framework/Localizer.h"
#include "services/WriterQueries.h"
#include "tessaro/FourCCs.h"
#include "tessaro/support/Lookup.h"

#include <algorithm>
#include <optional>

namespace ZELWrapper {

using namespace Tessaro;
using RX::HostParamType;

namespace {

// The ids that old sets use.
constexpr u32 kOldSampleRate = 50;
constexpr u32 kOldWindowsMediaFrameRate = 111;
constexpr u32 kOldWindowsMediaAspect = 169;
/// This parameter's value is the id of another, so it follows when that one's changes.
constexpr u32 kAudioReference = 6600;

constexpr char kDisplayFormatName[] = "$$$/ZEL/Codec/Common/Video_DisplayFormat_Name=Display Format";
constexpr char kDisplayFormatDescription[] =
    "$$$/ZEL/Codec/Common/Video_DisplayFormat_Desc=Use drop frame timecode.";

// Gives the length of one frame, so 50 frames per second has half the ticks of 25.
HostTicks TicksPerFrame(f64 framesPerSecond)
{
    return mxomediatypes::FrameRate(framesPerSecond).GetTicksPerFrame();
}

template <class T>
Range<T> RangeOf(const RX::ItemRef& item)
{
    // `T` follows the form in which the old parameter holds its numbers: the callers use i32 for
    // codes, i64 for ticks and f64 for rates.
    RX::ParamValue<T> minimum;
    RX::ParamValue<T> maximum;
    item->GetRange(minimum, maximum);
    return {minimum.GetValue(), maximum.GetValue()};
}

/// For a parameter whose range is in frames per second, as `T`s.
template <class T>
Range<HostTicks> RangeInTicks(const RX::ItemRef& item)
{
    // The ends keep their places here: a range of 24 to 60 comes back with the larger tick count
    // as its minimum. `ReplaceFrameRate` puts them in order.
    const Range<T> range = RangeOf<T>(item);
    return {TicksPerFrame(range.minimum), TicksPerFrame(range.maximum)};
}

// Leaves out the identifier, the range and the value. Those differ between the old frame rate and
// the new one, so `ReplaceFrameRate` sets them itself.
void CopyAttributes(const RX::ItemRef& from, RX::IExporterParam& to)
{
    to.SetMultiGroupIndex(from->GetMultiGroupIndex());
    to.SetName(NameOf(from));
    to.SetFloatingPoint(from->IsFloatingPoint());
    to.SetAttribute10(from->GetAttribute10());
    to.SetDisabled(from->IsDisabled());
    to.SetHidden(from->IsHidden());
    to.SetTag(TagOf(from));
    to.SetTypeTag(TypeTagOf(from));
    to.SetAttribute25(from->GetAttribute25());
    to.SetAttribute15(from->GetAttribute15());
    to.SetAttribute17(from->GetAttribute17());
    to.SetMasked(from->IsMasked());
    to.SetAttribute11(from->GetAttribute11());
    to.SetDescription(DescriptionOf(from));
    to.SetOptional(from->IsOptional());
    to.SetOptionalEnabled(from->IsOptionalEnabled());
    to.SetGroupID(from->GetGroupID());
    to.SetGroupValue(from->GetGroupValue());
}

/// The rules for one writer's file type and audio codec.
class Upgrade {
public:
    // The file type and the audio codec are read once, so all parameters of a pass are judged by
    // the same two.
    explicit Upgrade(const WriterSettings& settings)
        : mHelper(ParamHelper::IfRegistered()), mFourCC(SelectedFourCC(settings.Writer())),
          mAudioCodec(settings.GetSelectedCodecId(kAudioStream))
    {
    }

    bool Changed() const { return mChanged; }

    // Runs the first rule that fits and no other. The audio rules look at the codec as well as the
    // file type, so a file type that none of the other tests name still gets them when its audio
    // is AAC.
    void Apply(const RX::ItemRef& item)
    {
        // Parameters are known by text and properties by number, so the number is turned into a
        // name before the two are compared.
        const auto is = [identifier = IdentifierOf(item)](u32 id) {
            return identifier == PropertyIdToParamName(id);
        };

        if (IsWindowsMedia() && is(kOldWindowsMediaAspect))
            Rename(item, kPropVideoAspect);
        else if (mHelper && IsWindowsMedia() && is(kOldWindowsMediaFrameRate))
            ReplaceFrameRate(item, TicksPerFrame(ValueOf<f64>(item)), RangeInTicks<f64>(item));
        else if (mHelper && (IsMpeg2() || IsAvc()) && is(kPropVideoFrameRate))
            UpgradeMpegFrameRate(item);
        else if (mHelper && IsFlv() && is(kPropVideoFrameRate))
            UpgradeFlvFrameRate(item);
        else if ((IsMpeg2() || IsAvc() || IsFlv() || HasAacAudio()) && is(kOldSampleRate))
            Rename(item, kPropAudioSampleRate);
        else if ((IsFlv() || HasAacAudio()) && is(kAudioReference))
            UpgradeAudioReference(item);
    }

private:
    bool IsWindowsMedia() const { return mFourCC == kFourCCWindowsMedia; }
    bool IsMpeg2() const { return IsOneOf(mFourCC, kFourCCMPEG2, kFourCCDVD, kFourCCMPEG2BluRay); }
    // MPEG-4 counts as AVC here, so its frame rate codes are read with the AVC table too.
    bool IsAvc() const { return IsOneOf(mFourCC, kFourCCH264, kFourCCH264BluRay, kFourCCMPEG4); }
    bool IsFlv() const { return IsOneOf(mFourCC, kFourCCFLVNative, kFourCCF4VNative); }
    bool HasAacAudio() const { return IsOneOf(mAudioCodec, kCodecAAC, kCodecAAC1, kCodecAAC2); }

    void UpgradeMpegFrameRate(const RX::ItemRef& item)
    {
        // The new form of a frame rate is 64-bit, so this test also passes over one that has
        // already been replaced.
        if (item->GetType() != HostParamType::kInt)
            return;
        const i32 code = ValueOf<i32>(item);
        // This must come before the replacement, which takes `item` out of the list: the new
        // parameter copies its parent, tag and multi-group from it. MPEG-2 for Blu-ray gets no
        // such parameter. It is added even when the code then yields no usable rate.
        if (IsOneOf(mFourCC, kFourCCMPEG2, kFourCCDVD))
            AddDisplayFormat(item, IsDropFrameRateCode(code));
        // Only the value is a code and goes through a table. The ends of the range are taken as
        // whole frames per second.
        ReplaceKnownFrameRate(item, IsAvc() ? FrameRateCodeToTicksAvc(code) : FrameRateCodeToTicks(code),
                              RangeInTicks<i32>(item));
    }

    // An FLV or F4V rate comes in one of three forms: ticks in a 64-bit parameter, a code under
    // the enum tag, or frames per second under the ex-enum tag. The type is tested first, since
    // ticks need no conversion of value or range. A parameter of some other form stays as it is.
    void UpgradeFlvFrameRate(const RX::ItemRef& item)
    {
        if (item->GetType() == HostParamType::kInt64)
            ReplaceKnownFrameRate(item, ValueOf<i64>(item), RangeOf<i64>(item));
        else if (TypeTagOf(item) == kEnumTypeTag)
            ReplaceKnownFrameRate(item, FrameRateCodeToTicksFlv(ValueOf<i32>(item)), RangeInTicks<i32>(item));
        else if (TypeTagOf(item) == kExEnumTypeTag)
            ReplaceKnownFrameRate(item, TicksPerFrame(ValueOf<f64>(item)), RangeInTicks<f64>(item));
    }

    void UpgradeAudioReference(const RX::ItemRef& item)
    {
        // The value has to follow the rename of the sample rate: a reference that holds 50 is
        // given the new id. Another value points to a parameter that this upgrade does not rename,
        // so it is kept.
        if (ValueOf<i32>(item) != kOldSampleRate)
            return;
        SetParamValue(*AsParam(item), i32{kPropAudioSampleRate});
        mChanged = true;
    }

    // Only the identifier changes; the value, the range and the place in the tree stay.
    void Rename(const RX::ItemRef& item, u32 id)
    {
        AsParam(item)->SetIdentifier(PropertyIdToParamName(id));
        mChanged = true;
    }

    // A tick count equal to that of the zero rate stands for no usable rate, so the old parameter
    // is kept and no change is noted. The Windows Media rule calls `ReplaceFrameRate` directly,
    // without this test.
    void ReplaceKnownFrameRate(const RX::ItemRef& old, HostTicks ticks, Range<HostTicks> range)
    {
        if (ticks != mxomediatypes::kFrameRate_Zero.GetTicksPerFrame())
            ReplaceFrameRate(old, ticks, range);
    }

    /// A parameter cannot change its type, so a new one takes the old one's place.
    void ReplaceFrameRate(const RX::ItemRef& old, HostTicks ticks, Range<HostTicks> range)
    {
        const RX::ItemRef parent = ParentOf(old);
        const ParamRef rate = AsParam(mHelper->CreateParam(HostParamType::kInt64, parent));
        CopyAttributes(old, *rate);
        // Removal goes by identifier, and an MPEG or FLV rate already has the one that the new
        // parameter is about to get. The old one must therefore go before the new one is named, or
        // two parameters would answer to the same identifier.
        ChildrenOf(parent)->RemoveItem(IdentifierOf(old));
        rate->SetIdentifier(PropertyIdToParamName(kPropVideoFrameRate));
        // Ticks fall as the rate rises, so a range of rates has its ends the other way round in ticks. A host
        // that keeps a value within its range needs the smaller end first.
        SetParamRange(*rate, Range<HostTicks>{std::min(range.minimum, range.maximum),
                                              std::max(range.minimum, range.maximum)});
        SetParamValue(*rate, ticks);
        mChanged = true;
    }

    void AddDisplayFormat(const RX::ItemRef& frameRate, bool dropFrame)
    {
        // Sharing the frame rate's parent puts the new choice beside it, and sharing its tag sends
        // both to the same vault.
        const ParamRef format =
            LabelParam(mHelper->CreateParam(HostParamType::kInt, ParentOf(frameRate)),
                       Localize(kDisplayFormatName), PropertyIdToParamName(kPropDisplayFormat));
        SetParamRange(*format, Range<i32>{0, 0});
        // 1 stands for drop frame and 0 for non-drop.
        SetParamValue(*format, i32{dropFrame});
        format->SetTypeTag(std::u16string(kEnumTypeTag));
        format->SetTag(TagOf(frameRate));
        format->SetDescription(Localize(kDisplayFormatDescription));
        format->SetMultiGroupIndex(frameRate->GetMultiGroupIndex());
        format->SetAttribute25(frameRate->GetAttribute25());
        format->SetAttribute10(true);
        format->SetGroupID(0);
        format->SetGroupValue(0);
        using Param = RX::IExporterParam;
        // These setters share one signature, so a list of member pointers can turn all of their
        // attributes off in one loop.
        for (const auto set : {&Param::SetFloatingPoint, &Param::SetAttribute11, &Param::SetOptional,
                               &Param::SetOptionalEnabled, &Param::SetAttribute15, &Param::SetAttribute17,
                               &Param::SetMasked, &Param::SetDisabled, &Param::SetHidden})
            ((*format).*set)(false);
        mChanged = true;
    }

    /// The frame rates are kept as they are when the host has no maker of nodes, since a new parameter takes
    /// the place of an old one there. The renames need none.
    const std::optional<ParamHelper> mHelper;
    const u32 mFourCC;
    const u32 mAudioCodec;
    bool mChanged = false;
};

} // namespace

bool UpgradeExporterParams(const WriterSettings& settings, const ListRef& list)
{
    Upgrade upgrade(settings);
    for (const RX::ItemRef& item : ParamsIn(list)) {
        // The tag names the vault that a parameter's property belongs to. One without a tag is
        // outside these rules, even if its identifier matches.
        if (!TagOf(item).empty())
            upgrade.Apply(item);
    }
    return upgrade.Changed();
}

} // namespace ZELWrapper
