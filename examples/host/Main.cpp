/*
 * Parses the command line and runs the one chosen command. Options of both `params` and `export`
 * fill the same `Options`, and the callbacks run inside `parse`. Command failures therefore pass
 * through `Run` to `main`, which prints them, whereas `Run` itself handles the parser's own
 * errors.
 */
#include "Commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

constexpr double kLongestExport = 24 * 60 * 60;

/// What is wrong with the argument, if anything.
std::string CheckSeconds(const std::string& argument)
{
    // Text that is no number reads as 0 and is refused; a NaN fails both comparisons and is
    // refused too.
    const double seconds = std::strtod(argument.c_str(), nullptr);
    return seconds > 0 && seconds <= kLongestExport ? "" : "must be more than 0, and at most a day";
}

void AddFileTypeOption(CLI::App& command, Sample::Options& options)
{
    // The default is only text for the help. `fileType` stays empty unless the user names one,
    // which lets a preset choose freely.
    command.add_option("--type", options.fileType, "The file type, as `list` names it")
        ->type_name("NAME")
        ->default_str(Sample::kDefaultFileType);
}

int Run(int argc, char** argv)
{
    // Declared ahead of the parser because its options and callbacks hold references to this
    // object.
    Sample::Options options;
    CLI::App app("Exports a generated sequence through Tessaro.", "sample-host");
    app.require_subcommand(1);

    app.add_subcommand("list", "List the file types of all writers")->callback(Sample::ListFileTypes);

    CLI::App& params = *app.add_subcommand("params", "Show the parameters of a file type");
    AddFileTypeOption(params, options);
    params.callback([&] { Sample::PrintParams(options); });

    CLI::App& exporting = *app.add_subcommand("export", "Write the sequence to a file; Ctrl-C cancels");
    AddFileTypeOption(exporting, options);
    exporting.add_option("--seconds", options.seconds, "The length of the sequence")
        ->check(CheckSeconds)
        ->capture_default_str();
    exporting.add_option("--preset", options.preset, "Start from the file type and the settings of a preset")
        ->type_name("FILE");
    // Each `--set` takes exactly one value, so that the word after it can still be read as OUT.
    exporting
        .add_option("--set", options.assignments, "Change a parameter that `params` shows; may be repeated")
        ->type_name("IDENTIFIER=VALUE")
        ->allow_extra_args(false);
    exporting.add_option("OUT", options.output, "The file to write")->required();
    exporting.callback([&] { Sample::Export(options); });

    try {
        app.parse(argc, argv);
        return EXIT_SUCCESS;
    } catch (const CLI::ParseError& error) {
        // A request for help arrives here as well; `exit` prints the right text and returns the
        // matching code.
        return app.exit(error);
    }
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "sample-host: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
