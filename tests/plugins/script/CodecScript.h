// The scripts of a ".vca" library and of an encoder library.
#pragma once

#include "tests/plugins/script/Script.h"

namespace Tessaro::Testing {

/// Its lines: "codec.VGetCodecIterator()", "codec.GetCodec(0)", "codec.GetFormatName(1)", …
struct CodecScript : LibraryScript {
    std::vector<std::u16string> mediaTypes{u"Video"};
    /// The format names of each codec.
    std::vector<std::vector<std::u16string>> codecs{{u"Scripted format"}};
    /// Runs in the entry point, for instance to add a clean-up callback.
    std::function<void(IVServicesManager*)> onEntry;
    /// `GetCodecCount` throws an exception whose class only the library knows.
    bool throwsItsOwnException = false;
};

/// Each function of an encoder library is an `EncoderFunction` that answers its own name. The H.264 library
/// lacks "h264OutVideoGetParSets".
struct EncoderScript : LibraryScript {};

using EncoderFunction = const char* (*)();

} // namespace Tessaro::Testing
