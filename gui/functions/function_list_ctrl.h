// The list of the Functions window: a virtual report list over the
// functions of some files, built like the statistics list: a click on a
// header sorts by that column (the numbers largest first) and a second
// click reverses, with the arrow. It shows the functions whose file or name
// holds every word of a filter, and can show those over a limit alone.
#ifndef QUORVEL_GUI_FUNCTIONS_FUNCTION_LIST_CTRL_H
#define QUORVEL_GUI_FUNCTIONS_FUNCTION_LIST_CTRL_H

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include "functions/function_record.h"
#include "model/row_filter.h"
#include "report/function_report.h"

// A file whose functions are listed.
struct ListedFile {
    std::string path;                                  // its full path
    std::shared_ptr<const FileFunctions> functions;    // its functions
};

// Whether a function is shown under `filter`: every word in its file (as
// shown) or its name. They are joined by a line break, which no word
// holds; `scratch` keeps the joined text's room from call to call.
bool FunctionFilterMatches(const RowFilter& filter, const std::string& file, std::string_view name,
                           std::string* scratch);

class FunctionListCtrl : public wxListCtrl {
public:
    // `files` in the order the functions are first listed (by file, then
    // line); File shows each path without its first `baseLength` bytes.
    FunctionListCtrl(wxWindow* parent, std::vector<ListedFile> files, size_t baseLength);
    ~FunctionListCtrl() override;

    // Shows the functions whose file (as shown) or name holds every word
    // of `filter`, and with `overLimit` above 0 only those whose CCN is
    // above it.
    void SetFilter(const RowFilter& filter, uint32_t overLimit);
    // Sorts as a click on the header of `column` does.
    void SortByColumn(int column);

    // Every function, and those shown, in the order shown: the rows of a
    // report (FunctionFileRef::entry is the file's place in Files()).
    const FunctionRows& Rows() const { return m_rows; }
    FunctionRows ShownRows() const;
    const std::vector<ListedFile>& Files() const { return m_files; }
    // The full path of the file of the function shown at `item`, or "".
    std::string FileAt(long item) const;
    // How many functions have a CCN above `limit`.
    size_t CountOver(uint32_t limit) const;
    int SortColumn() const { return m_sortColumn; }
    bool SortDescending() const { return m_descending[m_sortColumn] == 0; }
    // The width at which every column shows whole (File up to 500 pixels).
    int WantedWidth() const;

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemColumnImage(long item, long column) const override;

private:
    void OnColumnClick(wxListEvent& event);
    void FitColumns();
    void ShowRows();
    std::string ShownFile(const FunctionRow& row) const;

    std::vector<ListedFile> m_files;    // the files
    size_t m_baseLength;                // bytes of their paths not shown
    FunctionRows m_rows;                // every function, in the order of the last sort
    std::vector<FunctionRow> m_byFile;  // every function by file, then line: where each sort starts
    std::vector<uint32_t> m_shown;      // positions in m_rows.rows of those shown, in order
    RowFilter m_filter;                 // what the file or name shown must hold
    uint32_t m_overLimit = 0;           // with a limit, the functions above it alone
    int m_sortColumn = 0;               // the column sorted by
    std::vector<uint8_t> m_descending;  // per column: 1 when it sorts descending next
    wxImageList* m_arrows;              // the two sort arrows, owned
};

#endif
