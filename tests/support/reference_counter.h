// The straightforward byte-by-byte form of the line counter's state
// machine, kept as the yardstick the fast counter must match exactly.
#ifndef QUORVEL_TESTS_REFERENCE_COUNTER_H
#define QUORVEL_TESTS_REFERENCE_COUNTER_H

#include "model/line_counter.h"

// Counts `length` bytes one at a time; the state carries over between calls.
void ReferenceFeed(LineCounter* counter, const uint8_t* bytes, size_t length);

#endif
