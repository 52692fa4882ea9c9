#include "engine/drive_engine.h"

#include <chrono>

// The view is updated by the clock, also while no result comes (a long
// walk past files that do not match, one very large file), so Stop and
// repaints are never held up for long.
bool DriveEngine(CountEngine* engine, const std::function<void(std::vector<CountedItem>* batch)>& deliver,
                 const std::function<bool(size_t taken, const CountedItem* last)>& show) {
    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::milliseconds(kProgressIntervalMs);
    Clock::time_point lastShown = Clock::now();
    bool shownFirst = false;
    bool haveLast = false;
    CountedItem last{};
    bool stopped = false;
    std::vector<CountedItem> batch;
    while (!engine->Done()) {
        engine->Wait(std::chrono::milliseconds(20));
        batch.clear();
        if (engine->Take(&batch) > 0) {
            last = batch.back();
            haveLast = true;
            deliver(&batch);
        }
        Clock::time_point now = Clock::now();
        bool first = haveLast && !shownFirst;
        if (!first && now - lastShown < interval) continue;
        shownFirst = shownFirst || haveLast;
        lastShown = now;
        if (!show(engine->Taken(), haveLast ? &last : nullptr)) {
            engine->Stop();
            stopped = true;
        }
    }
    // What was ready when the engine stopped is still the user's.
    batch.clear();
    if (engine->Take(&batch) > 0) deliver(&batch);
    return !stopped;
}
