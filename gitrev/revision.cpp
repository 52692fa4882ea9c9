/*
 * Turns revision names, ranges, counts and tag patterns into commits with their tree and time,
 * then orders and labels them. ResolveRevision handles each name and CommitRevision fills the
 * result. Ranges and last commits follow first parents and come out oldest first, by libgit2's
 * walk or, in a shallow clone, by ShallowFirstParents. The listing functions append to the
 * caller's vector without clearing it. A function that returns a code other than REV_OK has filled
 * the RevError.
 */
#include "gitrev/revision.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <ctime>
#include <utility>

#include "addfiles/match_wild.h"
#include "gitrev/git_handle.h"

namespace {

int8_t CommitRevision(git_repository* repo, const git_oid& id, Revision* revision, RevError* error) {
    git_commit* commit = nullptr;
    if (git_commit_lookup(&commit, repo, &id) != 0) {
        *error = RevError{REV_DAMAGED, git_repository_path(repo), LastGitError()};
        return REV_DAMAGED;
    }
    CommitHandle held(commit);
    revision->commit = id;
    // Copied by value: the pointer leads into the commit, which `held` frees on return.
    revision->tree = *git_commit_tree_id(commit);
    // The committer's time, not the author's; the two differ after an amend or a rebase.
    // ListTagRevisions sorts by it.
    revision->time = git_commit_committer(commit)->when.time;
    return REV_OK;
}

// The commits a shallow clone holds without their parents (.git/shallow):
// its history ends there, as git log's does.
std::set<std::string> ShallowCommits(git_repository* repo) {
    std::set<std::string> shallow;
    if (git_repository_is_shallow(repo) != 1) return shallow;
    FILE* in = fopen((std::string(git_repository_path(repo)) + "shallow").c_str(), "r");
    if (in == nullptr) return shallow;
    // Room for one id of 40 hex digits and its line break, so each line arrives in one read.
    char line[128];
    while (fgets(line, sizeof line, in) != nullptr) {
        std::string id(line);
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        if (!id.empty()) shallow.insert(id);
    }
    fclose(in);
    return shallow;
}

// The parents of `id` that a walk may follow: none for a shallow commit.
// False when the commit cannot be read.
bool ParentsOf(git_repository* repo, const git_oid& id, const std::set<std::string>& shallow,
               std::vector<git_oid>* parents) {
    parents->clear();
    git_commit* commit = nullptr;
    if (git_commit_lookup(&commit, repo, &id) != 0) return false;
    CommitHandle held(commit);
    // Tested after the lookup, so a shallow commit that cannot be read still fails, while a
    // readable one succeeds with an empty list, just as a root does.
    if (shallow.count(CommitHex(id)) != 0) return true;
    for (unsigned i = 0; i < git_commit_parentcount(commit); ++i) parents->push_back(*git_commit_parent_id(commit, i));
    return true;
}

// The first-parent commits of `to`, newest first, that `from` (when
// given) does not reach through any parent, in a shallow clone: a walk
// stops at a shallow commit as at a root, which libgit2's own walk of this
// version cannot. At most `most` of them.
int8_t ShallowFirstParents(const WorkTree& work, const git_oid* from, const git_oid& to, size_t most,
                           std::vector<Revision>* newestFirst, RevError* error) {
    git_repository* repo = work.repo.get();
    const std::set<std::string> shallow = ShallowCommits(repo);
    std::set<std::string> reached;
    std::vector<git_oid> open, parents;
    if (from != nullptr) open.push_back(*from);
    // First gathers all that `from` reaches, through every parent. The stack is kept in a vector,
    // so a long history does not deepen the call stack. Without `from` it starts empty and nothing
    // is excluded.
    while (!open.empty()) {
        const git_oid id = open.back();
        open.pop_back();
        // Merges make one commit reachable by several paths; a failed insert means it was already
        // expanded.
        if (!reached.insert(CommitHex(id)).second) continue;
        if (!ParentsOf(repo, id, shallow, &parents)) {
            *error = RevError{REV_DAMAGED, work.gitDir, LastGitError()};
            return REV_DAMAGED;
        }
        open.insert(open.end(), parents.begin(), parents.end());
    }
    // Then steps back along first parents. With the history A-B-C-D, `from` B and `to` D,
    // `reached` holds A and B, so D and C are added and B ends the loop. When `from` and `to` are
    // the same commit, nothing is added.
    for (git_oid id = to; newestFirst->size() < most && reached.count(CommitHex(id)) == 0;) {
        Revision revision;
        if (CommitRevision(repo, id, &revision, error) != REV_OK) return REV_DAMAGED;
        newestFirst->push_back(revision);
        if (!ParentsOf(repo, id, shallow, &parents)) {
            *error = RevError{REV_DAMAGED, work.gitDir, LastGitError()};
            return REV_DAMAGED;
        }
        if (parents.empty()) break;
        id = parents.front();
    }
    return REV_OK;
}

}  // namespace

