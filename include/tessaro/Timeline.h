// Markers, chapters and cue points on their way to a writer.
#pragma once

#include "tessaro/TimeCode.h"
#include "tessaro/Unknown.h"

namespace Tessaro {

// The member functions of both records come with the property library (`Tessaro::properties`).

/// A parameter of a cue point.
struct VNameValuePair {
    char16_t* name = nullptr;
    char16_t* value = nullptr;
    u32 nameLength = 0;
    u32 valueLength = 0;
    u8 owns = 1; ///< 1: the texts are the record's own copies. 0: they are borrowed.

    VNameValuePair() = default;
    explicit VNameValuePair(bool ownsTexts) : owns(ownsTexts) {}
    VNameValuePair(const VNameValuePair&) = delete;
    VNameValuePair& operator=(const VNameValuePair&) = delete;
    ~VNameValuePair();

    /// An owning record copies the text, a borrowing one keeps the pointer. Null clears.
    void SetName(const char16_t* text);
    void SetValue(const char16_t* text);
    /// Store the text's length, without the terminator, in `*length`, and copy the text and a terminator to
    /// `buffer`; either pointer may be null. Unlike the size queries of the interfaces, they do not read
    /// `*length` on entry and copy the whole text whatever room the buffer has: ask with a null buffer first,
    /// then give one of length + 1 units.
    void GetName(char16_t* buffer, u32* length) const;
    void GetValue(char16_t* buffer, u32* length) const;
};
static_assert(sizeof(VNameValuePair) == 32 && offsetof(VNameValuePair, owns) == 24);

/// A plain record: whoever fills it frees what it points to.
struct VTimelineItem {
    static constexpr u32 kPlain = 0;
    static constexpr u32 kMarker = 1;
    static constexpr u32 kLinkMarker = 2; ///< The blob holds the link, as UTF-16.
    /// The start of the media. The bytes of `text`, `blob` and `params` are three raw words instead.
    static constexpr u32 kStart = 8;
    static constexpr u32 kEventCue = 32;
    static constexpr u32 kNavigationCue = 64;
    static constexpr u32 kTextMarker = 0x10001;

    char16_t* name = nullptr;
    u32 size = sizeof(VTimelineItem);
    u32 kind = kPlain;
    TessTimeCode duration;
    char16_t* text = nullptr;
    u8* blob = nullptr;
    VNameValuePair** params = nullptr;
    u32 textLength = 0; ///< Without the terminator.
    u32 blobSize = 0;
    u32 paramCount = 0;
    u32 paramCapacity = 0;

    /// Starts an empty parameter list in a fresh array, which `ClearParams` frees. The old list is not freed,
    /// as it may belong to someone else (a copy from `IVTimeline::GetItem`): clear a list of your own first.
    VRESULT ReserveParams(u32 capacity);
    /// Appends an owning pair; `kErrInvalidIndex` when the list is full.
    VRESULT AddParam(const char16_t* paramName, const char16_t* paramValue);
    /// `GetName` and `GetValue` of the pair at `*index`, as they are: ask for the lengths first. A null index
    /// answers `kErrNullArgument`, one beyond the list `kErrInvalidIndex`.
    VRESULT GetParam(char16_t* nameBuffer, u32* nameLength, char16_t* valueBuffer, u32* valueLength,
                     const u32* index) const;
    void ClearParams();
};
static_assert(sizeof(VTimelineItem) == 80 && offsetof(VTimelineItem, duration) == 16);
static_assert(offsetof(VTimelineItem, text) == 40 && offsetof(VTimelineItem, textLength) == 64);

/// Markers, chapters and cue points, in the order they were added.
/// Readers take no lock: do not add or remove items while another thread reads.
struct IVTimeline : IVUnknown {
    static constexpr _VGUID kIID = ParseGUID("8EF13C3D-7386-4B80-ABCB-BB48F7F1C9AF");

    /// Appends a deep copy; `item` stays the caller's.
    virtual VRESULT AddItem(const VTimelineItem* item, const TessTimeCode* time) = 0;
    virtual VRESULT GetItemCount(u32* count) = 0;
    virtual VRESULT RemoveItem(u32 index) = 0;
    /// A null buffer asks for the size in bytes of the record and of all that is packed behind it. With a
    /// buffer, `*size` on entry says how many bytes it holds: too few, and it receives nothing and the answer
    /// is `kWarnBufferTooSmall`. The size it needs is stored, and `time` (which may be null) given, either way.
    /// The parameter records that the copy points to stay the timeline's, and are valid until the same item is
    /// copied into a buffer again, the item is removed, or the timeline is destroyed.
    virtual VRESULT GetItem(u32 index, VTimelineItem* buffer, u32* size, TessTimeCode* time) = 0;
    virtual VRESULT IsKindSupported(u32 kind, u32 unused, bool* supported) = 0;
};

} // namespace Tessaro
