// The desktop program's command line: options and paths, read without a
// display.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "startup/command_line.h"

namespace {

// Runs ParseCommandLine over a table of argument lists and checks its result, the two flags and
// the paths in the order given.
TEST(CommandLine, OptionsAndPaths) {
    struct Case {
        std::vector<const char*> args;
        bool ok, help, version;
        std::vector<std::string> paths;
    } cases[] = {
        {{}, true, false, false, {}},
        {{"p.qvp"}, true, false, false, {"p.qvp"}},
        {{"a", "-", "b c"}, true, false, false, {"a", "-", "b c"}},
        {{"--help"}, true, true, false, {}},
        {{"--version"}, true, false, true, {}},
        {{"--", "--help"}, true, false, false, {"--help"}},
        {{"--bogus"}, false, false, false, {}},
    };
    for (const Case& c : cases) {
        // The first entry stands for the program's name, which must not turn up among the paths.
        std::vector<char*> argv = {const_cast<char*>("quorvel")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        CommandLine line;
        std::string error;
        EXPECT_EQ(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), &line, &error), c.ok);
        if (!c.ok) {
            // The error has to name the refused option. The text is fixed here because one case
            // alone is refused.
            EXPECT_NE(error.find("--bogus"), std::string::npos);
            // After a refusal the parsed fields are not compared.
            continue;
        }
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.version, c.version);
        EXPECT_EQ(line.paths, c.paths);
    }
}

}  // namespace
