// What the sample host can do. Each command throws a `std::exception` whose text is meant for the user.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Sample {

constexpr char kDefaultFileType[] = "Microsoft AVI";

struct Options {
    std::optional<std::string> fileType;
    std::optional<std::string> preset;
    std::vector<std::string> assignments; ///< Each is "IDENTIFIER=VALUE".
    double seconds = 3;
    std::string output;
};

void ListFileTypes();
void PrintParams(const Options& options);
void Export(const Options& options);

} // namespace Sample
