// Saving and loading a project of 100,000 file entries (and the folders
// above them).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <unistd.h>

#include "projectfile/project_file.h"

namespace {

// The number in each file name keeps all 100,000 paths distinct, though the folder numbers repeat
// every 3,737 files.
void Fill(ProjectTree* tree) {
    for (int i = 0; i < 100000; ++i) {
        std::string path = "/home/user/src/d" + std::to_string(i % 37) + "/d" + std::to_string(i % 101) +
                           "/file" + std::to_string(i) + ".c";
        FileStats record{static_cast<uint64_t>(i) * 7, 300, 200, 50, strdup(path.c_str()), 0.25f};
        TreeInsert(tree, &record);
    }
}

// The process id keeps two runs at the same time from writing over each other's file. Within one
// run the save and load benchmarks share the name, and each removes the file when it ends.
std::string BenchFile() { return "/tmp/quorvel-bench-" + std::to_string(getpid()) + ".qvp"; }

void BM_Save(benchmark::State& state) {
    ProjectTree tree;
    Fill(&tree);
    std::string file = BenchFile();
    for (auto _ : state) {
        // Each pass writes over the same file. After a failure the library ends the loop and
        // reports the error in place of a time.
        if (WriteProjectFile(&tree, file.c_str()) != 0) state.SkipWithError("save failed");
    }
    state.counters["entries"] = TreeCount(&tree);
    unlink(file.c_str());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    std::string file = BenchFile();
    {
        // This tree lives only long enough to write the file, so it is gone before the timed loads
        // begin.
        ProjectTree tree;
        Fill(&tree);
        WriteProjectFile(&tree, file.c_str());
    }
    ProjectTree tree;
    for (auto _ : state) {
        // Every pass loads into the same tree, so from the second pass on the time includes
        // whatever the loader does with the entries already there.
        LoadOutcome outcome = LoadProjectFile(&tree, file.c_str());
        // A load that stops early or finds another number of files is reported as an error, so a
        // fast but partial load cannot pass for a good time.
        if (outcome.status != LOAD_COMPLETE || outcome.files != 100000) state.SkipWithError("load failed");
    }
    state.counters["entries"] = TreeCount(&tree);
    unlink(file.c_str());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

}  // namespace
