// The three printed forms of every report (a table for people, CSV, JSON),
// written from one table of columns: a report says once what its columns
// are called in each form and what kind of value each holds, and hands in
// its rows as text; the writers do the rest alike for every report.
#ifndef QUORVEL_REPORT_REPORT_WRITER_H
#define QUORVEL_REPORT_REPORT_WRITER_H

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "report/report_text.h"

// What a column holds, which says how each form writes it.
enum : uint8_t {
    CELL_NUMBER,  // a number in decimal ("12", "3.25"): as it is; a bare JSON number
    CELL_DELTA,   // a signed number ("-3", "12"): "+12" in the table; a bare JSON number
    CELL_WORD,    // a word ("DIR", "changed", "0.25"): as it is; a JSON string
    CELL_NAME,    // a path's bytes: Printable in the table (and in CSV on a terminal),
                  // a CSV field byte for byte, valid UTF-8 in JSON
    CELL_INDEX,   // the row's place in what is shown, from 1: written as a number
};

// One column of a report.
struct ReportColumn {
    const char* tableTitle;  // its head in the table
    const char* csvTitle;    // its name in CSV's header line
    const char* jsonKey;     // its key in each JSON object
    uint8_t cell;            // CELL_*
    bool right;              // aligned right in the table
};

// A report's columns and the order each form shows them in (positions in
// `columns`).
struct ReportLayout {
    std::vector<ReportColumn> columns;  // every column once
    std::vector<size_t> tableOrder;     // the table's columns, left to right
    std::vector<size_t> csvOrder;       // CSV's fields
    std::vector<size_t> jsonOrder;      // each JSON object's members
};

// Row `row` of a report: its values as text, one per column of the layout,
// in the layout's column order. False for a row that is not printed.
using ReportRow = std::function<bool(size_t row, std::vector<std::string>* values)>;

// Writes `rows` rows in `format` to `out` and flushes: the table with a
// head line and aligned columns; CSV with its header line, fields
// separated by commas, lines ended by CR LF; JSON as an array of objects,
// one a line. False when writing failed.
bool WriteReportRows(const ReportLayout& layout, size_t rows, const ReportRow& row, ReportFormat format, FILE* out,
                     bool terminal);

#endif
