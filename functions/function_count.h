// Counting a file with its functions: the line counter and the function
// scanner read the same blocks, so a file is read once for both, and each
// function's logical lines and comment lines are the counter's own.
#ifndef QUORVEL_FUNCTIONS_FUNCTION_COUNT_H
#define QUORVEL_FUNCTIONS_FUNCTION_COUNT_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "functions/function_record.h"
#include "functions/function_scanner.h"
#include "model/line_counter.h"

// One count in progress.
// Invariant: counter.codeLines points at codeLines, counter.commentLines
// at commentLines.
struct FunctionCount {
    LineCounter counter;                 // the line counter
    std::vector<uint64_t> codeLines;     // bit n for each line n (from 0) with code
    std::vector<uint64_t> commentLines;  // bit n for each comment line n
    FunctionScanner scanner;          // the function scanner
};

// Starts a count. The record must not move until it is finished.
void FunctionCountInit(FunctionCount* count);

// Reads the next `length` bytes of the file into both.
void FunctionCountFeed(FunctionCount* count, const uint8_t* bytes, size_t length);

// Ends a count of `size` bytes: the counts into `stats` (its path left as
// it is), the functions with their logical lines into `out`.
void FunctionCountFinish(FunctionCount* count, uint64_t size, FileStats* stats, FileFunctions* out);

// Whether the file's name says C or C++ (.c, .cpp, .h, .hpp and the rest):
// only those are scanned for functions.
bool HoldsFunctions(std::string_view path);

// CountFile, with the functions of a C or C++ file in `out` (none for any
// other file, or after a failure).
int8_t CountFileFunctions(FileStats* stats, char* path, FileFunctions* out);

// CountBytes, with the functions in `out`.
void CountBytesFunctions(FileStats* stats, const uint8_t* bytes, size_t length, FileFunctions* out);

#endif
