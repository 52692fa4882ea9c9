/*
 * Name lists feed one pass: CollectSelection splits what was selected by whether it holds a dot,
 * and MergeSelection then drains both lists against the dialog's own names through NameListFind
 * and NameListRemove. NormalizeInitialDir stands apart and keeps no state.
 */
#include "addfiles/name_list.h"

void NameListAppend(NameList* list, const std::string& name) { list->names.push_back(name); }

long NameListFind(const NameList& list, const std::string& name) {
    for (size_t i = 0; i < list.names.size(); ++i) {
        const std::string& e = list.names[i];
        if (e == name) return static_cast<long>(i);
        // "main" matches "main.c" but not "main.tar.gz". The size test comes first so that
        // e[name.size()] is a real character.
        if (e.size() > name.size() && e.compare(0, name.size(), name) == 0 && e[name.size()] == '.' &&
            e.find('.', name.size() + 1) == std::string::npos) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

void NameListRemove(NameList* list, size_t i) {
    if (i < list->names.size()) list->names.erase(list->names.begin() + static_cast<long>(i));
}

uint8_t CollectSelection(const std::vector<std::string>& selected, NameList* fileNames,
                         NameList* folderNames) {
    fileNames->names.clear();
    folderNames->names.clear();
    for (const std::string& name : selected) {
        NameListAppend(name.find('.') != std::string::npos ? fileNames : folderNames, name);
    }
    return STATUS_OK;
}

std::vector<std::string> MergeSelection(NameList* fileNames, NameList* folderNames,
                                        const std::vector<std::string>& ownNames) {
    // A copy, so that used entries can be removed without touching the caller's list.
    NameList own{ownNames};
    std::vector<std::string> merged;
    // Files go first: with "main.c" in `own`, the file "main.c" takes it before a folder "main"
    // could match it.
    for (NameList* list : {fileNames, folderNames}) {
        for (const std::string& name : list->names) {
            long match = NameListFind(own, name);
            if (match >= 0) {
                NameListRemove(&own, static_cast<size_t>(match));
            } else {
                merged.push_back(name);
            }
        }
        list->names.clear();
    }
    return merged;
}

std::string NormalizeInitialDir(const std::string& dir) {
    std::string out;
    size_t i = 0;
    if (dir.size() >= 2 && dir[0] == '/' && dir[1] == '/') {
        // The whole leading run is skipped here, so "///srv//x" gives "//srv/x".
        out = "//";
        while (i < dir.size() && dir[i] == '/') ++i;
    }
    for (; i < dir.size(); ++i) {
        if (dir[i] == '/' && !out.empty() && out.back() == '/') continue;
        out += dir[i];
    }
    return out;
}
