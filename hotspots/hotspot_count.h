// Hotspots: where a code base changes often and is complex, per file and
// per function, read from the first-parent history of a git repository
// without a checkout. A file is followed through git's renames (libgit2's
// rename detection at its default similarity); a merge counts as its diff
// against its first parent; a function is matched across commits by its
// file and qualified name, overloads in their order, as a comparison of
// functions matches them.
#ifndef QUORVEL_HOTSPOTS_HOTSPOT_COUNT_H
#define QUORVEL_HOTSPOTS_HOTSPOT_COUNT_H

#include <cstdint>
#include <string>
#include <vector>

#include "addfiles/exclude_rules.h"
#include "gitrev/revision.h"
#include "gitrev/work_tree.h"

// One file at the counted revision and its changes over the range.
// Invariant: commits >= 1 (a file the range left alone has no row);
// mainAuthorShare is in [0, 1]; score == commits * lloc.
struct FileHotspot {
    std::string path;        // full path at the counted revision
    uint32_t commits;        // commits that changed it
    uint32_t authors;        // distinct author e-mails, after the repository's .mailmap
    uint64_t added;          // lines added, as git log --numstat counts them (none for a binary file)
    uint64_t removed;        // lines removed
    int64_t last;            // the author date of its last change, seconds since 1970 UTC
    float mainAuthorShare;   // the share of its changed lines written by the author with most of them
    uint64_t loc, lloc;      // its counts at the counted revision
    uint32_t ccnMax;         // its functions' highest CCN, 0 without functions
    uint32_t cogcMax;        // and highest cognitive complexity
    uint64_t score;          // commits x LLOC
};

// One function at the counted revision and the commits that touched it.
// Invariant: commits >= 1; score == commits * ccn.
struct FunctionHotspot {
    uint32_t file;          // its file, an index into Hotspots::files
    std::string name;       // its qualified name
    uint32_t line;          // its name's line at the counted revision
    uint32_t commits;       // commits whose changed lines fall on its lines in that commit's version
    uint32_t authors;       // their distinct author e-mails
    uint64_t linesChanged;  // lines added in it and removed from it, over those commits
    uint32_t ccn, cogc;     // its complexities at the counted revision
    uint32_t length;        // its lines at the counted revision
    uint64_t score;         // commits x CCN
};

// What a count of hotspots found.
struct Hotspots {
    std::vector<FileHotspot> files;          // files changed in the range, in walk order at the revision
    std::vector<FunctionHotspot> functions;  // functions touched, by file then position; with functions only
    size_t commits = 0;                      // commits read, newest first
    size_t commitsInRange = 0;               // commits the range holds
    bool stopped = false;                    // stopped before the oldest commit: the figures are those of
                                             // the newest `commits`
};

// What to count.
// Invariant: commits are first-parent commits of `revision`, newest first.
struct HotspotRequest {
    const WorkTree* work = nullptr;       // the repository
    Revision revision;                    // the revision counted ("B")
    std::vector<Revision> commits;        // the range's commits
    std::vector<std::string> paths;       // absolute and clean, inside the work tree
    std::string masks;                    // the masks folders are walked with
    const ExcludeRules* rules = nullptr;  // what walks leave out besides the masks, or nothing
    bool functions = false;               // find the functions' hotspots too
};

// Told of the count as it goes.
class HotspotListener {
public:
    virtual ~HotspotListener() = default;
    // `read` of `total` commits read so far. False stops: what was read is
    // kept.
    virtual bool Show(size_t read, size_t total) = 0;
};

// The commits of `range` ("A..B" or "A..", B by default HEAD), or with
// `since` (seconds since 1970, when `range` is empty) the first-parent
// commits of `to` whose committer date is not older; newest first. The
// counted revision goes to `revision`.
int8_t ListHotspotCommits(const WorkTree& work, const std::string& range, int64_t since, const std::string& to,
                          Revision* revision, std::vector<Revision>* commits, RevError* error);

// A day "2025-01-31" as the seconds since 1970 of its start (UTC); false
// for anything else, a day the month lacks too.
bool ParseDay(const std::string& text, int64_t* time);

// Counts the hotspots of `request` into `out`. REV_OK (also when stopped:
// out->stopped says so), or an error with `error` saying why.
int8_t CountHotspots(const HotspotRequest& request, HotspotListener* listener, Hotspots* out, RevError* error);

#endif
