/*
 * Turns argv into flags and paths in three steps: the arguments are split at "--", CLI11 sets the
 * flags, and what it did not take is sorted into paths and unknown options. A step that fails
 * returns false with the reason in `error`, and `line` may then be partly filled.
 */
#include "startup/command_line.h"

#include <CLI/CLI.hpp>

#include "addfiles/default_masks.h"
#include "startup/option_args.h"

bool ParseCommandLine(int argc, char** argv, CommandLine* line, std::string* error) {
    *line = CommandLine{false, false, {}};
    OptionArgs args;
    // No option here takes a value, so "--version=1" is refused before the parser sees it.
    if (!SplitOptionArgs(argc, argv, [](const std::string&) { return false; }, &args, error)) return false;
    CLI::App app;
    app.set_help_flag();
    app.allow_extras();
    // "-h" is a path here, as every argument that does not start with "--".
    app.add_flag("--help", line->help);
    app.add_flag("--version", line->version);
    // CLI11 takes a vector of arguments from its back, so they go in reversed to be read as given.
    std::vector<std::string> reversed(args.options.rbegin(), args.options.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        *error = e.what();
        return false;
    }
    if (!TakePaths(app.remaining(), &line->paths, error)) return false;
    line->paths.insert(line->paths.end(), args.paths.begin(), args.paths.end());
    return true;
}

const char* CommandLineUsage() {
    // Static, so the returned pointer stays valid after the call.
    static const std::string usage = std::string(
        "usage: quorvel [FILE.qvp | PATH ...]\n"
        "       quorvel --help | --version\n"
        "\n"
        "Counts the size, lines (LOC), logical lines (LLOC), comment lines (CommL) and\n"
        "comment ratio of C and C++ source files in a window, with totals for every\n"
        "folder. Without arguments the add chooser opens. A single FILE.qvp is opened\n"
        "as File > Open opens it; otherwise every PATH is added: folders walked with\n"
        "the first filter (\"") + kDefaultMasks + "\"), files counted as they are.\n"
        "quorvel-cli counts from the command line.\n";
    return usage.c_str();
}
