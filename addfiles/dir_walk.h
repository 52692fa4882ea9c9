// The walk of one folder chosen for adding, on the system's directory
// enumeration. Names stay byte-exact; paths are joined with '/'.
//
// Order: the chosen folder is enumerated once, and its entries come in
// enumeration order, each subfolder walked completely when met. Below the
// top every folder reports all its subfolders first (each walked completely
// before the next), then its files. Names that begin with '.' are skipped
// everywhere. A symbolic link to a folder is not followed; a link to a file,
// or a dangling link, is taken as a file. Folders of pseudo file systems
// (proc, sysfs and their kind) are not walked: below the top they are
// passed over; a chosen folder on one is an open error (ERROR_PSEUDO_FILE).
#ifndef QUORVEL_ADDFILES_DIR_WALK_H
#define QUORVEL_ADDFILES_DIR_WALK_H

#include <string>

// What a traverser's handlers answer: go on, end the whole walk now, or
// (from OnDir) leave that folder out without entering it.
enum WalkAction { WALK_CONTINUE = 0, WALK_STOP = 1, WALK_SKIP = 2 };

// Receives what a walk finds.
class DirTraverser {
public:
    virtual ~DirTraverser() = default;
    // A file (its full path).
    virtual WalkAction OnFile(const std::string& path) = 0;
    // A folder about to be walked.
    virtual WalkAction OnDir(const std::string& path) = 0;
    // A folder that cannot be read, with errno (or ERROR_PSEUDO_FILE); it
    // contributes nothing.
    virtual void OnOpenError(const std::string& path, int error);
};

// Walks `folder`. False, after OnOpenError, when the folder itself cannot be
// read. A trailing '/' on the folder is ignored.
bool WalkChosenFolder(const std::string& folder, DirTraverser* traverser);

#endif
