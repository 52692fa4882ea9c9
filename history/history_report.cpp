#include "history/history_report.h"

#include "report/report_writer.h"

namespace {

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

}  // namespace

bool WriteHistoryReport(const std::vector<HistoryRow>& rows, ReportFormat format, FILE* out, bool terminal) {
    return WriteReportRows(
        HistoryLayout(), rows.size(),
        [&rows](size_t i, std::vector<std::string>* values) {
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
            return true;
        },
        format, out, terminal);
}
