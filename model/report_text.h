// The cells of a printed report: its formats, names made safe for a
// terminal, CSV fields. Shared by the project report and the comparison.
#ifndef QUORVEL_MODEL_REPORT_TEXT_H
#define QUORVEL_MODEL_REPORT_TEXT_H

#include <string>
#include <vector>

enum ReportFormat { FORMAT_TABLE, FORMAT_CSV, FORMAT_JSON };

// A name for people: control bytes shown as \xNN, so it stays on one line.
std::string Printable(const char* bytes);

// `bytes` as one CSV field: quoted, with quotes doubled, when it holds a
// comma, a quote, CR or LF.
std::string CsvField(const char* bytes);

// The rows as a table: every column as wide as its widest cell (UTF-8
// continuation bytes take no column), two spaces between columns, a column
// aligned right where `right` says so, each row ending in a newline.
std::string TableText(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& right);

#endif
