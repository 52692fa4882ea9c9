#include "app/load_problem.h"

#include "model/readable_file.h"

wxString LoadProblemText(const wxString& path, const LoadOutcome& loaded, const wxString& then) {
    switch (loaded.status) {
    case LOAD_OPEN_FAILED:
        return wxS("Cannot open ") + path + wxS(":\n") + wxString::FromUTF8(ErrorText(loaded.error));
    case LOAD_REJECTED:
        return path +
               wxString::Format(wxS("\nis damaged: reading stopped at byte %llu.\n"),
                                static_cast<unsigned long long>(loaded.offset)) +
               then;
    case LOAD_INCOMPLETE:
        return path + wxS("\nends before its last entry is closed.\n") + then;
    case LOAD_READ_FAILED:
        return wxS("Cannot read ") + path + wxS(":\n") + wxString::FromUTF8(ErrorText(loaded.error)) + wxS("\n") +
               then;
    case LOAD_COMPLETE: break;
    }
    return wxString();
}
