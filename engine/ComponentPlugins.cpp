/*
 * Loads filter and post-encode command plug-ins from the host's folders and keeps one iterator per
 * library. `FilterShelf` and `CommandShelf` give both kinds the same `Count` and `Create`, so one
 * set of templates counts, indexes and searches them. Indexes run on from library to library in
 * load order, so an index means something only until the next load. Nothing is cached: each
 * question goes to the libraries again.
 */
#include "engine/ComponentPlugins.h"

#include "platform/foundation/Folder.h"
#include "services/HostFolders.h"
#include "tessaro/support/ScopedService.h"

namespace Tessaro {
namespace {

// What differs between the two kinds when they are loaded: the host's entry that names the folder,
// the file extension, and the exported function that makes the iterator.
struct LibraryKind {
    VHostServices02::CheckedTextEntry VHostServices02::*folder;
    std::u16string_view extension;
    const char* entryName;
};

constexpr LibraryKind kFilterLibraries = {&VHostServices02::GetFilterPluginFolder, u".vfl",
                                          kFilterIteratorEntry};
constexpr LibraryKind kCommandLibraries = {&VHostServices02::GetPostEncodePluginFolder, u".vpe",
                                           kPostEncodeCmdIteratorEntry};

template <class Iterator>
using Iterators = std::vector<VInterfacePtr<Iterator>>;

template <class Iterator>
Iterators<Iterator> LoadIterators(const LibraryKind& kind, IVServicesManager& services,
                                  LoadedLibraries& libraries)
{
    using Entry = VRESULT (*)(Iterator**, IVServicesManager*);

    const std::u16string folder = HostFolder(ScopedService<VHostServices02>(&services).get(), kind.folder);
    Iterators<Iterator> iterators;
    // The list is built locally, so an exception on the way leaves the member's old list as it
    // was.
    for (const std::u16string& path : FileUtils::Folder::GetDynamicLoadObjects(folder, kind.extension)) {
        const auto entry = libraries.Enter<Entry>(path, kind.entryName);
        VInterfacePtr<Iterator> iterator;
        // A library counts only if it has the entry, answers `kOK` and really gives an iterator.
        // One that does not is passed over, and the others still load.
        if (entry && entry(iterator.Put(), &services) == kOK && iterator)
            iterators.push_back(std::move(iterator));
    }
    return iterators;
}

// A shelf is what one library has of one kind of component.

struct FilterShelf {
    using Component = IVFilter;

    // One library keeps a separate list for each stream kind, so both calls have to name the same
    // kind for an index to fit its count.
    u32 streamKind;

    VRESULT Count(IVFilterIterator& library, u32* count) const
    {
        return library.GetFilterCount(streamKind, count);
    }
    VRESULT Create(IVFilterIterator& library, u32 index, IVUnknown** out) const
    {
        return library.CreateFilter(streamKind, index, out);
    }
};

struct CommandShelf {
    using Component = IVPostEncodeCmd;

