#pragma once

#include "platform/framework/Trace.h"

#include <string>
#include <vector>

namespace Tessaro::Testing {

/// While this lives, the library's trace is on and goes into `messages`, without the fields that every line
/// starts with.
class TraceLog {
public:
    explicit TraceLog(std::vector<std::string>& messages)
    {
        mxocore::debug::SetTraceLevel(kCategory, 6);
        mxocore::debug::SetTraceSink([&messages](std::string_view line) {
            constexpr std::string_view kLastField = "<6> ";
            if (const size_t field = line.find(kLastField); field != line.npos)
                line.remove_prefix(field + kLastField.size());
            messages.emplace_back(line.substr(0, line.find('\r')));
        });
    }

    ~TraceLog()
    {
        mxocore::debug::SetTraceLevel(kCategory, 0);
        mxocore::debug::SetTraceSink(nullptr);
    }

    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

private:
    static constexpr std::string_view kCategory = "ZELWrapper";
};

} // namespace Tessaro::Testing
