/*
 * Turns the byte paths of the core into text for people, which is not meant to be turned back into
 * a path.
 */
#include "gui/common/path_text.h"

#include "model/display_name.h"

wxString PathToDisplay(const char* bytes) {
    std::string shown = DisplayName(bytes);
    return wxString::FromUTF8(shown.data(), shown.size());
}

wxString FoldersName(const std::vector<std::string>& paths) {
    const std::string& first = paths.front();
    const size_t slash = first.rfind('/');
    // "/srv/src" gives "src"; without a slash, or with one at the end, the path shows whole.
    wxString name = PathToDisplay(slash == std::string::npos || slash + 1 == first.size() ? first.c_str()
                                                                                          : first.c_str() + slash + 1);
    if (paths.size() > 1) name += wxString::Format(wxS(" and %zu more"), paths.size() - 1);
    return name;
}
