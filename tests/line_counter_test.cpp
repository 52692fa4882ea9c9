// The line counter: a case for every rule, the failure results, and the fast
// counter against the plain byte-by-byte state machine.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "model/line_counter.h"
#include "model/readable_file.h"
#include "tests/support/reference_counter.h"
#include "tests/support/scratch_dir.h"

namespace {

// Checks the line counter through CountFile, which fills a FileStats from a path, and through
// CounterFeed, which takes bytes in blocks. CountBytes drives either CounterFeed or ReferenceFeed
// over a string, and SameCounts compares the totals they reach. One table of examples serves both
// routes: written out as files for CountFile, then fed from memory in several block sizes. The
// other tests cover rejected arguments and paths, block seams, random and exhaustive text, the
// project's own sources, fixtures that state their counts, and an optional corpus.
struct Example {
    const char* label;
    std::string bytes;
    uint32_t size, loc, lloc, comml;
    // In every example this is comml / lloc, or 0 where lloc is 0: two comment lines over one code
    // line give 2.
    float ratio;
};

// Each case is named for the rule it shows.
const std::vector<Example>& CounterCases() {
    // Built on the first call and kept. The expected counts follow the counter's own rules: in p =
    // "\\"; // x the second quote follows a backslash, so the string stays open and // x makes no
    // comment line.
    static const std::vector<Example> examples = {
        {"one code line ended by LF", "int x;\n", 7, 1, 1, 0, 0.0f},
        {"a last line without a line break is not counted", "int x;", 6, 0, 0, 0, 0.0f},
        {"only the line with a break counts", "a\nb", 3, 1, 1, 0, 0.0f},
        {"an empty file", "", 0, 0, 0, 0, 0.0f},
        {"braces alone are no code", "{\n}\n", 4, 2, 0, 0, 0.0f},
        {"CR LF lines with a comment header and a comment after code", "/* Header */\r\n\r\nint main(void)\r\n{\r\n    return 0; // done\r\n}\r\n", 61, 6, 2, 2, 1.0f},
        {"a block comment counts only its lines with letters", "/*\n * Summary\n *\n */\n#include <stdio.h>\n", 40, 5, 1, 1, 1.0f},
        {"line comments can outnumber code lines", "// a\r\n// b\r\n\r\nint c;\r\n", 22, 4, 1, 2, 2.0f},
        {"a comment opener inside a string is code", "s = \"a//b\";\n", 12, 1, 1, 0, 0.0f},
        {"a quote between apostrophes opens no string", "c = '\"'; // q\n", 14, 1, 1, 1, 1.0f},
        {"digits after a comment opener make no comment line", "x = 1; // 42\n", 13, 1, 1, 0, 0.0f},
        {"code after a closed block comment", "/*a*/ b\n", 8, 1, 1, 1, 1.0f},
        {"one star both opens and closes a block comment", "/*/ x\n", 6, 1, 1, 0, 0.0f},
        {"a star right after a comment's close opens the next", "/* a */* b */ c\n", 16, 1, 1, 1, 1.0f},
        {"a slash and a star apart open nothing", "p = *q / *r;\n", 13, 1, 1, 0, 0.0f},
        {"a quote after a backslash never closes a string", "p = \"\\\\\"; // x\ny\n", 17, 2, 2, 0, 0.0f},
        {"bytes from 0xC0 up are letters", "\xC4\xE0\xED\xED\xFB\xE5\n", 7, 1, 1, 0, 0.0f},
        {"CR LF is one line end", "\r\n\r\n", 4, 2, 0, 0, 0.0f},
        {"LF CR is one line end", "\n\r\n\r", 4, 2, 0, 0, 0.0f},
        {"two CRs are two line ends", "\r\r", 2, 2, 0, 0, 0.0f},
    };
    return examples;
}

// Takes the feed function as a parameter so that both counters run through the same loop. The
// LineCounter carries the state from one block to the next. For text that isn't empty, block must
// be above 0 or the loop would never advance.
LineCounter CountBytes(const std::string& bytes, void (*feed)(LineCounter*, const uint8_t*, size_t),
                       size_t block) {
    LineCounter k;
    CounterInit(&k);
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t at = 0; at < bytes.size(); at += block) {
        // The last block may be short: 7 bytes in blocks of 3 go in as 3, 3 and 1.
        feed(&k, p + at, std::min(block, bytes.size() - at));
    }
    // No closing call follows the last block, so a line without its break stays uncounted: "a\nb"
    // gives a loc of 1.
    return k;
}