    VRESULT Count(IVPostEncodeCmdIterator& library, u32* count) const { return library.GetCommandCount(count); }
    VRESULT Create(IVPostEncodeCmdIterator& library, u32 index, IVUnknown** out) const
    {
        return library.CreateCommand(index, out);
    }
};

template <class Iterator, class Shelf>
VRESULT CountAll(const Iterators<Iterator>& libraries, Shelf shelf, u32& total)
{
    VRESULT result = kOK;
    total = 0;
    for (const auto& library : libraries) {
        u32 count = 0;
        // Each answer overwrites the one before, so an earlier failure is lost when a later
        // library succeeds. The total still adds up all counts, and without libraries it is 0 with
        // `kOK`.
        result = shelf.Count(*library, &count);
        total += count;
    }
    return result;
}

template <class Iterator, class Shelf>
VRESULT CreateAt(const Iterators<Iterator>& libraries, Shelf shelf, u32 index, IVUnknown*& out)
{
    for (const auto& library : libraries) {
        u32 count = 0;
        // The answer is not looked at. A library that fails without writing a count has 0
        // components, and the index passes it by.
        shelf.Count(*library, &count);
        // With libraries of 2 and 3 components, index 3 is not below 2, becomes 1, and picks the
        // second component of the second library. Index 5 runs off the end and leaves `out` as it
        // was.
        if (index < count)
            return shelf.Create(*library, index, &out);
        index -= count;
    }
    return kErrInvalidIndex;
}

/// A component of the id that was looked for, and what its `GetID` answered.
struct Found {
    VInterfacePtr<IVUnknown> component;
    VRESULT idResult = kOK;
};

/// Only a component knows its id, so each is made in turn. The first that gives the id is taken, whatever its
/// `GetID` answers with it.
template <class Iterator, class Shelf>
std::optional<Found> CreateWithID(Iterator& library, Shelf shelf, u32 id)
{
    u32 count = 0;
    shelf.Count(library, &count);
    for (u32 index = 0; index < count; ++index) {
        VInterfacePtr<IVUnknown> object;
        // The result is not checked; what matters is whether the object has the component's
        // interface. Objects that do not match are released at the end of their turn.
        shelf.Create(library, index, object.Put());
        const auto component = Query<typename Shelf::Component>(object);
        if (!component)
            continue;
        // An id that is not given matches none.
        u32 ownID = ~id;
        const VRESULT idResult = component->GetID(&ownID);
        // The object is handed back as it was created. `component` is a second reference, used
        // only to ask for the id.
        if (ownID == id)
            return Found{std::move(object), idResult};
    }
    return std::nullopt;
}

} // namespace

void ComponentPlugins::LoadFilterPlugins(IVServicesManager& services, LoadedLibraries& libraries)
{
    mFilterIterators = LoadIterators<IVFilterIterator>(kFilterLibraries, services, libraries);
}

void ComponentPlugins::LoadPostEncodePlugins(IVServicesManager& services, LoadedLibraries& libraries)
{
    mCommandIterators = LoadIterators<IVPostEncodeCmdIterator>(kCommandLibraries, services, libraries);
}

VRESULT ComponentPlugins::GetFilterCount(u32 streamKind, u32& count) const
{
    return CountAll(mFilterIterators, FilterShelf{streamKind}, count);
}

VRESULT ComponentPlugins::GetFilter(u32 streamKind, u32 index, IVUnknown*& filter) const
{
    return CreateAt(mFilterIterators, FilterShelf{streamKind}, index, filter);
}

VRESULT ComponentPlugins::CreateFilter(u32 id, IVUnknown*& filter) const
{
    for (const auto& library : mFilterIterators) {
        // Both kinds of one library are searched before the next library. If an id occurs twice, a
        // video filter wins over an audio filter of the same library, and an earlier library over
        // a later one.
        for (const u32 streamKind : {kVideoStream, kAudioStream}) {
            if (auto found = CreateWithID(*library, FilterShelf{streamKind}, id)) {
                // Only `component` is moved out, so `idResult` can still be read afterwards.
                HandOut(&filter, std::move(found->component));
                return found->idResult;
            }
        }
    }
    return kErrAPIFailure;
}

VRESULT ComponentPlugins::GetPostEncodeCmdCount(u32& count) const
{
    return CountAll(mCommandIterators, CommandShelf{}, count);
}

VRESULT ComponentPlugins::GetPostEncodeCmd(u32 index, IVUnknown*& command) const
{
    return CreateAt(mCommandIterators, CommandShelf{}, index, command);
}

VRESULT ComponentPlugins::CreatePostEncodeCmd(u32 id, IVUnknown*& command) const
{
    for (const auto& library : mCommandIterators) {
        // The answer of `GetID` is dropped here, unlike for filters.
        if (auto found = CreateWithID(*library, CommandShelf{}, id))
            return HandOut(&command, std::move(found->component));
    }
    return kErrAPIFailure;
}

} // namespace Tessaro
