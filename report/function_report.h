// Printing functions: one row per function of a project's files, the
// function totals of every file and folder, and the warnings for functions
// over a limit, in the form compilers and editors read.
#ifndef QUORVEL_REPORT_FUNCTION_REPORT_H
#define QUORVEL_REPORT_FUNCTION_REPORT_H

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "functions/function_record.h"
#include "model/project_tree.h"
#include "report/report_text.h"
#include "report/report_writer.h"

// What function rows are sorted by; ties keep the file's place in the
// list and the function's place in the file.
enum : uint8_t {
    FUNCTION_BY_FILE,    // the file's place in the list, then the line
    FUNCTION_BY_NAME,    // the qualified name, byte by byte
    FUNCTION_BY_CCN,     // complexity
    FUNCTION_BY_LENGTH,  // lines
    FUNCTION_BY_LLOC,    // logical lines
    FUNCTION_BY_DEPTH,   // nesting depth
    FUNCTION_BY_PARAMS,  // parameters
    FUNCTION_BY_COGC,    // cognitive complexity
};

// A file of the report: its entry in the project's flat list and its
// functions (owned by the FunctionFiles listed).
struct FunctionFileRef {
    uint32_t entry;                  // the file's entry
    const FileFunctions* functions;  // its functions
};

// One function of the report: eight bytes, as the Linux tree has 600,000.
struct FunctionRow {
    uint32_t file;   // its file's place in FunctionRows::files
    uint32_t index;  // which of that file's functions
};

// The functions of a report in the order printed.
struct FunctionRows {
    std::vector<FunctionFileRef> files;  // the files that have functions, in list order
    std::vector<FunctionRow> rows;       // every function, in the order printed
};

inline const FunctionMetrics& RowMetrics(const FunctionRows& rows, const FunctionRow& row) {
    return rows.files[row.file].functions->functions[row.index];
}

// The report's columns of a function (File, Line, End, Function, Length,
// LLOC, CCN, CCN_Modified, Depth, Params, CogC, CommL, Doc), for the
// reports that show more.
const std::vector<ReportColumn>& FunctionColumns();

// Those columns in every form, in that order.
const ReportLayout& FunctionLayout();

// What each of those columns counts, in a sentence (a list header's
// tooltip); "" for File and Function.
const std::vector<const char*>& FunctionColumnTips();

// A function's values in those columns, its file's path first.
void FunctionValues(const std::string& path, const FileFunctions& file, const FunctionMetrics& f,
                    std::vector<std::string>* values);

// The number in column `column` of FunctionColumns() (any but File and
// Function).
uint32_t FunctionColumnValue(const FunctionMetrics& f, size_t column);

// The measure `key` sorts by (FUNCTION_BY_CCN and the other measures).
uint32_t FunctionKeyValue(const FunctionMetrics& f, uint8_t key);

// The functions of the project's files (from `files`) in list order, then
// sorted by `key` in `order` (ORDER_ASCENDING or ORDER_DESCENDING).
FunctionRows ListFunctionRows(ProjectTree* tree, const FunctionFiles& files, uint8_t key, uint8_t order);

// Writes `rows` in `format` (the columns of FunctionColumns), each file's
// path from the
// project's entry. False when writing failed.
bool WriteFunctionReport(ProjectTree* tree, const FunctionRows& rows, ReportFormat format, FILE* out, bool terminal);

// The same, each file's path from `pathOf`.
bool WriteFunctionRows(const FunctionRows& rows, const std::function<std::string(const FunctionFileRef& file)>& pathOf,
                       ReportFormat format, FILE* out, bool terminal);

// Writes one row per entry of the project in list order: Name, Functions,
// CCN_Max, CCN_Mean (two decimals), Over (functions whose CCN is above
// `ccnLimit`), CogC_Max and CogC_Mean; a folder gives the totals of the
// files below it.
bool WriteFunctionSummary(ProjectTree* tree, const FunctionFiles& files, uint32_t ccnLimit, ReportFormat format,
                          FILE* out, bool terminal);

// Limits for warnings; 0 sets none.
struct FunctionLimits {
    uint32_t ccn;     // complexity
    uint32_t length;  // lines
    uint32_t depth;   // nesting depth
    uint32_t params;  // parameters
    uint32_t cogc;    // cognitive complexity
};

// One measure a limit holds functions to.
struct FunctionCheck {
    uint8_t key;       // FUNCTION_BY_CCN, _LENGTH, _DEPTH, _PARAMS or _COGC
    uint32_t limit;    // the limit; 0 sets none
    const char* form;  // how a warning words the measure: "has complexity" (the value follows),
                       // "has %u parameters"
};

// The checks of `limits`, in the order a function's warnings are listed.
std::vector<FunctionCheck> FunctionChecks(const FunctionLimits& limits);

// Whether a "quorvel: allow" mark exempts `f` from the check of `key`.
bool FunctionAllows(const FunctionMetrics& f, uint8_t key);

#endif
