// The platform-independent part of the file-and-folder chooser: how a
// selection is split into file and folder names, how it is merged with
// what the dialog returned itself, and how the initial folder is written.
#ifndef QUORVEL_ADDFILES_NAME_LIST_H
#define QUORVEL_ADDFILES_NAME_LIST_H

#include <cstdint>
#include <string>
#include <vector>

// Choice status of one run of the chooser.
enum : uint8_t {
    STATUS_NONE = 0,   // nothing to deliver, or collecting failed
    STATUS_OK = 1,     // the selection was collected and merged
    STATUS_READY = 3,  // plain mode, or the folder-and-file dialog started
};

// An ordered list of names.
struct NameList {
    std::vector<std::string> names;  // in the order they were appended
};

void NameListAppend(NameList* list, const std::string& name);

// The index of the first element that matches `name`: the element equals
// it, or is `name`, a '.' and a rest without another '.' (so a file shown
// without its extension matches its full name). -1 when none matches.
long NameListFind(const NameList& list, const std::string& name);

// Removes element i.
void NameListRemove(NameList* list, size_t i);

// Splits the selected display names, in selection order: a name holding a
// '.' anywhere goes to the file names, any other to the folder names.
// Returns STATUS_OK.
uint8_t CollectSelection(const std::vector<std::string>& selected, NameList* fileNames,
                         NameList* folderNames);

// The collected names minus those the dialog returned itself: file names
// first, then folder names, each dropped when it matches an entry of
// `ownNames` (one entry absorbs one name). Both lists are emptied.
std::vector<std::string> MergeSelection(NameList* fileNames, NameList* folderNames,
                                        const std::vector<std::string>& ownNames);

// The initial folder as the chooser is given it: runs of '/' become one,
// except that a run of two or more at the very start stays two.
std::string NormalizeInitialDir(const std::string& dir);

#endif
