// Laying out the project map: the project saved in the file that
// QUORVEL_MAP_PROJECT names (bench/run.sh saves the kernel tree there), or
// 100,000 made-up paths.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "model/tree_sort.h"
#include "projectfile/project_file.h"
#include "treemap/map_layout.h"

namespace {

void Fill(ProjectTree* tree) {
    const char* project = getenv("QUORVEL_MAP_PROJECT");
    if (project != nullptr && *project != '\0') {
        LoadProjectFile(tree, project);
        return;
    }
    // 37 and 101 share no factor, so the paths spread over 37 x 101 = 3,737 innermost folders:
    // file 3737 is the first to land in d0/d0 again, and each folder gets 26 or 27 files.
    for (int i = 0; i < 100000; ++i) {
        std::string path = "/src/d" + std::to_string(i % 37) + "/d" + std::to_string(i % 101) + "/file" +
                           std::to_string(i) + ".c";
        // The line count runs from 1 to 5,000 and is never zero, so every made-up file has some
        // weight in a map measured by LOC.
        FileStats record{static_cast<uint64_t>(i % 5000) * 40, static_cast<uint64_t>(i % 5000) + 1, 10, 3,
                         strdup(path.c_str()), 0.3f};
        TreeInsert(tree, &record);
    }
}

void BM_LayoutProjectMap(benchmark::State& state) {
    ProjectTree tree;
    // Filled before the loop, so neither reading nor inserting is timed; each pass lays out the
    // same tree again.
    Fill(&tree);
    size_t drawn = 0;
    for (auto _ : state) {
        std::vector<MapEntry> entries = LayoutProjectMap(&tree, MapRect{0, 0, 1600, 966}, Measure::Loc);
        drawn = entries.size();
        // Keeps the layout from being optimized away. The vector is freed at the end of each pass,
        // so that is part of the time.
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["entries"] = static_cast<double>(TreeCount(&tree));
    state.counters["drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_LayoutProjectMap)->Unit(benchmark::kMillisecond);

}  // namespace
