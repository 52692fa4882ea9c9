#include "gui/common/load_problem.h"

#include <cctype>
#include <string>

#include "gui/common/path_text.h"
#include "model/display_name.h"

// The sentence of the core, as a message: capitalised, ended, and followed
// by what became of the file where it was read.
wxString LoadProblemText(const wxString& path, const LoadOutcome& loaded, const wxString& then) {
    std::string sentence = LoadOutcomeText(DisplayName(TextToPath(path).c_str()), loaded);
    if (!sentence.empty()) sentence[0] = static_cast<char>(toupper(static_cast<unsigned char>(sentence[0])));
    wxString text = wxString::FromUTF8(sentence) + wxS(".");
    const bool read = loaded.status != LOAD_OPEN_FAILED && loaded.status != LOAD_NOT_PROJECT;
    return read && !then.empty() ? text + wxS("\n") + then : text;
}
