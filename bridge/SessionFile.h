// The XMP session file that a disc format needs beside its output.
#pragma once

#include "tessaro/Writer.h"
#include "tessaro/support/HostConnection.h"

#include <string>

namespace ZELWrapper {

/// "movie.mpg" for a writer whose extension is "m2v" gives "movie.m2v.xmpses"; "movie.M2V" keeps its own
/// spelling, "movie.M2V.xmpses".
std::u16string SessionFileName(std::u16string_view sessionPath, std::u16string_view writerExtension);

/// Lets the writer's video codec create the file, if the format has one. An export goes on without it.
void CreateSessionFile(const HostConnection& host, Tessaro::IVWriter& writer);

} // namespace ZELWrapper
