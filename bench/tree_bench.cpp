// Inserting and sorting 100,000 paths, in a tree shaped like a large
// source tree and in one flat folder.
#include <benchmark/benchmark.h>

#include <cstring>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/project_tree.h"
#include "model/tree_place.h"
#include "model/tree_sort.h"
#include "projectfile/project_file.h"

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
        uint64_t lloc = rng() % 500;
        uint64_t comml = rng() % 200;
        FileStats record{rng() % 100000, lloc + comml, lloc, comml, strdup(p.c_str()),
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

// A project file of over 100,000 entries written to hurt: empty segments and
// trailing slashes (which once left folder rows without a path and sent the
// name sort to the quadratic insertion sort), paths through files, names
// that differ only after a 1,000-byte prefix or only in case, high bytes,
// and counts that are mostly equal.
std::string HostileProjectText() {
    std::string prefix = "/h/" + std::string(1000, 'p');
    std::string text = "{";
    std::mt19937 rng(11);
    for (int i = 0; i < 115000; ++i) {
        std::string name;
        switch (i % 8) {
        case 0: name = "/h/e//d" + std::to_string(i) + ".c"; break;
        case 1: name = "/h/t/d" + std::to_string(i) + "/"; break;
        case 2: name = prefix + "/f" + std::to_string(i) + ".c"; break;
        case 3: name = prefix + "/F" + std::to_string(i) + ".C"; break;
        case 4: name = "/h/\u00e9\u00c9/x" + std::to_string(i) + "\u00ff.c"; break;
        case 5: name = "/h/f" + std::to_string(i - 3) + ".c/below.c"; break;
        case 6: name = "/h/d" + std::to_string(i % 500) + "/f" + std::to_string(i) + ".c"; break;
        default: name = "/h/f" + std::to_string(i) + ".c"; break;
        }
        if (i > 0) text += ",";
        text += "\"ITEM\":{\"NAME\":\"" + name + "\",\"SIZE\":" + std::to_string(rng() % 3) +
                ",\"LOC\":7,\"LLOC\":" + std::to_string(rng() % 2) + ",\"COMML\":1,\"TYPE\":1}";
    }
    return text + "}";
}

// The hostile project sorted by the key in the order, from its loaded order
// each time.
void BM_SortHostileProject(benchmark::State& state) {
    std::string text = HostileProjectText();
    ProjectTree tree;
    FILE* in = fmemopen(&text[0], text.size(), "rb");
    LoadProjectStream(&tree, in);
    fclose(in);
    std::vector<TreePlace> loaded;
    for (uint32_t i = 0; i < TreeCount(&tree); ++i) loaded.push_back(TreePlaceAt(&tree, i));
    uint8_t key = static_cast<uint8_t>(state.range(0));
    uint8_t order = static_cast<uint8_t>(state.range(1));
    for (auto _ : state) {
        TreeSetOrder(&tree, loaded);
        TreeSort(&tree, order, key);
        benchmark::DoNotOptimize(TreeCount(&tree));
    }
    state.counters["entries"] = static_cast<double>(TreeCount(&tree));
}
BENCHMARK(BM_SortHostileProject)
    ->ArgNames({"key", "desc"})
    ->ArgsProduct({{KEY_SIZE, KEY_LOC, KEY_LLOC, KEY_COMML, KEY_NAME, KEY_RATIO}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
