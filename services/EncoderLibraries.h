#pragma once

#include "platform/foundation/Library.h"
#include "tessaro/CodecServices.h"
#include "tessaro/HostServices.h"

#include <array>

namespace Tessaro {

enum class Encoder { kH264, kMPEG2 };

/// The video encoder libraries in "PLibs" below the application folder. Both are looked for at the first
/// request and never again; they stay loaded while this lives. Its owner guards it.
class EncoderLibraries {
public:
    /// Fills `table`, or answers `kErrUnknown` when the library is not there. `host` may be null.
    VRESULT GetFunctions(Encoder encoder, const VHostServices02* host, VEncoderFunctionTable* table);

private:
    VRESULT Load(const std::u16string& applicationFolder);

    bool mTried = false;
    std::array<Library, 2> mLibraries; ///< By `Encoder`.
};

} // namespace Tessaro
