/*
 * Runs the line counter and the function scanner over the same bytes, then joins their results.
 * The counter marks code and comment lines in two bitmaps held by the FunctionCount, while the
 * scanner finds each function's first and last line. At the finish the set bits inside a
 * function's range become its lloc and comml. The order is init, feed block by block, finish;
 * CountFileFunctions has CountFileWith read a path, CountBytesFunctions takes bytes already in
 * memory.
 */
#include "functions/function_count.h"

#include <algorithm>

namespace {

// Set bits of `bits` among bits [from, to).
uint32_t CountBits(const std::vector<uint64_t>& bits, uint64_t from, uint64_t to) {
    // Lines past the bitmap's end have no bit and count as zero.
    to = std::min<uint64_t>(to, bits.size() * 64);
    uint32_t count = 0;
    for (uint64_t i = from; i < to;) {
        const uint64_t word = bits[i / 64] >> (i % 64);
        const uint64_t take = std::min<uint64_t>(64 - i % 64, to - i);
        // A full word gets its mask apart, since shifting a 64-bit value by 64 is undefined. Bits
        // [70, 130) take 58 from word 1, then 2 from word 2 with mask 3.
        const uint64_t mask = take == 64 ? ~uint64_t{0} : (uint64_t{1} << take) - 1;
        count += static_cast<uint32_t>(__builtin_popcountll(word & mask));
        i += take;
    }
    return count;
}

}  // namespace

void FunctionCountInit(FunctionCount* count) {
    CounterInit(&count->counter);
    count->codeLines.clear();
    count->commentLines.clear();
    count->counter.codeLines = &count->codeLines;
    count->counter.commentLines = &count->commentLines;
    ScannerInit(&count->scanner);
}

void FunctionCountFeed(FunctionCount* count, const uint8_t* bytes, size_t length) {
    CounterFeed(&count->counter, bytes, length);
    ScannerFeed(&count->scanner, bytes, length);
}

void FunctionCountFinish(FunctionCount* count, uint64_t size, FileStats* stats, FileFunctions* out) {
    StatsFromCounter(stats, count->counter, size);
    ScannerFinish(&count->scanner, out);
    for (FunctionMetrics& f : out->functions) {
        f.lloc = CountBits(count->codeLines, f.start - 1, f.end);
        f.comml = CountBits(count->commentLines, f.start - 1, f.end);
        // The scanner leaves the doc block's first line; the block ends
        // right above the head or on its first line.
        const uint32_t docEnd = f.docOnHead ? f.start : f.start - 1;
        f.doc = f.doc != 0 ? CountBits(count->commentLines, f.doc - 1, docEnd) : 0;
        f.docOnHead = 0;
    }
}

bool HoldsFunctions(std::string_view path) {
    static const char* const kExtensions[] = {"c",  "cc",  "cpp", "cxx", "c++", "h",   "hh",  "hpp", "hxx",
                                              "h++", "inl", "ipp", "tcc", "tpp", "cu",  "cuh", "C",   "H"};
    const size_t dot = path.rfind('.');
    // A dot with a slash after it belongs to a directory, as in `lib.c/notes`, and gives no
    // extension.
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return false;
    const std::string_view extension = path.substr(dot + 1);
    for (const char* e : kExtensions) {
        if (extension == e) return true;
    }
    return false;
}

int8_t CountFileFunctions(FileStats* stats, char* path, FileFunctions* out) {
    *out = FileFunctions();
    if (path == nullptr || !HoldsFunctions(path)) return CountFile(stats, path);
    FunctionCount count;
    FunctionCountInit(&count);
    const int8_t result = CountFileWith(stats, path, &count.counter, [&count](const uint8_t* bytes, size_t length) {
        ScannerFeed(&count.scanner, bytes, length);
    });
    // A failed read leaves `out` empty, as reset above.
    if (result != COUNT_OK) return result;
    FunctionCountFinish(&count, stats->size, stats, out);
    return result;
}

void CountBytesFunctions(FileStats* stats, const uint8_t* bytes, size_t length, FileFunctions* out) {
    FunctionCount count;
    FunctionCountInit(&count);
    FunctionCountFeed(&count, bytes, length);
    FunctionCountFinish(&count, length, stats, out);
}
