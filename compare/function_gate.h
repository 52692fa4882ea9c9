// The gate on a change: of the functions compared with an older side, the
// ones the change made worse than a limit allows. A function added over a
// limit, or changed with a measure grown and over its limit, is warned of;
// an untouched function over a limit, one that changed without that
// measure growing, and one removed are not.
#ifndef QUORVEL_COMPARE_FUNCTION_GATE_H
#define QUORVEL_COMPARE_FUNCTION_GATE_H

#include <cstddef>
#include <cstdio>

#include "compare/function_compare.h"
#include "report/function_report.h"

// Writes a warning line for each limit of `limits` a function of
// `comparison` (made without leaving out the same ones) is above as the
// change made it: "FILE:LINE: warning: 'NAME' has complexity 23 (limit 15;
// was 14)", or "(limit 15; new function)". With `every`, every function of
// the new side over a limit is warned of, as without a comparison. A
// comment holding "quorvel: allow" exempts a function. Returns the lines
// written; `*failed` is set when writing failed.
size_t WriteGateWarnings(const FunctionComparison& comparison, const FunctionLimits& limits, bool every, FILE* out,
                         bool* failed);

#endif
