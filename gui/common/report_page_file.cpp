/*
 * Hands WriteFileWith a callback that writes the HTML page, then acts on the int it gives back:
 * zero means success, anything else is worded by ErrorText and shown over the parent.
 */
#include "gui/common/report_page_file.h"

#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "model/readable_file.h"
#include "model/write_file.h"

bool SaveReportPage(wxWindow* parent, const wxString& path, const HtmlReportInput& input) {
    const int error = WriteFileWith(TextToPath(path).c_str(), [&](FILE* out) { return WriteHtmlReport(input, out); });
    if (error == 0) return true;
    ShowProblem(parent, wxS("Export report"),
                wxS("Cannot save ") + path + wxS(":\n") + wxString::FromUTF8(ErrorText(error)));
    return false;
}