::testing::AssertionResult SameCounts(const LineCounter& fast, const LineCounter& plain) {
    // Only the three totals must agree; how either feed keeps its place between blocks is not
    // compared.
    if (fast.loc == plain.loc && fast.lloc == plain.lloc && fast.comml == plain.comml) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "fast " << fast.loc << "/" << fast.lloc << "/" << fast.comml
                                         << ", plain " << plain.loc << "/" << plain.lloc << "/" << plain.comml;
}

TEST(CountFile, CasesOfEveryRule) {
    ScratchDir dir;
    for (const Example& e : CounterCases()) {
        // The label becomes the file name, so it must not contain a slash. The string has to
        // outlive s, whose path points into it.
        std::string path = dir.Write(e.label, e.bytes);
        FileStats s;
        ASSERT_EQ(CountFile(&s, path.data()), COUNT_OK) << e.label;
        EXPECT_EQ(s.size, e.size) << e.label;
        EXPECT_EQ(s.loc, e.loc) << e.label;
        EXPECT_EQ(s.lloc, e.lloc) << e.label;
        EXPECT_EQ(s.comml, e.comml) << e.label;
        EXPECT_FLOAT_EQ(s.ratio, e.ratio) << e.label;
        // Both sides are char pointers, so this compares addresses; an equal copy of the text
        // would fail.
        EXPECT_EQ(s.path, path.data()) << e.label << ": the record refers to the caller's string";
    }
}

TEST(CountFile, CasesMatchThePlainStateMachineInEveryBlockSize) {
    for (const Example& e : CounterCases()) {
        // Blocks of 1 split every two-byte mark, such as CR LF or a comment opener. 680 exceeds
        // the longest example, 61 bytes, so there each text goes in whole.
        for (size_t block : {1, 2, 3, 5, 680}) {
            LineCounter plain = CountBytes(e.bytes, ReferenceFeed, block);
            // The reference is held to the table first; otherwise both counters could agree on a
            // wrong count.
            EXPECT_EQ(plain.loc, e.loc) << e.label;
            EXPECT_EQ(plain.lloc, e.lloc) << e.label;
            EXPECT_EQ(plain.comml, e.comml) << e.label;
            EXPECT_TRUE(SameCounts(CountBytes(e.bytes, CounterFeed, block), plain)) << e.label << " block " << block;
        }
    }
}

TEST(CountFile, MissingArgumentsLeaveTheRecordUntouched) {
    // Distinct values that are not zero, so that clearing the record, as other failures do, would
    // show.
    FileStats s{1, 2, 3, 4, nullptr, 0.5f};
    char path[] = "/nonexistent";
    EXPECT_EQ(CountFile(nullptr, path), COUNT_BAD_ARGUMENT);
    EXPECT_EQ(CountFile(&s, nullptr), COUNT_BAD_ARGUMENT);
    EXPECT_EQ(s.size, 1u);
    EXPECT_EQ(s.comml, 4u);
    EXPECT_EQ(s.ratio, 0.5f);
}

