// How soon Stop ends an Add that walks a large tree of files no mask
// matches (the walk then pushes nothing, so only its own polling can end
// it): 200,000 empty files in 200 folders, made once in /tmp. Beside it,
// the whole walk, which is what a Stop that waited for the walk would cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "addfiles/add_producer.h"
#include "engine/count_engine.h"

namespace {

const int kFolders = 200;
const int kFilesPerFolder = 1000;

const std::string& NonMatchingTree() {
    static const std::string root = [] {
        std::string path = "/tmp/quorvel-bench-nonmatching";
        std::string done = path + "/.complete";
        if (access(done.c_str(), F_OK) == 0) return path;
        mkdir(path.c_str(), 0755);
        for (int d = 0; d < kFolders; ++d) {
            std::string folder = path + "/d" + std::to_string(d);
            mkdir(folder.c_str(), 0755);
            for (int f = 0; f < kFilesPerFolder; ++f) {
                int fd = open((folder + "/f" + std::to_string(f) + ".txt").c_str(), O_CREAT | O_WRONLY, 0644);
                if (fd >= 0) close(fd);
            }
        }
        int fd = open(done.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0) close(fd);
        return path;
    }();
    return root;
}

// From Stop to the engine's end (its producer joined), with the walk well
// under way.
void BM_StopDuringANonMatchingWalk(benchmark::State& state) {
    const std::vector<AddEntry> entries = {{NonMatchingTree(), ADD_WALK, 0, 0}};
    for (auto _ : state) {
        auto engine = std::make_unique<CountEngine>(2, [&entries](CountEngine* e) { ProduceAdd(e, entries, "*.c"); });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto start = std::chrono::steady_clock::now();
        engine->Stop();
        engine.reset();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_StopDuringANonMatchingWalk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_WholeNonMatchingWalk(benchmark::State& state) {
    const std::vector<AddEntry> entries = {{NonMatchingTree(), ADD_WALK, 0, 0}};
    for (auto _ : state) {
        CountEngine engine(2, [&entries](CountEngine* e) { ProduceAdd(e, entries, "*.c"); });
        while (!engine.Done()) engine.Wait(std::chrono::milliseconds(5));
    }
}
BENCHMARK(BM_WholeNonMatchingWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
