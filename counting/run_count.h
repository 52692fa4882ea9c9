// Runs a count on the engine: the one place that builds a CountEngine for
// a request, hands its results to the project tree and the function
// totals, reports progress and honours Stop.
#ifndef QUORVEL_COUNTING_RUN_COUNT_H
#define QUORVEL_COUNTING_RUN_COUNT_H

#include "counting/count_listener.h"
#include "counting/count_request.h"
#include "functions/function_record.h"
#include "model/project_tree.h"

// Runs `request` to its end, or until the listener stops it: results go to
// `tree` as `request.keeps` says (in the order the files came, so the tree
// is the one counting them one after another would give), the files'
// functions to `functions` when the request reads them (may be null
// otherwise). REV_OK when done, REV_STOPPED when stopped (what was ready
// is kept), or, for a revision that cannot be read, its error in
// `outcome->error` and nothing counted.
int8_t RunCount(const CountRequest& request, ProjectTree* tree, FunctionFiles* functions, CountListener* listener,
                CountOutcome* outcome);

#endif
