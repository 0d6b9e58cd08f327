/*
 * Writes the properties that a writer offers for one file type to the shared dump file, as
 * tab-indented UTF-8 text. DumpWriterParams selects the file type and adds streams before it reads
 * any vault, then goes through the writer, muxer and media vaults section by section. For video it
 * also selects one codec after another and lists the vault that each brings. Nothing is put back
 * afterwards, so the writer keeps the file type, the streams and the last codec selection.
 */
#include "params/ParamDump.h"

#include "params/CodecSelectors.h"
#include "platform/framework/Localizer.h"
#include "tessaro/support/Lookup.h"
#include "tessaro/support/SizeQuery.h"

namespace ZELWrapper {

using namespace Tessaro;

namespace {

// Translations are filed under these keys, the two that say "VDateType" included.
constexpr std::pair<VDataType, const char*> kDataTypeNames[] = {
    {VDataType_BOOL, "$$$/Kinetra/ZELWrapper/VDataType_BOOL=VDataType_BOOL"},
    {VDataType_BYTE, "$$$/Kinetra/ZELWrapper/VDataType_BYTE=VDataType_BYTE"},
    {VDataType_WORD, "$$$/Kinetra/ZELWrapper/VDataType_WORD=VDataType_WORD"},
    {VDataType_DWORD, "$$$/Kinetra/ZELWrapper/VDataType_DWORD=VDataType_DWORD"},
    {VDataType_QWORD, "$$$/Kinetra/ZELWrapper/VDataType_QWORD=VDataType_QWORD"},
    {VDataType_STRING, "$$$/Kinetra/ZELWrapper/VDataType_STRING=VDataType_STRING"},
    {VDataType_GUID, "$$$/Kinetra/ZELWrapper/VDataType_GUID=VDataType_GUID"},
    {VDataType_ENUM, "$$$/Kinetra/ZELWrapper/VDataType_ENUM=VDataType_ENUM"},
    {VDataType_FLOAT, "$$$/Kinetra/ZELWrapper/VDataType_FLOAT=VDataType_FLOAT"},
    {VDataType_DOUBLE, "$$$/Kinetra/ZELWrapper/VDataType_DOUBLE=VDataType_DOUBLE"},
    {VDataType_FIXED, "$$$/Kinetra/ZELWrapper/VDataType_FIXED=VDataType_FIXED"},
    {VDataType_GROUP, "$$$/Kinetra/ZELWrapper/VDataType_GROUP=VDataType_GROUP"},
    {VDataType_POINT, "$$$/Kinetra/ZELWrapper/VDataType_POINT=VDataType_POINT"},
    {VDataType_RECT, "$$$/Kinetra/ZELWrapper/VDataType_RECT=VDataType_RECT"},
    {VDataType_ENUMLONG, "$$$/Kinetra/ZELWrapper/VDataType_ENUMLONG=VDataType_ENUMLONG"},
    {VDataType_WSTRING, "$$$/Kinetra/ZELWrapper/VDataType_WSTRING=VDataType_WSTRING"},
    {VDataType_DATETIME, "$$$/Kinetra/ZELWrapper/VDataType_DATETIME=VDataType_DATETIME"},
    {VDataType_TIMECODE, "$$$/Kinetra/ZELWrapper/VDataType_TIMECODE=VDataType_TIMECODE"},
    {VDataType_TRACKLIST, "$$$/Kinetra/ZELWrapper/VDateType_TRACKLIST=VDateType_TRACKLIST"},
    {VDataType_TIMELINEOBJLIST, "$$$/Kinetra/ZELWrapper/VDataType_TIMELINEOBJLIST=VDataType_TIMELINEOBJLIST"},
    {VDataType_FOLDER, "$$$/Kinetra/ZELWrapper/VDataType_FOLDER=VDataType_FOLDER"},
    {VDataType_FILENAME, "$$$/Kinetra/ZELWrapper/VDateType_FILENAME=VDateType_FILENAME"},
    {VDataType_OPTIONAL, "$$$/Kinetra/ZELWrapper/VDataType_OPTIONAL=VDataType_OPTIONAL"},
    {VDataType_CMDBUTTON, "$$$/Kinetra/ZELWrapper/VDataType_CMDBUTTON=VDataType_CMDBUTTON"},
    {VDataType_CUSTOMDATA, "$$$/Kinetra/ZELWrapper/VDataType_CUSTOMDATA=VDataType_CUSTOMDATA"},
    {VDataType_RATIO, "$$$/Kinetra/ZELWrapper/VDataType_RATIO=VDataType_RATIO"},
    {VDataType_EXENUM, "$$$/Kinetra/ZELWrapper/VDataType_EXENUM=VDataType_EXENUM"},
};

// Levels in tabs, with the file type's name at 0. A codec's properties sit one level below its
// name, which is itself an item.
constexpr i32 kSectionIndent = 1;
constexpr i32 kItemIndent = 2;
constexpr i32 kCodecItemIndent = 3;

void DumpProperties(const VaultPtr& vault, i32 indent)
{
    for (const PropertyPtr& property : PropertiesOf(vault)) {
        // Properties without a name are skipped. One called `Bitrate` at indent 2 gives two tabs,
        // `Bitrate`, a tab and its type's name; if the type has no name, the line ends after that
        // tab.
        if (const auto name = PropertyNameOf(property))
            WriteDumpLine(DumpFile(), *name + u'\t' + VDataTypeName(*property), indent);
    }
}

void DumpSection(std::u16string_view title, const VaultPtr& vault)
{
    // Tested before the title is written, so that a vault without properties leaves no bare
    // heading.
    if (!HasProperties(vault))
        return;
    WriteDumpLine(DumpFile(), title, kSectionIndent);
    DumpProperties(vault, kItemIndent);
}

void DumpVideoCodecs(WriterSettings& settings)
{
    WriteDumpLine(DumpFile(), u"Codecs:", kSectionIndent);
    // The list is fetched once, before the first selection, so the indexes used in the loop all
    // belong to the same list.
    for (const VEnumItemRecord& codec : ListEnumItems(settings.Writer(), kVideoStream)) {
        WriteDumpLine(DumpFile(), codec.name, kItemIndent);
        // The selection has to come first: the vault is asked for by stream alone, and the codec
        // selected at that moment decides which one is meant.
        settings.SelectStreamCodecByIndex(kVideoStream, codec.index);
        DumpProperties(settings.GetCodecVault(kVideoStream), kCodecItemIndent);
    }
}

} // namespace

std::u16string VDataTypeName(IVProperty& property)
{
    VDataType type{};
    // A property that does not tell its type and a type without a row in the table both end as an
    // empty name.
    const auto key = property.GetPropertyDataType(&type) == kOK ? Lookup(kDataTypeNames, type) : std::nullopt;
    return key ? Localize(*key) : u"";
}

std::unique_ptr<KSB::File> CreateDumpFile()
{
    // The nothrow form turns a failed allocation into null, which WriteDumpLine accepts, so
    // dumping without a file is not an error.
    return std::unique_ptr<KSB::File>(new (std::nothrow) KSB::File);
}

KSB::File* DumpFile()
{
    // Made at the first call and owned here until the process ends, so callers must not delete it.
    // The attempt is made once: a null stays null for the rest of the process.
    static const std::unique_ptr<KSB::File> sFile = CreateDumpFile();
    return sFile.get();
}

void WriteDumpLine(KSB::File* file, std::u16string_view text, i32 indent)
{
    if (!file)
        return;
    // A negative indent counts as 0, since converted to size_t it would ask for an enormous
    // string. Indent 1 with `Codecs:` gives a tab, the text and CR LF, joined first so that the
    // line goes out in one write.
    const std::string line =
        std::string(static_cast<size_t>(std::max(indent, 0)), '\t') + StringUtils::VUTF16ToUTF8(text) + "\r\n";
    file->Write(line.data(), line.size());
}

void DumpWriterParams(const WriterPtr& writer, u32 fileTypeIndex)
{
    writer->SelectFileType(fileTypeIndex);
    const auto name = TextIfGiven(writer, &IVWriter::GetFileTypeName, fileTypeIndex);
    // The name decides whether anything is dumped: without one not even the separator is written,
    // although the file type has been selected by then.
    if (!name)
        return;
    WriteDumpLine(DumpFile(), u"--------------", 0);
    WriteDumpLine(DumpFile(), *name, 0);

    AddStreamsToWriter(*writer);
    WriterSettings settings(writer);
    DumpSection(u"WriterParams:", settings.GetWriterVault());
    DumpSection(u"MuxerParams:", settings.GetMuxerVault());
    // DumpVideoCodecs writes its heading unconditionally and switches codecs, so it needs this
    // test. The audio section does without, because DumpSection drops a vault that has no
    // properties. The media section comes before the codecs are tried and so shows the stream as
    // it was added.
    if (settings.HasStream(kVideoStream)) {
        DumpSection(u"VideoMediaParams:", settings.GetMediaVault(kVideoStream));
        DumpVideoCodecs(settings);
    }
    DumpSection(u"AudioMediaParams:", settings.GetMediaVault(kAudioStream));
}

} // namespace ZELWrapper
