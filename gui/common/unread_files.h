// The one message after a count that could not read everything: how many
// files and folders, the first few with the reason, as quorvel-cli names
// them on its error stream.
#ifndef QUORVEL_GUI_COMMON_UNREAD_FILES_H
#define QUORVEL_GUI_COMMON_UNREAD_FILES_H

#include <vector>

#include <wx/window.h>

#include "engine/count_engine.h"

// Shows the message about `failed` over `owner`, titled `caption`;
// nothing when `failed` is empty.
void ReportUnreadFiles(wxWindow* owner, const wxString& caption, const std::vector<CountedItem>& failed);

#endif
