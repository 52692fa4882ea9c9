/*
 * Sums the measures of functions per file and rolls each file's totals up into every folder above
 * it, keyed by path. TotalsByPath drives this: FileTotals reduces one file's records and AddTotals
 * merges the result into each ancestor. Sums and maxima are stored rather than means because they
 * can be merged; CcnMean and CogcMean divide only when asked. TotalsAt reads the finished map
 * without inserting into it.
 */
#include "functions/function_totals.h"

#include <algorithm>
#include <cstdio>

void AddTotals(FunctionTotals* to, const FunctionTotals& from) {
    to->functions += from.functions;
    to->ccnSum += from.ccnSum;
    to->ccnMax = std::max(to->ccnMax, from.ccnMax);
    to->over += from.over;
    to->cogcSum += from.cogcSum;
    to->cogcMax = std::max(to->cogcMax, from.cogcMax);
}

FunctionTotals FileTotals(const FileFunctions& file, uint32_t ccnLimit) {
    FunctionTotals own;
    for (const FunctionMetrics& f : file.functions) {
        own.functions++;
        own.ccnSum += f.ccn;
        own.ccnMax = std::max(own.ccnMax, f.ccn);
        if (f.ccn > ccnLimit) own.over++;
        own.cogcSum += f.cogc;
        own.cogcMax = std::max(own.cogcMax, f.cogc);
    }
    return own;
}

FunctionTotalsByPath TotalsByPath(const FunctionFiles& files, uint32_t ccnLimit) {
    FunctionTotalsByPath totals;
    for (const auto& file : files) {
        if (!file.second || file.second->functions.empty()) continue;
        const FunctionTotals own = FileTotals(*file.second, ccnLimit);
        totals[file.first] = own;
        const std::string& path = file.first;
        if (path.size() > 1 && path[0] == '/') AddTotals(&totals["/"], own);
        // The search starts at 1 to pass the leading '/', which the line above credits to the
        // root. "/a/b/c.cpp" thus adds to "/a" at the second slash and to "/a/b" at the third; the
        // file's own entry was set before.
        for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
            AddTotals(&totals[path.substr(0, slash)], own);
        }
    }
    return totals;
}

FunctionTotals TotalsAt(const FunctionTotalsByPath& totals, const char* path) {
    if (path == nullptr) return FunctionTotals();
    const auto found = totals.find(path);
    return found == totals.end() ? FunctionTotals() : found->second;
}

double CcnMean(const FunctionTotals& t) {
    return t.functions == 0 ? 0.0 : static_cast<double>(t.ccnSum) / static_cast<double>(t.functions);
}

namespace {

std::string TwoDecimals(double value) {
    char text[64];
    snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

std::string CcnMeanText(const FunctionTotals& t) { return TwoDecimals(CcnMean(t)); }

double CogcMean(const FunctionTotals& t) {
    return t.functions == 0 ? 0.0 : static_cast<double>(t.cogcSum) / static_cast<double>(t.functions);
}

std::string CogcMeanText(const FunctionTotals& t) { return TwoDecimals(CogcMean(t)); }
