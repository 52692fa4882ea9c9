/*
 * Turns the rows of a function comparison into warnings, testing each function of the new side
 * against each limit, so one function can give several.
 */
#include "compare/function_gate.h"

#include <string>

#include "functions/function_name.h"

std::vector<FunctionWarning> ListGateWarnings(const FunctionComparison& comparison, const FunctionLimits& limits,
                                              bool every) {
    std::vector<FunctionWarning> warnings;
    const std::vector<FunctionCheck> checks = FunctionChecks(limits);
    for (const FunctionCompareRow& row : comparison.rows) {
        if (row.status == COMPARE_REMOVED || row.status == COMPARE_UNREADABLE) continue;
        const FunctionMetrics& f = row.shown->functions[row.index];
        // Null for an added function, which has no earlier value to be measured against.
        const FunctionMetrics* before = row.old != nullptr ? &row.old->functions[row.oldIndex] : nullptr;
        for (const FunctionCheck& check : checks) {
            const uint32_t value = FunctionKeyValue(f, check.key);
            // A limit of 0 switches its check off, and a value equal to the limit still passes.
            if (check.limit == 0 || value <= check.limit || FunctionAllows(f, check.key)) continue;
            std::string why;
            if (!every) {
                if (before == nullptr) {
                    why = "new function";
                } else {
                    const uint32_t was = FunctionKeyValue(*before, check.key);
                    // With a limit of 15, going from 14 to 18 warns with "was 14", while 20 to 20
                    // or 20 to 18 does not.
                    if (value <= was) continue;
                    why = "was " + UnsignedText(was);
                }
            }
            warnings.push_back({comparison.files[row.file], FunctionName(*row.shown, f), f.line, f.end, check, value,
                                why});
        }
    }
    return warnings;
}
