#include "gitrev/work_tree_diff.h"

#include <git2.h>
#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_set>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>
#include <vector>

namespace {

std::string FullPath(const WorkTree& work, const char* relative) {
    return work.root == "/" ? "/" + std::string(relative) : work.root + "/" + relative;
}

// Whether the index's `entry` can vouch for its file: a regular file, and
// compared with the disk as git compares it (a file git assumes unchanged
// or skips is never looked at, so nothing proves it).
bool Vouches(const git_index_entry& entry) {
    const bool regular = entry.mode == GIT_FILEMODE_BLOB || entry.mode == GIT_FILEMODE_BLOB_EXECUTABLE;
    return regular && (entry.flags & GIT_INDEX_ENTRY_VALID) == 0 &&
           (entry.flags_extended & (GIT_INDEX_ENTRY_SKIP_WORKTREE | GIT_INDEX_ENTRY_INTENT_TO_ADD)) == 0;
}

// Whether a time the index keeps is `seconds`.`nanoseconds` (an index
// written without nanoseconds keeps none, and git then compares seconds).
bool SameTime(const git_index_time& kept, const struct timespec& now) {
    return kept.seconds == static_cast<int32_t>(now.tv_sec) &&
           (kept.nanoseconds == 0 || kept.nanoseconds == static_cast<uint32_t>(now.tv_nsec));
}

// Whether the stat data the index keeps for `entry` are the file's `st`,
// and were taken before the index was written at `written`: a file changed
// in the same moment as the index could keep its stat data with other
// content (git's "racy" entries), so such an entry proves nothing.
bool StatProves(const git_index_entry& entry, const struct stat& st, const struct timespec& written) {
    const bool racy = entry.mtime.seconds > static_cast<int32_t>(written.tv_sec) ||
                      (entry.mtime.seconds == static_cast<int32_t>(written.tv_sec) &&
                       (entry.mtime.nanoseconds == 0 || entry.mtime.nanoseconds >= static_cast<uint32_t>(written.tv_nsec)));
    return !racy && S_ISREG(st.st_mode) && entry.file_size == static_cast<uint32_t>(st.st_size) &&
           entry.ino == static_cast<uint32_t>(st.st_ino) && SameTime(entry.mtime, st.st_mtim) &&
           SameTime(entry.ctime, st.st_ctim);
}

// The paths of the deltas of `diff`, old and new.
void AddDeltaPaths(git_diff* diff, std::unordered_set<std::string>* paths) {
    const size_t deltas = git_diff_num_deltas(diff);
    for (size_t i = 0; i < deltas; ++i) {
        const git_diff_delta* delta = git_diff_get_delta(diff, i);
        paths->insert(delta->old_file.path);
        paths->insert(delta->new_file.path);
    }
}

// What the index and the disk say of the files: the ones unchanged since
// the revision (when asked for), and the paths a rename could start from
// or end at.
struct IndexLook {
    std::unordered_set<std::string> staged;    // paths the revision and the index differ in
    std::vector<std::string> renameEnds;       // paths added or removed since the revision
    bool removed = false;                      // some file was removed: a rename is possible
};

// Diffs the revision's `tree` with the index alone: what was staged or
// committed since.
int LookAtIndex(git_repository* repo, git_tree* tree, git_index* index, IndexLook* look) {
    git_diff_options options;
    int result = git_diff_options_init(&options, GIT_DIFF_OPTIONS_VERSION);
    options.ignore_submodules = GIT_SUBMODULE_IGNORE_ALL;
    git_diff* staged = nullptr;
    if (result == 0) result = git_diff_tree_to_index(&staged, repo, tree, index, &options);
    if (result != 0) return result;
    AddDeltaPaths(staged, &look->staged);
    const size_t deltas = git_diff_num_deltas(staged);
    for (size_t i = 0; i < deltas; ++i) {
        const git_diff_delta* delta = git_diff_get_delta(staged, i);
        if (delta->status == GIT_DELTA_ADDED) look->renameEnds.push_back(delta->new_file.path);
        if (delta->status == GIT_DELTA_DELETED) {
            look->renameEnds.push_back(delta->old_file.path);
            look->removed = true;
        }
    }
    git_diff_free(staged);
    return 0;
}

// What the disk says of one index entry's file.
enum : uint8_t {
    DISK_OTHER,      // there, perhaps changed
    DISK_UNCHANGED,  // there, proved to hold the index's blob
    DISK_GONE,       // gone, or a folder now: the file was removed
};

// Looks at the files of `entries` [begin, end) on the disk, each verdict
// in `verdicts` at the entry's place. A file proves unchanged only when
// `unchanged` and the index vouches for it and holds the revision's blob.
void LookAtFiles(const WorkTree& work, const std::vector<const git_index_entry*>& entries, size_t begin, size_t end,
                 const IndexLook& look, bool unchanged, const struct timespec& written, uint8_t* verdicts) {
    // Each file is asked of its folder, opened once for the run of its
    // files: the kernel then looks up one name, not the whole path.
    const int root = open(work.root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::string folder;
    int folderFd = -1;
    std::string path = work.root == "/" ? "/" : work.root + "/";
    const size_t base = path.size();
    for (size_t i = begin; i < end; ++i) {
        const git_index_entry& entry = *entries[i];
        const char* slash = strrchr(entry.path, '/');
        const size_t folderLength = slash == nullptr ? 0 : static_cast<size_t>(slash - entry.path);
        if (folderFd < 0 || folder.size() != folderLength || folder.compare(0, folderLength, entry.path, folderLength) != 0) {
            if (folderFd >= 0 && folderFd != root) close(folderFd);
            folder.assign(entry.path, folderLength);
            folderFd = folderLength == 0 ? root : openat(root, folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        struct stat st;
        const char* name = slash == nullptr ? entry.path : slash + 1;
        const bool present = folderFd >= 0 && fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
        verdicts[i] = DISK_OTHER;
        if (!present || S_ISDIR(st.st_mode)) {
            verdicts[i] = DISK_GONE;
            continue;
        }
        if (!unchanged || !Vouches(entry) || look.staged.count(entry.path) != 0) continue;
        bool same = StatProves(entry, st, written);
        path.resize(base);
        path += entry.path;
        git_oid hashed;
        if (!same && S_ISREG(st.st_mode) && git_odb_hashfile(&hashed, path.c_str(), GIT_OBJECT_BLOB) == 0) {
            same = git_oid_equal(&hashed, &entry.id);
        }
        if (same) verdicts[i] = DISK_UNCHANGED;
    }
    if (folderFd >= 0 && folderFd != root) close(folderFd);
    if (root >= 0) close(root);
}

// Looks at each file the index holds on the disk, on every core (a tree of
// many files is bound by the system's stat calls): one gone is a removal,
// and with `unchanged` each file proved unchanged is listed there. A
// conflicted entry can end a rename.
void LookAtDisk(const WorkTree& work, git_index* index, IndexLook* look, WorkTreeFiles* unchanged) {
    struct stat indexStat;
    struct timespec written = {0, 0};
    const char* indexPath = git_index_path(index);
    if (indexPath != nullptr && stat(indexPath, &indexStat) == 0) written = indexStat.st_mtim;
    std::vector<const git_index_entry*> entries;
    const size_t count = git_index_entrycount(index);
    for (size_t i = 0; i < count; ++i) {
        const git_index_entry* entry = git_index_get_byindex(index, i);
        if (entry == nullptr || entry->mode == GIT_FILEMODE_COMMIT) continue;
        if (git_index_entry_stage(entry) != 0) {
            look->renameEnds.push_back(entry->path);
        } else {
            entries.push_back(entry);
        }
    }
    std::vector<uint8_t> verdicts(entries.size());
    const size_t threads = std::max<size_t>(1, std::min<size_t>(std::thread::hardware_concurrency(), 8));
    const size_t slice = (entries.size() + threads - 1) / threads;
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads && t * slice < entries.size(); ++t) {
        helpers.emplace_back(LookAtFiles, std::cref(work), std::cref(entries), t * slice,
                             std::min(entries.size(), (t + 1) * slice), std::cref(*look), unchanged != nullptr,
                             std::cref(written), verdicts.data());
    }
    LookAtFiles(work, entries, 0, std::min(entries.size(), slice), *look, unchanged != nullptr, written,
                verdicts.data());
    for (std::thread& helper : helpers) helper.join();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (verdicts[i] == DISK_GONE) {
            look->renameEnds.push_back(entries[i]->path);
            look->removed = true;
        } else if (verdicts[i] == DISK_UNCHANGED) {
            const size_t length = strlen(entries[i]->path);
            unchanged->names.emplace_back(static_cast<uint32_t>(unchanged->text.size()), static_cast<uint32_t>(length));
            unchanged->text.append(entries[i]->path, length);
        }
    }
}

// Finds the renames among the paths added and removed since the revision,
// with libgit2's rename detection on a diff of the revision's tree with
// the work tree limited to those paths (the only ones a rename can join).
int FindRenames(const WorkTree& work, git_tree* tree, const IndexLook& look, FileRenames* renames) {
    if (!look.removed || look.renameEnds.empty()) return 0;
    std::vector<char*> paths;
    for (const std::string& path : look.renameEnds) paths.push_back(const_cast<char*>(path.c_str()));
    git_diff_options options;
    int result = git_diff_options_init(&options, GIT_DIFF_OPTIONS_VERSION);
    options.ignore_submodules = GIT_SUBMODULE_IGNORE_ALL;
    options.flags |= GIT_DIFF_DISABLE_PATHSPEC_MATCH;
    options.pathspec.strings = paths.data();
    options.pathspec.count = paths.size();
    git_diff* deltas = nullptr;
    if (result == 0) result = git_diff_tree_to_workdir_with_index(&deltas, work.repo.get(), tree, &options);
    git_diff_find_options find;
    if (result == 0) result = git_diff_find_options_init(&find, GIT_DIFF_FIND_OPTIONS_VERSION);
    find.flags = GIT_DIFF_FIND_RENAMES;
    if (result == 0) result = git_diff_find_similar(deltas, &find);
    if (result == 0) {
        const size_t count = git_diff_num_deltas(deltas);
        for (size_t i = 0; i < count; ++i) {
            const git_diff_delta* delta = git_diff_get_delta(deltas, i);
            if (delta->status == GIT_DELTA_RENAMED) {
                (*renames)[FullPath(work, delta->new_file.path)] = FullPath(work, delta->old_file.path);
            }
        }
    }
    git_diff_free(deltas);
    return result;
}

// The relative path `name` of `files`.
std::string_view NameAt(const WorkTreeFiles& files, const std::pair<uint32_t, uint32_t>& name) {
    return std::string_view(files.text).substr(name.first, name.second);
}

}  // namespace

bool WorkTreeFilesHold(const WorkTreeFiles& files, const std::string& path) {
    if (path.size() <= files.root.size() || path.compare(0, files.root.size(), files.root) != 0) return false;
    const std::string_view relative = std::string_view(path).substr(files.root.size());
    const auto at = std::lower_bound(files.names.begin(), files.names.end(), relative,
                                     [&files](const std::pair<uint32_t, uint32_t>& name, std::string_view wanted) {
                                         return NameAt(files, name) < wanted;
                                     });
    return at != files.names.end() && NameAt(files, *at) == relative;
}

namespace {

// Leaves out of `files` those `renames` name in the work tree: a renamed
// file's content is compared with the file it was.
void LeaveOutRenamed(const FileRenames& renames, WorkTreeFiles* files) {
    if (renames.empty()) return;
    auto renamed = [files, &renames](const std::pair<uint32_t, uint32_t>& name) {
        return renames.count(files->root + std::string(NameAt(*files, name))) != 0;
    };
    files->names.erase(std::remove_if(files->names.begin(), files->names.end(), renamed), files->names.end());
}

}  // namespace

int8_t DiffWorkTree(const WorkTree& work, const Revision& revision, bool unchanged, WorkTreeDiff* diff,
                    RevError* error) {
    diff->renames.clear();
    diff->unchanged = WorkTreeFiles();
    diff->unchanged.root = work.root == "/" ? "/" : work.root + "/";
    git_repository* repo = work.repo.get();
    git_tree* tree = nullptr;
    git_index* index = nullptr;
    IndexLook look;
    int result = git_tree_lookup(&tree, repo, &revision.tree);
    if (result == 0) result = git_repository_index(&index, repo);
    if (result == 0) result = LookAtIndex(repo, tree, index, &look);
    if (result == 0) LookAtDisk(work, index, &look, unchanged ? &diff->unchanged : nullptr);
    if (result == 0) result = FindRenames(work, tree, look, &diff->renames);
    // Paths sort as git's index sorts them, but not every index is sure to.
    std::sort(diff->unchanged.names.begin(), diff->unchanged.names.end(),
              [&diff](const std::pair<uint32_t, uint32_t>& a, const std::pair<uint32_t, uint32_t>& b) {
                  return NameAt(diff->unchanged, a) < NameAt(diff->unchanged, b);
              });
    LeaveOutRenamed(diff->renames, &diff->unchanged);
    git_index_free(index);
    git_tree_free(tree);
    diff->read = result == 0;
    if (result == 0) return REV_OK;
    error->code = REV_DAMAGED;
    error->what = work.root;
    error->detail = LastGitError();
    return REV_DAMAGED;
}
