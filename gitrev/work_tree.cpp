#include "gitrev/work_tree.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <git2.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_libraryStarted{false};  // InitLibrary ran

// libgit2 is set up once for the process, and ended only at its very end
// (EndGitLibrary): handles may be closed on any thread until then.
void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, []() {
        git_libgit2_init();
        g_libraryStarted = true;
        // As git itself reads objects: by their id, without hashing each
        // one again on every read (that took a third of a count's time). A
        // damaged object still fails to inflate or to apply as a delta.
        git_libgit2_opts(GIT_OPT_ENABLE_STRICT_HASH_VERIFICATION, 0);
        // The pack is read through windows of 32 MB, at most 96 MB mapped
        // at once, rather than mapped whole: a pack of a large history is
        // larger than everything else a count holds.
        git_libgit2_opts(GIT_OPT_SET_MWINDOW_SIZE, static_cast<size_t>(32) << 20);
        git_libgit2_opts(GIT_OPT_SET_MWINDOW_MAPPED_LIMIT, static_cast<size_t>(96) << 20);
        // Trees and commits kept in memory: a revision's trees of a large
        // project fit; a history's need not stay.
        git_libgit2_opts(GIT_OPT_SET_CACHE_MAX_SIZE, static_cast<ssize_t>(64) << 20);
    });
}

// `path` with links resolved, for a path whose end may not exist: the
// longest part that exists is resolved and the rest appended as it is.
std::string RealPathOf(const std::string& path) {
    std::string head = path;
    std::string tail;
    for (;;) {
        char resolved[PATH_MAX];
        if (realpath(head.empty() ? "/" : head.c_str(), resolved) != nullptr) {
            std::string real = resolved;
            if (tail.empty()) return real;
            return real == "/" ? "/" + tail : real + "/" + tail;
        }
        size_t slash = head.rfind('/');
        if (slash == std::string::npos) return path;
        tail = tail.empty() ? head.substr(slash + 1) : head.substr(slash + 1) + "/" + tail;
        head.erase(slash);
    }
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The folder of the work tree that holds `path`, the nearest one up from it
// with a .git ("" for "/"), with that .git's lstat in `git`; false when
// there is none.
bool FindWorkTreeFolder(const std::string& path, std::string* folder, struct stat* git) {
    for (*folder = path;;) {
        if (lstat((*folder + "/.git").c_str(), git) == 0) return true;
        const size_t slash = folder->rfind('/');
        if (slash == std::string::npos || folder->empty()) return false;
        folder->erase(slash);
    }
}

// Whether the work tree that holds `path` is another user's, as git's
// ownership check sees it.
bool OwnedByAnotherUser(const std::string& path) {
    std::string folder;
    struct stat git, st;
    if (!FindWorkTreeFolder(path, &folder, &git)) return false;
    return (stat(folder.empty() ? "/" : folder.c_str(), &st) == 0 && st.st_uid != geteuid()) ||
           git.st_uid != geteuid();
}

// Whether the repository of the work tree that holds `path` names its
// objects with SHA-256 (extensions.objectformat in its configuration).
// Told before libgit2 opens it: this version refuses such a repository,
// and loses memory doing so.
bool UsesSha256(const std::string& path) {
    std::string folder;
    struct stat git;
    // A linked work tree (.git a file): libgit2 says what it says.
    if (!FindWorkTreeFolder(path, &folder, &git) || !S_ISDIR(git.st_mode)) return false;
    FILE* in = fopen((folder + "/.git/config").c_str(), "r");
    if (in == nullptr) return false;
    char line[512];
    bool found = false;
    while (!found && fgets(line, sizeof line, in) != nullptr) {
        std::string text(line);
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; }), text.end());
        for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        found = text.compare(0, 19, "objectformat=sha256") == 0;
    }
    fclose(in);
    return found;
}

// Whether the user's or the system's git configuration trusts every
// folder (safe.directory = *), as git honours it.
bool TrustsEveryFolder() {
    git_config* config = nullptr;
    if (git_config_open_default(&config) != 0) return false;
    bool every = false;
    git_config_get_multivar_foreach(
        config, "safe.directory", nullptr,
        [](const git_config_entry* entry, void* payload) {
            if (entry->value != nullptr && strcmp(entry->value, "*") == 0) *static_cast<bool*>(payload) = true;
            return 0;
        },
        &every);
    git_config_free(config);
    return every;
}

