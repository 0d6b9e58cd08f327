#include "bridge/OutputQueries.h"

#include "bridge/SessionFile.h"
#include "tessaro/WriterExtensions.h"
#include "tessaro/support/InterfacePtr.h"
#include "tessaro/support/SizeQuery.h"

namespace ZELWrapper {

using namespace Tessaro;

HostResult QueryOutputExtension(const ExportContext& context, std::u16string& extension)
{
    extension = TextOf(&context.writer, &IVWriter::GetDefaultExtension, context.writerFileTypeIndex);
    return kHostOK;
}

HostResult QueryOutputFileList(const ExportContext& context, const std::u16string& outputPath,
                               std::vector<std::u16string>& files)
{
    CreateSessionFile(context.host, context.writer);
    const bool threw = Guarded([&] { context.writer.SetOutputPath(outputPath.c_str()); }) != kOK;
    if (threw)
        return kHostFailed;

    const auto outputs = Query<IVWriterOutputFiles>(&context.writer);
    const u32 count = ValueOr(0, outputs, &IVWriterOutputFiles::GetFileCount);
    for (u32 index = 0; index < count; ++index) {
        if (std::u16string name = TextOf(outputs, &IVWriterOutputFiles::GetFileName, index); !name.empty())
            files.push_back(std::move(name));
    }
    return kHostOK;
}

HostResult ValidateOutputSettings(const ExportContext& context)
{
    const auto validation = Query<IVWriterValidation>(&context.writer);
    const VRESULT verdict = validation ? validation->Validate() : kOK;
    if (verdict == kOK)
        return kHostUnsupported;
    context.errors.ReportEngineError(verdict);
    return kHostErrorReported;
}

} // namespace ZELWrapper
