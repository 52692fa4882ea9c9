/*
 * Writes the entries of a project as report rows, either the whole tree or a chosen list of
 * entries. WriteReport fills one value per column in the order ProjectLayout declares them, and
 * the layout's order lists decide which of them each form shows and where. With totals given, four
 * more values and the extended layout go together.
 */
#include "report/project_report.h"

#include <algorithm>

#include "report/report_writer.h"

// The project's columns: the table shows #, Type, Name and the numbers; CSV
// keeps the list's order with Type last; JSON gives the type after the name.
// The function totals are columns of the desktop program's list alone.
const ReportLayout& ProjectLayout() {
    // The last four columns are in none of the order lists, which is why WriteReport may leave
    // their values out when it has no totals.
    static const ReportLayout layout = {
        {
            {"#", "#", "index", CELL_INDEX, true},
            {"Name", "Name", "name", CELL_NAME, false},
            {"Size", "Size", "size", CELL_NUMBER, true},
            {"LOC", "LOC", "loc", CELL_NUMBER, true},
            {"LLOC", "LLOC", "lloc", CELL_NUMBER, true},
            {"CommL", "CommL", "comml", CELL_NUMBER, true},
            {"Comment Ratio", "Comment Ratio", "ratio", CELL_WORD, true},
            {"Type", "Type", "type", CELL_WORD, false},
            {"Functions", "Functions", "functions", CELL_NUMBER, true},
            {"CCN Max", "CCN Max", "ccn_max", CELL_NUMBER, true},
            {"CCN Mean", "CCN Mean", "ccn_mean", CELL_NUMBER, true},
            {"CogC Max", "CogC Max", "cogc_max", CELL_NUMBER, true},
        },
        {0, 7, 1, 2, 3, 4, 5, 6},
        {0, 1, 2, 3, 4, 5, 6, 7},
        {0, 1, 7, 2, 3, 4, 5, 6},
    };
    return layout;
}

namespace {

// The same with the function columns after Comment Ratio, in every form.
const ReportLayout& ProjectLayoutWithFunctions() {
    static const ReportLayout layout = [] {
        // A copy, so the plain layout that other callers share stays as it is.
        ReportLayout l = ProjectLayout();
        for (std::vector<size_t>* order : {&l.tableOrder, &l.csvOrder, &l.jsonOrder}) {
            // Ratio has to be in every order list, since the insertion goes right behind it. In
            // CSV this puts the function columns before Type, in the table at the end.
            const auto ratio = std::find(order->begin(), order->end(), size_t{PROJECT_COLUMN_RATIO});
            // The insertion invalidates the iterator ratio, so all four columns go in with one
            // call.
            order->insert(ratio + 1, {PROJECT_COLUMN_FUNCTIONS, PROJECT_COLUMN_CCN_MAX, PROJECT_COLUMN_CCN_MEAN,
                                      PROJECT_COLUMN_COGC_MAX});
        }
        return l;
    }();
    return layout;
}

}  // namespace

bool WriteReport(ProjectTree* tree, ReportFormat format, FILE* out, bool terminal,
                 const std::vector<uint32_t>* entries, const FunctionTotalsByPath* totals) {
    // A null list means every entry, while an empty one means no rows at all.
    const size_t rows = entries != nullptr ? entries->size() : TreeCount(tree);
    return WriteReportRows(
        totals != nullptr ? ProjectLayoutWithFunctions() : ProjectLayout(), rows,
        [tree, entries, totals, scratch = std::string()](size_t i, std::vector<std::string>* values) mutable {
            // The tree is asked by entry, but the # column counts rows: entries 4 and 9 are
            // numbered 1 and 2.
            const uint32_t index = entries != nullptr ? (*entries)[i] : static_cast<uint32_t>(i);
            const FileStats* s = TreeStatsAt(tree, index);
            // An entry without statistics fills in no values.
            if (s == nullptr) return false;
            const char* path = TreePathAt(tree, index, &scratch);
            *values = {UnsignedText(i + 1),   path ? path : "", UnsignedText(s->size),
                       UnsignedText(s->loc),  UnsignedText(s->lloc),  UnsignedText(s->comml),
                       RatioText(s->ratio),   NodeTypeText(static_cast<uint8_t>(TreeTypeAt(tree, index)))};
            if (totals != nullptr) {
                const FunctionTotals t = TotalsAt(*totals, path);
                // Added behind Type, the eighth value, so they land at positions 8 to 11, where
                // ProjectLayout declares the function columns.
                values->insert(values->end(), {UnsignedText(t.functions), UnsignedText(t.ccnMax), CcnMeanText(t),
                                               UnsignedText(t.cogcMax)});
            }
            return true;
        },
        format, out, terminal);
}
