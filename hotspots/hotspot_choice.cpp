/*
 * Turns the Hotspots dialog's answer into a list of commits. A range goes straight to
 * ListHotspotCommits; a day is first parsed into seconds, and no day means a year before `now`. A
 * day that does not parse is refused before the repository is read.
 */
#include "hotspots/hotspot_choice.h"

#include <ctime>

#include "hotspots/hotspot_count.h"

std::string DayAYearBefore(int64_t now) {
    const time_t at = static_cast<time_t>(now);
    struct tm day;
    char text[32] = "";
    if (gmtime_r(&at, &day) == nullptr) return text;
    day.tm_year -= 1;
    // 29 February of a leap year goes back to the 28th.
    if (day.tm_mon == 1 && day.tm_mday == 29) day.tm_mday = 28;
    // strftime prints the fields as they stand and does not normalise them, so the day must
    // already exist in that year.
    strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

int8_t ListChosenHotspotCommits(const WorkTree& work, const HotspotChoice& choice, int64_t now, Revision* revision,
                                std::vector<Revision>* commits, RevError* error) {
    if (choice.byRange) return ListHotspotCommits(work, choice.range, 0, "HEAD", revision, commits, error);
    const std::string day = choice.since.empty() ? DayAYearBefore(now) : choice.since;
    int64_t since = 0;
    if (!ParseDay(day, &since)) {
        *error = RevError{REV_UNKNOWN_REVISION, day, "not a day (YYYY-MM-DD)"};
        return REV_UNKNOWN_REVISION;
    }
    return ListHotspotCommits(work, std::string(), since, "HEAD", revision, commits, error);
}
