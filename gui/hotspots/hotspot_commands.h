// Project > Hotspots: where the project's folders change often and are
// complex, from the commits of their git repository, in a window of its own.
#ifndef QUORVEL_GUI_HOTSPOTS_HOTSPOT_COMMANDS_H
#define QUORVEL_GUI_HOTSPOTS_HOTSPOT_COMMANDS_H

#include <functional>
#include <string>
#include <vector>

#include "gui/common/command_site.h"
#include "gui/hotspots/hotspots_window.h"
#include "hotspots/hotspot_choice.h"

// What "Show on map" of the window does with its count.
using HotspotMapShower = std::function<void(const Hotspots& hotspots)>;

// Asks which commits (the Hotspots dialog, starting from the session's
// last answer, which it keeps), then shows the hotspots of `paths`.
void RunHotspots(const CommandSite& site, const std::vector<std::string>& paths, const HotspotMapShower& showMap);

// Reads the commits `choice` names for `paths` (a progress window and Stop
// after a moment; Stop keeps what was read) and opens the Hotspots window;
// null, after a message, when nothing could be read.
HotspotsWindow* ShowHotspots(const CommandSite& site, const std::vector<std::string>& paths,
                             const HotspotChoice& choice, const HotspotMapShower& showMap);

#endif
