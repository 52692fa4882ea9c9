#include "gitrev/revision_files.h"

#include "addfiles/exclude_rules.h"

#include <cerrno>
#include <cstring>
#include <deque>

#include "addfiles/match_wild.h"
#include "gitrev/git_handle.h"

namespace {

// Where a path leads in the revision's tree once its links are followed.
enum Target { TARGET_FILE, TARGET_FOLDER, TARGET_NOTHING, TARGET_OUTSIDE };

struct Resolved {
    Target target;  // what it is
    git_oid id;     // TARGET_FILE: the blob; TARGET_FOLDER: the tree, or zero for a submodule
    int error;      // TARGET_NOTHING: ENOENT, ENOTDIR or ELOOP, as the system would say
    std::vector<std::string> at;  // TARGET_FOLDER: where it lies, from the root
};

// As many links as the system follows in one path before it says ELOOP.
const int kMaxLinks = 40;

std::string Joined(const std::vector<std::string>& parts) {
    std::string path;
    for (const std::string& part : parts) path += (path.empty() ? "" : "/") + part;
    return path;
}

// Puts the components of `path` before those in `parts`.
void SplitInto(const std::string& path, std::deque<std::string>* parts) {
    std::vector<std::string> split;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        split.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    parts->insert(parts->begin(), split.begin(), split.end());
}

bool OnlySeparators(const std::deque<std::string>& parts) {
    for (const std::string& part : parts) {
        if (!part.empty() && part != ".") return false;
    }
    return true;
}

// Reads one revision's tree for one walk.
class RevisionTree {
public:
    RevisionTree(const WorkTree& work, git_tree* root) : m_work(work), m_root(root) {}

    // Where `path` (components from the root, then `rest` to go) leads,
    // following links as the system does: ".." after a link goes up from
    // where the link led. False when the repository cannot be read.
    bool Resolve(std::vector<std::string> at, std::deque<std::string> rest, Resolved* out) {
        int links = 0;
        git_oid here = *git_tree_id(m_root);
        while (!rest.empty()) {
            const std::string part = rest.front();
            rest.pop_front();
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                if (at.empty()) return Outside(out);
                at.pop_back();
                here = Zero();  // looked up again below when needed
                continue;
            }
            at.push_back(part);
            git_tree_entry* raw = nullptr;
            const int found = git_tree_entry_bypath(&raw, m_root, Joined(at).c_str());
            if (found == GIT_ENOTFOUND) return Nothing(out, ENOENT);
            if (found != 0) return false;
            EntryHandle entry(raw);
            const git_filemode_t mode = git_tree_entry_filemode(raw);
            if (mode == GIT_FILEMODE_LINK) {
                if (++links > kMaxLinks) return Nothing(out, ELOOP);
                at.pop_back();
                bool outside = false;
                if (!FollowLink(*git_tree_entry_id(raw), &at, &rest, &outside)) return false;
                if (outside) return Outside(out);
                continue;
            }
            if (mode == GIT_FILEMODE_TREE) {
                here = *git_tree_entry_id(raw);
                continue;
            }
            if (mode == GIT_FILEMODE_COMMIT) {
                // A submodule: a checkout leaves an empty folder.
                if (!OnlySeparators(rest)) return Nothing(out, ENOENT);
                out->target = TARGET_FOLDER;
                out->id = Zero();
                return true;
            }
            if (!OnlySeparators(rest)) return Nothing(out, ENOTDIR);
            out->target = TARGET_FILE;
            out->id = *git_tree_entry_id(raw);
            return true;
        }
        out->target = TARGET_FOLDER;
        out->at = at;
        if (at.empty()) {
            out->id = *git_tree_id(m_root);
            return true;
        }
        if (git_oid_is_zero(&here)) {
            git_tree_entry* raw = nullptr;
            if (git_tree_entry_bypath(&raw, m_root, Joined(at).c_str()) != 0) return false;
            EntryHandle entry(raw);
            here = *git_tree_entry_id(raw);
        }
        out->id = here;
        return true;
    }

