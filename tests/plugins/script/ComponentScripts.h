// The scripts of a ".vfl" and a ".vpe" library. Each filter and command starts its lines with its own name.
#pragma once

#include "tessaro/Filter.h"
#include "tessaro/PostEncodeCommand.h"
#include "tests/plugins/script/Script.h"

#include <deque>

namespace Tessaro::Testing {

struct Frame {
    Bytes bytes;
    i32 rowBytes = 0;
    u32 flags = 0;
    TessTimeCode time;
};

/// Its lines: "name.BeginPass()", "name.PushFrame()", "name.GetFrame(size)", "name.GetFrame(data)",
/// "name.EndPass()", "name.GetInfo(0x800)", "name.LoadFromPreset(0)", …
struct FilterSpec {
    std::string name = "filter";
    u32 id = 0;
    u32 streamKind = kVideoStream;
    /// What `GetID` answers, with the id all the same.
    VRESULT idResult = kOK;
    /// Without it, 1 is added to every byte.
    std::function<void(Frame&)> transform;
    /// A frame comes out only when this many later ones have gone in.
    size_t framesHeldBack = 0;
    /// Added to the size that the filter reports for a frame that it delivers, but not to the one it announces.
    u32 boast = 0;
    /// Changes the output format, which starts as a copy of the input's video format.
    std::function<void(IVInputProperties& output)> describeOutput;
    /// By `kFilterInfo…` id; other ids fail.
    Answers info;
    /// Makes the properties of each new filter object. `LoadFromPreset` fills them.
    std::function<Vault()> makeProperties;

    /// The frames as they came in.
    std::vector<Frame> received;
};

struct FilterScript : LibraryScript {
    std::deque<FilterSpec> filters;
};

/// Its lines: "name.Begin()", "name.Execute()", "name.End()", "name.Query(0)", "name.AddInput(writer)",
/// "name.AddInput(/out.avi)", "name.LoadFromPreset(0)", …
struct CommandSpec {
    std::string name = "command";
    u32 id = 0;
    bool wantsFileNames = false;
    bool wantsWriter = false;
    /// What `GetID` answers, with the id all the same.
    VRESULT idResult = kOK;
    /// Makes the properties of each new command object. `LoadFromPreset` fills them.
    std::function<Vault()> makeProperties;
};

struct CommandScript : LibraryScript {
    std::deque<CommandSpec> commands;
};

} // namespace Tessaro::Testing
