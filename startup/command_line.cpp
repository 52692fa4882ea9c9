#include "startup/command_line.h"

#include "addfiles/default_masks.h"

bool ParseCommandLine(int argc, char** argv, CommandLine* line, std::string* error) {
    *line = CommandLine{false, false, {}};
    bool onlyPaths = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (onlyPaths || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            line->paths.push_back(arg);
        } else if (arg == "--") {
            onlyPaths = true;
        } else if (arg == "--help") {
            line->help = true;
        } else if (arg == "--version") {
            line->version = true;
        } else {
            *error = "unknown option: " + arg;
            return false;
        }
    }
    return true;
}

const char* CommandLineUsage() {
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
