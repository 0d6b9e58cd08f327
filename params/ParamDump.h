// A diagnostic list of the settings that a file type offers, with their data types.
#pragma once

#include "params/WriterSettings.h"
#include "platform/framework/File.h"

#include <memory>

namespace ZELWrapper {

/// Localised; empty for a type that has no name.
std::u16string VDataTypeName(Tessaro::IVProperty& property);

/// An unopened file; null when there is no memory for one.
std::unique_ptr<KSB::File> CreateDumpFile();
/// The process's one dump file. What is dumped before somebody opens it is lost.
KSB::File* DumpFile();

/// A null file is ignored.
void WriteDumpLine(KSB::File* file, std::u16string_view text, i32 indent);

/// Use a writer made for the purpose: this selects the file type, adds streams and tries each video codec.
void DumpWriterParams(const WriterPtr& writer, u32 fileTypeIndex);

} // namespace ZELWrapper
