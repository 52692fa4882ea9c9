// The measures of one function definition and the functions of one file,
// as the function scanner finds them.
#ifndef QUORVEL_FUNCTIONS_FUNCTION_RECORD_H
#define QUORVEL_FUNCTIONS_FUNCTION_RECORD_H

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// A block's qualifying prefix: the part it adds ("B::") after the prefix
// of the block around it, so that the functions of long-named or deeply
// nested blocks share one copy of it.
// Invariant: `outer` is an earlier prefix of the same file, or none.
struct FunctionPrefix {
    uint32_t outer;   // the prefix of the block around it, or NO_FUNCTION_PREFIX
    uint32_t offset;  // where the part it adds starts in the file's names
    uint32_t length;  // that part's length in bytes
};

constexpr uint32_t NO_FUNCTION_PREFIX = UINT32_MAX;

// One function definition. Lines are numbered from 1, as the line counter
// ends them.
// Invariant: start <= line <= end; ccnModified <= ccn + switch statements;
// its own name lies in its file's `names` at [nameOffset, nameOffset +
// nameLength); when `prefixed`, the four bytes before it hold the index of
// its blocks' prefix in the file's prefixes (a C function pays nothing for
// it). FunctionName joins the two.
struct FunctionMetrics {
    uint32_t start;          // line of the head's first token
    uint32_t line;           // line of the function's name
    uint32_t end;            // line of the body's closing brace (the file's last line when it never closes)
    uint32_t lloc;           // the counter's logical lines from start to end
    uint32_t ccn;            // 1 + each decision of the body
    uint32_t ccnModified;    // the same with a switch counting 1 in place of its case labels
    uint32_t nameOffset;     // where its own name ("name", "Outer::name") starts in the file's names
    uint32_t depth;          // deepest nesting of braces inside the body; 0 without inner blocks
    uint32_t params;         // parameters; `void` alone is none, `...` is one
    uint32_t cogc;           // cognitive complexity (functions/cognitive_count.h)
    uint32_t comml;          // the counter's comment lines from start to end
    uint32_t doc;            // comment lines of the comment block right above the head (or ending on
                             // its first line); while the file is read, that block's first line, 0 for none
    uint32_t nameLength : 14;  // its own name's length in bytes (at most 4,096)
    uint32_t prefixed : 1;     // blocks around it qualify its name
    uint32_t allowed : 1;      // a comment in the head or body holds "quorvel: allow": no warning at all
    uint32_t docOnHead : 1;    // while the file is read: that block ends on the head's first line
    uint32_t allowMask : 5;    // "quorvel: allow ccn, length": the metrics it is exempt from (ALLOW_*)
};

// The metrics a "quorvel: allow" mark may name.
enum : uint8_t {
    ALLOW_CCN = 1,
    ALLOW_LENGTH = 2,
    ALLOW_DEPTH = 4,
    ALLOW_PARAMS = 8,
    ALLOW_COGC = 16,
};

// A word after "quorvel: allow" that names no metric: the mark exempts
// nothing, and the word is told.
struct AllowNote {
    uint32_t line;     // the mark's line
    std::string word;  // the word as written (letters only)
};

// The functions of one file in the order their bodies open.
struct FileFunctions {
    std::vector<FunctionMetrics> functions;  // by position in the file
    std::vector<FunctionPrefix> prefixes;    // the prefixes of the blocks that hold them
    std::string names;                       // the names' parts, one after another
    std::vector<AllowNote> allowNotes;       // marks with a word that names no metric
};

// The functions of a project's files by the file's full path; a file
// without functions may have no record.
using FunctionFiles = std::unordered_map<std::string, std::shared_ptr<const FileFunctions>>;

// Lines from the head's first line to the closing brace's.
inline uint32_t FunctionLength(const FunctionMetrics& f) { return f.end - f.start + 1; }

#endif
