#include "app/file_types.h"

const FileType SourceFileTypes[] = {
    {wxS("*.c"), wxS("c/c++ files")},
    {wxS("*.cpp"), wxS("c/c++ files")},
    {wxS("*.h"), wxS("c/c++ files")},
    {wxString(), wxString()},
};

const FileType ProjectFileTypes[] = {
    {wxS("*.qvp"), wxS("Quorvel project files")},
    {wxString(), wxString()},
};

int AppendFileTypes(wxArrayString* list, const FileType* table) {
    if (list == nullptr || table == nullptr) return 0xFF;
    for (const FileType* row = table; !row->description.empty(); ++row) {
        list->Add(row->mask);
        list->Add(row->description);
    }
    return 0;
}