// Resolves `text` to the commit it names. The order of the checks decides the error: a reference
// to an unreadable object is REV_DAMAGED, and only after that does a name that fails to parse
// count as REV_UNKNOWN_REVISION.
int8_t ResolveRevision(const WorkTree& work, const std::string& text, Revision* revision, RevError* error) {
    git_object* found = nullptr;
    // A text that begins with '-' would read as an option to git, never a
    // revision; libgit2 takes none, but the name is refused all the same.
    if (text.empty() || text[0] == '-') {
        *error = RevError{REV_UNKNOWN_REVISION, text, ""};
        return REV_UNKNOWN_REVISION;
    }
    // A reference that leads to an object which cannot be read is no
    // unknown revision: the repository is damaged. Told before the name is
    // parsed, which in this libgit2 loses memory on such an object.
    git_oid named;
    // This takes full reference names such as "HEAD" or "refs/tags/v1". An expression like
    // "HEAD~2" is not one, so it skips the check and goes on to the parser.
    if (git_reference_name_to_id(&named, work.repo.get(), text.c_str()) == 0) {
        git_odb* odb = nullptr;
        git_odb_object* object = nullptr;
        // When the database does not open, the && stops before the read and `object` stays null,
        // which both frees below accept.
        const bool readable = git_repository_odb(&odb, work.repo.get()) == 0 && git_odb_read(&object, odb, &named) == 0;
        git_odb_object_free(object);
        git_odb_free(odb);
        if (!readable) {
            *error = RevError{REV_DAMAGED, text, "object " + CommitHex(named) + " cannot be read"};
            return REV_DAMAGED;
        }
    }
    if (git_revparse_single(&found, work.repo.get(), text.c_str()) != 0) {
        *error = RevError{REV_UNKNOWN_REVISION, text, ""};
        return REV_UNKNOWN_REVISION;
    }
    ObjectHandle object(found);
    git_object* peeled = nullptr;
    // An annotated tag is an object of its own and is followed to the commit it names; a tree or a
    // blob leads to no commit and fails here.
    if (git_object_peel(&peeled, found, GIT_OBJECT_COMMIT) != 0) {
        *error = RevError{REV_UNKNOWN_REVISION, text, "not a commit"};
        return REV_UNKNOWN_REVISION;
    }
    // Peeling hands out a reference of its own even when `found` is already a commit, so each of
    // the two needs its handle.
    ObjectHandle commit(peeled);
    return CommitRevision(work.repo.get(), *git_object_id(peeled), revision, error);
}

// Appends `from` itself, then the first-parent commits of `to` that `from` does not reach, oldest
// first: in A-B-C-D, from B to D gives B, C, D. `from` is included even when it is no ancestor of
// `to`.
int8_t ListRangeRevisions(const WorkTree& work, const std::string& from, const std::string& to,
                          std::vector<Revision>* revisions, RevError* error) {
    Revision first, last;
    int8_t result = ResolveRevision(work, from, &first, error);
    if (result == REV_OK) result = ResolveRevision(work, to, &last, error);
    if (result != REV_OK) return result;
    if (git_repository_is_shallow(work.repo.get()) == 1) {
        // Collected apart, so that it can be reversed and a failed walk leaves `revisions`
        // untouched.
        std::vector<Revision> newestFirst;
        result = ShallowFirstParents(work, &first.commit, last.commit, SIZE_MAX, &newestFirst, error);
        if (result != REV_OK) return result;
        revisions->push_back(first);
        revisions->insert(revisions->end(), newestFirst.rbegin(), newestFirst.rend());
        return REV_OK;
    }
    git_revwalk* raw = nullptr;
    if (git_revwalk_new(&raw, work.repo.get()) != 0) {
        *error = RevError{REV_DAMAGED, work.gitDir, LastGitError()};
        return REV_DAMAGED;
    }
    WalkHandle walk(raw);
    // Reversed topological order gives parents before children, which fits `from` standing first.
    git_revwalk_sorting(raw, GIT_SORT_TOPOLOGICAL | GIT_SORT_REVERSE);
    git_revwalk_simplify_first_parent(raw);
    if (git_revwalk_push(raw, &last.commit) != 0 || git_revwalk_hide(raw, &first.commit) != 0) {
        *error = RevError{REV_DAMAGED, work.gitDir, LastGitError()};
        return REV_DAMAGED;
    }
    // Hiding `from` keeps it out of the walk along with its ancestors, so it is added by hand.
    revisions->push_back(first);
    git_oid id;
    int next;
    while ((next = git_revwalk_next(&id, raw)) == 0) {
        Revision revision;
        if (CommitRevision(work.repo.get(), id, &revision, error) != REV_OK) return REV_DAMAGED;
        revisions->push_back(revision);
    }
    // The loop stops on any nonzero code, but only GIT_ITEROVER means the history was read to its
    // end.
    if (next != GIT_ITEROVER) {
        *error = RevError{REV_DAMAGED, work.gitDir, LastGitError()};
        return REV_DAMAGED;
    }
    return REV_OK;
}