// Whatever a path names once it is open is checked before the first byte is
// read: none of these may block or run on forever.
TEST(CountFile, FailuresLeaveZeroCountsAndThePath) {
    ScratchDir dir;
    std::string missing = dir.path() + "/missing.c";
    std::string folder = dir.MakeDir("folder.c");
    std::string zeroLink = dir.path() + "/zero.c";
    // The link's own name looks like a source file; the result must depend on the device it leads
    // to.
    ASSERT_EQ(symlink("/dev/zero", zeroLink.c_str()), 0);
    std::string fifo = dir.path() + "/fifo.c";
    // Nothing opens the write end, and an ordinary blocking open for reading would wait for a
    // writer.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        int8_t result;
        int error;
    } cases[] = {
        {missing, COUNT_OPEN_FAILED, ENOENT},
        {folder, COUNT_NOT_REGULAR, ERROR_NOT_REGULAR},
        {"/dev/zero", COUNT_NOT_REGULAR, ERROR_NOT_REGULAR},
        {zeroLink, COUNT_NOT_REGULAR, ERROR_NOT_REGULAR},
        {"/dev/null", COUNT_NOT_REGULAR, ERROR_NOT_REGULAR},
        {fifo, COUNT_NOT_REGULAR, ERROR_NOT_REGULAR},
        {"/proc/self/status", COUNT_PSEUDO_FILE, ERROR_PSEUDO_FILE},
        // Readable by root, and a read of it waits for the next kernel message.
        {"/proc/kmsg", COUNT_PSEUDO_FILE, ERROR_PSEUDO_FILE},
    };
    for (Case& c : cases) {
        // Skips /proc entries that are absent or that this user may not read. The prefix check
        // keeps the missing file in the run, since access fails for that one too.
        if (c.path.compare(0, 6, "/proc/") == 0 && access(c.path.c_str(), R_OK) != 0) continue;
        // Filled with nines so that the zeros below prove that CountFile cleared the record.
        FileStats s{9, 9, 9, 9, nullptr, 9.0f};
        // Cleared so that a value left by an earlier case can't pass for this one's.
        errno = 0;
        EXPECT_EQ(CountFile(&s, c.path.data()), c.result) << c.path;
        EXPECT_EQ(errno, c.error) << c.path;
        EXPECT_EQ(s.size, 0u);
        EXPECT_EQ(s.loc, 0u);
        EXPECT_EQ(s.lloc, 0u);
        EXPECT_EQ(s.comml, 0u);
        EXPECT_EQ(s.ratio, 0.0f);
        EXPECT_EQ(s.path, c.path.data());
    }
}

TEST(CountFile, BlockSeamsAndRepeatsChangeNothing) {
    ScratchDir dir;
    // A CR LF pair across the 680-byte and 64 KiB boundaries, a file of an
    // exact multiple of the block size, and a block comment left open.
    std::string text;
    while (text.size() < 679) text += "int a; /* note */\n";
    // The 18-byte pieces overshoot to 684, so this cuts back to 679. The CR then lands at offset
    // 679 and the LF at 680, on either side of the first 680-byte boundary.
    text.resize(679, ' ');
    text += "\r\n";
    while (text.size() < 65535) text += "x // c\n";
    // The loop stops at 65536 bytes, so this drops one LF; the next CR LF then has its CR at 65535
    // and its LF at 65536.
    text.resize(65535, 'x');
    text += "\r\n";
    // Pads to 196608 bytes with semicolons and no further line break, so the long tail adds
    // nothing to loc.
    text.resize(3 * 65536, ';');
    std::string open = "/* never closed\nabc\n";
    std::string path = dir.Write("seams.c", text);
    std::string openPath = dir.Write("open.c", open);
    // One block of the whole text: the reference sees no seams at all.
    LineCounter plain = CountBytes(text, ReferenceFeed, text.size());
    FileStats first, second, other;
    ASSERT_EQ(CountFile(&first, path.data()), COUNT_OK);
    // Counted between the two runs over the first file, so that an open comment carried over into
    // the next call would change the second result.
    ASSERT_EQ(CountFile(&other, openPath.data()), COUNT_OK);
    ASSERT_EQ(CountFile(&second, path.data()), COUNT_OK);
    EXPECT_EQ(first.size, text.size());
    EXPECT_EQ(first.loc, plain.loc);
    EXPECT_EQ(first.lloc, plain.lloc);
    EXPECT_EQ(first.comml, plain.comml);
    EXPECT_EQ(second.size, first.size);
    EXPECT_EQ(second.loc, first.loc);
    EXPECT_EQ(second.lloc, first.lloc);
    EXPECT_EQ(second.comml, first.comml);
    EXPECT_EQ(second.ratio, first.ratio);
    // Both lines have letters inside the comment, and they count although it is never closed.
    EXPECT_EQ(other.loc, 2u);
    EXPECT_EQ(other.comml, 2u);
}

