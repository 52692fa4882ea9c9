// Paths are bytes in the core; the GUI shows them as wxString. The file-name
// conversion round-trips every byte string, valid UTF-8 or not.
#ifndef QUORVEL_GUI_COMMON_PATH_TEXT_H
#define QUORVEL_GUI_COMMON_PATH_TEXT_H

#include <string>
#include <vector>

#include <wx/string.h>

inline wxString PathToText(const char* bytes) {
    return bytes == nullptr ? wxString() : wxString(bytes, *wxConvFileName);
}

inline std::string TextToPath(const wxString& text) {
    const wxCharBuffer bytes = text.fn_str();
    return bytes.data() == nullptr ? std::string() : std::string(bytes.data());
}

// A name for people, one line of readable text: valid UTF-8 as it is, a
// newline as \n, a tab as \t, other control bytes and every byte outside
// valid UTF-8 as \xNN (as quorvel-cli's table shows them). Only for showing;
// the stored path stays exact.
wxString PathToDisplay(const char* bytes);

// What a window over some folders names them by in its title: the first
// one's own name, "src", or "src and 2 more". `paths` is not empty.
wxString FoldersName(const std::vector<std::string>& paths);

#endif
