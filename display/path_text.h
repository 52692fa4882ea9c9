// Paths are bytes in the core; the GUI shows them as wxString. The file-name
// conversion round-trips every byte string, valid UTF-8 or not.
#ifndef QUORVEL_DISPLAY_PATH_TEXT_H
#define QUORVEL_DISPLAY_PATH_TEXT_H

#include <string>

#include <wx/string.h>

inline wxString PathToText(const char* bytes) {
    return bytes == nullptr ? wxString() : wxString(bytes, *wxConvFileName);
}

inline std::string TextToPath(const wxString& text) {
    const wxCharBuffer bytes = text.fn_str();
    return bytes.data() == nullptr ? std::string() : std::string(bytes.data());
}

#endif
