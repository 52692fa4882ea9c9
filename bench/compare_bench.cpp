// Comparing two projects: the projects saved in the files that
// QUORVEL_COMPARE_OLD and QUORVEL_COMPARE_NEW name (bench/run.sh saves the
// Linux 6.1 and 6.12 trees there), or two made-up trees of 60,000 and
// 65,000 files that share most of their paths. Also sorting the rows by
// every key, as the desktop program's window does on a click.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "compare/compare_sort.h"
#include "compare/project_compare.h"
#include "projectfile/project_file.h"

namespace {

void Fill(ProjectTree* tree, const char* variable, const char* root, int files, int shift) {
    const char* project = getenv(variable);
    if (project != nullptr && *project != '\0') {
        LoadProjectFile(tree, project);
        return;
    }
    for (int i = shift; i < files + shift; ++i) {
        std::string path = std::string(root) + "/d" + std::to_string(i % 37) + "/d" + std::to_string(i % 101) +
                           "/file" + std::to_string(i) + ".c";
        uint64_t loc = static_cast<uint64_t>(i % 5000) + (i % 3 == 0 ? shift : 0);
        FileStats record{loc * 40, loc, loc / 2, loc / 5, strdup(path.c_str()), 0.4f};
        TreeInsert(tree, &record);
    }
}

void BM_CompareProjects(benchmark::State& state) {
    ProjectTree oldTree, newTree;
    Fill(&oldTree, "QUORVEL_COMPARE_OLD", "/src/old", 60000, 0);
    Fill(&newTree, "QUORVEL_COMPARE_NEW", "/home/ann/new", 65000, 2000);
    size_t rows = 0;
    for (auto _ : state) {
        Comparison result = CompareProjects(&oldTree, &newTree);
        rows = result.rows.size();
        benchmark::DoNotOptimize(result.rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CompareProjects)->Unit(benchmark::kMillisecond);

// One sort of the rows from their name order, by state.range(0) as key.
void BM_SortCompareRows(benchmark::State& state) {
    ProjectTree oldTree, newTree;
    Fill(&oldTree, "QUORVEL_COMPARE_OLD", "/src/old", 60000, 0);
    Fill(&newTree, "QUORVEL_COMPARE_NEW", "/home/ann/new", 65000, 2000);
    const std::vector<CompareRow> rows = CompareProjects(&oldTree, &newTree).rows;
    const uint8_t key = static_cast<uint8_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<CompareRow> sorted = rows;
        state.ResumeTiming();
        SortCompareRows(&sorted, ORDER_DESCENDING, key);
        benchmark::DoNotOptimize(sorted.data());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_SortCompareRows)
    ->Arg(KEY_NAME)
    ->Arg(KEY_LOC)
    ->Arg(KEY_LOC_DELTA)
    ->Arg(KEY_STATUS)
    ->Arg(KEY_RATIO)
    ->Unit(benchmark::kMillisecond);

}  // namespace
