// Printing a project as a table, CSV or JSON, one row per entry of the
// flat list in its current order.
#ifndef QUORVEL_CLI_REPORT_H
#define QUORVEL_CLI_REPORT_H

#include <cstdio>
#include <string>

#include "model/project_tree.h"

enum ReportFormat { FORMAT_TABLE, FORMAT_CSV, FORMAT_JSON };

// Writes every entry of `tree` to `out`. False when writing failed.
bool WriteReport(ProjectTree* tree, ReportFormat format, FILE* out);

// `bytes` as the contents of a JSON string: '\' and '"' escaped, bytes
// below 0x20 as \b \f \n \r \t or \u00XX, every other byte as it is.
std::string JsonEscape(const char* bytes);

// `bytes` as one CSV field: quoted, with quotes doubled, when it holds a
// comma, a quote, CR or LF.
std::string CsvField(const char* bytes);

// A name for people: control bytes shown as \xNN, so it stays on one line.
std::string Printable(const char* bytes);

#endif
