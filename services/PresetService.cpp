#include "services/PresetService.h"

#include "platform/foundation/MetadataSearch.h"
#include "platform/foundation/PresetHeaderTag.h"
#include "tessaro/foundation/FileStreams.h"
#include "tessaro/support/Lookup.h"
#include "tessaro/support/SizeQuery.h"

using namespace Tessaro;

namespace ZEL {
namespace {

constexpr std::u16string_view kWriterFormatNameKey = u"WriterFormatName";
constexpr std::u16string_view kInternalPresetNameKey = u"InternalPresetName";

constexpr std::pair<u32, std::u16string_view> kMetadataKeys[] = {
    {PresetMetadata::kWriterFormatName, kWriterFormatNameKey},
    {PresetMetadata::kInternalPresetName, kInternalPresetNameKey},
};

class PresetMetadataImp final : public PresetMetadata {
public:
    explicit PresetMetadataImp(const zel::MetadataList& list) : mList(list) {}

    VRESULT GetValue(u32 key, char16_t* buffer, u32* size) override
    {
        return Guarded([&] {
            std::u16string value;
            Check(mList.GetValue(Lookup(kMetadataKeys, key).value_or(u""), value));
            return AnswerTextIfItFits(value, buffer, size);
        });
    }

private:
    const zel::MetadataList& mList;
};

VRESULT ReadMetadata(const std::u16string& path, zel::MetadataList& metadata)
{
    CFilePort port;
    if (const VRESULT result = port.Open(path, CFilePort::Access::kRead); result != kOK)
        return result;

    CReadStream stream(port);
    if (const auto header = FindHeaderTag(stream)) {
        metadata.SetValue(kWriterFormatNameKey, AttributeValue(*header, kPresetFormatAttribute));
        metadata.SetValue(kInternalPresetNameKey, AttributeValue(*header, kPresetNameAttribute));
    }
    return kOK;
}

VRESULT Offer(PresetEnumerator& enumerator, const std::u16string& path, const zel::MetadataList& list)
{
    std::u16string formatName;
    if (list.GetValue(kWriterFormatNameKey, formatName) != kOK)
        return kFalse;
    PresetMetadataImp metadata(list);
    return enumerator.OnPresetFound(path.c_str(), formatName.c_str(), &metadata) ? kOK : kFalse;
}

class ZELPresetServiceImp final : public ZELPresetService00 {
public:
    VRESULT EnumeratePresets(const char16_t* folder, bool recursive, PresetEnumerator* enumerator) override
    {
        return Guarded([&] {
            Require(folder && enumerator, kErrNullArgument);
            const zel::FolderMetadataSearch search(folder, u"vpr", recursive, ReadMetadata);
            std::vector<std::u16string> accepted;
            return search.GetFileList(accepted, std::bind_front(Offer, std::ref(*enumerator)));
        });
    }

    void Destroy() override { delete this; }
};

} // namespace

VRESULT CreatePresetService(void** out)
{
    if (!out)
        return kErrNullArgument;
    *out = static_cast<ZELPresetService00*>(new ZELPresetServiceImp);
    return kOK;
}

} // namespace ZEL
