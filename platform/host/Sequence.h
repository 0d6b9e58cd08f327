// What a host's author supplies: the media to export.
#pragma once

#include "platform/framework/FrameRate.h"
#include "tessaro/host/MarkerSuites.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Host {

/// The sequence's own format. An export may ask for another size, frame rate, sample rate or channel count.
struct SequenceFormat {
    u32 width = 640;
    u32 height = 360;
    HostTicks ticksPerFrame = mxomediatypes::kFrameRate_VideoNTSC.GetTicksPerFrame();
    u32 fieldType = kHostProgressive;
    u32 pixelAspectNumerator = 1;
    u32 pixelAspectDenominator = 1;
    u32 channelType = kHostStereo;
    f64 sampleRate = 48000;
    HostTicks duration = 0;
};

/// A frame to be drawn. Its memory is recycled, so it holds whatever was drawn there before.
struct Canvas {
    u32 pixelFormat;
    u32 width;
    u32 height;
    u32 rowBytes;
    bool bottomRowFirst; ///< So for the packed formats with four channels.
    std::span<u8> bytes;

    /// Row 0 is the top of the picture, whichever way it is stored.
    u8* Row(u32 y) const { return bytes.data() + size_t{bottomRowFirst ? height - 1 - y : y} * rowBytes; }
};

/// Samples to be filled in: `count` in each channel.
struct AudioBlock {
    f64 sampleRate;
    i64 firstSample; ///< Counted from the start of the sequence, at `sampleRate`.
    u32 count;
    std::span<f32* const> channels;
};

struct CuePoint {
    u32 type = CueMarkerDataSuite::kEventCue;
    std::vector<std::pair<std::u16string, std::u16string>> parameters;
};

/// Texts are in UTF-8. A missing text is not the same as an empty one.
struct Marker {
    HostTicks start = 0;
    HostTicks duration = 0;
    u32 type = MarkerSuite::kPlainMarker;
    std::optional<std::string> title; ///< Also a cue point's name.
    std::optional<std::string> comment;
    std::optional<std::string> itemName;
    std::optional<std::string> link;
    std::optional<std::string> target;
    std::optional<CuePoint> cue;
};

/// Called on the exporter thread unless stated. An exception counts as a failure of the call.
class Sequence {
public:
    virtual ~Sequence() = default;

    virtual SequenceFormat Format() const = 0;

    /// The host pixel formats that `DrawFrame` can draw. An export that asks for none of them gets the first.
    virtual std::vector<u32> PixelFormats() const { return {kHostPixelBGRA}; }

    /// Called on the render threads, several at once. Any answer but `kHostOK` fails the render. `time` is in
    /// host ticks from the start of the sequence, and always a whole frame of the export: the frame's number
    /// times the export's ticks per frame, which are the writer's rate and need not be the sequence's.
    virtual HostResult DrawFrame(HostTicks time, const Canvas& canvas) = 0;

    /// How many frames, from the one at `time` on, show the same picture; nothing refuses further frames.
    /// Asked before the frame is requested, and again on the render thread once it is drawn.
    virtual std::optional<u32> RepeatCount(HostTicks /*time*/, HostTicks /*ticksPerFrame*/) { return 1; }

    /// `kHostOK`, `SequenceAudioSuite::kNoMoreAudio`, or a failure. The host clips to ±1 when it is asked to.
    virtual HostResult FillAudio(const AudioBlock& block) = 0;

    /// Must stay as they are during an export.
    virtual std::span<const Marker> Markers() const { return {}; }
};

} // namespace Host
