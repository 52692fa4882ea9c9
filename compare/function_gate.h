// The gate on a change: of the functions compared with an older side, the
// ones the change made worse than a limit allows. A function added over a
// limit, or changed with a measure grown and over its limit, is warned of;
// an untouched function over a limit, one that changed without that
// measure growing, and one removed are not.
#ifndef QUORVEL_COMPARE_FUNCTION_GATE_H
#define QUORVEL_COMPARE_FUNCTION_GATE_H

#include <vector>

#include "compare/function_compare.h"
#include "report/warning_report.h"

// The warnings of `comparison` (made without leaving out the same ones)
// for each limit of `limits` a function is above as the change made it,
// each saying why ("was 14", "new function"); with `every`, of every
// function of the new side over a limit, as without a comparison. A
// comment holding "quorvel: allow" exempts a function.
std::vector<FunctionWarning> ListGateWarnings(const FunctionComparison& comparison, const FunctionLimits& limits,
                                              bool every);

#endif
