// Printing a project as a table, CSV or JSON, one row per entry of the
// flat list in its current order.
#ifndef QUORVEL_REPORT_PROJECT_REPORT_H
#define QUORVEL_REPORT_PROJECT_REPORT_H

#include <cstdio>
#include <string>
#include <vector>

#include "functions/function_totals.h"
#include "model/project_tree.h"
#include "report/report_text.h"
#include "report/report_writer.h"

// The columns of ProjectLayout.
enum : uint8_t {
    PROJECT_COLUMN_INDEX,
    PROJECT_COLUMN_NAME,
    PROJECT_COLUMN_SIZE,
    PROJECT_COLUMN_LOC,
    PROJECT_COLUMN_LLOC,
    PROJECT_COLUMN_COMML,
    PROJECT_COLUMN_RATIO,
    PROJECT_COLUMN_TYPE,
    PROJECT_COLUMN_FUNCTIONS,  // the function totals of the file, or of the folder's files
    PROJECT_COLUMN_CCN_MAX,
    PROJECT_COLUMN_CCN_MEAN,
    PROJECT_COLUMN_COGC_MAX,
};

// The columns of a project's rows (PROJECT_COLUMN_*), in every form.
const ReportLayout& ProjectLayout();

// Writes every entry of `tree` to `out`. The table shows names through
// Printable; JSON is valid UTF-8 whatever the names hold (JsonEscape's
// escaped form); CSV keeps names byte for byte, unless `terminal` is set:
// then names go through Printable there too, so no name can send control
// sequences to the user's terminal. False when writing failed.
// With `entries`, only those entries of the flat list, in that order,
// numbered from 1 (the rows a filtered list shows).
// With `totals` (the function columns a list shows), each row also gives
// its file's or folder's Functions, CCN Max, CCN Mean and CogC Max, after
// Comment Ratio.
bool WriteReport(ProjectTree* tree, ReportFormat format, FILE* out, bool terminal = false,
                 const std::vector<uint32_t>* entries = nullptr, const FunctionTotalsByPath* totals = nullptr);

#endif