// Takes the repository `repo`, opened from `path`, as the work tree.
int8_t OpenedWorkTree(git_repository* repo, const std::string& path, WorkTree* work, RevError* error) {
    work->repo.reset(repo);
    const char* root = git_repository_workdir(repo);
    if (root == nullptr || git_repository_is_bare(repo)) {
        *error = RevError{REV_NOT_WORK_TREE, path, ""};
        return REV_NOT_WORK_TREE;
    }
    work->root = WithoutTrailingSlash(RealPathOf(root));
    work->gitDir = git_repository_path(repo);
    return REV_OK;
}

}  // namespace

void RepositoryCloser::operator()(git_repository* repo) const { git_repository_free(repo); }

void EndGitLibrary() {
    if (g_libraryStarted.exchange(false)) git_libgit2_shutdown();
}

std::string LastGitError() {
    const git_error* e = git_error_last();
    return e != nullptr && e->message != nullptr ? e->message : "";
}

std::string RevErrorText(const RevError& error) {
    std::string text;
    switch (error.code) {
    case REV_NOT_WORK_TREE: text = "'" + error.what + "' is not inside a git work tree"; break;
    case REV_UNKNOWN_REVISION: text = "unknown revision '" + error.what + "'"; break;
    case REV_OUTSIDE_REPOSITORY: text = "'" + error.what + "' lies outside the repository"; break;
    case REV_DAMAGED:
        // A damaged object is named; anything else of the repository that
        // cannot be read says libgit2's words.
        if (error.detail.compare(0, 7, "object ") == 0 && error.detail.size() > 15 &&
            error.detail.compare(error.detail.size() - 15, 15, " cannot be read") == 0) {
            return "the repository is damaged: " + error.detail;
        }
        text = "cannot read the repository '" + error.what + "'";
        break;
    case REV_NOT_OWNED: return "'" + error.what + "' is owned by another user (git's safe.directory)";
    case REV_SHA256: return "'" + error.what + "' uses SHA-256 object names, which Quorvel cannot read yet";
    case REV_THREE_DOTS: return "'" + error.what + "': three dots are not a range here: use A..B";
    default: return "";
    }
    if (!error.detail.empty()) text += ": " + error.detail;
    return text;
}

int8_t OpenWorkTree(const std::string& path, WorkTree* work, RevError* error) {
    InitLibrary();
    const std::string real = RealPathOf(path);
    git_repository* repo = nullptr;
    if (UsesSha256(real)) {
        *error = RevError{REV_SHA256, path, ""};
        return REV_SHA256;
    }
    if (git_repository_open_ext(&repo, real.c_str(), 0, nullptr) != 0) {
        if (LastGitError().find("objectformat") != std::string::npos) {
            *error = RevError{REV_SHA256, path, ""};
            return REV_SHA256;
        }
        // libgit2 refuses another user's work tree as git does, but says so
        // in words of its own; git's safe.directory = * lifts the check.
        if (OwnedByAnotherUser(real)) {
            if (TrustsEveryFolder()) {
                git_libgit2_opts(GIT_OPT_SET_OWNER_VALIDATION, 0);
                if (git_repository_open_ext(&repo, real.c_str(), 0, nullptr) == 0) {
                    return OpenedWorkTree(repo, path, work, error);
                }
            }
            *error = RevError{REV_NOT_OWNED, path, ""};
            return REV_NOT_OWNED;
        }
        *error = RevError{REV_NOT_WORK_TREE, path, ""};
        return REV_NOT_WORK_TREE;
    }
    return OpenedWorkTree(repo, path, work, error);
}

RepositoryHandle ReopenRepository(const WorkTree& work) {
    git_repository* repo = nullptr;
    if (git_repository_open(&repo, work.gitDir.c_str()) != 0) return RepositoryHandle();
    return RepositoryHandle(repo);
}

bool WorkTreeRelative(const WorkTree& work, const std::string& path, std::string* relative) {
    // Links are resolved only up to the work tree's root: below it the path
    // is read as a revision holds it, not through the links on disk today
    // (lib/ made a link to src/ since a commit is still lib/ in it).
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string prefix = end == std::string::npos ? path : path.substr(0, end);
        if (!prefix.empty() && RealPathOf(prefix) == work.root) {
            *relative = end == std::string::npos ? std::string() : WithoutTrailingSlash(path.substr(end + 1));
            return true;
        }
        if (end == std::string::npos) break;
    }
    // A path that enters the tree through a link into one of its folders.
    const std::string real = RealPathOf(path);
    if (real == work.root) {
        relative->clear();
        return true;
    }
    const std::string prefix = work.root == "/" ? "/" : work.root + "/";
    if (real.compare(0, prefix.size(), prefix) != 0) return false;
    *relative = real.substr(prefix.size());
    return true;
}
