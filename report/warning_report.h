// The warnings of functions over a limit, in the forms editors and CI
// systems read: compiler lines (gcc), SARIF 2.1.0 (GitHub code scanning),
// checkstyle 4.3 XML (Jenkins) and the JSON of GitLab Code Quality (Code
// Climate's issues). Paths are relative to the current folder when the file
// lies below it, as compilers print them; names and paths are shown as the
// reports show them (Printable) and escaped for each form.
#ifndef QUORVEL_REPORT_WARNING_REPORT_H
#define QUORVEL_REPORT_WARNING_REPORT_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "report/function_report.h"

// The forms (--warn-format).
enum : uint8_t { WARN_GCC, WARN_SARIF, WARN_CHECKSTYLE, WARN_CODECLIMATE };

// A function over a limit.
struct FunctionWarning {
    std::string path;     // its file's full path
    std::string name;     // its qualified name
    uint32_t line;        // the line of its name
    uint32_t end;         // the line of its closing brace
    FunctionCheck check;  // the limit it is over
    uint32_t value;       // its measure
    std::string why;      // after the limit: "was 14", "new function", or ""
};

// The warnings of the functions of `rows` for each limit they are above,
// unless a comment in them allows it, in the order of the rows.
std::vector<FunctionWarning> ListFunctionWarnings(ProjectTree* tree, const FunctionRows& rows,
                                                  const FunctionLimits& limits);

// The metric's word in rule names: "ccn", "length", "depth", "params",
// "cogc".
const char* CheckWord(uint8_t key);

// `path` as warnings name it: below `folder` (the current folder, without
// a trailing '/'), relative to it; anywhere else, as it is.
std::string WarningPath(const std::string& path, const std::string& folder);

// Writes `warnings` in `format` (WARN_*), paths relative to `folder`. The
// SARIF log and the JSON array are valid with no warning at all. False when
// writing failed.
bool WriteWarnings(const std::vector<FunctionWarning>& warnings, uint8_t format, const std::string& folder,
                   FILE* out);

#endif
