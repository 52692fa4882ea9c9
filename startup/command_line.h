// The command line of quorvel, the desktop program:
//   quorvel [FILE.qvp | PATH ...]   quorvel --help | --version
#ifndef QUORVEL_STARTUP_COMMAND_LINE_H
#define QUORVEL_STARTUP_COMMAND_LINE_H

#include <string>
#include <vector>

// What the command line asks for.
struct CommandLine {
    bool help;                       // --help: print the usage, nothing else
    bool version;                    // --version: print the version, nothing else
    std::vector<std::string> paths;  // a project to open, or paths to add, as given
};

// Reads argv. False, with a one-line reason in `error`, on a usage error.
// "--" ends the options; every later argument is a path.
bool ParseCommandLine(int argc, char** argv, CommandLine* line, std::string* error);

// The usage text.
const char* CommandLineUsage();

#endif
