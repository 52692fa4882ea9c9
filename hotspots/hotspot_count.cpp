/*
 * Ranks the files and functions of one revision by how often they changed and how big or complex
 * they are. CountHotspots first counts the files as they stand at the revision, then HistoryReader
 * walks the commits from newest to oldest and credits each change to the file or function it
 * became. That order matters: a rename is undone as it is met, so older commits are looked up
 * under the older name. FunctionMatcher links a function in an old blob to the one at the revision
 * by its name and its place among equals. ListHotspotCommits supplies the commits in the order
 * needed.
 */
#include "hotspots/hotspot_count.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <git2.h>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "counting/run_count.h"
#include "functions/function_count.h"
#include "functions/function_name.h"
#include "functions/function_totals.h"
#include "gitrev/git_handle.h"

namespace {

using MailmapHandle = std::unique_ptr<git_mailmap, GitFree<git_mailmap, git_mailmap_free>>;
using DiffHandle = std::unique_ptr<git_diff, GitFree<git_diff, git_diff_free>>;
using PatchHandle = std::unique_ptr<git_patch, GitFree<git_patch, git_patch_free>>;
using SignatureHandle = std::unique_ptr<git_signature, GitFree<git_signature, git_signature_free>>;

int8_t Damaged(const WorkTree& work, RevError* error) {
    *error = RevError{REV_DAMAGED, work.gitDir, LastGitError()};
    return REV_DAMAGED;
}

// A file at the counted revision while its history is read.
struct FileTally {
    uint32_t commits = 0;                           // commits that changed it
    // SIZE_MAX stands for no commit yet. Comparing it with the position of the commit being read
    // makes several changes in one commit count as one.
    size_t lastCommit = SIZE_MAX;                   // the last of them read (newest first)
    std::unordered_map<uint32_t, uint64_t> lines;   // changed lines by author
    uint64_t added = 0, removed = 0;                // lines
    int64_t last = 0;                               // author date of its newest change
};

// A function at the counted revision while its history is read.
struct FunctionTally {
    uint32_t commits = 0;            // commits that touched it
    size_t lastCommit = SIZE_MAX;    // the last of them read
    std::vector<uint32_t> authors;   // their authors, each once
    uint64_t linesChanged = 0;       // lines changed in it
};

// One commit's change to one file: where its changed lines fall on the new
// side (a removed line where the hunk stands), one entry per line.
struct ChangedLines {
    // A line number may occur more than once, as each removed line of a hunk gets the same one.
    std::vector<uint32_t> positions;  // new-side line numbers, sorted
};

// Reads the changed lines of a patch made without context.
ChangedLines ReadChangedLines(git_patch* patch) {
    ChangedLines changed;
    const size_t hunks = git_patch_num_hunks(patch);
    for (size_t h = 0; h < hunks; ++h) {
        const git_diff_hunk* hunk = nullptr;
        size_t lines = 0;
        if (git_patch_get_hunk(&hunk, &lines, patch, h) != 0) continue;
        // Without context a hunk removes, then adds: its removed lines stand
        // where its first added line is, or after the line it follows.
        const uint32_t at = static_cast<uint32_t>(std::max(hunk->new_start, 1));
        for (size_t l = 0; l < lines; ++l) {
            const git_diff_line* line = nullptr;
            if (git_patch_get_line_in_hunk(&line, patch, h, l) != 0) continue;
            if (line->origin == GIT_DIFF_LINE_ADDITION) {
                changed.positions.push_back(static_cast<uint32_t>(line->new_lineno));
            } else if (line->origin == GIT_DIFF_LINE_DELETION) {
                changed.positions.push_back(at);
            }
        }
    }
    // TallyFunctions searches this list by bisection, so it must be sorted.
    std::sort(changed.positions.begin(), changed.positions.end());
    return changed;
}

// The functions of the files at the counted revision, matched by name and
// order, and the functions of the blobs read so far.
class FunctionMatcher {
public:
    FunctionMatcher(git_repository* repo, const std::vector<std::shared_ptr<const FileFunctions>>* atRevision)
        : m_repo(repo), m_atRevision(atRevision) {}

