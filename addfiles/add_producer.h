// The producer of every Add, for both front ends: it hands what the user
// asked for (folders to walk, files to count, notes) into the counting
// engine in order, and stops as soon as the engine is stopped.
#ifndef QUORVEL_ADDFILES_ADD_PRODUCER_H
#define QUORVEL_ADDFILES_ADD_PRODUCER_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "addfiles/exclude_rules.h"
#include "engine/count_engine.h"

// What an entry of an Add is.
enum : uint8_t {
    ADD_WALK = 0,  // a folder, walked with the masks
    ADD_FILE = 1,  // a file, counted as it is
    ADD_NOTE = 2,  // passed on as a note: something that could not be read or resolved
};

// Notes an Add hands in, in their place among the files.
enum : int8_t {
    NOTE_CANNOT_READ = 0,         // a path that cannot be read
    NOTE_CANNOT_READ_FOLDER = 1,  // a folder met in a walk that cannot be read
    NOTE_CANNOT_RESOLVE = 2,      // a relative path with no working folder to resolve it by
    NOTE_LINK_OUTSIDE = 3,        // a link in a revision whose target lies outside the revision's tree
};

// How an Add's producer numbers its files (CountedItem::source): a file
// met in a walk, or one asked for as itself.
enum : size_t { ADD_NAMED_FILE = 0, ADD_WALKED_FILE = 1 };

// One thing an Add was asked for, in its place in the order.
struct AddEntry {
    std::string path;  // absolute and clean
    uint8_t what;      // ADD_WALK, ADD_FILE or ADD_NOTE
    int8_t tag;        // ADD_NOTE: the note's NOTE_* tag
    int error;         // ADD_NOTE: its errno value
};

// Hands `entries` into `engine` in order: a folder's files that match
// `masks` in walk order (a folder that cannot be read, the chosen one or one
// below it, as a NOTE_CANNOT_READ_FOLDER note), a file as it is, a note as a
// note. `stopped` (by default the engine's Stopped()) is asked before every
// entry and every folder and file of a walk, so a Stop ends even a walk past
// millions of files that match nothing at once. With `rules`, walks leave
// out what they exclude (a file asked for as itself is always counted).
// Runs on the engine's producer thread.
void ProduceAdd(CountEngine* engine, const std::vector<AddEntry>& entries, const std::string& masks,
                const std::function<bool()>& stopped = nullptr, const ExcludeRules* rules = nullptr);

#endif
