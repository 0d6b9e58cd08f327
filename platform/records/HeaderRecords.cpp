#include "tessaro/HeaderRecords.h"

#include "platform/records/OwnedText.h"

namespace Tessaro {
namespace {

void AnswerIfPresent(const char16_t* text, char16_t* buffer, u32* length)
{
    if (!text)
        return;
    const std::u16string_view view = text;
    CopyText(view, buffer);
    if (length)
        *length = static_cast<u32>(view.size());
}

void AnswerOrZeroLength(const char16_t* text, char16_t* buffer, u32* length)
{
    if (length)
        *length = 0;
    AnswerIfPresent(text, buffer, length);
}

} // namespace

VCustomData::VCustomData() = default;

VCustomData::VCustomData(const VCustomData& other) : VCustomData()
{
    *this = other;
}

VCustomData& VCustomData::operator=(const VCustomData& other)
{
    if (this != &other) {
        SetName(other.mName);
        SetData(other.mData);
    }
    return *this;
}

VCustomData::~VCustomData()
{
    delete[] mName;
    delete[] mData;
}

void VCustomData::SetName(const char16_t* text)
{
    ReplaceOwnedText(mName, text);
}

void VCustomData::SetData(const char16_t* text)
{
    ReplaceOwnedText(mData, text);
}

void VCustomData::GetName(char16_t* buffer, u32* length) const
{
    AnswerOrZeroLength(mName, buffer, length);
}

void VCustomData::GetData(char16_t* buffer, u32* length) const
{
    AnswerOrZeroLength(mData, buffer, length);
}

_VHeaderAttributes::_VHeaderAttributes() = default;

_VHeaderAttributes::_VHeaderAttributes(const _VHeaderAttributes& other) : _VHeaderAttributes()
{
    *this = other;
}

_VHeaderAttributes& _VHeaderAttributes::operator=(const _VHeaderAttributes& other)
{
    if (this != &other) {
        SetName(other.mName);
        SetComments(other.mComments);
        SetFourCC(other.mFourCC);
        SetVersion(other.mVersion);
        SetCustomDataCount(other.mCustomDataCount);
        std::copy_n(other.mCustomData, mCustomDataCount, mCustomData);
    }
    return *this;
}

_VHeaderAttributes::~_VHeaderAttributes()
{
    delete[] mName;
    delete[] mComments;
    delete[] mFourCC;
    delete[] mVersion;
    delete[] mCustomData;
}

void _VHeaderAttributes::SetName(const char16_t* text)
{
    ReplaceOwnedText(mName, text);
}

void _VHeaderAttributes::SetComments(const char16_t* text)
{
    ReplaceOwnedText(mComments, text);
}

void _VHeaderAttributes::SetFourCC(const char16_t* text)
{
    ReplaceOwnedText(mFourCC, text);
}

void _VHeaderAttributes::SetVersion(const char16_t* text)
{
    ReplaceOwnedText(mVersion, text);
}

void _VHeaderAttributes::GetName(char16_t* buffer, u32* length) const
{
    AnswerIfPresent(mName, buffer, length);
}

void _VHeaderAttributes::GetComments(char16_t* buffer, u32* length) const
{
    AnswerIfPresent(mComments, buffer, length);
}

void _VHeaderAttributes::GetFourCC(char16_t* buffer, u32* length) const
{
    AnswerIfPresent(mFourCC, buffer, length);
}

void _VHeaderAttributes::GetVersion(char16_t* buffer, u32* length) const
{
    AnswerIfPresent(mVersion, buffer, length);
}

void _VHeaderAttributes::SetCustomDataCount(u32 count)
{
    VCustomData* records = count != 0 ? new VCustomData[count] : nullptr;
    delete[] mCustomData;
    mCustomData = records;
    mCustomDataCount = count;
}

u32 _VHeaderAttributes::GetCustomDataCount() const
{
    return mCustomDataCount;
}

void _VHeaderAttributes::SetCustomData(u32 index, const char16_t* name, const char16_t* data)
{
    // Copied first, as either text may be one of the record's own.
    VCustomData record;
    record.SetName(name);
    record.SetData(data);
    SetCustomData(index, record);
}

void _VHeaderAttributes::SetCustomData(u32 index, VCustomData& record)
{
    if (index < mCustomDataCount)
        mCustomData[index] = record;
}

void _VHeaderAttributes::GetCustomData(u32 index, VCustomData& out) const
{
    if (index < mCustomDataCount)
        out = mCustomData[index];
}

} // namespace Tessaro
