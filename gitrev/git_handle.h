// Owning handles of libgit2 objects, freed with the function libgit2 gives
// for each kind. For the gitrev code only: it includes libgit2's header.
#ifndef QUORVEL_GITREV_GIT_HANDLE_H
#define QUORVEL_GITREV_GIT_HANDLE_H

#include <git2.h>
#include <memory>

template <typename T, void (*Free)(T*)>
struct GitFree {
    void operator()(T* p) const { Free(p); }
};

using ObjectHandle = std::unique_ptr<git_object, GitFree<git_object, git_object_free>>;
using CommitHandle = std::unique_ptr<git_commit, GitFree<git_commit, git_commit_free>>;
using WalkHandle = std::unique_ptr<git_revwalk, GitFree<git_revwalk, git_revwalk_free>>;
using TreeHandle = std::unique_ptr<git_tree, GitFree<git_tree, git_tree_free>>;
using EntryHandle = std::unique_ptr<git_tree_entry, GitFree<git_tree_entry, git_tree_entry_free>>;
using BlobHandle = std::unique_ptr<git_blob, GitFree<git_blob, git_blob_free>>;

#endif
