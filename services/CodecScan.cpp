#include "services/CodecScan.h"

#include "platform/foundation/Library.h"
#include "services/ErrorModeSaver.h"
#include "tessaro/Codec.h"
#include "tessaro/CodecServices.h"
#include "tessaro/FourCCs.h"
#include "tessaro/foundation/StringUtils.h"
#include "tessaro/properties/PropertyMediator.h"
#include "tessaro/support/InterfacePtr.h"
#include "tessaro/support/Lookup.h"
#include "tessaro/support/ScopeExit.h"
#include "tessaro/support/SizeQuery.h"

namespace Tessaro {
namespace {

// These libraries need others that may not be installed, and the user is not to hear of it.
constexpr std::u16string_view kQuietlyLoaded = u"Dolby";

// Writers look for this library as an audio codec of one fixed name, whatever it says about itself.
constexpr std::u16string_view kSurroundLibrary = u"SurCodeWrapper.vca";
constexpr std::u16string_view kSurroundFormat = u"DOLBY";

constexpr std::pair<std::u16string_view, u32> kMediaFlags[] = {
    {u"Video", kCodecMediaVideo},
    {u"Audio", kCodecMediaAudio},
    {u"Text", kCodecMediaText},
};

Library LoadCodecLibrary(std::u16string_view path)
{
    std::optional<VErrorModeSaver> quiet;
    if (StringUtils::Contains(path, kQuietlyLoaded))
        quiet.emplace();
    return Library(path);
}

VInterfacePtr<IVCodecIterator> OpenIterator(const Library& library, IVServicesManager& services)
{
    const auto entry = library.Find<VGetCodecIteratorProc>(kCodecIteratorEntry);
    VInterfacePtr<IVCodecIterator> iterator;
    if (!entry || entry(iterator.Put(), &services, Make<CVPropertyMediator>(&services).get()) != kOK)
        return nullptr;
    return iterator;
}

std::vector<std::u16string> ListFormats(IVCodecIterator& iterator, PluginFolder& folder)
{
    std::vector<std::u16string> names;
    const u32 codecCount = ValueOr(0, &iterator, &IVCodecIterator::GetCodecCount);
    for (u32 index = 0; index < codecCount; ++index) {
        IVCodecInfo* borrowed = ValueOr(nullptr, &iterator, &IVCodecIterator::GetCodec, index);
        const u32 formatCount = ValueOr(0, borrowed, &IVCodecInfo::GetFormatCount);
        for (u32 format = 0; format < formatCount; ++format) {
            const std::u16string name = TextOf(borrowed, &IVCodecInfo::GetFormatName, format);
            if (!name.empty() && folder.AdmitFormat(name))
                names.push_back(name);
        }
    }
    return names;
}

void DescribeMedia(IVCodecIterator& iterator, VCodecRecord& codec)
{
    if (ValueOr(0, &iterator, &IVCodecIterator::GetMediaTypeCount) == 0)
        return;
    if (StringUtils::Contains(codec.libraryPath, kSurroundLibrary)) {
        codec.mediaFlags = kCodecMediaAudio;
        codec.formatNames.front() = kSurroundFormat;
    } else {
        codec.mediaFlags =
            Lookup(kMediaFlags, TextOf(&iterator, &IVCodecIterator::GetMediaTypeName, 0)).value_or(0);
    }
}

std::optional<VCodecRecord> DescribeLibrary(const Library& library, const std::u16string& path,
                                            PluginFolder& folder, IVServicesManager& services)
{
    const auto iterator = OpenIterator(library, services);
    if (!iterator)
        return std::nullopt;

    VCodecRecord codec{.kind = kCodecRecordKind, .entryPointName = kCodecIteratorEntry, .libraryPath = path};
    codec.formatNames = ListFormats(*iterator, folder);
    if (codec.formatNames.empty())
        return std::nullopt;
    DescribeMedia(*iterator, codec);
    return codec;
}

} // namespace

std::vector<VCodecRecord> ScanCodecs(PluginFolder& folder, IVServicesManager& services,
                                     const std::function<void()>& beforeUnload)
{
    std::vector<VCodecRecord> codecs;
    for (const std::u16string& path : folder.AdmitLibraries()) {
        const Library library = LoadCodecLibrary(path);
        const ScopeExit cleanUp(beforeUnload);
        // The library's own exception must end here: its destructor is unloaded with the library.
        Check(Guarded([&] {
            if (auto codec = DescribeLibrary(library, path, folder, services))
                codecs.push_back(*std::move(codec));
        }));
    }
    return codecs;
}

} // namespace Tessaro
