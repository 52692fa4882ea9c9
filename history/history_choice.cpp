#include "history/history_choice.h"

#include "history/history_rows.h"

int8_t ListChosenRevisions(const WorkTree& work, const HistoryChoice& choice, std::vector<Revision>* revisions,
                           RevError* error) {
    switch (choice.way) {
    case CHOOSE_LAST_COMMITS: return ListLastCommits(work, choice.count < 1 ? 1 : choice.count, revisions, error);
    case CHOOSE_TAGS: return ListTagRevisions(work, choice.pattern, revisions, error);
    default: return ListHistoryRevisions(work, choice.range, revisions, error);
    }
}
