// The function scanner's speed on one core, on files held in memory: the
// scanner alone, and the line counter with and without it (what a count
// with functions costs over a plain count). With QUORVEL_FUNCTION_CORPUS
// naming a file that lists source files (one path a line), the files are
// those; otherwise generated C-like files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "functions/function_count.h"
#include "functions/function_scanner.h"

namespace {

std::vector<std::string> GeneratedFiles() {
    const std::string function =
        "/*\n * A driver's probe, as kernel code has thousands.\n */\n"
        "static int probe_%(struct device *dev, const char *name)\n{\n"
        "\tint ret = 0; /* start */\n"
        "\tif (!dev || !name)\n\t\treturn -ENODEV;\n"
        "\tswitch (dev->kind) {\n\tcase 1: ret = 1; break;\n\tdefault: break;\n\t}\n"
        "\tfor (i = 0; i < 16; i++)\n\t\tbuf[i] = '\"';\n"
        "\tpr_info(\"probing %s: %d\\n\", name, ret); // log it\n"
        "\treturn ret ? ret : 0;\n}\n\n";
    std::vector<std::string> files;
    for (int f = 0; f < 2000; ++f) {
        std::string text = "#include <linux/module.h>\n\n";
        for (int i = 0; i < 40; ++i) text += function;
        files.push_back(text);
    }
    return files;
}

std::vector<std::string> CorpusFiles() {
    const char* list = getenv("QUORVEL_FUNCTION_CORPUS");
    if (list == nullptr || *list == '\0') return GeneratedFiles();
    std::ifstream names(list);
    std::vector<std::string> files;
    std::string path;
    while (std::getline(names, path)) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files.push_back(bytes.str());
    }
    return files;
}

const std::vector<std::string>& Files() {
    static const std::vector<std::string> files = CorpusFiles();
    return files;
}

size_t TotalBytes() {
    size_t total = 0;
    for (const std::string& f : Files()) total += f.size();
    return total;
}

const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

void BM_Scanner(benchmark::State& state) {
    size_t functions = 0;
    for (auto _ : state) {
        functions = 0;
        for (const std::string& text : Files()) {
            FunctionScanner scanner;
            ScannerInit(&scanner);
            ScannerFeed(&scanner, Bytes(text), text.size());
            FileFunctions out;
            ScannerFinish(&scanner, &out);
            functions += out.functions.size();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
    state.counters["functions"] = static_cast<double>(functions);
}

void BM_CounterAlone(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : Files()) {
            FileStats stats{0, 0, 0, 0, nullptr, 0.0f};
            CountBytes(&stats, Bytes(text), text.size());
            benchmark::DoNotOptimize(stats);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
}

void BM_CounterWithFunctions(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : Files()) {
            FileStats stats{0, 0, 0, 0, nullptr, 0.0f};
            FileFunctions out;
            CountBytesFunctions(&stats, Bytes(text), text.size(), &out);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
}

BENCHMARK(BM_Scanner)->Name("FunctionScanner")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CounterAlone)->Name("FunctionCount/counter alone")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CounterWithFunctions)->Name("FunctionCount/counter and scanner")->Unit(benchmark::kMillisecond);

}  // namespace
