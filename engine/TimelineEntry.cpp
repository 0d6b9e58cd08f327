#include "engine/TimelineEntry.h"

#include "tessaro/support/SizeQuery.h"

#include <limits>
#include <new>

namespace Tessaro {

namespace {

u64 BytesOf(std::u16string_view text)
{
    return (text.size() + 1) * sizeof(char16_t);
}

/// The array has one entry more than its capacity, so that it always ends in null.
u64 ParameterArrayLength(const VTimelineItem& item)
{
    return item.paramCapacity == 0 ? 0 : u64{item.paramCapacity} + 1;
}

/// Hands out the room behind a record. Parts are packed without padding: take the most strictly aligned first.
class Packer {
public:
    explicit Packer(VTimelineItem* record) : mNext(reinterpret_cast<u8*>(record + 1)) {}

    /// Null for no elements.
    template <class T>
    T* TakeZeroed(size_t count)
    {
        if (count == 0)
            return nullptr;
        T* part = reinterpret_cast<T*>(mNext);
        std::fill_n(part, count, T{});
        mNext += count * sizeof(T);
        return part;
    }

    /// The elements, and a zero after them.
    template <class Sequence>
    auto* Append(const Sequence& elements)
    {
        auto* part = TakeZeroed<typename Sequence::value_type>(elements.size() + 1);
        std::ranges::copy(elements, part);
        return part;
    }

private:
    u8* mNext;
};

} // namespace

TimelineEntry::TimelineEntry(const VTimelineItem& item, const TessTimeCode& time)
    : mTime(time), mPlainFields{.size = item.size, .kind = item.kind, .duration = item.duration}
{
    if (item.name)
        mName = item.name;
    if (item.kind == VTimelineItem::kStart) {
        // Raw words, not pointers.
        mPlainFields.text = item.text;
        mPlainFields.blob = item.blob;
        mPlainFields.params = item.params;
    } else {
        CopyParts(item);
    }
    Require(PackedSize() <= std::numeric_limits<u32>::max(), kErrInvalidArgument);
}

void TimelineEntry::CopyParts(const VTimelineItem& item)
{
    if (item.textLength != 0)
        mText.assign(&Required(item.text), item.textLength);
    if (item.blobSize != 0)
        mBlob.assign(&Required(item.blob), item.blob + item.blobSize);
    for (u32 i = 0; i < std::min(item.paramCount, item.paramCapacity); ++i) {
        Require(item.params != nullptr, kErrNullArgument);
        const VNameValuePair& pair = Required(item.params[i]);
        mParameters.push_back(
            {std::u16string(TextOrEmpty(pair.name)), std::u16string(TextOrEmpty(pair.value))});
    }
    mPlainFields.textLength = item.textLength;
    mPlainFields.blobSize = item.blobSize;
    mPlainFields.paramCount = static_cast<u32>(mParameters.size());
    mPlainFields.paramCapacity = item.paramCapacity;
}

u64 TimelineEntry::PackedSize() const
{
    u64 size = sizeof(VTimelineItem) + ParameterArrayLength(mPlainFields) * sizeof(VNameValuePair*);
    if (mName)
        size += BytesOf(*mName);
    if (!mText.empty())
        size += BytesOf(mText);
    for (const Parameter& parameter : mParameters)
        size += BytesOf(parameter.name) + BytesOf(parameter.value);
    if (!mBlob.empty())
        size += mBlob.size() + 1;
    return size;
}

void TimelineEntry::Lend(VTimelineItem* buffer)
{
    VTimelineItem& item = *new (buffer) VTimelineItem(mPlainFields);
    Packer packer(&item);
    if (auto** array = packer.TakeZeroed<VNameValuePair*>(ParameterArrayLength(item)))
        item.params = array;
    if (mName)
        item.name = packer.Append(*mName);
    if (!mText.empty())
        item.text = packer.Append(mText);

    auto pairs = std::make_unique<std::deque<VNameValuePair>>();
    for (const Parameter& parameter : mParameters) {
        VNameValuePair& pair = pairs->emplace_back(/*ownsTexts=*/false);
        pair.SetName(packer.Append(parameter.name));
        pair.SetValue(packer.Append(parameter.value));
        item.params[pairs->size() - 1] = &pair;
    }
    mLentPairs = std::move(pairs);

    if (!mBlob.empty())
        item.blob = packer.Append(mBlob);
}

} // namespace Tessaro
