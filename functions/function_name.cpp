/*
 * Rebuilds a function's qualified name from the pieces kept in FileFunctions. The index of the
 * innermost prefix sits in `names` just before the function's own part; from there the `outer`
 * links lead outwards, and the parts are joined in reverse. Joined names are cut on whole UTF-8
 * characters, while a function without a prefix uses its own part as it is.
 */
#include "functions/function_name.h"

#include <cstring>
#include <vector>

size_t CompleteCharacters(std::string_view text) {
    // The last lead byte within three bytes of the end, and whether the
    // bytes after it are as many as it announces.
    for (size_t back = 1; back <= 4 && back <= text.size(); ++back) {
        const unsigned char c = static_cast<unsigned char>(text[text.size() - back]);
        if ((c & 0xC0) == 0x80) continue;
        // For the bytes 61 E2 82 the lead E2 is found at back = 2 but needs 3, so the length
        // returned is 1.
        const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return back < need ? text.size() - back : text.size();
    }
    return text.size();
}

size_t WholeCharacters(std::string_view text, size_t limit) {
    return text.size() <= limit ? text.size() : CompleteCharacters(text.substr(0, limit));
}

uint32_t FunctionPrefixOf(const FileFunctions& file, const FunctionMetrics& f) {
    if (!f.prefixed) return NO_FUNCTION_PREFIX;
    uint32_t prefix = NO_FUNCTION_PREFIX;
    // The index lies as raw bytes amid text, at any alignment, so it is copied out rather than
    // read through a pointer.
    memcpy(&prefix, file.names.data() + f.nameOffset - sizeof prefix, sizeof prefix);
    return prefix;
}

namespace {

// A function's own part of its name: the scanner cut it on a whole
// character, at most kMostFunctionName bytes.
std::string_view OwnName(const FileFunctions& file, const FunctionMetrics& f) {
    return std::string_view(file.names).substr(f.nameOffset, f.nameLength);
}

}  // namespace

void FunctionNameInto(const FileFunctions& file, const FunctionMetrics& f, std::string* name) {
    const std::string_view own = OwnName(file, f);
    if (!f.prefixed) {
        name->assign(own);
        return;
    }
    std::vector<std::string_view> parts;  // innermost first
    for (uint32_t p = FunctionPrefixOf(file, f); p != NO_FUNCTION_PREFIX; p = file.prefixes[p].outer) {
        const FunctionPrefix& prefix = file.prefixes[p];
        parts.push_back(std::string_view(file.names).substr(prefix.offset, prefix.length));
    }
    name->clear();
    for (size_t i = parts.size(); i-- > 0 && name->size() <= kMostFunctionName;) name->append(parts[i]);
    // One byte past the limit is let in on purpose: it tells WholeCharacters that the name was
    // cut. At exactly the limit the name would pass as whole, even when it ends inside a
    // character.
    if (name->size() <= kMostFunctionName) name->append(own.substr(0, kMostFunctionName + 1 - name->size()));
    name->resize(WholeCharacters(*name, kMostFunctionName));
}

std::string FunctionName(const FileFunctions& file, const FunctionMetrics& f) {
    std::string name;
    FunctionNameInto(file, f, &name);
    return name;
}

int CompareFunctionNames(const FileFunctions& fileA, const FunctionMetrics& a, const FileFunctions& fileB,
                         const FunctionMetrics& b) {
    // Without prefixes the own parts are the full names, and comparing them in place builds no
    // strings.
    if (!a.prefixed && !b.prefixed) return OwnName(fileA, a).compare(OwnName(fileB, b));
    return FunctionName(fileA, a).compare(FunctionName(fileB, b));
}
