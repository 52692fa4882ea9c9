#include "compare/function_gate.h"

#include <string>

#include "report/report_text.h"

size_t WriteGateWarnings(const FunctionComparison& comparison, const FunctionLimits& limits, bool every, FILE* out,
                         bool* failed) {
    size_t written = 0;
    const std::vector<FunctionCheck> checks = FunctionChecks(limits);
    for (const FunctionCompareRow& row : comparison.rows) {
        if (row.status == COMPARE_REMOVED || row.status == COMPARE_UNREADABLE) continue;
        const FunctionMetrics& f = row.shown->functions[row.index];
        if (f.allowed) continue;
        const FunctionMetrics* before = row.old != nullptr ? &row.old->functions[row.oldIndex] : nullptr;
        for (const FunctionCheck& check : checks) {
            const uint32_t value = FunctionKeyValue(f, check.key);
            if (check.limit == 0 || value <= check.limit) continue;
            std::string why;
            if (!every) {
                if (before == nullptr) {
                    why = "new function";
                } else {
                    const uint32_t was = FunctionKeyValue(*before, check.key);
                    if (value <= was) continue;
                    why = "was " + UnsignedText(was);
                }
            }
            if (!WriteWarningLine(out, comparison.files[row.file], *row.shown, f, check, why)) *failed = true;
            ++written;
        }
    }
    if (fflush(out) != 0) *failed = true;
    return written;
}
