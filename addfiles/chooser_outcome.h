// What the file-and-folder chooser is asked for and what it hands back,
// independent of the toolkit that shows it.
#ifndef QUORVEL_ADDFILES_CHOOSER_OUTCOME_H
#define QUORVEL_ADDFILES_CHOOSER_OUTCOME_H

#include <cstdint>
#include <string>
#include <vector>

// Style bits of CtrFileDir.
enum : uint8_t {
    CTRFD_OPEN = 0x01,            // open dialog
    CTRFD_FOLDERS = 0x02,         // folder-and-file mode
    CTRFD_SAVE = 0x04,            // save dialog; never with CTRFD_MULTIPLE
    CTRFD_MULTIPLE = 0x08,        // several files may be chosen
    CTRFD_RESTORE_CWD = 0x10,     // the working directory is set back afterwards
    CTRFD_EXPAND_FOLDERS = 0x20,  // collected names are walked as folders
    CTRFD_PROGRESS = 0x40,        // a progress window while paths are delivered
};

// One filter of a chooser: what it is called and which names it shows.
struct FileFilter {
    std::string description;  // what the chooser shows, such as "c/c++ files"
    std::string masks;        // masks joined by ';', such as "*.c;*.cpp;*.h"

    bool operator==(const FileFilter& other) const {
        return description == other.description && masks == other.masks;
    }
};

// How a chooser is to be shown.
struct ChooserRequest {
    std::string title;                 // the dialog's title
    uint8_t style;                     // CTRFD_* bits
    std::string initialDir;            // normalized initial folder, may be empty
    std::vector<FileFilter> filters;   // in the order the chooser offers them
    std::string defaultName;           // pre-filled file name, may be empty
    std::string defaultExtension;      // save mode: added to a typed name without one
    std::string confirmLabel = "Add";  // folder-and-file mode: what its confirming button says
};

// What a run of the chooser produced.
struct ChooserOutcome {
    bool confirmed;                    // the last attempt was confirmed
    int error;                         // 0: confirmed or cancelled
    uint8_t status;                    // STATUS_* of the choice
    std::vector<std::string> names;    // collected names the dialog did not return itself
    std::string folder;                // the folder they are in
    std::string directory;             // the dialog's own result: a folder ...
    std::vector<std::string> files;    // ... and the names chosen in it
    int filterIndex;                   // 1-based filter selected when the dialog closed
    std::string customMasks;           // masks the user typed for "Custom...", when that filter was
                                       // chosen (filterIndex then names no filter of the request)
    std::string exclude = {};          // patterns typed in "Exclude:" (as --exclude takes them), or ""
    bool gitignore = false;            // "Skip what git ignores" was ticked
    bool skipGenerated = false;        // "Skip generated files" was ticked
};

#endif
