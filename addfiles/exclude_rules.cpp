/*
 * Turns typed patterns into match rules and answers whether a walk leaves an entry out.
 * ParseExcludes settles once what each pattern is compared with, so PatternsExclude only picks the
 * relative path or the bare name. RulesExclude adds the optional git and unchanged tests to that.
 */
#include "addfiles/exclude_rules.h"

#include "addfiles/match_wild.h"

bool ParseExcludes(const std::vector<std::string>& given, std::vector<ExcludePattern>* patterns, std::string* bad) {
    for (const std::string& list : given) {
        for (std::string mask : SplitMasks(list)) {
            if (mask.empty()) continue;
            // Kept because the trimming below removes the slashes, and the caller is to get the
            // text as it was typed.
            const std::string asGiven = mask;
            // Any '/' makes a pattern of the path below the walked folder ("third_party/" too).
            const bool path = mask.find('/') != std::string::npos;
            // Read before the slashes are cut: "third_party/" becomes the mask "third_party" with
            // both path and folderOnly true.
            const bool folderOnly = mask.back() == '/';
            while (!mask.empty() && mask.back() == '/') mask.pop_back();
            // A leading "/" anchors nothing more: paths are relative to the walked folder already.
            while (!mask.empty() && mask.front() == '/') mask.erase(0, 1);
            if (mask.empty()) {
                *bad = asGiven;
                // Patterns parsed before the bad one stay in the caller's list.
                return false;
            }
            patterns->push_back(ExcludePattern{mask, path, folderOnly});
        }
    }
    return true;
}

bool PatternsExclude(const std::vector<ExcludePattern>& patterns, const std::string& root, const std::string& path,
                     bool folder) {
    if (patterns.empty()) return false;
    // For root "/src" and path "/src/a/b.c" the relative path is "a/b.c". Skipping slashes in a
    // loop lets the root "/" work too.
    size_t from = root.size();
    while (from < path.size() && path[from] == '/') ++from;
    const std::string relative = path.substr(from);
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (const ExcludePattern& p : patterns) {
        if (p.folderOnly && !folder) continue;
        if (MatchWild(p.mask, p.path ? relative : name, false)) return true;
    }
    return false;
}

bool RulesPassOver(const ExcludeRules& rules, const std::string& path) {
    return rules.unchanged && rules.unchanged(path);
}

bool RulesExclude(const ExcludeRules& rules, const std::string& root, const std::string& path, bool folder) {
    // Patterns come first, so neither function is called for what they leave out. The unchanged
    // test is for files only and does not keep a folder from being entered.
    return PatternsExclude(rules.patterns, root, path, folder) || (rules.ignored && rules.ignored(root, path, folder)) ||
           (!folder && RulesPassOver(rules, path));
}

std::vector<std::string> ExcludeTexts(const std::vector<ExcludePattern>& patterns) {
    std::vector<std::string> texts;
    for (const ExcludePattern& pattern : patterns) texts.push_back(pattern.mask + (pattern.folderOnly ? "/" : ""));
    return texts;
}
