// The script of a ".vwr" library. Unscripted, it offers one file type that accepts any video and audio in one
// pass, and has no properties.
//
// Its lines: "writer.VCreatePushWriter()", "writer.SelectFileType(0)", "writer.GetInfo(0x400)",
// "writer.SetOutputPath(/out.avi)", "writer.BeginPass(1)", "writer.PushData(video)", "writer.EndPass(1)",
// "writer.EndPass(1, finished)", "writer.EndPass(1, aborted)"; and of its parts
// "writer.parameters.GetStream(video)", "writer.video.SelectCodec(1)", "writer.codec.OpenSettings()",
// "writer.group.GetName()", "writer.converter.…".
#pragma once

#include "tessaro/FourCCs.h"
#include "tessaro/Writer.h"
#include "tessaro/WriterExtensions.h"
#include "tessaro/properties/Properties.h"
#include "tests/plugins/script/Script.h"

namespace Tessaro::Testing {

struct FileType {
    std::u16string name = u"Scripted";
    u32 fourCC = FourCC("test");
    std::u16string extension = u"tst";
    bool canExportVideo = true;
    bool canExportAudio = true;
    bool hidden = false;
    u32 maxAudiences = 1;
    /// In place of `maxAudiences`, the whole reply to the question for it.
    std::optional<Answer> maxAudiencesReply;
};

struct AutoValue {
    Bytes data;
    std::u16string text;
};

struct CodecSettings {
    u32 id = 0;
    std::u16string name;
    Vault properties;
    bool hasDialog = false;
    /// Offers `IVCodecSessionFile`, which only records the path.
    bool offersSessionFile = false;
    /// By info id. With any, the codec offers `IVCodecAutoValue`.
    std::map<u32, AutoValue> autoValues;
};

struct StreamSettings {
    /// A stream that is taken out keeps its settings for when it is added again.
    bool present = true;
    /// The answer to `IVWriterStream::kInfoEnabled`.
    bool enabled = true;
    Vault media;
    std::vector<CodecSettings> codecs;
    size_t currentCodec = 0;
};

struct GroupSettings {
    u32 id = 0;
    std::u16string name;
    u32 value = 0;
    Vault target;
    /// By stream kind: the group's own codecs, which stand in for the stream's.
    std::map<u32, CodecSettings> codecs;
};

/// A vault that is left null is handed out as null.
struct WriterSettings {
    Vault writer;
    Vault muxer;
    StreamSettings video{.codecs = {{.id = 1, .name = u"Raw video"}}};
    StreamSettings audio{.codecs = {{.id = 2, .name = u"Raw audio"}}};
    std::vector<GroupSettings> groups;
    std::vector<GroupSettings> items;
    std::u16string muxerTitle;

    StreamSettings& Stream(u32 streamKind) { return streamKind == kVideoStream ? video : audio; }
    /// Every vault that is not null, those of all codecs, groups and items included.
    std::vector<Vault> Vaults() const;
    /// The first property with that id in `Vaults()`; empty when there is none.
    VInterfacePtr<IVProperty> Find(u32 id) const;
};

struct ReportedChange {
    u32 id = 0;
    u32 flags = kChangedValue;
};

/// One living writer object, as a test sees it.
struct WriterState : WriterSettings {
    IVServicesManager* services = nullptr;
    /// Given to every property of the settings once `configure` returns. Give it to those added later.
    IVPropertyMediator* mediator = nullptr;
    u32 fileType = 0;

    // What the object was given.
    std::u16string outputPath;
    IVNotificationSink2* sink = nullptr;
    VPropertyChangeCallback changeCallback = nullptr;
    void* changeContext = nullptr;

    // Null until they are first asked for.
    VInterfacePtr<IVTimeline> timeline;
    VInterfacePtr<IVInputProperties> videoInput;
    VInterfacePtr<IVInputProperties> audioInput;

    /// Puts a new vault into `slot`: `writer.NewVault(writer.video.media).Add<CVLongProperty>(…)`.
    CVPropertyVault& NewVault(Vault& slot) const;

    /// Tells the change callback of changes to the properties `Find(id)`. Its answer; true without one.
    bool ReportChanges(const std::vector<ReportedChange>& changes, u32 mode = kChangesApplied) const;
};

/// One call of `PushData`.
struct Push {
    u32 pass = 0;
    u32 streamKind = 0;
    u32 streamIndex = 0;
    u32 size = 0;
    i32 rowBytes = 0;
    TessTimeCode time;
    u32 flags = 0;
    /// One for each plane; only for comparing, as they may dangle.
    std::vector<const void*> pointers;
    /// Video: the rows from the top down. Planar audio: the channels, one after another.
    Bytes bytes;
};

struct Pass {
    bool takesVideo = true;
    bool takesAudio = true;
};

/// Which optional interfaces and objects a writer has.
struct WriterOffers {
    bool push = true;
    bool endPass = true;
    bool outputFiles = true;
    bool writerEx = true;
    bool summary = false;
    bool validation = false;
    bool exportOption = false;
    bool audioDescription = false;
    bool extraSettings = false;
    bool nativeProfileConverter = false;
    /// On the converter, which must be offered too.
    bool sideFileWriter = false;
    bool timeline = true;
};

/// To make any call fail, `Validate` and `Prepare` too, use `Calls().Fail`.
struct WriterScript : LibraryScript {
    std::vector<FileType> fileTypes{FileType{}};
    WriterOffers offers;

    /// By id; `kWarnWriterAttributeNotSupported` for others. What `fileTypes` and `passes` say is answered from
    /// those, unless it has an entry here. The frame rates must be scripted anew for a 'wmv ' type.
    Answers info = AcceptEverything();
    std::vector<Pass> passes{Pass{}};
    /// By stream kind. Without an entry, the number of `passes`.
    std::map<u32, u32> passCounts;

    /// Builds the settings of a new object, and again from scratch when another file type is selected.
    std::function<void(WriterState&)> configure;
    /// Decides on a property's new value; any answer but 0 refuses it. Without it, every value is accepted and
    /// reported to the change callback.
    std::function<VRESULT(WriterState&, IVProperty&)> onPropertyChanged;
    /// Sees a preset before it is applied; any answer but 0 refuses it. Otherwise the writer takes from it its
    /// streams, their codecs, its groups (from among the groups and items, by id) and all values that it knows.
    std::function<VRESULT(WriterState&, IVPresetFileParser&)> onApplyPreset;
    /// Runs inside `SetNotificationSink`, unless the sink is null.
    std::function<void(IVNotificationSink2&)> onSinkGiven;

    // Answers of the optional interfaces.
    /// Without any, the one file is the output path.
    std::optional<std::vector<std::u16string>> outputFiles;
    u32 dataRate = 0;
    /// By section: "Video", "Audio", "Bitrate".
    std::map<std::string, std::u16string> summary;
    bool compressedAudio = false;
    std::vector<std::u16string> nativeExtensions;
    std::function<VRESULT(const char16_t* nativePath, CWriteStream* target)> convertToPreset;

    // What happened.
    Living<WriterState> writers;
    /// Of all the library's writers, in order. A push that was made to fail is not among them.
    std::vector<Push> pushes;

    std::vector<Push> Pushes(u32 streamKind) const;
    /// The bytes of all pushes of that kind, joined.
    Bytes PushedBytes(u32 streamKind) const;

    static Answers AcceptEverything();
};

} // namespace Tessaro::Testing
