/*
 * Turns the contents of a preset into a tree of elements and back. FormatPreset fills the header,
 * writer and pipeline under one root and then has the tree written out as text; ParsePresetText
 * parses the text first and lets PresetReading copy the same three parts into plain values.
 * Writers and readers must agree on element and attribute names, so a change to one side needs its
 * counterpart on the other. Vaults go through WriteVault and ReadVault at every level.
 */
#include "PresetFormat.h"

#include "VaultFormat.h"
#include "platform/foundation/PresetHeaderTag.h"

namespace Tessaro {
namespace {

/// The name comes first, for readers that take the first "Name" that they find in the tag.
constexpr std::pair<std::u16string_view, std::u16string PresetContents::*> kHeaderTexts[] = {
    {kPresetNameAttribute, &PresetContents::name}, {kPresetFormatAttribute, &PresetContents::formatName},
    {u"FourCC", &PresetContents::fourCC},          {u"Version", &PresetContents::version},
    {u"Comments", &PresetContents::comments},
};

// The position matches that in recordValues, which has four places; a longer array there would
// need more keys here.
constexpr std::u16string_view kRecordValueKeys[] = {u"Value0", u"Value1", u"Value2", u"Value3"};

void WriteHeader(XmlElement& header, const PresetContents& preset)
{
    // Empty texts are written as well, though a text that is missing also reads as empty.
    for (const auto& [key, text] : kHeaderTexts)
        header.Set(key, preset.*text);
    for (const VCustomData& record : preset.customData) {
        XmlElement& element = header.Add(u"CustomData");
        // A null name or data leaves its attribute out, so that reading finds null there again and
        // not an empty text.
        if (record.mName)
            element.Set(u"Name", record.mName);
        if (record.mData)
            element.Set(u"Data", record.mData);
    }
}

// Returns the new element so that an item can still put a Kind on it. The codec of a medium needs
// none, since the medium itself carries the kind.
XmlElement& WriteCodec(XmlElement& owner, const PresetCodec& codec)
{
    XmlElement& element = owner.Add(u"Codec").Set(u"Id", codec.id);
    WriteVault(element, codec.properties);
    return element;
}

void WriteWriter(XmlElement& writer, const PresetContents& preset)
{
    WriteVault(writer, preset.writerProperties);
    // The number and order of these elements are the stream list itself, so repeated kinds are
    // written as often as they occur.
    for (const u32 kind : preset.streamKinds)
        writer.Add(u"Stream").Set(u"Kind", kind);
    for (const auto& [kind, medium] : preset.media) {
        // The reference lasts only until the writer gets its next child, so a medium is finished
        // with its vault and codec before another is added.
        XmlElement& element = writer.Add(u"Medium").Set(u"Kind", kind);
        WriteVault(element, medium.properties);
        WriteCodec(element, medium.codec);
    }
    // The element is there even for a null vault, and is then empty.
    WriteVault(writer.Add(u"Muxer"), preset.muxerProperties);
    for (const PresetItem& item : preset.items) {
        XmlElement& element = writer.Add(u"Item").Set(u"Id", item.id).Set(u"Name", item.name);
        WriteVault(element, item.properties);
        // Kind can follow the vault of the codec because attributes and children are kept in
        // separate lists until the text is made.
        for (const auto& [kind, codec] : item.codecs)
            WriteCodec(element, codec).Set(u"Kind", kind);
    }
}

// Filters and commands have the same shape and differ only in the name of the element that the
// caller adds.
void WriteComponents(XmlElement& list, const PresetComponents& components)
{
    list.Set(u"Enabled", components.enabled);
    for (const PresetComponent& entry : components.entries)
        WriteVault(list.Add(u"Component").Set(u"Id", entry.id).Set(u"Enabled", entry.enabled),
                   entry.properties);
}

void WritePipeline(XmlElement& pipeline, const PresetContents& preset)
{
    const PresetPipelineSettings& settings = preset.pipeline;
    pipeline.Set(u"FlagA", settings.flagA).Set(u"FlagB", settings.flagB);
    XmlElement& record = pipeline.Add(u"SettingRecord").Set(u"A", settings.recordA).Set(u"B", settings.recordB);
    // The values go in before Filters is added, since that may move this record in memory.
    for (size_t index = 0; index < settings.recordValues.size(); ++index)
        record.Set(kRecordValueKeys[index], settings.recordValues[index]);
    WriteComponents(pipeline.Add(u"Filters"), preset.filters);
    WriteComponents(pipeline.Add(u"Commands"), preset.commands);
}

// Copies the parts of a parsed tree into the preset it was given. An optional element that is
// absent leaves its fields at their defaults, but an element that is present must have its numeric
// attributes, because Number and Byte throw without them.
class PresetReading {
public:
    PresetReading(PresetContents& preset, IVServicesManager* services) : mPreset(preset), mServices(services) {}

