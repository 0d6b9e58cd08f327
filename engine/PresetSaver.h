#pragma once

#include "tessaro/Writer.h"

#include <string>

namespace Tessaro {

/// Fills a preset object with what the engine's presets and a pipeline's have in common, and saves it.
class PresetSaver {
public:
    enum class OnFailure {
        kThrow,  ///< The first step that fails ends the save.
        kCarryOn ///< What the writer cannot give is left out; `Save` reports what the preset refused.
    };

    /// How codec ids are written: the engine's own presets have always had them signed.
    enum class CodecIds { kSigned, kUnsigned };

    PresetSaver(IVPresetFileParser& preset, OnFailure onFailure, CodecIds codecIds)
        : mPreset(preset), mOnFailure(onFailure), mCodecIds(codecIds)
    {
    }

    /// A version that is missing, or below `lowestVersion`, is written as that.
    void StoreHeader(const _VHeaderAttributes& header, const char16_t* lowestVersion);

    /// The writer's own properties, its streams, multiplexer and groups, and its extra settings.
    void StoreWriterSettings(IVWriter& writer);

    /// Takes note of the preset's answer to a setter, and tells whether it was 0.
    bool Record(VRESULT result);
    /// For a setter that the engine's save stops at only on a failure; a pipeline's save records its refusal.
    void Expect(VRESULT result);

    /// Answers the first failure recorded, or else whether the preset has reached `target`.
    VRESULT Save(IVPresetStream& target);

private:
    void StoreStreams(IVWriterParameters& settings);
    void StoreStream(u32 index, IVWriterStream& stream);
    void StoreGroups(IVWriterParameters& settings);
    void StoreGroupCodecs(u32 item, IVWriterGroup& group);
    void StoreExtraSettings(IVWriter& writer);
    std::u16string CodecIdText(IVWriterCodec& codec) const;

    /// For a step that matters only under `kThrow`. A warning is no failure: the writer just has nothing there.
    bool Attempt(VRESULT result) const;
    template <class Object, class Getter, class... Arguments>
    auto ObjectOf(Object& object, Getter getter, Arguments... arguments) const;
    template <class Object>
    u32 NumberOf(Object& object, VRESULT (Object::*getter)(u32*)) const;

    IVPresetFileParser& mPreset;
    OnFailure mOnFailure;
    CodecIds mCodecIds;
    VRESULT mFirstFailure = kOK;
};

} // namespace Tessaro
