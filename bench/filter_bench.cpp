// Filtering the rows of a large project as the user types: the project
// saved in the file that QUORVEL_MAP_PROJECT names (bench/run.sh saves the
// kernel tree there, 59,477 entries), or 100,000 made-up paths. The target
// is 50 ms a keystroke on the kernel tree.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "model/row_filter.h"
#include "model/tree_sort.h"
#include "projectfile/project_file.h"

namespace {

void Fill(ProjectTree* tree) {
    const char* project = getenv("QUORVEL_MAP_PROJECT");
    if (project != nullptr && *project != '\0') {
        LoadProjectFile(tree, project);
    } else {
        for (int i = 0; i < 100000; ++i) {
            std::string path = "/src/d" + std::to_string(i % 37) + "/net" + std::to_string(i % 101) + "/file" +
                               std::to_string(i) + ".c";
            FileStats record{1, 1, 1, 0, strdup(path.c_str()), 0.0f};
            TreeInsert(tree, &record);
        }
    }
    TreeSort(tree, ORDER_ASCENDING, KEY_NAME);
    TreeUpdateTotals(tree);
}

void BM_FilterRows(benchmark::State& state, const char* typed, bool filesOnly) {
    ProjectTree tree;
    Fill(&tree);
    const RowFilter filter = MakeRowFilter(typed, filesOnly);
    size_t shown = 0;
    for (auto _ : state) {
        std::vector<uint32_t> rows = FilterRows(&tree, filter);
        shown = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["entries"] = static_cast<double>(TreeCount(&tree));
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK_CAPTURE(BM_FilterRows, one_letter, "n", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterRows, a_word, "net", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterRows, two_words_in_capitals, "DRIVERS USB", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterRows, files_only, "", true)->Unit(benchmark::kMillisecond);

}  // namespace
