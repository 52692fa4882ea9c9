/*
 * Prints history rows through the shared report writer. A layout says which columns there are and
 * in what order they are shown; a callback gives the texts of one row at a time. The two are tied
 * by position alone: value i of a row belongs to column i, so a column and its value must be
 * added, moved or removed together. The function columns come after the ten base ones, which keeps
 * the base positions the same with or without them.
 */
#include "history/history_report.h"

#include "functions/function_totals.h"
#include "report/report_writer.h"

namespace {

// The index lists name columns by their place in the list above them, counted from 0, so 3 is
// Path.
const ReportLayout& HistoryLayout() {
    static const ReportLayout layout = {
        {
            {"Rev", "rev", "rev", CELL_NAME, false},
            {"Commit", "commit", "commit", CELL_WORD, false},
            {"Date", "date", "date", CELL_WORD, false},
            {"Path", "path", "path", CELL_NAME, false},
            {"Files", "files", "files", CELL_NUMBER, true},
            {"Size", "size", "size", CELL_NUMBER, true},
            {"LOC", "loc", "loc", CELL_NUMBER, true},
            {"LLOC", "lloc", "lloc", CELL_NUMBER, true},
            {"CommL", "comml", "comml", CELL_NUMBER, true},
            {"Comment Ratio", "ratio", "ratio", CELL_WORD, true},
        },
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
    };
    return layout;
}

// The same, each row ending with its functions' totals.
const ReportLayout& FunctionHistoryLayout() {
    // The lambda runs once, at the first call, and extends a copy, so the ten-column layout stays
    // as it is.
    static const ReportLayout layout = [] {
        ReportLayout l = HistoryLayout();
        l.columns.push_back({"Functions", "functions", "functions", CELL_NUMBER, true});
        l.columns.push_back({"CCN Max", "ccn_max", "ccn_max", CELL_NUMBER, true});
        l.columns.push_back({"CCN Mean", "ccn_mean", "ccn_mean", CELL_NUMBER, true});
        l.columns.push_back({"CCN Over", "ccn_over", "ccn_over", CELL_NUMBER, true});
        l.columns.push_back({"CogC Max", "cogc_max", "cogc_max", CELL_NUMBER, true});
        l.columns.push_back({"CogC Mean", "cogc_mean", "cogc_mean", CELL_NUMBER, true});
        // The base columns take 0 to 9, so the six new ones are 10 to 15; without these entries no
        // order list would name them.
        for (size_t c = 10; c < 16; ++c) {
            l.tableOrder.push_back(c);
            l.csvOrder.push_back(c);
            l.jsonOrder.push_back(c);
        }
        return l;
    }();
    return layout;
}

}  // namespace

bool WriteHistoryReport(const std::vector<HistoryRow>& rows, ReportFormat format, FILE* out, bool terminal,
                        bool functions) {
    return WriteReportRows(
        functions ? FunctionHistoryLayout() : HistoryLayout(), rows.size(),
        [&rows, functions](size_t i, std::vector<std::string>* values) {
            const HistoryRow& r = rows[i];
            *values = {r.rev,
                       r.commit,
                       r.date,
                       r.path,
                       UnsignedText(r.files),
                       UnsignedText(r.size),
                       UnsignedText(r.loc),
                       UnsignedText(r.lloc),
                       UnsignedText(r.comml),
                       RatioText(r.ratio)};
            // This is the same flag that chose the layout, so sixteen values meet sixteen columns,
            // in the order they were appended there.
            if (functions) {
                values->push_back(UnsignedText(r.functions.functions));
                values->push_back(UnsignedText(r.functions.ccnMax));
                values->push_back(CcnMeanText(r.functions));
                values->push_back(UnsignedText(r.functions.over));
                values->push_back(UnsignedText(r.functions.cogcMax));
                values->push_back(CogcMeanText(r.functions));
            }
            return true;
        },
        format, out, terminal);
}
