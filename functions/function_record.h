// The measures of one function definition and the functions of one file,
// as the function scanner finds them.
#ifndef QUORVEL_FUNCTIONS_FUNCTION_RECORD_H
#define QUORVEL_FUNCTIONS_FUNCTION_RECORD_H

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One function definition. Lines are numbered from 1, as the line counter
// ends them.
// Invariant: start <= line <= end; ccnModified <= ccn + switch statements;
// the name lies in its file's `names` at [nameOffset, nameOffset + nameLength).
struct FunctionMetrics {
    uint32_t start;        // line of the head's first token
    uint32_t line;         // line of the function's name
    uint32_t end;          // line of the body's closing brace (the file's last line when it never closes)
    uint32_t lloc;         // the counter's logical lines from start to end
    uint32_t ccn;          // 1 + each decision of the body
    uint32_t ccnModified;  // the same with a switch counting 1 in place of its case labels
    uint32_t nameOffset;   // where the qualified name starts in the file's names
    uint16_t nameLength;   // its length in bytes
    uint16_t depth;        // deepest nesting of braces inside the body; 0 without inner blocks
    uint16_t params;       // parameters; `void` alone is none, `...` is one
    bool allowed;          // a comment in the head or body holds "quorvel: allow"
};

// The functions of one file in the order their bodies open.
struct FileFunctions {
    std::vector<FunctionMetrics> functions;  // by position in the file
    std::string names;                       // every function's qualified name, one after another
};

// The functions of a project's files by the file's full path; a file
// without functions may have no record.
using FunctionFiles = std::unordered_map<std::string, std::shared_ptr<const FileFunctions>>;

// Lines from the head's first line to the closing brace's.
inline uint32_t FunctionLength(const FunctionMetrics& f) { return f.end - f.start + 1; }

inline std::string_view FunctionName(const FileFunctions& file, const FunctionMetrics& f) {
    return std::string_view(file.names).substr(f.nameOffset, f.nameLength);
}

#endif
