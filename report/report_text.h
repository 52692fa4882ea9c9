// The cells of a printed report: its formats, names made safe for a
// terminal, CSV fields. Shared by the project report and the comparison.
#ifndef QUORVEL_REPORT_REPORT_TEXT_H
#define QUORVEL_REPORT_REPORT_TEXT_H

#include <cstdint>
#include <string>
#include <vector>

enum ReportFormat { FORMAT_TABLE, FORMAT_CSV, FORMAT_JSON };

// A count in full, in decimal.
std::string UnsignedText(uint64_t value);

// A change with its sign, as people read it: "+12", "-3", "0".
std::string SignedText(int64_t delta);

// A comment ratio as every report and list shows it: "%.2f".
std::string RatioText(float ratio);

// "DIR" or "FILE" for NODE_DIR or NODE_FILE, as reports and project files
// name them.
const char* NodeTypeText(uint8_t type);

// A name for people: control bytes shown as \xNN, so it stays on one line.
std::string Printable(const char* bytes);

// `bytes` as one CSV field: quoted, with quotes doubled, when it holds a
// comma, a quote, CR or LF.
std::string CsvField(const char* bytes);

// A table, one row at a time, so it need not be held whole: WidenColumns
// over every row first makes every column as wide as its widest cell (UTF-8
// continuation bytes take no column); then TableLine gives each row, two
// spaces between columns, a column aligned right where `right` says so,
// ending in a newline.
void WidenColumns(const std::vector<std::string>& row, std::vector<size_t>* widths);
std::string TableLine(const std::vector<std::string>& row, const std::vector<size_t>& widths,
                      const std::vector<bool>& right);

#endif
