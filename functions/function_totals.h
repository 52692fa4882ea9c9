// The function totals of files and folders: how many functions, the
// highest and the mean complexity (cyclomatic and cognitive), and how many
// are above a limit.
#ifndef QUORVEL_FUNCTIONS_FUNCTION_TOTALS_H
#define QUORVEL_FUNCTIONS_FUNCTION_TOTALS_H

#include <cstdint>
#include <string>
#include <unordered_map>

#include "functions/function_record.h"

// The totals of a file, or of the files below a folder.
struct FunctionTotals {
    uint64_t functions = 0;  // functions counted
    uint64_t ccnSum = 0;     // their complexities added
    uint32_t ccnMax = 0;     // the highest complexity, 0 without functions
    uint64_t over = 0;       // functions whose complexity is above the limit
    uint64_t cogcSum = 0;    // their cognitive complexities added
    uint32_t cogcMax = 0;    // the highest cognitive complexity, 0 without functions
};

// The totals of one file's functions.
FunctionTotals FileTotals(const FileFunctions& file, uint32_t ccnLimit);

// Adds `more` to `sum` (the highest of both highest).
void AddTotals(FunctionTotals* sum, const FunctionTotals& more);

// Totals by full path: of files, and of folders ("/" for the root).
using FunctionTotalsByPath = std::unordered_map<std::string, FunctionTotals>;

// The totals of every file of `files` and of every folder above one, by
// full path ("/" for the root). A path without functions is not there.
FunctionTotalsByPath TotalsByPath(const FunctionFiles& files, uint32_t ccnLimit);

// The totals of `path` (zero for a path without functions or no path).
FunctionTotals TotalsAt(const FunctionTotalsByPath& totals, const char* path);

// The mean complexity (0 without functions).
double CcnMean(const FunctionTotals& totals);

// The mean complexity with two decimals ("3.25"; "0.00" without functions).
std::string CcnMeanText(const FunctionTotals& totals);

// The mean cognitive complexity, and with two decimals.
double CogcMean(const FunctionTotals& totals);
std::string CogcMeanText(const FunctionTotals& totals);

#endif
