#pragma once

#include "tessaro/Writer.h"
#include "tessaro/WriterExtensions.h"
#include "tessaro/host/Records.h"
#include "tessaro/support/InterfacePtr.h"

#include <optional>
#include <string>

namespace ZELWrapper {

/// The settings files that a writer has a format of its own for, known by their extensions. A writer without a
/// converter has none.
class NativeProfiles {
public:
    explicit NativeProfiles(Tessaro::IVWriter& writer);

    /// `kHostUnsupported` when the writer does not say.
    HostResult CountNativeProfileExtensions(exPrivateCountNativeProfileExtensionsRec& record) const;
    /// These two throw when the converter cannot say how long an extension is.
    HostResult GetNativeProfileExtension(exPrivateGetNativeProfileExtensionRec& record) const;
    bool IsNativeProfileFile(std::u16string_view path) const;

    /// Only for a file that `IsNativeProfileFile`.
    Tessaro::VRESULT ConvertToPreset(const std::u16string& path, Tessaro::CWriteStream& target) const;

private:
    u32 NativeProfileExtensionCount() const;
    std::optional<std::u16string> GetNativeProfileExtensionAt(u32 index) const;

    Tessaro::VInterfacePtr<Tessaro::IVNativeProfileConverter> mConverter;
};

} // namespace ZELWrapper
