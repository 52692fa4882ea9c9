// Inserting and sorting 100,000 paths, in a tree shaped like a large
// source tree and in one flat folder.
#include <benchmark/benchmark.h>

#include <cstring>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/project_tree.h"
#include "model/tree_sort.h"

namespace {

const int kPaths = 100000;

// Paths /src/dNN/dNN/fileNNNN.c in random order, or /flat/fileNNNNN.c.
std::vector<std::string> MakePaths(bool flat) {
    std::vector<std::string> paths;
    for (int i = 0; i < kPaths; ++i) {
        if (flat) {
            paths.push_back("/flat/file" + std::to_string(i) + ".c");
        } else {
            paths.push_back("/src/d" + std::to_string(i % 37) + "/d" + std::to_string(i % 101) + "/file" +
                            std::to_string(i) + ".c");
        }
    }
    std::shuffle(paths.begin(), paths.end(), std::mt19937(3));
    return paths;
}

void Fill(ProjectTree* tree, const std::vector<std::string>& paths) {
    std::mt19937 rng(5);
    for (const std::string& p : paths) {
        uint32_t lloc = rng() % 500;
        uint32_t comml = rng() % 200;
        FileStats record{static_cast<uint32_t>(rng() % 100000), lloc + comml, lloc, comml, strdup(p.c_str()),
                         StatsRatio(comml, lloc)};
        TreeInsert(tree, &record);
    }
}

void BM_Insert(benchmark::State& state) {
    std::vector<std::string> paths = MakePaths(state.range(0) != 0);
    for (auto _ : state) {
        ProjectTree tree;
        Fill(&tree, paths);
        benchmark::DoNotOptimize(TreeCount(&tree));
    }
}
BENCHMARK(BM_Insert)->ArgName("flat")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One insert of all paths, then the list sorted by the key in the order,
// starting from insertion order each time.
void BM_InsertAndSort(benchmark::State& state) {
    std::vector<std::string> paths = MakePaths(false);
    uint8_t key = static_cast<uint8_t>(state.range(0));
    uint8_t order = static_cast<uint8_t>(state.range(1));
    for (auto _ : state) {
        ProjectTree tree;
        Fill(&tree, paths);
        TreeSort(&tree, order, key);
        benchmark::DoNotOptimize(TreeCount(&tree));
    }
}
BENCHMARK(BM_InsertAndSort)
    ->ArgNames({"key", "desc"})
    ->ArgsProduct({{KEY_SIZE, KEY_LOC, KEY_LLOC, KEY_COMML, KEY_NAME, KEY_RATIO}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