// Random mixes of the bytes that matter to the state machine, fed in random
// block sizes, must give the plain counts exactly.
TEST(CountFile, FastCounterMatchesPlainOnRandomText) {
    // 0xBF and 0xC0 lie on either side of the point from which high bytes count as letters.
    const char* pieces[] = {"/", "*", "\"", "'", "\\", "\r", "\n", "\r\n", "\n\r", "//", "/*", "*/",
                            "a", "Z", "_", "1", " ", "\t", "\xC0", "\xBF", "\xFF", "\x80", "\0",
                            "int x = 1;", "/* c */", "// note\n", "\"s\"", "'\"'", "\\\"", "**/"};
    // The fixed seed gives a build the same texts on every run, so the round and block in a
    // failure message are enough to find the case again.
    std::mt19937 rng(20261216);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        size_t length = rng() % 300;
        while (text.size() < length) {
            const char* piece = pieces[rng() % (sizeof pieces / sizeof *pieces)];
            // The "\0" entry reads as an empty C string, so its zero byte has to be added by
            // length.
            text += *piece == '\0' ? std::string(1, '\0') : std::string(piece);
        }
        // Long runs give the 16-byte scans something to skip.
        if (round % 3 == 0) text.insert(rng() % (text.size() + 1), std::string(rng() % 70, "ab /*\"\n"[rng() % 7]));
        LineCounter plain = CountBytes(text, ReferenceFeed, 1);
        // From 1 to 40 bytes, so blocks fall both short of and beyond one 16-byte scan.
        size_t block = 1 + rng() % 40;
        ASSERT_TRUE(SameCounts(CountBytes(text, CounterFeed, block), plain))
            << "round " << round << " block " << block;
        // The whole text in one call; the added 1 keeps the block size above 0 when the text is
        // empty.
        ASSERT_TRUE(SameCounts(CountBytes(text, CounterFeed, text.size() + 1), plain)) << "round " << round;
    }
}

// Every byte value in every state, at every offset of a 16-byte scan.
TEST(CountFile, FastCounterMatchesPlainForEveryByteInEveryState) {
    // The openers leave the counter in code, a line comment, a block comment, a string or just
    // after an apostrophe, some with a letter already seen on the line and some without.
    const char* openers[] = {"", "x", "//", "// a", "/*", "/* a", "\"", "\"a", "'"};
    for (const char* opener : openers) {
        for (int byte = 0; byte < 256; ++byte) {
            for (size_t pad = 0; pad < 20; ++pad) {
                // The tail holds both a comment close and a quote, so it can end whichever state
                // the opener began. The byte then comes again at the start of a line, just before
                // a CR LF.
                std::string text = std::string(opener) + std::string(pad, ' ') + static_cast<char>(byte) +
                                   " b*/ c\"\n" + static_cast<char>(byte) + "\r\n";
                ASSERT_TRUE(SameCounts(CountBytes(text, CounterFeed, text.size()),
                                       CountBytes(text, ReferenceFeed, 1)))
                    << "opener '" << opener << "' byte " << byte << " pad " << pad;
            }
        }
    }
}

