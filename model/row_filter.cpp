#include "model/row_filter.h"

#include <cstring>

#include "model/tree_place.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `word` (already lower case) occurs in `name`, ASCII letters
// compared without case; other bytes as they are.
bool Holds(const char* name, size_t length, const std::string& word) {
    if (word.size() > length) return false;
    for (size_t at = 0; at + word.size() <= length; ++at) {
        size_t k = 0;
        while (k < word.size() && Lower(name[at + k]) == word[k]) ++k;
        if (k == word.size()) return true;
    }
    return false;
}

}  // namespace

RowFilter MakeRowFilter(const std::string& typed, bool filesOnly) {
    RowFilter filter;
    filter.filesOnly = filesOnly;
    std::string word;
    for (char c : typed + " ") {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) filter.words.push_back(word);
            word.clear();
        } else {
            word += Lower(c);
        }
    }
    return filter;
}

bool RowFilterIsEmpty(const RowFilter& filter) { return filter.words.empty() && !filter.filesOnly; }

bool RowFilterMatches(const RowFilter& filter, const char* name, int type) {
    if (filter.filesOnly && type != NODE_FILE) return false;
    const char* text = name == nullptr ? "" : name;
    const size_t length = strlen(text);
    for (const std::string& word : filter.words) {
        if (!Holds(text, length, word)) return false;
    }
    return true;
}

size_t FilterBaseLength(const ProjectTree* tree) {
    return TreeBasePath(tree).size();
}

std::vector<uint32_t> FilterRows(ProjectTree* tree, const RowFilter& filter) {
    std::vector<uint32_t> rows;
    std::string scratch;
    const size_t base = filter.words.empty() ? 0 : FilterBaseLength(tree);
    for (uint32_t i = 0; i < TreeCount(tree); ++i) {
        // A path is made only when there are words to look for in it.
        const int type = TreeTypeAt(tree, i);
        if (type < 0 || (filter.filesOnly && type != NODE_FILE)) continue;
        const char* path = filter.words.empty() ? "" : TreePathAt(tree, i, &scratch);
        if (path == nullptr) continue;
        // The part below the base; the base and the folders above it have none.
        if (base > 0) path = strlen(path) > base && path[base] == '/' ? path + base + 1 : "";
        if (RowFilterMatches(filter, path, type)) rows.push_back(i);
    }
    return rows;
}
