// Turning a path typed by a user into the full path the project holds.
#ifndef QUORVEL_ADDFILES_CLEAN_PATH_H
#define QUORVEL_ADDFILES_CLEAN_PATH_H

#include <string>

// `path` made absolute against `workingDir` (itself absolute) and cleaned
// lexically: "." segments, repeated and trailing '/' removed, ".." takes
// away the segment before it (never above "/"). Symbolic links are not
// resolved, so the result names the same file the way the user wrote it.
// An empty path stays empty.
std::string CleanPath(const std::string& path, const std::string& workingDir);

// `name` in `folder`: joined with one '/' unless the folder ends in one.
std::string JoinPath(const std::string& folder, const std::string& name);

// The working directory, or "" with errno set when it cannot be read.
std::string WorkingDirectory();

#endif