    // The functions of `blob`, read once in a run; null when it cannot be read.
    const FileFunctions* FunctionsOf(const git_oid& blob) {
        // The map keeps what it hands out, so a returned pointer stays valid as long as the
        // matcher. A blob that could not be read is stored as null and is not tried again.
        auto known = m_blobs.find(blob);
        if (known != m_blobs.end()) return known->second.get();
        git_blob* raw = nullptr;
        std::shared_ptr<FileFunctions> functions;
        if (git_blob_lookup(&raw, m_repo, &blob) == 0) {
            // The handle must live until the counting below is done, since the raw content belongs
            // to the blob.
            BlobHandle handle(raw);
            functions = std::make_shared<FileFunctions>();
            FileStats stats = {};
            CountBytesFunctions(&stats, static_cast<const uint8_t*>(git_blob_rawcontent(raw)),
                                static_cast<size_t>(git_blob_rawsize(raw)), functions.get());
        }
        m_blobs.emplace(blob, functions);
        return functions.get();
    }

    // The function of file `file` at the counted revision named `name`,
    // the `ordinal`-th of that name; -1 when there is none.
    int64_t Find(uint32_t file, const std::string& name, uint32_t ordinal) {
        auto& byName = m_byName[file];
        // The name index of a file is built at the first question about it, so files whose
        // functions are never touched cost nothing. Indexes are added in rising order, which makes
        // place k in a name's list its k-th function, from 0.
        if (byName.empty()) {
            const FileFunctions* functions = (*m_atRevision)[file].get();
            if (functions == nullptr) return -1;
            for (uint32_t i = 0; i < functions->functions.size(); ++i) {
                byName[FunctionName(*functions, functions->functions[i])].push_back(i);
            }
            // The entry's list is empty, so the ordinal test below still answers -1 for a function
            // of that name.
            if (byName.empty()) byName[std::string()];  // known to hold none
        }
        auto found = byName.find(name);
        if (found == byName.end() || ordinal >= found->second.size()) return -1;
        return found->second[ordinal];
    }

private:
    git_repository* m_repo;
    const std::vector<std::shared_ptr<const FileFunctions>>* m_atRevision;  // by file
    std::unordered_map<git_oid, std::shared_ptr<FileFunctions>, BlobKey, BlobEqual> m_blobs;
    std::unordered_map<uint32_t, std::map<std::string, std::vector<uint32_t>>> m_byName;  // by file
};

// The counted revision's files with their counts and functions.
struct FilesAtRevision {
    std::vector<RevisionFile> files;                               // as listed
    std::vector<FileStats> stats;                                  // by file
    std::vector<std::shared_ptr<const FileFunctions>> functions;   // by file, null without any
};

int8_t CountFilesAtRevision(const HotspotRequest& request, FilesAtRevision* out, RevError* error) {
    // The functions are asked for even when the request wants no function rows, because the file
    // rows show their highest complexities. They are held by shared pointers and so outlive this
    // local object.
    BlobCounts blobs;
    blobs.functions = true;
    CountRequest count = RevisionRequest(request.work, &request.revision, request.paths, request.masks, request.rules,
                                         &blobs);
    count.keeps = KEEP_ITEMS;
    struct Listener : CountListener {
        FilesAtRevision* out;
        bool Show(size_t, size_t, const CountedItem*) override { return true; }
        // A file that cannot be counted does not end the run; it keeps zero counts and no
        // functions.
        void Failed(const CountedItem&) override {}
        void Counted(const CountedItem& item) override {
            if (item.kind != ITEM_FILE || item.result != COUNT_OK) return;
            // Results are stored by the file's place in the revision's list, not by arrival, so
            // the two lists grow together to whatever place comes.
            if (item.source >= out->stats.size()) {
                out->stats.resize(item.source + 1, FileStats{});
                out->functions.resize(item.source + 1);
            }
            out->stats[item.source] = item.stats;
            out->functions[item.source] = item.functions;
        }
    } listener;
    listener.out = out;
    CountOutcome outcome;
    const int8_t result = RunCount(count, nullptr, nullptr, &listener, &outcome);
    if (result != REV_OK) {
        *error = outcome.error;
        return result;
    }
    out->files = std::move(outcome.files);
    // Places past the last counted file are filled here, so that every index into `files` is also
    // valid for the other two lists.
    out->stats.resize(out->files.size(), FileStats{});
    out->functions.resize(out->files.size());
    return REV_OK;
}

// Reads the range's commits, newest first, into the tallies.
class HistoryReader {
public:
    // Both arguments are kept by reference and must outlive the reader.
    HistoryReader(const HotspotRequest& request, const FilesAtRevision& atRevision)
        : m_request(request), m_atRevision(atRevision), m_files(atRevision.files.size()),
          m_matcher(request.work->repo.get(), &atRevision.functions) {
        std::string relative;
        for (uint32_t i = 0; i < atRevision.files.size(); ++i) {
            const RevisionFile& f = atRevision.files[i];
            // Changes are looked up by the repository's own relative paths, so the absolute paths
            // are turned into those. Entries that are not blobs, or lie outside the work tree, get
            // no name here; they gather no commits and so no row.
            if (f.kind == REVFILE_BLOB && WorkTreeRelative(*request.work, f.path, &relative)) m_names[relative] = i;
        }
    }

