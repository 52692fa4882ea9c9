// What the desktop program's Hotspots command asks for: the commits read,
// from a day on (a year back at first) or a range.
#ifndef QUORVEL_HOTSPOTS_HOTSPOT_CHOICE_H
#define QUORVEL_HOTSPOTS_HOTSPOT_CHOICE_H

#include <cstdint>
#include <string>
#include <vector>

#include "gitrev/revision.h"

// One answer of the Hotspots dialog.
struct HotspotChoice {
    bool byRange = false;  // a range in place of a day
    std::string since;     // the first day read, "2025-01-31"; "" for a year before today
    std::string range;     // "A..B" or "A.."
};

// The UTC day a year before `now` (seconds since 1970), "2024-12-18".
std::string DayAYearBefore(int64_t now);

// The commits `choice` names, newest first, and the revision counted (the
// range's end, else HEAD), a year back from `now` for a choice without a
// day. REV_OK, or an error with `error` saying why.
int8_t ListChosenHotspotCommits(const WorkTree& work, const HotspotChoice& choice, int64_t now, Revision* revision,
                                std::vector<Revision>* commits, RevError* error);

#endif
