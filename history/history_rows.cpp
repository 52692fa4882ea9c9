#include "history/history_rows.h"

#include "addfiles/add_producer.h"
#include "model/tree_sort.h"

int8_t ListHistoryRevisions(const WorkTree& work, const std::string& spec, std::vector<Revision>* revisions,
                            RevError* error) {
    const size_t dots = spec.find("..");
    if (dots != std::string::npos) {
        const std::string to = spec.substr(dots + 2);
        return ListRangeRevisions(work, spec.substr(0, dots), to.empty() ? "HEAD" : to, revisions, error);
    }
    size_t start = 0;
    for (;;) {
        const size_t comma = spec.find(',', start);
        Revision revision;
        const std::string name = spec.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const int8_t result = ResolveRevision(work, name, &revision, error);
        if (result != REV_OK) return result;
        revisions->push_back(revision);
        if (comma == std::string::npos) return REV_OK;
        start = comma + 1;
    }
}

void KeepEveryStep(std::vector<Revision>* revisions, size_t step) {
    if (step <= 1 || revisions->empty()) return;
    std::vector<Revision> kept;
    for (size_t i = 0; i < revisions->size(); i += step) kept.push_back((*revisions)[i]);
    if ((revisions->size() - 1) % step != 0) kept.push_back(revisions->back());
    revisions->swap(kept);
}

int8_t CountHistory(const WorkTree& work, const std::vector<Revision>& revisions,
                    const std::vector<std::string>& paths, const std::string& masks, BlobCounts* counts,
                    const HistoryShow& show, const ItemFailed& failed, std::vector<HistoryRow>* rows, RevError* error) {
    const TagNames tags = ListTagNames(work);
    for (size_t r = 0; r < revisions.size(); ++r) {
        const Revision& revision = revisions[r];
        std::vector<RevisionFile> files;
        const int8_t listed = ListRevisionFiles(work, revision, paths, masks, &files, error);
        if (listed != REV_OK) return listed;
        const size_t first = rows->size();
        const std::string label = RevisionLabel(tags, revision);
        const std::string commit = CommitHex(revision.commit);
        const std::string date = RevisionDate(revision.time);
        for (const std::string& path : paths) {
            rows->push_back(HistoryRow{label, commit, date, revision.time, path, 0, 0, 0, 0, 0, 0.0f});
        }
        const bool whole = CountRevisionFiles(
            work, files, counts, [&](size_t taken, const CountedItem* last) { return show(r, taken, last); },
            [&](std::vector<CountedItem>* batch) {
                for (const CountedItem& item : *batch) {
                    // A PATH the revision lacks is a row of zeros, not a failure.
                    if (item.kind == ITEM_NOTE && item.result == NOTE_CANNOT_READ) continue;
                    if (item.kind != ITEM_FILE || item.result != COUNT_OK) {
                        if (failed) failed(item);
                        continue;
                    }
                    HistoryRow& row = (*rows)[first + files[item.source].root];
                    ++row.files;
                    row.size += item.stats.size;
                    row.loc += item.stats.loc;
                    row.lloc += item.stats.lloc;
                    row.comml += item.stats.comml;
                }
            });
        for (size_t i = first; i < rows->size(); ++i) (*rows)[i].ratio = StatsRatio((*rows)[i].comml, (*rows)[i].lloc);
        if (!whole) {
            rows->resize(first);
            return REV_STOPPED;
        }
    }
    return REV_OK;
}

double HistoryValue(const HistoryRow& row, uint8_t measure) {
    switch (measure) {
    case KEY_SIZE: return static_cast<double>(row.size);
    case KEY_LLOC: return static_cast<double>(row.lloc);
    case KEY_COMML: return static_cast<double>(row.comml);
    case KEY_RATIO: return row.ratio;
    case HISTORY_FILES: return static_cast<double>(row.files);
    default: return static_cast<double>(row.loc);
    }
}
