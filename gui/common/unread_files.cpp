#include "gui/common/unread_files.h"

#include <algorithm>

#include "addfiles/add_producer.h"
#include "gui/common/message_box.h"
#include "gui/common/path_text.h"
#include "model/readable_file.h"

namespace {

// Files named in the message; the rest are only counted.
const size_t kNamedFailures = 5;

}  // namespace

void ReportUnreadFiles(wxWindow* owner, const wxString& caption, const std::vector<CountedItem>& failed) {
    if (failed.empty()) return;
    // Notes are folders a walk could not read (or links of a revision);
    // everything else, a path named that names nothing too, is a file.
    const size_t folders = static_cast<size_t>(std::count_if(failed.begin(), failed.end(), [](const CountedItem& item) {
        return item.kind == ITEM_NOTE && item.result != NOTE_CANNOT_READ;
    }));
    const size_t files = failed.size() - folders;
    auto count = [](size_t n, const wchar_t* one, const wchar_t* many) {
        return n == 1 ? wxString::Format(wxS("1 %s"), one) : wxString::Format(wxS("%zu %s"), n, many);
    };
    wxString text = files > 0 ? count(files, L"file", L"files") : wxString();
    if (folders > 0) text += (files > 0 ? wxS(" and ") : wxS("")) + count(folders, L"folder", L"folders");
    text += wxS(" could not be read:");
    for (size_t i = 0; i < failed.size() && i < kNamedFailures; ++i) {
        const bool linkOut = failed[i].kind == ITEM_NOTE && failed[i].result == NOTE_LINK_OUTSIDE;
        text += wxS("\n") + PathToDisplay(failed[i].path.c_str()) + wxS(": ") +
                (linkOut ? wxString(wxS("a link whose target lies outside the revision"))
                         : wxString::FromUTF8(ErrorText(failed[i].error)));
    }
    if (failed.size() > kNamedFailures) text += wxString::Format(wxS("\nand %zu more."), failed.size() - kNamedFailures);
    ShowProblem(owner, caption, text);
}
