// A CSV report read back by the names of its columns, so that a test
// states the columns it checks and a column added later changes nothing
// for it.
#ifndef QUORVEL_TESTS_SUPPORT_CSV_TABLE_H
#define QUORVEL_TESTS_SUPPORT_CSV_TABLE_H

#include <string>
#include <vector>

// The header's names and each row's cells.
struct CsvTable {
    std::vector<std::string> header;            // the first line's names
    std::vector<std::vector<std::string>> rows;  // the cells of every later line
};

// Reads CSV as the reports write it: CR LF (or LF) ends a line outside
// quotes; a quoted field may hold commas, quotes doubled and line ends.
CsvTable ReadCsv(const std::string& text);

// Every row's cells under `columns`, in that order, joined by ',': one
// string a row ("a.c,1,1"). A name the header lacks gives "?" cells.
std::vector<std::string> CsvLines(const CsvTable& table, const std::vector<std::string>& columns);

#endif
