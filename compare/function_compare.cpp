/*
 * Pairs the functions of two snapshots and turns pairs, and functions left without one, into rows
 * to sort and write. CompareFunctions walks the files of a project comparison, looks up each
 * side's functions by full path and hands them to CompareFile, which matches them by name and
 * appends the rows. The rows point into the FileFunctions of the two maps without owning them, so
 * those must outlive the comparison and its later sorting and writing.
 */
#include "functions/function_name.h"
#include "compare/function_compare.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "compare/compare_entries.h"
#include "model/tree_sort.h"
#include "report/function_report.h"
#include "report/report_writer.h"

const ReportLayout& FunctionCompareLayout() {
    static const ReportLayout layout = [] {
        ReportLayout l{FunctionColumns(), {}, {}, {}};
        // These four stand in the order of FUNCTION_COMPARE_STATUS to FUNCTION_COMPARE_COGC_DELTA.
        // A column added or moved here or in FunctionColumns must be matched in those numbers and
        // in the values WriteFunctionComparison pushes.
        l.columns.push_back({"Status", "Status", "status", CELL_WORD, false});
        l.columns.push_back({"CCN_Delta", "CCN_Delta", "ccn_delta", CELL_DELTA, true});
        l.columns.push_back({"Length_Delta", "Length_Delta", "length_delta", CELL_DELTA, true});
        l.columns.push_back({"CogC_Delta", "CogC_Delta", "cogc_delta", CELL_DELTA, true});
        for (size_t c = 0; c < l.columns.size(); ++c) {
            l.tableOrder.push_back(c);
            l.csvOrder.push_back(c);
            l.jsonOrder.push_back(c);
        }
        return l;
    }();
    return layout;
}

namespace {

// The full path of a comparison's relative name on a side with `base`.
std::string FullPath(const std::string& base, const std::string& name) {
    // A base of "/" already ends in the separator: with "a.c" it gives "/a.c", while "/src" gives
    // "/src/a.c" and an empty base leaves the name as it is.
    const std::string prefix = base.empty() ? std::string() : base == "/" ? base : base + "/";
    return prefix + name;
}

const FileFunctions* FunctionsOf(const FunctionFiles& files, const std::string& path) {
    auto found = files.find(path);
    return found == files.end() ? nullptr : found->second.get();
}

// The start line is not compared, so a function that only moved within its file stays the same.
bool SameMeasures(const FunctionMetrics& a, const FunctionMetrics& b) {
    return FunctionLength(a) == FunctionLength(b) && a.lloc == b.lloc && a.ccn == b.ccn &&
           a.ccnModified == b.ccnModified && a.depth == b.depth && a.params == b.params;
}

// Matches one file's functions, old and new (either may be null).
void CompareFile(const FileFunctions* old, const FileFunctions* now, uint32_t shownFile, uint32_t oldFile,
                 bool changedOnly, FunctionComparison* out) {
    std::map<std::string, std::vector<uint32_t>> byName;  // old functions not matched yet, in order
    const size_t oldCount = old != nullptr ? old->functions.size() : 0;
    std::vector<bool> matched(oldCount, false);
    // Filled from the last function to the first, so that pop_back hands out the earliest one
    // left. With "f" at 0 and 2 the list is 2, 0: the first new "f" takes 0, the second takes 2,
    // and a third finds the list empty and is added.
    for (uint32_t i = oldCount; i-- > 0;) byName[FunctionName(*old, old->functions[i])].push_back(i);
    const size_t newCount = now != nullptr ? now->functions.size() : 0;
    for (uint32_t i = 0; i < newCount; ++i) {
        const FunctionMetrics& f = now->functions[i];
        auto same = byName.find(FunctionName(*now, f));
        if (same == byName.end() || same->second.empty()) {
            out->rows.push_back(FunctionCompareRow{COMPARE_ADDED, shownFile, now, i, nullptr, 0});
            continue;
        }
        const uint32_t o = same->second.back();
        same->second.pop_back();
        // Marked before the changedOnly test, or an unchanged function left out here would come
        // back below as removed.
        matched[o] = true;
        const uint8_t status = SameMeasures(old->functions[o], f) ? COMPARE_SAME : COMPARE_CHANGED;
        if (status == COMPARE_SAME && changedOnly) continue;
        out->rows.push_back(FunctionCompareRow{status, shownFile, now, i, old, o});
    }
    for (uint32_t o = 0; o < oldCount; ++o) {
        // A removed function is both the side shown and the old side, so `old` is not null here
        // either.
        if (!matched[o]) out->rows.push_back(FunctionCompareRow{COMPARE_REMOVED, oldFile, old, o, old, o});
    }
}

}  // namespace

