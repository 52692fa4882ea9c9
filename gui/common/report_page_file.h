// Saving a report page from a window of the desktop program, through the
// safe write of every output file.
#ifndef QUORVEL_GUI_COMMON_REPORT_PAGE_FILE_H
#define QUORVEL_GUI_COMMON_REPORT_PAGE_FILE_H

#include <wx/string.h>
#include <wx/window.h>

#include "htmlreport/html_report.h"

// Writes the page of `input` to `path`. False, after a message over
// `parent`, when it failed; a failed save leaves the previous file as it was.
bool SaveReportPage(wxWindow* parent, const wxString& path, const HtmlReportInput& input);

#endif