// Appends up to `count` first-parent commits ending at HEAD, oldest first; a shorter history gives
// fewer.
int8_t ListLastCommits(const WorkTree& work, size_t count, std::vector<Revision>* revisions, RevError* error) {
    Revision head;
    int8_t result = ResolveRevision(work, "HEAD", &head, error);
    if (result != REV_OK) return result;
    if (git_repository_is_shallow(work.repo.get()) == 1) {
        std::vector<Revision> newestFirst;
        result = ShallowFirstParents(work, nullptr, head.commit, count, &newestFirst, error);
        if (result == REV_OK) revisions->insert(revisions->end(), newestFirst.rbegin(), newestFirst.rend());
        return result;
    }
    git_revwalk* raw = nullptr;
    if (git_revwalk_new(&raw, work.repo.get()) != 0) {
        *error = RevError{REV_DAMAGED, work.gitDir, LastGitError()};
        return REV_DAMAGED;
    }
    WalkHandle walk(raw);
    // Not reversed here, unlike the range: the walk must begin at HEAD to stop after `count`
    // commits. For A-B-C-D and a count of 2 it collects D and C, which the insert at the end
    // appends as C, D.
    git_revwalk_sorting(raw, GIT_SORT_TOPOLOGICAL);
    git_revwalk_simplify_first_parent(raw);
    if (git_revwalk_push(raw, &head.commit) != 0) {
        *error = RevError{REV_DAMAGED, work.gitDir, LastGitError()};
        return REV_DAMAGED;
    }
    std::vector<Revision> newestFirst;
    git_oid id;
    while (newestFirst.size() < count && git_revwalk_next(&id, raw) == 0) {
        Revision revision;
        if (CommitRevision(work.repo.get(), id, &revision, error) != REV_OK) return REV_DAMAGED;
        newestFirst.push_back(revision);
    }
    revisions->insert(revisions->end(), newestFirst.rbegin(), newestFirst.rend());
    return REV_OK;
}

int8_t ListTagRevisions(const WorkTree& work, const std::string& pattern, std::vector<Revision>* revisions,
                        RevError* error) {
    git_strarray names = {nullptr, 0};
    // Fetches every tag and leaves the filtering to MatchWild, so `pattern` follows that
    // function's rules and not libgit2's.
    if (git_tag_list_match(&names, "*", work.repo.get()) != 0) {
        *error = RevError{REV_DAMAGED, work.gitDir, LastGitError()};
        return REV_DAMAGED;
    }
    std::vector<std::string> tags(names.strings, names.strings + names.count);
    git_strarray_dispose(&names);
    std::vector<std::pair<Revision, std::string>> found;
    for (const std::string& tag : tags) {
        // Tags that match are resolved under "refs/tags/", so a branch of the same name cannot be
        // taken instead. A tag passed over leaves its failure in `error`, which therefore counts
        // only when the returned code is not REV_OK.
        if (!MatchWild(pattern, tag, false)) continue;
        Revision revision;
        // A tag that names no commit (a tree, a blob) is passed over.
        if (ResolveRevision(work, "refs/tags/" + tag, &revision, error) != REV_OK) continue;
        found.emplace_back(revision, tag);
    }
    // Oldest commit first; tags with equal times go by name, which keeps the order the same from
    // run to run.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first.time != b.first.time ? a.first.time < b.first.time : a.second < b.second;
    });
    for (const auto& f : found) {
        // Looks through the whole list, including what the caller had in it before, so a commit
        // with two tags, or one already listed, appears once.
        const bool seen = std::any_of(revisions->begin(), revisions->end(), [&f](const Revision& r) {
            return git_oid_equal(&r.commit, &f.first.commit) != 0;
        });
        if (!seen) revisions->push_back(f.first);
    }
    return REV_OK;
}

