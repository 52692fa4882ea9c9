// The qualified name of a function found by the scanner: the prefix of the
// blocks around it (namespaces, classes), shared by every function they
// hold, then its own part as written in its head.
#ifndef QUORVEL_FUNCTIONS_FUNCTION_NAME_H
#define QUORVEL_FUNCTIONS_FUNCTION_NAME_H

#include <cstddef>
#include <string>
#include <string_view>

#include "functions/function_record.h"

// The longest qualified name kept, in bytes; a longer one is cut there.
constexpr size_t kMostFunctionName = 4096;

// The length of `text` (cut from something longer) without a UTF-8
// character it ends inside of: bytes a lead byte announces and that are
// missing take the lead byte away too.
size_t CompleteCharacters(std::string_view text);

// The length of `text` cut to at most `limit` bytes without splitting a
// UTF-8 character: a cut that would fall inside one falls before it.
size_t WholeCharacters(std::string_view text, size_t limit);

// The prefix of the blocks around `f` in the file's prefixes, or
// NO_FUNCTION_PREFIX.
uint32_t FunctionPrefixOf(const FileFunctions& file, const FunctionMetrics& f);

// The qualified name ("a::B::name"), cut at kMostFunctionName bytes on a
// whole character.
std::string FunctionName(const FileFunctions& file, const FunctionMetrics& f);

// The same into `name`, whose room is used again.
void FunctionNameInto(const FileFunctions& file, const FunctionMetrics& f, std::string* name);

// Orders two functions by their qualified names, bytewise: < 0, 0 or > 0.
int CompareFunctionNames(const FileFunctions& fileA, const FunctionMetrics& a, const FileFunctions& fileB,
                         const FunctionMetrics& b);

#endif