    void ReadHeader(const XmlElement& header)
    {
        for (const auto& [key, text] : kHeaderTexts)
            mPreset.*text = header.Text(key);
        for (const XmlElement* element : header.Children(u"CustomData")) {
            VCustomData& record = mPreset.customData.emplace_back();
            record.SetName(element->Find(u"Name"));
            record.SetData(element->Find(u"Data"));
        }
    }

    void ReadWriter(const XmlElement& writer)
    {
        mPreset.writerProperties = VaultOf(writer);
        for (const XmlElement* stream : writer.Children(u"Stream"))
            mPreset.streamKinds.push_back(stream->Number(u"Kind"));
        // Where a kind comes twice, the later medium replaces the earlier one whole, properties
        // and codec alike.
        for (const XmlElement* medium : writer.Children(u"Medium"))
            mPreset.media[medium->Number(u"Kind")] = MediumOf(*medium);
        if (const XmlElement* muxer = writer.FindChild(u"Muxer"))
            mPreset.muxerProperties = VaultOf(*muxer);
        // Document order is kept, since callers later address items by their index and not by id.
        for (const XmlElement* item : writer.Children(u"Item"))
            mPreset.items.push_back(ItemOf(*item));
    }

    void ReadPipeline(const XmlElement& pipeline)
    {
        PresetPipelineSettings& settings = mPreset.pipeline;
        // Once there is a Pipeline element both flags are required, and a value above 255 is
        // refused.
        settings.flagA = pipeline.Byte(u"FlagA");
        settings.flagB = pipeline.Byte(u"FlagB");
        // The record may be absent and then stays zero; if it is there, none of its six attributes
        // may be missing.
        if (const XmlElement* record = pipeline.FindChild(u"SettingRecord")) {
            settings.recordA = record->Byte(u"A");
            settings.recordB = record->Byte(u"B");
            for (size_t index = 0; index < settings.recordValues.size(); ++index)
                settings.recordValues[index] = record->Number(kRecordValueKeys[index]);
        }
        // Without the element the list stays empty and switched off.
        if (const XmlElement* filters = pipeline.FindChild(u"Filters"))
            mPreset.filters = ComponentsOf(*filters);
        if (const XmlElement* commands = pipeline.FindChild(u"Commands"))
            mPreset.commands = ComponentsOf(*commands);
    }

private:
    VaultPtr VaultOf(const XmlElement& owner) const { return ReadVault(owner, mServices); }
    PresetCodec CodecOf(const XmlElement& codec) const { return {codec.Text(u"Id"), VaultOf(codec)}; }

    PresetMedium MediumOf(const XmlElement& medium) const
    {
        const XmlElement* codec = medium.FindChild(u"Codec");
        // A medium without a codec gets an empty one, so callers need not tell the two cases
        // apart.
        return {VaultOf(medium), codec ? CodecOf(*codec) : PresetCodec{}};
    }

    PresetItem ItemOf(const XmlElement& element) const
    {
        PresetItem item{element.Number(u"Id"), element.Text(u"Name"), VaultOf(element)};
        // As with media, the later of two codecs for the same kind wins.
        for (const XmlElement* codec : element.Children(u"Codec"))
            item.codecs[codec->Number(u"Kind")] = CodecOf(*codec);
        return item;
    }

    PresetComponents ComponentsOf(const XmlElement& list) const
    {
        // Only the switch is given here; the entries start empty and follow in document order.
        PresetComponents components{list.Number(u"Enabled")};
        for (const XmlElement* entry : list.Children(u"Component"))
            components.entries.push_back({entry->Number(u"Id"), entry->Number(u"Enabled"), VaultOf(*entry)});
        return components;
    }

    // Held by reference, so the preset must outlive this object.
    PresetContents& mPreset;
    IVServicesManager* mServices;
};

} // namespace

std::u16string FormatPreset(const PresetContents& preset)
{
    XmlElement root(u"Preset");
    WriteHeader(root.Add(kPresetHeaderTag), preset);
    WriteWriter(root.Add(u"Writer"), preset);
    WritePipeline(root.Add(u"Pipeline"), preset);
    return root.ToDocument();
}

PresetContents ParsePresetText(std::u16string_view text, IVServicesManager* services)
{
    // The tree must live until the end of the function, as the header, writer and pipeline are
    // pointers into it.
    const XmlElement root = ParseXmlDocument(text);
    const XmlElement* header = root.FindChild(kPresetHeaderTag);
    // A well-formed document of another kind, or a preset without a header, ends here before any
    // vault is made.
    Require(root.Name() == u"Preset" && header, kErrProfileInvalid);

    // Filled apart and returned only when complete, so a failure half-way never reaches the
    // contents that the caller already holds.
    PresetContents preset;
    PresetReading reading(preset, services);
    reading.ReadHeader(*header);
    if (const XmlElement* writer = root.FindChild(u"Writer"))
        reading.ReadWriter(*writer);
    if (const XmlElement* pipeline = root.FindChild(u"Pipeline"))
        reading.ReadPipeline(*pipeline);
    return preset;
}

} // namespace Tessaro