// The project's own sources and fixtures are real C-family text.
TEST(CountFile, FastCounterMatchesPlainOnRealFiles) {
    // QUORVEL_SOURCE must be a string literal, since it is joined to the next one at compile time.
    std::vector<std::string> dirs = {QUORVEL_SOURCE "/tests/data", QUORVEL_SOURCE "/model", QUORVEL_SOURCE "/tests",
                                     QUORVEL_SOURCE "/cli", QUORVEL_SOURCE "/projectfile"};
    int files = 0;
    for (const std::string& d : dirs) {
        DIR* handle = opendir(d.c_str());
        if (handle == nullptr) continue;
        while (struct dirent* e = readdir(handle)) {
            std::string path = d + "/" + e->d_name;
            std::ifstream in(path, std::ios::binary);
            std::stringstream bytes;
            // Inserting a stream that yields no characters sets failbit, so folders, unreadable
            // files and empty files are passed over here.
            if (!(bytes << in.rdbuf())) continue;
            std::string text = bytes.str();
            for (size_t block : {7, 680, 65536}) {
                EXPECT_TRUE(SameCounts(CountBytes(text, CounterFeed, block), CountBytes(text, ReferenceFeed, 1)))
                    << path;
            }
            ++files;
        }
        closedir(handle);
    }
    // Folders that can't be opened are skipped above, so without this a wrong source path would
    // pass with nothing compared.
    EXPECT_GT(files, 10);
}

// Each fixture's first line states its own counts:
// "// expect: loc=N lloc=N comml=N".
TEST(CountFile, FixturesStateTheirOwnCounts) {
    const std::string data = QUORVEL_SOURCE "/tests/data";
    DIR* handle = opendir(data.c_str());
    ASSERT_NE(handle, nullptr);
    int files = 0;
    while (struct dirent* e = readdir(handle)) {
        if (e->d_name[0] == '.') continue;
        std::string path = data + "/" + e->d_name;
        struct stat st;
        // Folders hold the fixtures of other suites.
        if (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        std::ifstream in(path, std::ios::binary);
        std::string first;
        std::getline(in, first);
        unsigned loc = 0, lloc = 0, comml = 0;
        // Every file here whose name doesn't start with a dot needs this header, or the test
        // fails. The header is itself a comment line, so the loc and comml it states include it.
        ASSERT_EQ(sscanf(first.c_str(), "// expect: loc=%u lloc=%u comml=%u", &loc, &lloc, &comml), 3) << path;
        FileStats s;
        ASSERT_EQ(CountFile(&s, path.data()), COUNT_OK) << path;
        EXPECT_EQ(s.loc, loc) << path;
        EXPECT_EQ(s.lloc, lloc) << path;
        EXPECT_EQ(s.comml, comml) << path;
        ++files;
    }
    closedir(handle);
    EXPECT_GE(files, 3);
}

// With QUORVEL_CORPUS naming a list of files (one path a line), every one
// of them: the benchmark script runs this on a whole kernel tree.
TEST(CountFile, FastCounterMatchesPlainOnCorpus) {
    const char* list = getenv("QUORVEL_CORPUS");
    // Unset or empty, the test is reported as skipped rather than passed.
    if (list == nullptr || *list == '\0') GTEST_SKIP() << "QUORVEL_CORPUS is not set";
    std::ifstream names(list);
    std::string path;
    size_t files = 0;
    while (std::getline(names, path)) {
        FileStats s;
        // Each listed path must be a file CountFile accepts; the first that isn't ends the run.
        ASSERT_EQ(CountFile(&s, path.data()), COUNT_OK) << path;
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        // An empty file sets failbit here, which does no harm: the text stays empty and the plain
        // counts stay zero.
        bytes << in.rdbuf();
        LineCounter plain = CountBytes(bytes.str(), ReferenceFeed, 1);
        ASSERT_EQ(s.size, bytes.str().size()) << path;
        ASSERT_EQ(s.loc, plain.loc) << path;
        ASSERT_EQ(s.lloc, plain.lloc) << path;
        ASSERT_EQ(s.comml, plain.comml) << path;
        ++files;
    }
    printf("%zu files counted alike\n", files);
}

}  // namespace
