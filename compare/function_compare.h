// Comparing the functions of two snapshots of a code base: matched by file
// (its path relative to each side's base, as the comparison of the
// projects matches files) and by qualified name, overloads in their order
// in the file. One row per function of either side.
#ifndef QUORVEL_COMPARE_FUNCTION_COMPARE_H
#define QUORVEL_COMPARE_FUNCTION_COMPARE_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "compare/project_compare.h"
#include "functions/function_record.h"
#include "report/report_text.h"
#include "report/report_writer.h"

// One function of either side.
// Invariant: `shown` is the new side's function, or the old side's when it
// was removed; `old` is null when it was added.
struct FunctionCompareRow {
    uint8_t status;                // COMPARE_ADDED, COMPARE_CHANGED, COMPARE_REMOVED or COMPARE_SAME
    uint32_t file;                 // its file in FunctionComparison::files
    const FileFunctions* shown;    // the side shown and its functions
    uint32_t index;                // which of them
    const FileFunctions* old;      // the old side's functions, or null
    uint32_t oldIndex;             // which of them
};

// The comparison of the functions of two projects.
struct FunctionComparison {
    std::vector<std::string> files;        // the full path shown for each file (the new side's, or the old's)
    std::vector<FunctionCompareRow> rows;  // by file in name order, then the new side's functions in line
                                           // order, then the removed ones in theirs
};

// Matches the functions of the files of `comparison` (made without
// leaving out what is the same). A function is "changed" when a measure
// but its lines differs (Length, LLOC, CCN, CCN_Modified, Depth, Params).
// With `changedOnly` the same ones are left out. Files one side could not
// read are passed over.
// With `renames` (a file's full path on the new side to the one it had on
// the old side, as git sees renames), a file added whose old path was
// removed is matched with it, its functions compared rather than added.
FunctionComparison CompareFunctions(const Comparison& comparison, const FunctionFiles& oldFunctions,
                                    const FunctionFiles& newFunctions, bool changedOnly,
                                    const std::unordered_map<std::string, std::string>* renames = nullptr);

// Sorts the rows by a function measure (FUNCTION_BY_*; by file, the order
// made) in `order`; ties keep their order.
void SortFunctionComparison(FunctionComparison* comparison, uint8_t key, uint8_t order);

// New minus old of a row's measure `key` (FUNCTION_BY_CCN, _LENGTH,
// _COGC): a removed function's is minus its own, an added one's its own.
int64_t FunctionCompareDelta(const FunctionCompareRow& row, uint8_t key);

// The columns of a comparison of functions: those of the function report,
// then Status, CCN_Delta, Length_Delta and CogC_Delta.
const ReportLayout& FunctionCompareLayout();

// Where those four stand in FunctionCompareLayout.
enum : uint8_t {
    FUNCTION_COMPARE_STATUS = 13,
    FUNCTION_COMPARE_CCN_DELTA = 14,
    FUNCTION_COMPARE_LENGTH_DELTA = 15,
    FUNCTION_COMPARE_COGC_DELTA = 16,
};

// Writes the rows: the columns of the function report for the side shown,
// then Status, CCN_Delta, Length_Delta and CogC_Delta (new minus old). False when
// writing failed.
bool WriteFunctionComparison(const FunctionComparison& comparison, ReportFormat format, FILE* out, bool terminal);

#endif
