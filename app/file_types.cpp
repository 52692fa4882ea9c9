/*
 * Holds the chooser's type tables and runs a chooser for a single path. ChooseOneFile flattens a
 * table through AppendFileTypes into the list of alternating strings that CtrFileDir receives.
 */
#include "app/file_types.h"

#include "addfiles/ctr_file_dir.h"

// Several masks share one description, one row each, and "*.c", "*.cpp" and "*.h" stand under two
// descriptions. The empty last row must stay last, as it is the only thing that ends the loop in
// AppendFileTypes.
const FileType SourceFileTypes[] = {
    {wxS("*.c"), wxS("c/c++ files")},
    {wxS("*.cpp"), wxS("c/c++ files")},
    {wxS("*.h"), wxS("c/c++ files")},
    {wxS("*.c"), wxS("C and C++ sources and headers")},
    {wxS("*.cc"), wxS("C and C++ sources and headers")},
    {wxS("*.cpp"), wxS("C and C++ sources and headers")},
    {wxS("*.cxx"), wxS("C and C++ sources and headers")},
    {wxS("*.c++"), wxS("C and C++ sources and headers")},
    {wxS("*.h"), wxS("C and C++ sources and headers")},
    {wxS("*.hh"), wxS("C and C++ sources and headers")},
    {wxS("*.hpp"), wxS("C and C++ sources and headers")},
    {wxS("*.hxx"), wxS("C and C++ sources and headers")},
    {wxS("*.inl"), wxS("C and C++ sources and headers")},
    {wxS("*"), wxS("All files")},
    {wxString(), wxString()},
};

const FileType PictureFileTypes[] = {
    {wxS("*.png"), wxS("PNG pictures")},
    {wxS("*.svg"), wxS("SVG pictures")},
    {wxString(), wxString()},
};

const FileType CsvFileTypes[] = {
    {wxS("*.csv"), wxS("CSV files")},
    {wxString(), wxString()},
};

const FileType ProjectFileTypes[] = {
    {wxS("*.qvp"), wxS("Quorvel project files")},
    {wxString(), wxString()},
};

int AppendFileTypes(wxArrayString* list, const FileType* table) {
    if (list == nullptr || table == nullptr) return 0xFF;
    // Only the description is tested for the end. CsvFileTypes, with one row before its end, adds
    // two strings.
    for (const FileType* row = table; !row->description.empty(); ++row) {
        list->Add(row->mask);
        list->Add(row->description);
    }
    return 0;
}

wxString ChooseOneFile(wxWindow* parent, const wxString& title, uint8_t style, const FileType* table,
                       const wxString* folder, const wxString* name) {
    wxArrayString types;
    // A missing table ends here, before a window opens.
    if (AppendFileTypes(&types, table) != 0) return wxString();
    wxArrayString chosen;
    // `chosen` and `types` are declared before the chooser, so they outlive it. The result is read
    // from `chosen` rather than from what ShowModal returns, and an empty string means nothing was
    // picked.
    CtrFileDir chooser(parent, title, style, &chosen, &types, folder, name);
    chooser.ShowModal();
    return chosen.IsEmpty() ? wxString() : chosen[0];
}