FunctionComparison CompareFunctions(const Comparison& comparison, const FunctionFiles& oldFunctions,
                                    const FunctionFiles& newFunctions, bool changedOnly,
                                    const std::unordered_map<std::string, std::string>* renames) {
    FunctionComparison out;
    std::string scratch;
    // The old paths a renamed file takes its functions from, which are then
    // not removed.
    std::set<std::string> renamedFrom;
    if (renames != nullptr) {
        for (const auto& rename : *renames) {
            // A rename counts only when both sides have functions for it; otherwise the old file's
            // functions are still listed as removed.
            if (FunctionsOf(newFunctions, rename.first) != nullptr && FunctionsOf(oldFunctions, rename.second) != nullptr) {
                renamedFrom.insert(rename.second);
            }
        }
    }
    for (const CompareRow& row : comparison.rows) {
        if (row.type != NODE_FILE || row.status == COMPARE_UNREADABLE) continue;
        const std::string name = CompareEntryName(comparison.names, CompareEntry{&row, 0}, &scratch);
        std::string oldPath = FullPath(comparison.oldBase, name);
        const std::string newPath = FullPath(comparison.newBase, name);
        if (row.status == COMPARE_REMOVED && renamedFrom.count(oldPath) > 0) continue;
        const FileFunctions* old = row.status == COMPARE_ADDED ? nullptr : FunctionsOf(oldFunctions, oldPath);
        if (row.status == COMPARE_ADDED && renames != nullptr) {
            const auto from = renames->find(newPath);
            if (from != renames->end() && renamedFrom.count(from->second) > 0) {
                oldPath = from->second;
                old = FunctionsOf(oldFunctions, oldPath);
            }
        }
        const FileFunctions* now = row.status == COMPARE_REMOVED ? nullptr : FunctionsOf(newFunctions, newPath);
        // Checked before a path is added, so files without functions on either side take no place
        // in `files`.
        if (old == nullptr && now == nullptr) continue;
        const uint32_t shown = static_cast<uint32_t>(out.files.size());
        out.files.push_back(row.status == COMPARE_REMOVED ? oldPath : newPath);
        uint32_t oldFile = shown;
        // A file with functions to compare on the old side gets a second entry, so that its
        // removed functions show the path they had there. For the first file of a comparison that
        // is shown 0 and oldFile 1; a removed file has one entry for both.
        if (row.status != COMPARE_REMOVED && old != nullptr) {
            oldFile = static_cast<uint32_t>(out.files.size());
            out.files.push_back(oldPath);
        }
        CompareFile(old, now, shown, oldFile, changedOnly, &out);
    }
    return out;
}

void SortFunctionComparison(FunctionComparison* comparison, uint8_t key, uint8_t order) {
    std::vector<FunctionCompareRow>& rows = comparison->rows;
    const bool descending = order == ORDER_DESCENDING;
    // Nothing is sorted here: the rows are taken to be still in the order CompareFunctions made,
    // which descending turns round whole, functions within a file included.
    if (key == FUNCTION_BY_FILE) {
        if (descending) std::reverse(rows.begin(), rows.end());
    } else if (key == FUNCTION_BY_NAME) {
        std::stable_sort(rows.begin(), rows.end(), [descending](const FunctionCompareRow& a, const FunctionCompareRow& b) {
            const int order =
                CompareFunctionNames(*a.shown, a.shown->functions[a.index], *b.shown, b.shown->functions[b.index]);
            return descending ? order > 0 : order < 0;
        });
    } else {
        std::stable_sort(rows.begin(), rows.end(), [key, descending](const FunctionCompareRow& a, const FunctionCompareRow& b) {
            const uint32_t x = FunctionKeyValue(a.shown->functions[a.index], key);
            const uint32_t y = FunctionKeyValue(b.shown->functions[b.index], key);
            // Swapping the operands instead of reversing the result keeps ties in their order when
            // descending too.
            return descending ? y < x : x < y;
        });
    }
}

int64_t FunctionCompareDelta(const FunctionCompareRow& row, uint8_t key) {
    const int64_t now = FunctionKeyValue(row.shown->functions[row.index], key);
    // Tested before `old`, which a removed row has set to the side shown: subtracting would give
    // 0, where a removed function of CCN 7 must give -7.
    if (row.status == COMPARE_REMOVED) return -now;
    if (row.old == nullptr) return now;
    return now - FunctionKeyValue(row.old->functions[row.oldIndex], key);
}

bool WriteFunctionComparison(const FunctionComparison& comparison, ReportFormat format, FILE* out, bool terminal) {
    return WriteReportRows(
        FunctionCompareLayout(), comparison.rows.size(),
        [&comparison](size_t i, std::vector<std::string>* values) {
            const FunctionCompareRow& row = comparison.rows[i];
            const FunctionMetrics& f = row.shown->functions[row.index];
            FunctionValues(comparison.files[row.file], *row.shown, f, values);
            values->push_back(CompareStatusText(row.status));
            values->push_back(std::to_string(FunctionCompareDelta(row, FUNCTION_BY_CCN)));
            values->push_back(std::to_string(FunctionCompareDelta(row, FUNCTION_BY_LENGTH)));
            values->push_back(std::to_string(FunctionCompareDelta(row, FUNCTION_BY_COGC)));
            return true;
        },
        format, out, terminal);
}
