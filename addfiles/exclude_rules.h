// What a walk leaves out besides the masks: patterns the user gave
// (--exclude, the add chooser's "Exclude:" field) and, when asked, what git
// ignores and generated files. A folder left out is not entered at all. A
// comparison that only looks for what got worse also leaves out the files
// it knows unchanged.
#ifndef QUORVEL_ADDFILES_EXCLUDE_RULES_H
#define QUORVEL_ADDFILES_EXCLUDE_RULES_H

#include <functional>
#include <string>
#include <vector>

// One pattern, as the walk's wildcard rules match it (MatchWild, '*' and
// '?', case-sensitive).
struct ExcludePattern {
    std::string mask;  // without a trailing '/'
    bool path;         // it held a '/' (a trailing one too): matched against the path relative
                       // to the walked folder, else against the name of any entry
    bool folderOnly;   // it ended with '/': matches folders only
};

// Whether git ignores the absolute path `path` (a folder when `folder`)
// met by a walk of `root`.
using IgnoredByGit = std::function<bool(const std::string& root, const std::string& path, bool folder)>;

// The rules of one walk. Empty rules leave out nothing.
struct ExcludeRules {
    std::vector<ExcludePattern> patterns;  // the user's patterns, in their order
    IgnoredByGit ignored;                  // git's rules, when asked for; may be empty
    std::function<bool(const std::string& path)> unchanged;  // files left out by their full path; may be
                                                              // empty
    bool generated = false;  // leave out files whose head says a tool wrote them (a revision's when its
                             // BlobCounts look for it); a file asked for as itself stays
};

// Patterns as given: each may be a list ("build;*.pb.h"); empty ones are
// dropped. False, with the pattern in `bad`, for one that is only '/'s
// (it would match nothing a walk meets).
bool ParseExcludes(const std::vector<std::string>& given, std::vector<ExcludePattern>* patterns, std::string* bad);

// Each pattern as the user would write it ("build", "third_party/").
std::vector<std::string> ExcludeTexts(const std::vector<ExcludePattern>& patterns);

// Whether `patterns` leave out the entry at `path` (absolute) met by a walk
// of `root` (absolute, clean; the path lies below it).
bool PatternsExclude(const std::vector<ExcludePattern>& patterns, const std::string& root, const std::string& path,
                     bool folder);

// Whether `rules` leave out the file `path` as unchanged.
bool RulesPassOver(const ExcludeRules& rules, const std::string& path);

// Whether `rules` leave it out: a pattern, git, or a file unchanged.
bool RulesExclude(const ExcludeRules& rules, const std::string& root, const std::string& path, bool folder);

#endif