    // Lists the folder `tree` named `dir` (below `relative` in the tree).
    // At the top its entries come in the tree's order, each subfolder
    // walked when met; below it subfolders come first, then files.
    bool Walk(const git_oid& id, const std::string& dir, const std::vector<std::string>& relative, bool top) {
        if (git_oid_is_zero(&id)) return true;  // a submodule's empty folder
        if (m_memo != nullptr) {
            auto known = m_memo->known.find(dir);
            if (known != m_memo->known.end() && git_oid_equal(&known->second.first, &id)) {
                m_memo->reused.emplace_back(m_rootIndex, known->second.second);
                return true;
            }
        }
        const size_t fileBegin = m_files->size(), reusedBegin = m_memo != nullptr ? m_memo->reused.size() : 0;
        const size_t links = m_links;
        if (!WalkEntries(id, dir, relative, top)) return false;
        if (m_memo != nullptr) {
            m_memo->walked.push_back(WalkedFolder{dir, id, fileBegin, m_files->size(), reusedBegin,
                                                  m_memo->reused.size(), links == m_links});
        }
        return true;
    }

    bool WalkEntries(const git_oid& id, const std::string& dir, const std::vector<std::string>& relative, bool top) {
        git_tree* raw = nullptr;
        if (git_tree_lookup(&raw, git_tree_owner(m_root), &id) != 0) return false;
        TreeHandle tree(raw);
        const size_t count = git_tree_entrycount(raw);
        for (int pass = top ? 0 : 1; pass < 3; ++pass) {
            for (size_t i = 0; i < count; ++i) {
                const git_tree_entry* entry = git_tree_entry_byindex(raw, i);
                const std::string name = git_tree_entry_name(entry);
                if (name.empty() || name[0] == '.') continue;
                const git_filemode_t mode = git_tree_entry_filemode(entry);
                const bool folder = mode == GIT_FILEMODE_TREE || mode == GIT_FILEMODE_COMMIT;
                // Pass 0: everything in order (the top); 1: folders; 2: files.
                if ((pass == 1 && !folder) || (pass == 2 && folder)) continue;
                const std::string path = dir + "/" + name;
                if (Excluded(path, folder)) continue;
                if (folder) {
                    std::vector<std::string> below = relative;
                    below.push_back(name);
                    const git_oid sub = mode == GIT_FILEMODE_COMMIT ? Zero() : *git_tree_entry_id(entry);
                    if (mode == GIT_FILEMODE_COMMIT && m_submodules != nullptr) m_submodules->push_back(path);
                    if (!Walk(sub, path, below, false)) return false;
                } else if (Matches(path) && !AddFile(mode, *git_tree_entry_id(entry), path, relative)) {
                    return false;
                }
            }
            if (top) break;
        }
        return true;
    }

    void SetOutput(std::vector<RevisionFile>* files, const std::vector<std::string>* masks, uint32_t root,
                   const RevisionWalk& walk, const std::string& rootPath) {
        m_rules = walk.rules != nullptr && (!walk.rules->patterns.empty() || walk.rules->unchanged)
                      ? walk.rules
                      : nullptr;
        m_rootPath = rootPath;
        m_memo = walk.memo;
        m_submodules = walk.submodules;
        m_files = files;
        m_masks = masks;
        m_rootIndex = root;
    }

    void Add(const std::string& path, uint8_t kind, const git_oid& blob, int error) {
        m_files->push_back(RevisionFile{path, blob, kind, error, m_rootIndex, false});
    }

    static git_oid Zero() {
        git_oid zero;
        memset(&zero, 0, sizeof zero);
        return zero;
    }

private:
    bool Excluded(const std::string& path, bool folder) const {
        if (m_rules == nullptr) return false;
        return PatternsExclude(m_rules->patterns, m_rootPath, path, folder) || (!folder && RulesPassOver(*m_rules, path));
    }

    bool Matches(const std::string& path) const {
        for (size_t i = m_masks->size(); i-- > 0;) {
            if (MatchWild((*m_masks)[i], path, true)) return true;
        }
        return false;
    }

    // A file of a walked folder: a blob, or a link followed to its end.
    bool AddFile(git_filemode_t mode, const git_oid& id, const std::string& path,
                 const std::vector<std::string>& relative) {
        if (mode != GIT_FILEMODE_LINK) {
            Add(path, REVFILE_BLOB, id, 0);
            return true;
        }
        ++m_links;
        std::vector<std::string> from = relative;
        std::deque<std::string> rest;
        bool outside = false;
        if (!FollowLink(id, &from, &rest, &outside)) return false;
        if (outside) {
            Add(path, REVFILE_LINK_OUT, Zero(), 0);
            return true;
        }
        Resolved resolved;
        if (!Resolve(from, rest, &resolved)) return false;
        switch (resolved.target) {
        case TARGET_FILE: Add(path, REVFILE_BLOB, resolved.id, 0); break;
        case TARGET_NOTHING: Add(path, REVFILE_UNREADABLE, Zero(), resolved.error); break;
        case TARGET_OUTSIDE: Add(path, REVFILE_LINK_OUT, Zero(), 0); break;
        case TARGET_FOLDER: break;  // a walk never follows a link into a folder
        }
        return true;
    }