// A walk of the history from every revision, children before parents,
// gives each revision a place; the walk ends once every revision has one.
int8_t SortByAncestry(const WorkTree& work, std::vector<Revision>* revisions, RevError* error) {
    if (revisions->size() < 2) return REV_OK;
    git_revwalk* raw = nullptr;
    if (git_revwalk_new(&raw, work.repo.get()) != 0) {
        *error = RevError{REV_DAMAGED, work.gitDir, LastGitError()};
        return REV_DAMAGED;
    }
    WalkHandle walk(raw);
    // Topological order keeps children ahead of their parents; time orders commits on lines that
    // are not related.
    git_revwalk_sorting(raw, GIT_SORT_TOPOLOGICAL | GIT_SORT_TIME);
    std::map<std::string, size_t> place;  // commit hex -> its place in the walk, newest 0
    for (const Revision& revision : *revisions) {
        if (git_revwalk_push(raw, &revision.commit) != 0) {
            *error = RevError{REV_DAMAGED, work.gitDir, LastGitError()};
            return REV_DAMAGED;
        }
        // SIZE_MAX marks a commit not yet met. A revision listed twice shares one entry, so
        // `placed` is compared with the size of the map and not of the list.
        place.emplace(CommitHex(revision.commit), SIZE_MAX);
    }
    size_t placed = 0, walked = 0;
    git_oid id;
    while (placed < place.size() && git_revwalk_next(&id, raw) == 0) {
        auto found = place.find(CommitHex(id));
        if (found != place.end() && found->second == SIZE_MAX) {
            found->second = walked;
            ++placed;
        }
        ++walked;
    }
    // The newest commit has the lowest place, so descending places put the oldest first: places A
    // 5, B 2, C 0 give A, B, C. Duplicates compare equal and keep their order.
    std::stable_sort(revisions->begin(), revisions->end(), [&place](const Revision& a, const Revision& b) {
        return place[CommitHex(a.commit)] > place[CommitHex(b.commit)];
    });
    return REV_OK;
}

// The hex text serves as the key of the sets and maps here, and matches the ids read from the
// shallow file. The buffer's extra byte holds the terminator.
std::string CommitHex(const git_oid& id) {
    char hex[GIT_OID_HEXSZ + 1];
    git_oid_tostr(hex, sizeof hex, &id);
    return hex;
}

// Formats seconds since 1970 in UTC, so the text does not depend on the machine's time zone: 0
// gives "1970-01-01T00:00:00Z". A time gmtime_r cannot convert gives an empty text.
std::string RevisionDate(int64_t time) {
    const time_t seconds = static_cast<time_t>(time);
    struct tm utc;
    char text[32] = "";
    if (gmtime_r(&seconds, &utc) != nullptr) strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Maps commit hex to one tag name. When the tags cannot be listed the map is empty, and
// RevisionLabel then falls back to hashes.
TagNames ListTagNames(const WorkTree& work) {
    TagNames tags;
    git_strarray names = {nullptr, 0};
    if (git_tag_list(&names, work.repo.get()) != 0) return tags;
    std::vector<std::string> sorted(names.strings, names.strings + names.count);
    git_strarray_dispose(&names);
    // In name order, so the first tag met for a commit is the one kept.
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& name : sorted) {
        Revision revision;
        RevError ignored;
        // A tag that names no commit (a tree, a blob) labels nothing.
        if (ResolveRevision(work, "refs/tags/" + name, &revision, &ignored) != REV_OK) continue;
        // emplace does not replace an entry: with "v1.0" and "v1.0-final" on one commit, "v1.0"
        // stays.
        tags.emplace(CommitHex(revision.commit), name);
    }
    return tags;
}

// The commit's tag name, or the first 12 hex digits of its id when it has none.
std::string RevisionLabel(const TagNames& tags, const Revision& revision) {
    const std::string hex = CommitHex(revision.commit);
    auto found = tags.find(hex);
    return found != tags.end() ? found->second : hex.substr(0, 12);
}
