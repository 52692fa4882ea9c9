// The file-type tables handed to the choosers: (mask, description) rows;
// and the chooser of one file with one of those tables.
#ifndef QUORVEL_GUI_APP_FILE_TYPES_H
#define QUORVEL_GUI_APP_FILE_TYPES_H

#include <cstdint>

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/window.h>

// One row; a table ends with a row whose description is empty.
struct FileType {
    wxString mask;         // a wildcard such as "*.c"
    wxString description;  // what the chooser shows
};

// The add chooser's filters, from addfiles/default_masks.h.
extern const FileType* const SourceFileTypes;
extern const FileType ProjectFileTypes[];
extern const FileType PictureFileTypes[];
extern const FileType CsvFileTypes[];
extern const FileType ExportFileTypes[];
extern const FileType ReportFileTypes[];

// Appends mask, description, mask, description ... of `table` to `list`.
// 0, or 0xFF without appending when either is missing.
int AppendFileTypes(wxArrayString* list, const FileType* table);

// Runs the chooser titled `title` for one file (`style` CTRFD_OPEN or
// CTRFD_SAVE) with the types of `table`, starting in `folder` (the working
// directory when null), the name `name` filled in where given. The path
// chosen, or empty when cancelled.
wxString ChooseOneFile(wxWindow* parent, const wxString& title, uint8_t style, const FileType* table,
                       const wxString* folder, const wxString* name = nullptr);

// The save chooser of an export (a list, a report page, a picture, a CSV
// file) titled `title`, with the types of `table`: it opens where the
// chooser itself starts, as the project's save chooser does without a
// folder of its own. The path chosen, or empty when cancelled.
wxString ChooseExportFile(wxWindow* parent, const wxString& title, const FileType* table);

#endif
