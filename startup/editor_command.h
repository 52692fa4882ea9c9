// Opening a file at a line in the user's own editor: the command to run,
// from QUORVEL_EDITOR or the editor $VISUAL or $EDITOR names. The command
// is a list of arguments run as it is, never a shell's command line, so no
// name of a file can change what runs.
#ifndef QUORVEL_STARTUP_EDITOR_COMMAND_H
#define QUORVEL_STARTUP_EDITOR_COMMAND_H

#include <cstdint>
#include <string>
#include <vector>

// The editor settings of the environment.
struct EditorSettings {
    std::string quorvelEditor;  // QUORVEL_EDITOR: "cmd %f:%l", words split at blanks, %f the path, %l the line
    std::string visual;         // $VISUAL
    std::string editor;         // $EDITOR
};

// The settings of this process's environment.
EditorSettings EditorSettingsFromEnvironment();

// The arguments that open `path` at `line`: QUORVEL_EDITOR's when set, else
// those of the editor $VISUAL (or else $EDITOR) names when it is one known
// to take a line (code, codium, subl, gedit, kate, kwrite, geany, emacs,
// emacsclient, and vim, nvim, vi, nano, micro, kak, hx in a terminal,
// x-terminal-emulator); empty when none is, for the desktop's opener.
std::vector<std::string> EditorCommand(const EditorSettings& settings, const std::string& path, uint32_t line);

#endif
