// What a count tells the one who asked for it while it runs, and how they
// stop it: the one interface quorvel-cli's progress line and the desktop
// program's progress windows implement.
#ifndef QUORVEL_COUNTING_COUNT_LISTENER_H
#define QUORVEL_COUNTING_COUNT_LISTENER_H

#include <cstddef>

#include "engine/count_engine.h"

class CountListener {
public:
    virtual ~CountListener() = default;
    // After the first result and then at most every 100 ms: the results
    // taken, of `total` (0 when the count is not known beforehand), and the
    // last one (null before the first). False stops the count; the results
    // ready by then are still kept.
    virtual bool Show(size_t taken, size_t total, const CountedItem* last) = 0;
    // An item that did not become part of the result: a file that could not
    // be read (its error says why), or a note of the walk.
    virtual void Failed(const CountedItem& item) = 0;
    // With KEEP_ITEMS: each result, complete, in order (in place of
    // Failed, whatever its outcome).
    virtual void Counted(const CountedItem& item) { (void)item; }
};

#endif
