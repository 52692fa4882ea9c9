// Printing a history: one row per revision and PATH, as a table, CSV or
// JSON, with the fields rev, commit, date, path, files, size, loc, lloc,
// comml, ratio.
#ifndef QUORVEL_HISTORY_HISTORY_REPORT_H
#define QUORVEL_HISTORY_HISTORY_REPORT_H

#include <cstdio>
#include <vector>

#include "history/history_rows.h"
#include "report/report_text.h"

// Writes `rows` to `out`; names as the project report writes them. With
// `functions`, each row ends with functions, ccn_max, ccn_mean, ccn_over,
// cogc_max and cogc_mean. False when writing failed.
bool WriteHistoryReport(const std::vector<HistoryRow>& rows, ReportFormat format, FILE* out, bool terminal,
                        bool functions = false);

#endif
