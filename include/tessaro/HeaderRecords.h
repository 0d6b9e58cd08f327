// The header of a preset. The library exports both records with all their member functions.
//
// Each record owns its texts: setters copy, null clears. Getters are size queries whose two pointers may each
// be null.
#pragma once

#include "tessaro/Types.h"

namespace Tessaro {

/// A named text of the caller's own. A missing text reads as length 0.
struct TESSARO_API VCustomData {
    VCustomData();
    VCustomData(const VCustomData& other);
    VCustomData& operator=(const VCustomData& other);
    ~VCustomData();

    void SetName(const char16_t* text);
    void SetData(const char16_t* text);
    void GetName(char16_t* buffer, u32* length) const;
    void GetData(char16_t* buffer, u32* length) const;

    char16_t* mName = nullptr;
    char16_t* mData = nullptr;
};
static_assert(sizeof(VCustomData) == 16);

/// A missing text leaves both `buffer` and `*length` untouched.
struct TESSARO_API _VHeaderAttributes {
    _VHeaderAttributes();
    _VHeaderAttributes(const _VHeaderAttributes& other);
    _VHeaderAttributes& operator=(const _VHeaderAttributes& other);
    ~_VHeaderAttributes();

    void SetName(const char16_t* text);
    void SetComments(const char16_t* text);
    void SetFourCC(const char16_t* text);
    void SetVersion(const char16_t* text);
    void GetName(char16_t* buffer, u32* length) const;
    void GetComments(char16_t* buffer, u32* length) const;
    void GetFourCC(char16_t* buffer, u32* length) const;
    void GetVersion(char16_t* buffer, u32* length) const;

    /// Replaces all custom records by `count` empty ones.
    void SetCustomDataCount(u32 count);
    u32 GetCustomDataCount() const;
    /// An index out of range changes nothing.
    void SetCustomData(u32 index, const char16_t* name, const char16_t* data);
    void SetCustomData(u32 index, VCustomData& record);
    void GetCustomData(u32 index, VCustomData& out) const;

    char16_t* mName = nullptr;
    char16_t* mComments = nullptr;
    char16_t* mFourCC = nullptr;
    char16_t* mVersion = nullptr;
    VCustomData* mCustomData = nullptr;
    u32 mCustomDataCount = 0;
};
static_assert(sizeof(_VHeaderAttributes) == 48 && offsetof(_VHeaderAttributes, mCustomDataCount) == 40);

} // namespace Tessaro