    // Reads the commits one by one and then builds the rows. A commit that cannot be read ends it
    // with an error before any row is made.
    int8_t Read(HotspotListener* listener, Hotspots* out, RevError* error) {
        git_repository* repo = m_request.work->repo.get();
        git_mailmap* mailmap = nullptr;
        if (git_mailmap_from_repository(&mailmap, repo) != 0) return Damaged(*m_request.work, error);
        MailmapHandle keepMailmap(mailmap);
        out->commitsInRange = m_request.commits.size();
        for (size_t c = 0; c < m_request.commits.size(); ++c) {
            // The listener is asked before the commit is read, so on a stop commit c is not
            // counted. The rows are still built from the commits before it, and the result is
            // REV_OK with `stopped` set.
            if (listener != nullptr && !listener->Show(c, m_request.commits.size())) {
                out->stopped = true;
                break;
            }
            if (ReadCommit(repo, mailmap, c) != REV_OK) return Damaged(*m_request.work, error);
            out->commits = c + 1;
        }
        Finish(out);
        return REV_OK;
    }

private:
    // The author's e-mail after the mailmap, as a number of its own.
    uint32_t AuthorOf(git_commit* commit, git_mailmap* mailmap) {
        // Numbers are given in order of first appearance: the first e-mail gets 0, the next new
        // one 1. For a known e-mail emplace inserts nothing and returns the entry it has, with its
        // old number. Authors whose signature cannot be read share one number.
        git_signature* raw = nullptr;
        std::string email;
        if (git_commit_author_with_mailmap(&raw, commit, mailmap) == 0) {
            SignatureHandle signature(raw);
            email = raw->email != nullptr ? raw->email : "";
        }
        auto known = m_authors.emplace(email, static_cast<uint32_t>(m_authors.size()));
        return known.first->second;
    }

