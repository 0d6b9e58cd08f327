#include "bridge/OutputQueries.h"

#include "bridge/SessionFile.h"
#include "services/WriterQueries.h"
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

    std::ranges::move(OutputFileNames(context.writer), std::back_inserter(files));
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
