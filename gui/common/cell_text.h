// The numbers of a list cell or a status line, as the reports print them.
#ifndef QUORVEL_GUI_COMMON_CELL_TEXT_H
#define QUORVEL_GUI_COMMON_CELL_TEXT_H

#include <cstddef>
#include <cstdint>

#include <wx/string.h>

#include "report/report_text.h"

inline wxString CountCell(uint64_t value) { return wxString::FromUTF8(UnsignedText(value)); }

inline wxString RatioCell(float ratio) { return wxString::FromUTF8(RatioText(ratio)); }

// A status field while a list is narrowed: "K of N rows shown"; empty
// while it shows every row.
inline wxString RowsShownText(size_t shown, size_t all) {
    return shown == all ? wxString() : wxString::Format(wxS("%zu of %zu rows shown"), shown, all);
}

#endif
