// Running the counting engine from the consumer's thread (the GUI thread,
// or quorvel-cli's main thread): results are handed on in order as they
// come, what the user sees is updated by time, not by count, and the user
// can stop.
#ifndef QUORVEL_ENGINE_DRIVE_ENGINE_H
#define QUORVEL_ENGINE_DRIVE_ENGINE_H

#include <functional>
#include <vector>

#include "engine/count_engine.h"

// How often the user's view of the work is updated, at most.
const int kProgressIntervalMs = 100;

// Runs `engine` to its end: each batch of ready results goes to `deliver`,
// in order; after the first result and then every 100 ms `show` gets the
// number of results taken and the last one (null before the first),
// updates the view and lets events run. When `show` answers false (Stop)
// the engine is stopped and the results ready by then are still delivered.
// False when stopped.
bool DriveEngine(CountEngine* engine, const std::function<void(std::vector<CountedItem>* batch)>& deliver,
                 const std::function<bool(size_t taken, const CountedItem* last)>& show);

#endif
