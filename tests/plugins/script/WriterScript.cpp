/*
 * Gives the writer's script its working parts: finding properties across a writer's vaults,
 * reporting changes to the host's callback and filtering the recorded pushes. A report wraps the
 * list of ids in a ChangeList, which looks each property up through Find only as the callback
 * walks the list. Find in turn goes through Vaults, so that one order settles which property
 * answers to an id.
 */
#include "tests/plugins/script/WriterScript.h"

namespace Tessaro::Testing {
namespace {

class ChangeList final : public IVPropertyChangeList {
public:
    // Both arguments are kept by reference, so the list must not outlive the ReportChanges call
    // that makes it.
    ChangeList(const WriterSettings& settings, const std::vector<ReportedChange>& changes)
        : mSettings(settings), mChanges(changes)
    {
    }

    VRESULT GetFirstChange(IVProperty** origin, IVProperty** affected, u32* flags) override
    {
        mNext = 0;
        return GetNextChange(origin, affected, flags);
    }

    VRESULT GetNextChange(IVProperty** origin, IVProperty** affected, u32* flags) override
    {
        if (mNext == mChanges.size())
            return kFalse;
        // Detach passes the reference on to the caller. An id that no vault knows gives a null
        // origin, still with kOK.
        const ReportedChange& change = mChanges[mNext++];
        *origin = mSettings.Find(change.id).Detach();
        *affected = nullptr;
        *flags = change.flags;
        return kOK;
    }

private:
    const WriterSettings& mSettings;
    const std::vector<ReportedChange>& mChanges;
    size_t mNext = 0;
};

} // namespace

std::vector<Vault> WriterSettings::Vaults() const
{
    // The order matters to Find when two vaults hold the same id: writer, muxer, video, audio,
    // groups, then items. Null vaults are taken in here and erased together at the end.
    std::vector<Vault> vaults{writer, muxer};
    for (const StreamSettings* stream : {&video, &audio}) {
        vaults.push_back(stream->media);
        for (const CodecSettings& codec : stream->codecs)
            vaults.push_back(codec.properties);
    }
    for (const auto* list : {&groups, &items}) {
        for (const GroupSettings& group : *list) {
            vaults.push_back(group.target);
            for (const auto& [kind, codec] : group.codecs)
                vaults.push_back(codec.properties);
        }
    }
    std::erase(vaults, Vault());
    return vaults;
}

VInterfacePtr<IVProperty> WriterSettings::Find(u32 id) const
{
    for (const Vault& vault : Vaults()) {
        if (auto property = Fetch(vault, &IVPropertyVault::GetPropertyByID, id))
            return property;
    }
    return nullptr;
}

CVPropertyVault& WriterState::NewVault(Vault& slot) const
{
    // The slot shares ownership, so the reference returned stays valid until the slot is given
    // another vault.
    const auto vault = Make<CVPropertyVault>(services, mediator);
    slot = vault;
    return *vault;
}

bool WriterState::ReportChanges(const std::vector<ReportedChange>& changes, u32 mode) const
{
    ChangeList list(*this, changes);
    return !changeCallback || changeCallback(0, 0, &list, changeContext, mode);
}

std::vector<Push> WriterScript::Pushes(u32 streamKind) const
{
    std::vector<Push> found = pushes;
    std::erase_if(found, [&](const Push& push) { return push.streamKind != streamKind; });
    return found;
}

Bytes WriterScript::PushedBytes(u32 streamKind) const
{
    Bytes joined;
    for (const Push& push : Pushes(streamKind))
        joined.insert(joined.end(), push.bytes.begin(), push.bytes.end());
    return joined;
}

Answers WriterScript::AcceptEverything()
{
    // Answers that are lists begin with their count, as the 3 before the three channel masks
    // shows.
    constexpr u32 kSampleSizes = kSampleInt8 | kSampleInt16 | kSampleInt24 | kSampleInt32 | kSampleFloat32;
    return {
        {kInfoFrameSizes, Answer(kAnyValue, FrameSize{})},
        {kInfoPixelAspects, Answer(Ratio{kAnyValue, kAnyValue})},
        {kInfoPixelFormats, Answer(kPixelRGB32 | kPixelBGRA | kPixelARGB | kPixelVUYA)},
        {kInfoFrameRates, Answer(RateRange<f32>{1, 240})},
        {kInfoFieldType, Answer(0u)},
        {kInfoAudioChunkSize, Answer(kAnyValue)},
        {kInfoAudioInterleave, Answer(kInterleaved | kPlanar)},
        {kInfoAudioFeatures, Answer(kAudioFeaturePCM)},
        {kInfoSampleSizes, Answer(kSampleSizes)},
        {kInfoChannelMasks, Answer(3u, kChannelsStereo, kChannelsMono, kChannels51)},
        {kInfoSampleRates, Answer(kAnyValue)},
    };
}

} // namespace Tessaro::Testing
