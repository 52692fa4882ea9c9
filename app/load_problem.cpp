/*
 * Builds the message for a load that did not go through whole. LoadProblemText answers the cases
 * where nothing was loaded itself and leaves the reason for an early stop to StopText.
 */
#include "app/load_problem.h"

#include "model/readable_file.h"

namespace {

// Why the load stopped, or "" when it read to the end.
wxString StopText(const wxString& path, const LoadOutcome& loaded) {
    switch (loaded.status) {
    case LOAD_REJECTED:
        return path + wxString::Format(wxS("\nis damaged: reading stopped at byte %llu."),
                                       static_cast<unsigned long long>(loaded.offset));
    case LOAD_INCOMPLETE:
        return path + wxS("\nends before its last entry is closed.");
    case LOAD_READ_FAILED:
        return wxS("Cannot read ") + path + wxS(":\n") + wxString::FromUTF8(ErrorText(loaded.error));
    default:
        return wxString();
    }
}

}  // namespace

wxString LoadProblemText(const wxString& path, const LoadOutcome& loaded, const wxString& then) {
    // This case and the next return without `then`, which is added only after a load that got as
    // far as reading entries.
    if (loaded.status == LOAD_OPEN_FAILED) {
        return wxS("Cannot open ") + path + wxS(":\n") + wxString::FromUTF8(ErrorText(loaded.error));
    }
    if (loaded.status == LOAD_NOT_PROJECT) return path + wxS("\nis not a Quorvel project.");
    wxString text = StopText(path, loaded);
    if (loaded.skipped > 0) {
        // StopText already names the path; when it is empty, the path is put in here, so the
        // message names it once either way.
        text += (text.empty() ? path + wxS("\n") : wxString(wxS("\n"))) + wxString::FromUTF8(SkippedText(loaded)) +
                wxS(".");
    }
    return text + wxS("\n") + then;
}
