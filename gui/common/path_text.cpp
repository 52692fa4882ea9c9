#include "gui/common/path_text.h"

#include "model/display_name.h"

wxString PathToDisplay(const char* bytes) {
    std::string shown = DisplayName(bytes);
    return wxString::FromUTF8(shown.data(), shown.size());
}
