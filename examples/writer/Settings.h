// What the user of the sample writer can choose. The library turns the properties into the host's parameters,
// saves them in presets and sums them up, all without knowing what they mean.
#pragma once

#include "MediaFile.h"
#include "tessaro/Preset.h"
#include "tessaro/WriterParameters.h"
#include "tessaro/properties/Properties.h"

namespace Sample {

using namespace Tessaro;

/// The streams that are written, at first all that the file type has. It has no groups and no multiplexer
/// settings.
class Settings final : public RefCounted<Settings, IVWriterParameters> {
public:
    Settings(IVServicesManager* services, bool canHaveVideo);

    MediaFormat Format() const;
    VideoFormat Video() const;
    AudioFormat Audio() const;

    /// The stream of that kind, whether it is written or not. Throws when the file type has none.
    VInterfacePtr<IVWriterStream> StreamOf(u32 streamKind) const;

    /// Throws, and changes nothing, when the preset holds a stream or a value that cannot be had.
    void Apply(IVPresetFileParser* preset);

    VRESULT AddStream(IVWriterStream* stream) override;
    VRESULT RemoveStream(u32 streamKind) override;
    VRESULT GetStreamCount(u32* count) override;
    VRESULT GetStream(u32 streamKind, IVWriterStream** out) override;
    VRESULT GetStreamAt(u32 index, IVWriterStream** out) override;

    VRESULT GetItemCount(u32* count) override { return Store(count, 0); }
    VRESULT GetItem(u32, IVWriterGroup**) override { return kErrInvalidIndex; }
    VRESULT GetGroupCount(u32* count) override { return Store(count, 0); }
    VRESULT GetGroup(u32, IVWriterGroup**) override { return kErrInvalidIndex; }
    VRESULT GetMuxerProperties(IVPropertyVault** out) override { return Store(out, nullptr); }
    VRESULT GetParameterValue(u32, u32, void*, u32*) override { return kWarnWriterAttributeNotSupported; }

private:
    bool IsWritten(u32 streamKind) const { return std::ranges::count(mWrittenKinds, streamKind) != 0; }

    VInterfacePtr<CVLongProperty> mWidth;
    VInterfacePtr<CVLongProperty> mHeight;
    VInterfacePtr<CVFloatProperty> mFrameRate;
    VInterfacePtr<CVEnumProperty> mSampleRate;
    VInterfacePtr<IVWriterStream> mVideo;
    VInterfacePtr<IVWriterStream> mAudio;
    std::vector<u32> mWrittenKinds;
};

} // namespace Sample
