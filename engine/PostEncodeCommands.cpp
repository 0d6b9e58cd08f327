/*
 * Finds out by query what each post-encode command wants and feeds it accordingly. One path offers
 * the writer to enabled commands; the other gives out file names, executes and ends each command
 * in turn until one fails.
 */
#include "engine/PostEncodeCommands.h"

#include "services/WriterQueries.h"
#include "tessaro/PostEncodeCommand.h"

namespace Tessaro {

namespace {

bool Wants(IVPostEncodeCmd& command, u32 inputId)
{
    u8 answer = 0;
    u32 size = sizeof answer;
    // The query's own result is not looked at: a command that leaves `answer` alone counts as a
    // no.
    command.Query(inputId, nullptr, &answer, &size, nullptr, nullptr);
    return answer != 0;
}

/// A command that throws here does not stop the job.
bool WantsWriter(IVPostEncodeCmd& command)
{
    bool wanted = false;
    Guarded([&] { wanted = Wants(command, IVPostEncodeCmd::kWantsWriter); });
    return wanted;
}

VRESULT Execute(IVPostEncodeCmd& command, const std::vector<std::u16string>& fileNames)
{
    if (Wants(command, IVPostEncodeCmd::kWantsFileNames)) {
        for (const std::u16string& name : fileNames)
            command.AddInput(IVPostEncodeCmd::kInputFileName, name.c_str());
    }
    const VRESULT result = command.Execute();
    // Reached after a failed `Execute` too, so the result is held until the command has ended.
    command.End();
    return result;
}

} // namespace

void OfferWriterToCommands(const ComponentList& commands, IVWriter& writer)
{
    for (const auto& command : commands.EnabledAs<IVPostEncodeCmd>()) {
        if (WantsWriter(*command))
            command->AddInput(IVPostEncodeCmd::kInputWriter, &writer);
    }
}

VRESULT ExecuteCommands(const ComponentList& commands, IVUnknown& writer)
{
    const std::vector<std::u16string> fileNames = OutputFileNames(writer);
    for (const VComponentEntry& entry : commands.entries) {
        // An entry that is no post-encode command counts as a success and is passed over.
        const auto command = Query<IVPostEncodeCmd>(entry.component);
        if (const VRESULT result = command ? Execute(*command, fileNames) : kOK; result != kOK)
            return result;
    }
    return kOK;
}

} // namespace Tessaro
