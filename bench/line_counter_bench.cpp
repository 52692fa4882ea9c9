// Counting speed on text held in memory, fast counter against the plain
// byte-by-byte state machine. With QUORVEL_CORPUS naming a file that lists
// source files (one path a line), the text is those files; otherwise it is
// generated C-like text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "model/line_counter.h"
#include "tests/support/reference_counter.h"

namespace {

// Appends randomly picked snippets until the text reaches 64 MiB; the last one may run slightly
// past that. The snippets include a quote inside a character literal and comments after code, so
// the counters have to switch states often.
std::string GeneratedText() {
    const char* lines[] = {
        "/*\n * Copyright notice of a driver, block comment line.\n */\n",
        "static int probe(struct device *dev, const char *name)\n",
        "{\n",
        "\tint ret = 0; /* start */\n",
        "\tif (!dev)\n\t\treturn -ENODEV;\n",
        "\tpr_info(\"probing %s: %d\\n\", name, ret); // log it\n",
        "\tfor (i = 0; i < 16; i++)\n\t\tbuf[i] = '\"';\n",
        "}\n",
        "\n",
        "#define REG_CTRL 0x0040 /* control register */\n",
    };
    // The fixed seed builds the same text on every run, so times and counts can be compared
    // between runs.
    std::mt19937 rng(1);
    std::string text;
    while (text.size() < (64u << 20)) text += lines[rng() % 10];
    return text;
}

// The files are joined with nothing between them, so a file that lacks a final newline shares a
// line with the next one. A file that cannot be opened adds no bytes.
std::string CorpusText() {
    const char* list = getenv("QUORVEL_CORPUS");
    if (list == nullptr || *list == '\0') return GeneratedText();
    std::ifstream names(list);
    std::string text, path;
    while (std::getline(names, path)) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        text += bytes.str();
    }
    return text;
}

// The library may call a benchmark function several times while it settles the iteration count;
// the static builds the text once, and both counters read the same bytes.
const std::string& Text() {
    static const std::string text = CorpusText();
    return text;
}

template <void (*Feed)(LineCounter*, const uint8_t*, size_t)>
void BM_Count(benchmark::State& state) {
    const std::string& text = Text();
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const size_t block = 64 * 1024;
    uint32_t loc = 0;
    for (auto _ : state) {
        LineCounter k;
        CounterInit(&k);
        // One counter takes the whole text in blocks, so a line or comment cut at a block's end
        // has to carry over in its state. A text of 100,000 bytes arrives as 65,536 and then
        // 34,464.
        for (size_t at = 0; at < text.size(); at += block) Feed(&k, bytes + at, std::min(block, text.size() - at));
        loc = k.loc;
        benchmark::DoNotOptimize(k);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    // Reported for both counters, so a difference in their results shows beside the times.
    state.counters["loc"] = loc;
}

BENCHMARK(BM_Count<CounterFeed>)->Name("CounterFeed/fast")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Count<ReferenceFeed>)->Name("CounterFeed/plain")->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