    // Credits commit `c` to the tracked files it changed, then moves their names back across its
    // renames. It returns only the code; Read fills in the error.
    int8_t ReadCommit(git_repository* repo, git_mailmap* mailmap, size_t c) {
        git_commit* rawCommit = nullptr;
        if (git_commit_lookup(&rawCommit, repo, &m_request.commits[c].commit) != 0) return REV_DAMAGED;
        CommitHandle commit(rawCommit);
        git_tree* rawTree = nullptr;
        if (git_commit_tree(&rawTree, rawCommit) != 0) return REV_DAMAGED;
        TreeHandle tree(rawTree);
        // The change is taken against the first parent alone, so a merge counts as one commit
        // holding all it brought in. For a root commit this stays null, and the diff shows its
        // files as added.
        TreeHandle parentTree;
        if (git_commit_parentcount(rawCommit) > 0) {
            git_commit* rawParent = nullptr;
            git_tree* rawParentTree = nullptr;
            if (git_commit_parent(&rawParent, rawCommit, 0) != 0) return REV_DAMAGED;
            CommitHandle parent(rawParent);
            if (git_commit_tree(&rawParentTree, rawParent) != 0) return REV_DAMAGED;
            parentTree.reset(rawParentTree);
        }
        git_diff_options options;
        git_diff_options_init(&options, GIT_DIFF_OPTIONS_VERSION);
        // ReadChangedLines relies on this: with context lines a hunk would start at its first
        // unchanged line, and removed lines would be placed too early.
        options.context_lines = 0;
        options.interhunk_lines = 0;
        options.ignore_submodules = GIT_SUBMODULE_IGNORE_ALL;
        git_diff* rawDiff = nullptr;
        if (git_diff_tree_to_tree(&rawDiff, repo, parentTree.get(), rawTree, &options) != 0) return REV_DAMAGED;
        DiffHandle diff(rawDiff);
        git_diff_find_options find;
        git_diff_find_options_init(&find, GIT_DIFF_FIND_OPTIONS_VERSION);
        // Only renames are looked for, so a copied file does not take over the history of its
        // source.
        find.flags = GIT_DIFF_FIND_RENAMES;
        if (git_diff_find_similar(rawDiff, &find) != 0) return REV_DAMAGED;
        const git_signature* author = git_commit_author(rawCommit);
        // The date is the author's; the time from the commit list stands in when there is no
        // author signature.
        const int64_t when = author != nullptr ? author->when.time : m_request.commits[c].time;
        // UINT32_MAX means not looked up yet. The mailmap is asked only when the commit turns out
        // to change a tracked file.
        uint32_t authorId = UINT32_MAX;
        // The renames are taken once the commit's paths were all looked up:
        // before it, a renamed file had its old name.
        std::vector<std::pair<std::string, uint32_t>> renamedFrom;
        std::vector<std::string> renamedTo;
        const size_t deltas = git_diff_num_deltas(rawDiff);
        for (size_t d = 0; d < deltas; ++d) {
            const git_diff_delta* delta = git_diff_get_delta(rawDiff, d);
            // A deletion can still belong to a tracked file: one that was deleted and later added
            // again under the same name. It has only an old side, so the path is taken from there.
            const bool gone = delta->status == GIT_DELTA_DELETED;
            const char* path = gone ? delta->old_file.path : delta->new_file.path;
            auto tracked = m_names.find(path);
            if (tracked == m_names.end()) continue;
            const uint32_t file = tracked->second;
            if (delta->status == GIT_DELTA_RENAMED) {
                renamedTo.push_back(delta->new_file.path);
                renamedFrom.emplace_back(delta->old_file.path, file);
            }
            git_patch* rawPatch = nullptr;
            if (git_patch_from_diff(&rawPatch, rawDiff, d) != 0) return REV_DAMAGED;
            PatchHandle patch(rawPatch);
            size_t added = 0, removed = 0;
            // libgit2 gives no patch for a binary file. Its commit still counts, with no lines
            // added or removed.
            if (rawPatch != nullptr) git_patch_line_stats(nullptr, &added, &removed, rawPatch);
            if (authorId == UINT32_MAX) authorId = AuthorOf(rawCommit, mailmap);
            FileTally& tally = m_files[file];
            if (tally.lastCommit != c) {
                ++tally.commits;
                // Commits come newest first, so the first one to reach a file carries its latest
                // change.
                if (tally.lastCommit == SIZE_MAX) tally.last = when;
                tally.lastCommit = c;
            }
            tally.added += added;
            tally.removed += removed;
            // The entry is made even when no line changed, so someone who only renamed the file
            // still counts among its authors.
            tally.lines[authorId] += added + removed;
            // A deleted file has no new version whose functions could be matched, so deletions add
            // to the file's tally only.
            if (m_request.functions && !gone && rawPatch != nullptr && HoldsFunctions(delta->new_file.path)) {
                TallyFunctions(file, delta->new_file.id, ReadChangedLines(rawPatch), c, authorId);
            }
        }
        // All new names are erased before the old ones are entered. In a single pass, a name that
        // is one file's old name and another's new one could be erased after it was set.
        for (const std::string& to : renamedTo) m_names.erase(to);
        for (const auto& from : renamedFrom) m_names[from.first] = from.second;
        return REV_OK;
    }

    // Gives the commit `c` to each function of `blob` (file `file`'s version
    // in it) that its changed lines fall on.
    void TallyFunctions(uint32_t file, const git_oid& blob, const ChangedLines& changed, size_t c, uint32_t author) {
        // Without functions at the counted revision there is nothing to match, so the old blob is
        // not even read.
        if (changed.positions.empty() || m_atRevision.functions[file] == nullptr) return;
        const FileFunctions* version = m_matcher.FunctionsOf(blob);
        if (version == nullptr) return;
        std::unordered_map<std::string, uint32_t> ordinals;
        for (const FunctionMetrics& f : version->functions) {
            const std::string name = FunctionName(*version, f);
            // The ordinal advances before the test for changed lines, so untouched functions count
            // too. If a file has two functions f and only the second was changed, it must get
            // ordinal 1, or the change would go to the first.
            const uint32_t ordinal = ordinals[name]++;
            const auto first = std::lower_bound(changed.positions.begin(), changed.positions.end(), f.start);
            const auto past = std::upper_bound(first, changed.positions.end(), f.end);
            if (first == past) continue;
            const int64_t at = m_matcher.Find(file, name, ordinal);
            // A function that was since renamed or removed has no counterpart at the counted
            // revision, and its changes are dropped.
            if (at < 0) continue;
            // The key holds the file in its upper 32 bits and the function's index in the lower:
            // file 2, function 5 is 8589934597.
            FunctionTally& tally = m_functions[(uint64_t{file} << 32) | static_cast<uint64_t>(at)];
            if (tally.lastCommit != c) {
                ++tally.commits;
                tally.lastCommit = c;
                if (std::find(tally.authors.begin(), tally.authors.end(), author) == tally.authors.end()) {
                    tally.authors.push_back(author);
                }
            }
            tally.linesChanged += static_cast<uint64_t>(past - first);
        }
    }

