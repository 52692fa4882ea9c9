#include "history/history_choice.h"

#include "history/history_rows.h"

int8_t ListChosenRevisions(const WorkTree& work, const HistoryChoice& choice, std::vector<Revision>* revisions,
                           RevError* error) {
    int8_t result;
    switch (choice.way) {
    case CHOOSE_LAST_COMMITS: return ListLastCommits(work, choice.count < 1 ? 1 : choice.count, revisions, error);
    case CHOOSE_TAGS: result = ListTagRevisions(work, choice.pattern, revisions, error); break;
    default:
        result = ListHistoryRevisions(work, choice.range, revisions, error);
        // A range is in ancestry order already.
        if (choice.range.find("..") != std::string::npos) return result;
        break;
    }
    // Tags and lists are charted in ancestry order, whatever their dates
    // or the order they were typed in say.
    return result == REV_OK ? SortByAncestry(work, revisions, error) : result;
}
