// The file-type tables handed to the choosers: (mask, description) rows.
#ifndef QUORVEL_APP_FILE_TYPES_H
#define QUORVEL_APP_FILE_TYPES_H

#include <wx/arrstr.h>
#include <wx/string.h>

// One row; a table ends with a row whose description is empty.
struct FileType {
    wxString mask;         // a wildcard such as "*.c"
    wxString description;  // what the chooser shows
};

extern const FileType SourceFileTypes[];
extern const FileType ProjectFileTypes[];
extern const FileType PictureFileTypes[];
extern const FileType CsvFileTypes[];

// Appends mask, description, mask, description ... of `table` to `list`.
// 0, or 0xFF without appending when either is missing.
int AppendFileTypes(wxArrayString* list, const FileType* table);

#endif
