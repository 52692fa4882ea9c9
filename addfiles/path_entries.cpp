/*
 * Turns the given paths into Add entries in one pass, exactly one entry for each path, so a
 * failure becomes a note and the rest still go on.
 */
#include "addfiles/path_entries.h"

#include <cerrno>
#include <sys/stat.h>

#include "addfiles/clean_path.h"

std::vector<AddEntry> PathEntries(const std::vector<std::string>& paths) {
    std::vector<AddEntry> entries;
    std::string cwd;
    for (const std::string& given : paths) {
        if (given.empty()) {
            // No system call has failed here, so the error number is supplied by hand.
            entries.push_back(AddEntry{given, ADD_NOTE, NOTE_CANNOT_READ, ENOENT});
            continue;
        }
        // An empty `cwd` means not known yet; once found, it serves every later relative path.
        if (given[0] != '/' && cwd.empty()) {
            cwd = WorkingDirectory();
            if (cwd.empty()) {
                entries.push_back(AddEntry{given, ADD_NOTE, NOTE_CANNOT_RESOLVE, errno});
                continue;
            }
        }
        std::string path = CleanPath(given, cwd);
        struct stat st;
        // stat follows symbolic links: a link to a folder is walked, and a dangling one becomes a
        // note.
        if (stat(path.c_str(), &st) != 0) {
            entries.push_back(AddEntry{path, ADD_NOTE, NOTE_CANNOT_READ, errno});
        } else {
            entries.push_back(AddEntry{path, S_ISDIR(st.st_mode) ? ADD_WALK : ADD_FILE, 0, 0});
        }
    }
    return entries;
}
