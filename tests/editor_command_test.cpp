// Which command opens a file at a line: QUORVEL_EDITOR's words with %f and
// %l put in, else a known editor of $VISUAL or $EDITOR with its own way of
// naming the line (a terminal one in a terminal), else none.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "startup/editor_command.h"

namespace {

using Args = std::vector<std::string>;

TEST(EditorCommand, EachEditorNamesTheLineItsWay) {
    const std::string f = "/src/a b.c";
    struct Case {
        EditorSettings settings;
        Args expected;
    };
    const Case cases[] = {
        {{"ed --goto %f:%l", "", ""}, {"ed", "--goto", f + ":12"}},
        {{"ed -n%l", "", ""}, {"ed", "-n12", f}},           // no %f: the file goes last
        {{"ed 100%% %f", "", ""}, {"ed", "100%", f}},
        {{"", "code --wait", "vim"}, {"code", "--wait", "--goto", f + ":12"}},  // $VISUAL first
        {{"", "", "/usr/bin/gedit"}, {"/usr/bin/gedit", "+12", f}},
        {{"", "", "kate"}, {"kate", "--line", "12", f}},
        {{"", "", "vim"}, {"x-terminal-emulator", "-e", "vim", "+12", f}},
        {{"", "", "hx"}, {"x-terminal-emulator", "-e", "hx", f + ":12"}},
        {{"", "unknown-editor", "nano"}, {"x-terminal-emulator", "-e", "nano", "+12", f}},
        {{"", "", "unknown-editor"}, {}},
        {{"", "", ""}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditorCommand(c.settings, f, 12), c.expected) << c.settings.quorvelEditor << "|" << c.settings.visual
                                                                 << "|" << c.settings.editor;
    }
}

}  // namespace
