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

// Inputs made to hurt the scanner, each about 8 MB: a flood of one brace
// or parenthesis, at file level and in a body; namespaces with 1,000-byte
// names over 100,000 small functions; a prefix growing with 1,000 nested
// namespaces; 2,000 qualifiers of 1,000 bytes; heads of 1,400 parameters;
// empty statements; words that never end a head; a head left open before
// every function. Each must scan at a third of the speed of real code or
// faster (FunctionScanner above, on the Linux tree).
std::string HostileText(int shape) {
    const size_t size = 8u << 20;
    std::string text;
    const auto repeat = [&](const std::string& piece) {
        while (text.size() < size) text += piece;
    };
    const std::string name1000(1000, 'n');
    switch (shape) {
    case 0: return std::string(size, '{');
    case 1: return std::string(size, '(');
    case 2: return "void f() " + std::string(size, '{');
    case 3:
        for (int i = 0; i < 5; ++i) text += "namespace " + name1000 + std::to_string(i) + " {\n";
        for (int i = 0; text.size() < size; ++i) text += "void f" + std::to_string(i) + "() {}\n";
        return text;
    case 4:
        for (int i = 0; i < 1000; ++i) text += "namespace " + name1000 + std::to_string(i) + " { void f() {}\n";
        return text;
    case 5:
        text = "void ";
        for (int i = 0; i < 2000; ++i) text += name1000 + std::to_string(i) + "::";
        return text + "f() {}\n";
    case 6: {
        std::string head = "int big(";
        for (int i = 0; i < 1400; ++i) head += (i > 0 ? ", int p" : "int p") + std::to_string(i);
        repeat(head + ") {\n  list_for_each(pos, head) {\n  }\n}\n");
        return text;
    }
    case 7: repeat(";"); return text;
    case 8: repeat("a "); return text;
    default: repeat("int g(\nint f(void) { return 0; }\n"); return text;
    }
}

void BM_ScannerHostile(benchmark::State& state) {
    const std::string text = HostileText(static_cast<int>(state.range(0)));
    size_t functions = 0;
    for (auto _ : state) {
        FunctionScanner scanner;
        ScannerInit(&scanner);
        ScannerFeed(&scanner, Bytes(text), text.size());
        FileFunctions out;
        ScannerFinish(&scanner, &out);
        functions = out.functions.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["functions"] = static_cast<double>(functions);
}

BENCHMARK(BM_Scanner)->Name("FunctionScanner")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScannerHostile)
    ->Name("FunctionScanner/hostile")
    ->ArgName("shape")
    ->DenseRange(0, 9)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CounterAlone)->Name("FunctionCount/counter alone")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CounterWithFunctions)->Name("FunctionCount/counter and scanner")->Unit(benchmark::kMillisecond);

}  // namespace