    // Turns the tallies into rows: files first, then functions, which refer to their file by its
    // row. Both come out in the order of the counted revision's lists, not by score.
    void Finish(Hotspots* out) {
        // Files without a commit get no row, so a file's index and its row number drift apart;
        // this maps one to the other. A tallied function's file has a row, because ReadCommit
        // counts the commit for the file before it looks at functions.
        std::vector<uint32_t> rowOf(m_files.size(), UINT32_MAX);
        for (uint32_t i = 0; i < m_files.size(); ++i) {
            const FileTally& tally = m_files[i];
            if (tally.commits == 0) continue;
            FileHotspot row = {};
            row.path = m_atRevision.files[i].path;
            row.commits = tally.commits;
            row.authors = static_cast<uint32_t>(tally.lines.size());
            row.added = tally.added;
            row.removed = tally.removed;
            row.last = tally.last;
            uint64_t most = 0, all = 0;
            for (const auto& lines : tally.lines) {
                most = std::max(most, lines.second);
                all += lines.second;
            }
            // With 30 changed lines by one author and 10 by another the share is 0.75. It is 0
            // when no line changed, as after a pure rename, which also avoids a division by zero.
            row.mainAuthorShare = all == 0 ? 0.0f : static_cast<float>(static_cast<double>(most) / static_cast<double>(all));
            row.loc = m_atRevision.stats[i].loc;
            row.lloc = m_atRevision.stats[i].lloc;
            if (m_atRevision.functions[i] != nullptr) {
                // The 15 is the limit for counting complex functions; the two maxima taken here do
                // not depend on it.
                const FunctionTotals totals = FileTotals(*m_atRevision.functions[i], 15);
                row.ccnMax = totals.ccnMax;
                row.cogcMax = totals.cogcMax;
            }
            // A file of 300 LLOC changed by 12 commits scores 3600. The product is formed in 64
            // bits so that it does not wrap at 32.
            row.score = uint64_t{row.commits} * row.lloc;
            rowOf[i] = static_cast<uint32_t>(out->files.size());
            out->files.push_back(row);
        }
        std::vector<uint64_t> keys;
        keys.reserve(m_functions.size());
        for (const auto& tallied : m_functions) keys.push_back(tallied.first);
        // The hash map has no order of its own. Sorted keys go by file and then by function, so
        // the same input gives the same list.
        std::sort(keys.begin(), keys.end());
        for (const uint64_t key : keys) {
            // The shift gives the file, and the narrowing cast drops it to leave the function's
            // index.
            const uint32_t file = static_cast<uint32_t>(key >> 32), index = static_cast<uint32_t>(key);
            const FileFunctions& functions = *m_atRevision.functions[file];
            const FunctionMetrics& f = functions.functions[index];
            const FunctionTally& tally = m_functions[key];
            FunctionHotspot row = {};
            row.file = rowOf[file];
            row.name = FunctionName(functions, f);
            row.line = f.line;
            row.commits = tally.commits;
            row.authors = static_cast<uint32_t>(tally.authors.size());
            row.linesChanged = tally.linesChanged;
            row.ccn = f.ccn;
            row.cogc = f.cogc;
            row.length = FunctionLength(f);
            // Functions are weighed by complexity where files are weighed by size.
            row.score = uint64_t{row.commits} * row.ccn;
            out->functions.push_back(row);
        }
    }

    const HotspotRequest& m_request;
    const FilesAtRevision& m_atRevision;
    std::vector<FileTally> m_files;                            // by file at the counted revision
    // Reading a commit changes this map, so it fits only the next older one; commits must not be
    // skipped or reordered.
    std::unordered_map<std::string, uint32_t> m_names;         // a file's name in the commit read, to its file
    std::unordered_map<std::string, uint32_t> m_authors;       // e-mail to its number
    std::unordered_map<uint64_t, FunctionTally> m_functions;   // by file << 32 | function
    FunctionMatcher m_matcher;
};

}  // namespace

