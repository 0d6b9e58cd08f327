#pragma once

#include "params/PropertyValues.h"
#include "tessaro/Writer.h"

#include <string>

namespace ZELWrapper {

using WriterPtr = Tessaro::VInterfacePtr<Tessaro::IVWriter>;

/// Which streams the selected file type can hold.
struct StreamPresence {
    bool video = false;
    bool audio = false;
};

/// Throws the writer's failure.
StreamPresence QueryStreamPresence(Tessaro::IVWriter& writer);

/// Adds the streams that the file type can hold and the writer lacks. Throws the writer's failure.
void AddStreamsToWriter(Tessaro::IVWriter& writer);

/// Describes one of the writer's groups or items. A nameless one has no id and no value either.
struct GroupInfo {
    std::u16string name;
    u32 id = 0;
    u32 value = 0;
};

struct FoundProperty {
    PropertyPtr property;
    bool fromTarget = false; ///< It belongs to the one group, where the others are shared by all groups.
};

/// A writer, and the way to its vaults, streams, codecs and groups. Where the writer fails or has no such
/// thing, a getter answers empty, 0 or false.
class WriterSettings {
public:
    /// For the file type `fileTypeIndex`, which has been selected on `writer`. Throws when the writer cannot
    /// say what that holds.
    WriterSettings(WriterPtr writer, u32 fileTypeIndex);
    /// For the file type that `writer` says is selected, the first when it cannot say.
    explicit WriterSettings(const WriterPtr& writer);

    Tessaro::IVWriter& Writer() const { return *mWriter; }
    u32 FileTypeIndex() const { return mWriterFileTypeIndex; }
    void AbandonWriter() { mWriter.Abandon(); }

    // Vaults

    VaultPtr GetWriterVault() const;
    VaultPtr GetMuxerVault() const;
    VaultPtr GetMediaVault(u32 kind) const;
    VaultPtr GetCodecVault(u32 kind) const;
    VaultPtr GetGroupTargetVault(u32 group) const;
    VaultPtr GetItemTargetVault(u32 item) const;
    bool HasMuxerProperties() const;
    bool HasTargetProperties() const;

    /// Asks the group's own vault, then those of the codecs, the media, the multiplexer and the writer, and
    /// says whether the group's own vault had it.
    FoundProperty FindPropertyById(u32 group, u32 id) const;
    /// The same search, for a caller that needs only the property, not where it was found.
    PropertyPtr LookupPropertyById(u32 group, u32 id) const { return FindPropertyById(group, id).property; }

    // Streams and codecs

    bool HasStream(u32 kind) const;
    /// The file type can hold the stream, and the writer has one.
    bool IsStreamActive(u32 kind) const;
    /// Whether the stream itself says that it is switched on (`IVWriterStream::kInfoEnabled`); false when there
    /// is no stream or it does not answer. Unlike `IsStreamActive`, it asks neither the file type nor the
    /// writer.
    bool GetStreamFlag(u32 kind) const;
    /// Both add or remove the stream if the file type can hold it, and answer whether they had to.
    bool SetVideoExportEnabled(bool on);
    bool SetAudioExportEnabled(bool on);

    u32 GetSelectedCodecId(u32 kind) const;
    /// An id that no codec has changes nothing. Throws when the stream refuses the codec.
    void SelectStreamCodec(u32 kind, u32 codecId);
    /// Throws the writer's failure.
    void SelectStreamCodecByIndex(u32 kind, u32 index);

    // Groups, which are in use, and items, which are on offer

    /// A writer without groups still has one set of settings.
    u32 GetGroupCountOrOne() const;
    /// 1 only when the writer does not say.
    u32 GetItemCountOrOne() const;
    GroupInfo GetGroupInfo(u32 index) const;
    GroupInfo GetItemInfo(u32 index) const;

private:
    using GroupPtr = Tessaro::VInterfacePtr<Tessaro::IVWriterGroup>;

    u32 GroupCount() const;
    u32 ItemCount() const;
    GroupPtr Group(u32 index) const;
    GroupPtr Item(u32 index) const;
    bool SetStreamEnabled(u32 kind, bool on);

    WriterPtr mWriter;
    u32 mWriterFileTypeIndex;
    StreamPresence mCanHold;
};

} // namespace ZELWrapper
