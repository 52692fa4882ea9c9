// Printing the rows of a comparison as a table, CSV or JSON, in the order
// given. quorvel-cli prints it; the desktop program saves its CSV.
#ifndef QUORVEL_COMPARE_COMPARE_REPORT_H
#define QUORVEL_COMPARE_COMPARE_REPORT_H

#include <cstdint>
#include <cstdio>
#include <vector>

#include "compare/project_compare.h"
#include "report/report_text.h"
#include "report/report_writer.h"

// The columns of a comparison's entries, in every form: #, Name, Type,
// Status, then each count and its change (Size, ±Size ... CommL, ±CommL),
// Ratio and Old ratio.
const ReportLayout& CompareLayout();

// Writes the entries of `rows` to `out` (each folder of a run on a line of
// its own, see compare_entries.h), numbered from 1; with `shown`, the
// entries of those numbers alone, in its order. The table gives the deltas a
// sign ("+12", "-3", "0"); CSV and JSON give them as plain numbers. Names
// are treated as in the project's report: through Printable in the table
// (and in CSV when `terminal` is set), byte for byte in CSV otherwise,
// valid UTF-8 in JSON. False when writing failed.
// `names` are the comparison's names.
bool WriteCompareReport(const std::vector<CompareRow>& rows, const CompareNames& names, ReportFormat format, FILE* out,
                        bool terminal = false, const std::vector<uint32_t>* shown = nullptr);

#endif