// Lists commits newest first along first parents, from a range or from a day on. With a range,
// `since` plays no part, and `to` is used only when the range names no end.
int8_t ListHotspotCommits(const WorkTree& work, const std::string& range, int64_t since, const std::string& to,
                          Revision* revision, std::vector<Revision>* commits, RevError* error) {
    commits->clear();
    if (!range.empty()) {
        if (range.find("...") != std::string::npos) {
            *error = RevError{REV_THREE_DOTS, range, ""};
            return REV_THREE_DOTS;
        }
        const size_t dots = range.find("..");
        const std::string from = range.substr(0, dots);
        // A text without dots is read as its start alone: "v1" means the same as "v1..", up to
        // `to`.
        const std::string end = dots == std::string::npos ? std::string() : range.substr(dots + 2);
        std::vector<Revision> oldestFirst;
        const int8_t result = ListRangeRevisions(work, from, end.empty() ? to : end, &oldestFirst, error);
        if (result != REV_OK) return result;
        const int8_t resolved = ResolveRevision(work, end.empty() ? to : end, revision, error);
        if (resolved != REV_OK) return resolved;
        // The list starts with A, so reversed it ends with A, and stopping one short leaves it
        // out: A, c1, c2 becomes c2, c1. A range that holds only A gives no commits.
        commits->assign(oldestFirst.rbegin(), oldestFirst.rend() - 1);  // without A itself
        return REV_OK;
    }
    int8_t result = ResolveRevision(work, to, revision, error);
    if (result != REV_OK) return result;
    git_commit* raw = nullptr;
    if (git_commit_lookup(&raw, work.repo.get(), &revision->commit) != 0) return Damaged(work, error);
    CommitHandle commit(raw);
    for (;;) {
        const int64_t time = static_cast<int64_t>(git_commit_time(commit.get()));
        // The committer's time decides, and a commit exactly at `since` is kept. The walk ends at
        // the first older commit and does not look behind it.
        if (time < since) break;
        Revision at;
        at.commit = *git_commit_id(commit.get());
        at.tree = *git_commit_tree_id(commit.get());
        at.time = time;
        commits->push_back(at);
        // The history ends at a root commit, or where a shallow clone ends.
        git_commit* parent = nullptr;
        if (git_commit_parentcount(commit.get()) == 0 || git_commit_parent(&parent, commit.get(), 0) != 0) break;
        // The parent is an object of its own, so the commit it was reached from can be freed here.
        commit.reset(parent);
    }
    return REV_OK;
}

bool ParseDay(const std::string& text, int64_t* time) {
    unsigned year = 0, month = 0, day = 0;
    char end = 0;
    // The %c catches anything left after the day: it would make four fields instead of three. The
    // length test refuses short forms such as 2025-1-5.
    if (text.size() != 10 || sscanf(text.c_str(), "%4u-%2u-%2u%c", &year, &month, &day, &end) != 3) return false;
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    struct tm date = {};
    date.tm_year = static_cast<int>(year) - 1900;
    date.tm_mon = static_cast<int>(month) - 1;
    date.tm_mday = static_cast<int>(day);
    // timegm reads the fields as UTC, so the result is midnight UTC whatever the local time zone.
    const time_t at = timegm(&date);
    // A day the month does not have (2025-02-30) is refused, not moved on.
    struct tm back;
    // timegm turns 2025-02-30 into 2 March; reading it back gives day 2 instead of 30, which shows
    // the day does not exist.
    if (gmtime_r(&at, &back) == nullptr || back.tm_mday != static_cast<int>(day)) return false;
    *time = static_cast<int64_t>(at);
    return true;
}

// Clears `out` first, so nothing of an earlier run remains. The listener may be null; it hears of
// the commits read, not of the counting before them.
int8_t CountHotspots(const HotspotRequest& request, HotspotListener* listener, Hotspots* out, RevError* error) {
    *out = Hotspots();
    FilesAtRevision atRevision;
    const int8_t counted = CountFilesAtRevision(request, &atRevision, error);
    if (counted != REV_OK) return counted;
    // The reader borrows `atRevision`, which therefore has to stay in place until Read returns.
    HistoryReader reader(request, atRevision);
    return reader.Read(listener, out, error);
}
