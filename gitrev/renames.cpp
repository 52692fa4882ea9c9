/*
 * Compares a revision's tree with the index and work tree through libgit2, lets it pair removed
 * and added files by similarity, and maps each pair's new full path to its old one. Each libgit2
 * step runs only while the result is still 0, so a failure at any step falls through to the same
 * cleanup and error report.
 */
#include "gitrev/renames.h"

#include <git2.h>

namespace {

std::string FullPath(const WorkTree& work, const char* relative) {
    return work.root == "/" ? "/" + std::string(relative) : work.root + "/" + relative;
}

}  // namespace

int8_t ListRenames(const WorkTree& work, const Revision& revision, FileRenames* renames, RevError* error) {
    renames->clear();
    git_repository* repo = work.repo.get();
    git_tree* tree = nullptr;
    git_diff* diff = nullptr;
    int result = git_tree_lookup(&tree, repo, &revision.tree);
    if (result == 0) {
        git_diff_options options;
        result = git_diff_options_init(&options, GIT_DIFF_OPTIONS_VERSION);
        if (result == 0) result = git_diff_tree_to_workdir_with_index(&diff, repo, tree, &options);
    }
    if (result == 0) {
        git_diff_find_options find;
        result = git_diff_find_options_init(&find, GIT_DIFF_FIND_OPTIONS_VERSION);
        // Set after the init call, which overwrites the whole structure with defaults.
        find.flags = GIT_DIFF_FIND_RENAMES;
        if (result == 0) result = git_diff_find_similar(diff, &find);
    }
    if (result == 0) {
        const size_t deltas = git_diff_num_deltas(diff);
        for (size_t i = 0; i < deltas; ++i) {
            const git_diff_delta* delta = git_diff_get_delta(diff, i);
            if (delta->status != GIT_DELTA_RENAMED) continue;
            (*renames)[FullPath(work, delta->new_file.path)] = FullPath(work, delta->old_file.path);
        }
    }
    // Either pointer is still null when an early step failed; libgit2's free functions accept
    // that.
    git_diff_free(diff);
    git_tree_free(tree);
    if (result == 0) return REV_OK;
    error->code = REV_DAMAGED;
    error->what = work.root;
    error->detail = LastGitError();
    return REV_DAMAGED;
}
