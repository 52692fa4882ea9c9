// A git work tree opened to read its revisions: the repository found from a
// path inside it, and where a checkout of it lies. Nothing here writes to
// the repository or to the work tree.
#ifndef QUORVEL_GITREV_WORK_TREE_H
#define QUORVEL_GITREV_WORK_TREE_H

#include <cstdint>
#include <memory>
#include <string>

struct git_repository;

// What reading a repository can fail with.
enum : int8_t {
    REV_OK = 0,
    REV_NOT_WORK_TREE = -1,       // the path lies in no git work tree (or in a bare repository)
    REV_UNKNOWN_REVISION = -2,    // git knows no commit by that name
    REV_OUTSIDE_REPOSITORY = -3,  // a path outside the work tree of the first one
    REV_DAMAGED = -4,             // an object the revision needs cannot be read
    REV_STOPPED = -5,             // the user stopped the counting
    REV_NOT_OWNED = -6,           // the work tree is another user's, and git's safe.directory does not allow it
    REV_SHA256 = -7,              // the repository names its objects with SHA-256
    REV_THREE_DOTS = -8,          // "A...B", which is no range here
};

// A failure, with what it concerns: the path, the revision or the object.
struct RevError {
    int8_t code;         // REV_*
    std::string what;    // the path or revision named by the user, or the repository's folder
    std::string detail;  // libgit2's own words, when it gave any
};

// The message a user reads: "'/tmp/x' is not inside a git work tree".
std::string RevErrorText(const RevError& error);

// Closes a repository handle.
struct RepositoryCloser {
    void operator()(git_repository* repo) const;
};
using RepositoryHandle = std::unique_ptr<git_repository, RepositoryCloser>;

// An open work tree.
// Invariant: root is absolute, real (no link in it), with no trailing '/'
// (except "/" itself); repo is open on the repository whose work tree it is.
struct WorkTree {
    RepositoryHandle repo;  // the repository
    std::string root;       // the work tree's folder
    std::string gitDir;     // the repository's folder, to open it again on another thread
};

// Opens the work tree that holds `path` (an absolute path; it need not
// exist, the nearest folder above it that does is looked from).
int8_t OpenWorkTree(const std::string& path, WorkTree* work, RevError* error);

// Opens the same repository again, for a thread of its own: libgit2's
// handles are not to be shared between threads. Null when it cannot.
RepositoryHandle ReopenRepository(const WorkTree& work);

// The path of `path` (absolute and clean) inside the work tree: "" for the
// root itself, "src/a.c" below it. Links up to the root are resolved, so
// /home/u/link-to-tree/src is found in the tree it leads to; below the
// root the path is taken as it is written, for a revision to resolve as it
// holds it. A path that reaches the tree only through a link into one of
// its folders is resolved whole. False when it lies outside.
bool WorkTreeRelative(const WorkTree& work, const std::string& path, std::string* relative);

// libgit2's last error message on this thread, or "".
std::string LastGitError();

// Ends libgit2 for the process, freeing what it keeps (its caches, the
// regular expressions of its configuration reader), when it was started.
// Only at the very end: no repository may be used afterwards.
void EndGitLibrary();

#endif
