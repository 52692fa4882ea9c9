// Feeds arbitrary bytes to the function scanner, with the line counter.
// Nothing may crash, hang or leak; where blocks end changes nothing; every
// function found keeps its record's invariants.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "functions/function_count.h"
#include "functions/function_name.h"

namespace {

// The measures of every function, as text to compare.
std::string Describe(const FileFunctions& file) {
    std::string text;
    for (const FunctionMetrics& f : file.functions) {
        text += FunctionName(file, f) + "|" + std::to_string(f.start) + "|" + std::to_string(f.line) +
                "|" + std::to_string(f.end) + "|" + std::to_string(f.lloc) + "|" + std::to_string(f.ccn) + "|" +
                std::to_string(f.ccnModified) + "|" + std::to_string(f.depth) + "|" + std::to_string(f.params) + "|" +
                std::to_string(f.allowed) + "\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FileStats whole{0, 0, 0, 0, nullptr, 0.0f};
    FileFunctions inOne;
    CountBytesFunctions(&whole, data, size, &inOne);
    for (const FunctionMetrics& f : inOne.functions) {
        if (!(f.start >= 1 && f.start <= f.line && f.line <= f.end && f.lloc <= FunctionLength(f) &&
              f.lloc <= whole.lloc && f.ccn >= 1 && f.nameOffset + f.nameLength <= inOne.names.size() &&
              (FunctionPrefixOf(inOne, f) == NO_FUNCTION_PREFIX || FunctionPrefixOf(inOne, f) < inOne.prefixes.size()) &&
              FunctionName(inOne, f).size() <= kMostFunctionName)) {
            abort();
        }
    }
    // The same bytes in blocks of a size the first byte picks.
    const size_t block = size == 0 ? 1 : 1 + data[0] % 13;
    FunctionCount count;
    FunctionCountInit(&count);
    for (size_t at = 0; at < size; at += block) FunctionCountFeed(&count, data + at, size - at < block ? size - at : block);
    FileStats split{0, 0, 0, 0, nullptr, 0.0f};
    FileFunctions inBlocks;
    FunctionCountFinish(&count, size, &split, &inBlocks);
    if (Describe(inOne) != Describe(inBlocks) || split.lloc != whole.lloc || split.loc != whole.loc) abort();
    return 0;
}