    // Reads the link `id` and puts the components of its target before
    // `rest`, to be gone from `at` (the link's folder), or from the root
    // for an absolute target inside the work tree. False when the link
    // cannot be read; `outside` set when its target leaves the work tree.
    bool FollowLink(const git_oid& id, std::vector<std::string>* at, std::deque<std::string>* rest, bool* outside) {
        std::string target;
        if (!ReadBlob(id, &target)) return false;
        if (!target.empty() && target[0] == '/') {
            std::string inside;
            if (!WorkTreeRelative(m_work, target, &inside)) {
                *outside = true;
                return true;
            }
            at->clear();
            target = inside;
        }
        SplitInto(target, rest);
        return true;
    }

    bool ReadBlob(const git_oid& id, std::string* text) {
        git_blob* raw = nullptr;
        if (git_blob_lookup(&raw, git_tree_owner(m_root), &id) != 0) return false;
        BlobHandle blob(raw);
        text->assign(static_cast<const char*>(git_blob_rawcontent(raw)), static_cast<size_t>(git_blob_rawsize(raw)));
        return true;
    }

    static bool Outside(Resolved* out) {
        out->target = TARGET_OUTSIDE;
        return true;
    }

    static bool Nothing(Resolved* out, int error) {
        out->target = TARGET_NOTHING;
        out->error = error;
        return true;
    }

    const WorkTree& m_work;                        // for links that name an absolute path
    git_tree* m_root;                              // the revision's tree
    std::vector<RevisionFile>* m_files = nullptr;  // where entries go
    const std::vector<std::string>* m_masks = nullptr;
    const ExcludeRules* m_rules = nullptr;  // the user's patterns and the files unchanged, or null
    std::string m_rootPath;                 // the PATH being walked, which the patterns' paths are relative to
    uint32_t m_rootIndex = 0;  // the PATH being walked
    WalkMemo* m_memo = nullptr;  // folder totals known from earlier revisions, or null
    std::vector<std::string>* m_submodules = nullptr;  // where the submodules met are named, or null
    size_t m_links = 0;          // links met so far
};

}  // namespace

int8_t ListRevisionFiles(const WorkTree& work, const Revision& revision, const std::vector<std::string>& paths,
                         const RevisionWalk& walk, std::vector<RevisionFile>* files, RevError* error) {
    if (walk.memo != nullptr) {
        walk.memo->walked.clear();
        walk.memo->reused.clear();
    }
    git_tree* raw = nullptr;
    if (git_tree_lookup(&raw, work.repo.get(), &revision.tree) != 0) {
        *error = RevError{REV_DAMAGED, work.gitDir, LastGitError()};
        return REV_DAMAGED;
    }
    TreeHandle root(raw);
    RevisionTree tree(work, raw);
    const std::vector<std::string> maskList = SplitMasks(walk.masks);
    for (uint32_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        tree.SetOutput(files, &maskList, i, walk, path);
        std::string relative;
        if (!WorkTreeRelative(work, path, &relative)) {
            *error = RevError{REV_OUTSIDE_REPOSITORY, path, ""};
            return REV_OUTSIDE_REPOSITORY;
        }
        std::deque<std::string> rest;
        if (!relative.empty()) SplitInto(relative, &rest);
        Resolved resolved;
        bool read = tree.Resolve({}, rest, &resolved);
        if (read) {
            switch (resolved.target) {
            case TARGET_FOLDER: {
                if (git_oid_is_zero(&resolved.id) && walk.submodules != nullptr) walk.submodules->push_back(path);
                // "/" is walked as "", so that its entries are named "/name".
                const std::string dir = path == "/" ? "" : path;
                read = tree.Walk(resolved.id, dir, resolved.at, true);
                break;
            }
            case TARGET_FILE:
                tree.Add(path, REVFILE_BLOB, resolved.id, 0);
                files->back().named = true;
                break;
            case TARGET_NOTHING: tree.Add(path, REVFILE_NO_PATH, RevisionTree::Zero(), resolved.error); break;
            case TARGET_OUTSIDE: tree.Add(path, REVFILE_LINK_OUT, RevisionTree::Zero(), 0); break;
            }
        }
        if (!read) {
            *error = RevError{REV_DAMAGED, work.gitDir, LastGitError()};
            return REV_DAMAGED;
        }
    }
    return REV_OK;
}
