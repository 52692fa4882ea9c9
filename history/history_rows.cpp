#include "history/history_rows.h"

#include <algorithm>

#include "addfiles/add_producer.h"
#include "counting/run_count.h"
#include "model/tree_sort.h"

int8_t ListHistoryRevisions(const WorkTree& work, const std::string& text, std::vector<Revision>* revisions,
                            RevError* error) {
    // git's A...B (what either side has and the other lacks) is no line of
    // history to chart: read as A.. and ".B" it would name a revision that
    // is not there.
    if (text.find("...") != std::string::npos) {
        *error = RevError{REV_THREE_DOTS, text, ""};
        return REV_THREE_DOTS;
    }
    const size_t dots = text.find("..");
    if (dots != std::string::npos) {
        const std::string to = text.substr(dots + 2);
        return ListRangeRevisions(work, text.substr(0, dots), to.empty() ? "HEAD" : to, revisions, error);
    }
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        Revision revision;
        const std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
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

namespace {

void AddTo(FolderTotals* sum, const FolderTotals& more) {
    sum->files += more.files;
    sum->size += more.size;
    sum->loc += more.loc;
    sum->lloc += more.lloc;
    sum->comml += more.comml;
    AddTotals(&sum->functions, more.functions);
}

// The difference of two running sums; the highest complexities of the run
// are not in them (see KeepFolderTotals).
FolderTotals Minus(const FolderTotals& a, const FolderTotals& b) {
    FolderTotals d{a.files - b.files, a.size - b.size, a.loc - b.loc, a.lloc - b.lloc, a.comml - b.comml};
    d.functions.functions = a.functions.functions - b.functions.functions;
    d.functions.ccnSum = a.functions.ccnSum - b.functions.ccnSum;
    d.functions.over = a.functions.over - b.functions.over;
    d.functions.cogcSum = a.functions.cogcSum - b.functions.cogcSum;
    return d;
}

// Keeps the totals of the folders walked for the next revisions: each
// folder's files and reused totals are one run of their lists, so running
// sums give every folder's totals at once. A folder with a link, or a file
// that could not be counted, below it is not kept.
void KeepFolderTotals(const std::vector<FolderTotals>& counted, const std::vector<FolderTotals>& fileSums,
                      const std::vector<size_t>& failureSums, WalkMemo* memo) {
    std::vector<FolderTotals> reusedSums(1, FolderTotals{0, 0, 0, 0, 0});
    for (const auto& r : memo->reused) {
        reusedSums.push_back(reusedSums.back());
        AddTo(&reusedSums.back(), r.second);
    }
    for (const WalkedFolder& folder : memo->walked) {
        if (!folder.linkFree || failureSums[folder.fileEnd] != failureSums[folder.fileBegin]) {
            memo->known.erase(folder.path);
            continue;
        }
        FolderTotals totals = Minus(fileSums[folder.fileEnd], fileSums[folder.fileBegin]);
        AddTo(&totals, Minus(reusedSums[folder.reusedEnd], reusedSums[folder.reusedBegin]));
        for (size_t i = folder.fileBegin; i < folder.fileEnd; ++i) {
            totals.functions.ccnMax = std::max(totals.functions.ccnMax, counted[i].functions.ccnMax);
            totals.functions.cogcMax = std::max(totals.functions.cogcMax, counted[i].functions.cogcMax);
        }
        for (size_t i = folder.reusedBegin; i < folder.reusedEnd; ++i) {
            totals.functions.ccnMax = std::max(totals.functions.ccnMax, memo->reused[i].second.functions.ccnMax);
            totals.functions.cogcMax = std::max(totals.functions.cogcMax, memo->reused[i].second.functions.cogcMax);
        }
        memo->known[folder.path] = std::make_pair(folder.tree, totals);
    }
}

// One revision's count, item by item: each file's counts by its place in
// the revision's list, and which files failed.
class RevisionTotals : public CountListener {
public:
    RevisionTotals(HistoryListener* listener, size_t revision, uint32_t ccnLimit)
        : m_listener(listener), m_revision(revision), m_ccnLimit(ccnLimit) {}

    bool Show(size_t taken, size_t, const CountedItem* last) override {
        return m_listener->Show(m_revision, taken, last);
    }
    void Failed(const CountedItem& item) override { m_listener->Failed(item); }
    void Counted(const CountedItem& item) override {
        // A PATH the revision lacks is a row of zeros, not a failure.
        if (item.kind == ITEM_NOTE && item.result == NOTE_CANNOT_READ) return;
        Reach(item.source);
        if (item.kind != ITEM_FILE || item.result != COUNT_OK) {
            if (item.kind == ITEM_FILE) failed[item.source] = true;
            m_listener->Failed(item);
            return;
        }
        FolderTotals& totals = counted[item.source];
        totals = FolderTotals{1, item.stats.size, item.stats.loc, item.stats.lloc, item.stats.comml};
        if (item.functions) totals.functions = FileTotals(*item.functions, m_ccnLimit);
    }
    // Makes room for every place up to `source`; files not reached give zeros.
    void Reach(size_t source) {
        if (source < counted.size()) return;
        counted.resize(source + 1, FolderTotals{0, 0, 0, 0, 0});
        failed.resize(source + 1, false);
    }

    std::vector<FolderTotals> counted;  // each file's counts by its place in the revision's list
    std::vector<bool> failed;           // each file: it could not be counted

private:

    HistoryListener* m_listener;  // told of progress and failures
    size_t m_revision;            // the revision's position
    uint32_t m_ccnLimit;          // above it a function is "over"
};

}  // namespace

int8_t CountHistory(const HistoryRequest& request, HistoryListener* listener, std::vector<HistoryRow>* rows,
                    RevError* error) {
    const WorkTree& work = *request.work;
    const std::vector<std::string>& paths = request.paths;
    const TagNames tags = ListTagNames(work);
    // Between revisions most folders keep their tree: their totals are
    // kept, so a revision walks and sums only the folders that changed.
    WalkMemo memo;
    for (size_t r = 0; r < request.revisions.size(); ++r) {
        const Revision& revision = request.revisions[r];
        CountRequest count = RevisionRequest(&work, &revision, paths, request.masks, request.rules, request.blobs);
        count.keeps = KEEP_ITEMS;
        count.functions = false;  // their totals are taken from each result
        count.memo = &memo;
        RevisionTotals each(listener, r, request.ccnLimit);
        CountOutcome outcome;
        const int8_t result = RunCount(count, nullptr, nullptr, &each, &outcome);
        if (result != REV_OK && result != REV_STOPPED) {
            *error = outcome.error;
            return result;
        }
        const size_t first = rows->size();
        const std::string label = RevisionLabel(tags, revision);
        const std::string commit = CommitHex(revision.commit);
        const std::string date = RevisionDate(revision.time);
        for (const std::string& path : paths) {
            rows->push_back(HistoryRow{label, commit, date, revision.time, path, 0, 0, 0, 0, 0, 0.0f});
        }
        if (result == REV_STOPPED) {
            rows->resize(first);
            return REV_STOPPED;
        }
        const std::vector<RevisionFile>& files = outcome.files;
        if (!files.empty()) each.Reach(files.size() - 1);
        const std::vector<FolderTotals>& counted = each.counted;
        std::vector<FolderTotals> totals(paths.size(), FolderTotals{0, 0, 0, 0, 0});
        std::vector<FolderTotals> fileSums(1, FolderTotals{0, 0, 0, 0, 0});
        std::vector<size_t> failureSums(1, 0);
        for (size_t i = 0; i < files.size(); ++i) {
            AddTo(&totals[files[i].root], counted[i]);
            fileSums.push_back(fileSums.back());
            AddTo(&fileSums.back(), counted[i]);
            failureSums.push_back(failureSums.back() + (each.failed[i] ? 1 : 0));
        }
        for (const auto& reused : memo.reused) AddTo(&totals[reused.first], reused.second);
        KeepFolderTotals(counted, fileSums, failureSums, &memo);
        for (size_t p = 0; p < paths.size(); ++p) {
            HistoryRow& row = (*rows)[first + p];
            row.files = totals[p].files;
            row.size = totals[p].size;
            row.loc = totals[p].loc;
            row.lloc = totals[p].lloc;
            row.comml = totals[p].comml;
            row.ratio = StatsRatio(row.comml, row.lloc);
            row.functions = totals[p].functions;
        }
    }
    return REV_OK;
}

double HistoryValue(const HistoryRow& row, Measure measure) {
    switch (measure) {
    case Measure::Size: return static_cast<double>(row.size);
    case Measure::Lloc: return static_cast<double>(row.lloc);
    case Measure::Comml: return static_cast<double>(row.comml);
    case Measure::Ratio: return row.ratio;
    case Measure::Files: return static_cast<double>(row.files);
    case Measure::Functions: return static_cast<double>(row.functions.functions);
    case Measure::CcnMax: return row.functions.ccnMax;
    case Measure::CcnMean: return CcnMean(row.functions);
    case Measure::CcnOver: return static_cast<double>(row.functions.over);
    case Measure::CogcMax: return row.functions.cogcMax;
    case Measure::CogcMean: return CogcMean(row.functions);
    default: return static_cast<double>(row.loc);
    }
}
