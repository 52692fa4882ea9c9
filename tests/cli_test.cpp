// quorvel-cli end to end: formats, sort, order, errors and exit codes.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "report/project_report.h"
#include "report/json_string.h"
#include "tests/support/csv_table.h"
#include "tests/support/scratch_dir.h"

namespace {

// The columns a test of a project's rows checks, by name.
const std::vector<std::string> kProjectColumns = {"Name", "Size", "LOC", "LLOC", "CommL", "Comment Ratio", "Type"};
// The same for a function's rows.
const std::vector<std::string> kFunctionColumns = {"File", "Line", "End", "Function", "Length",
                                                    "LLOC", "CCN", "CCN_Modified", "Depth", "Params"};

struct Outcome {
    std::string out;  // standard output
    std::string err;  // standard error
    int status;       // exit status
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a shell command in `dir`, its output captured.
Outcome RunShell(const ScratchDir& dir, const std::string& command) {
    std::string out = dir.path() + "/.out", err = dir.path() + "/.err";
    std::string line = "cd " + Quote(dir.path()) + " && " + command + " >" + Quote(out) + " 2>" + Quote(err);
    int raw = system(line.c_str());
    Outcome o{ReadFileBytes(out), ReadFileBytes(err), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
    remove(out.c_str());
    remove(err.c_str());
    return o;
}

Outcome RunCli(const ScratchDir& dir, const std::string& args) {
    return RunShell(dir, std::string(QUORVEL_CLI) + " " + args);
}

TEST(Cli, CsvOfAFolderWithTotals) {
    ScratchDir dir;
    dir.Write("p/a.c", "int a; // note\n");
    dir.Write("p/sub/b.h", "/* x */\nint b;\n");
    dir.Write("p/skip.txt", "text\n");
    Outcome o = RunCli(dir, "--format csv p");
    EXPECT_EQ(o.status, 0) << o.err;
    std::string p = dir.path() + "/p";
    // Name order: the folder, then what is below it.
    std::vector<std::string> rows = CsvLines(ReadCsv(o.out), kProjectColumns);
    // The folders above p come first, with p's totals.
    rows.erase(rows.begin(), std::find(rows.begin(), rows.end(), p + ",30,3,2,2,1.00,DIR"));
    EXPECT_EQ(rows, (std::vector<std::string>{p + ",30,3,2,2,1.00,DIR", p + "/a.c,15,1,1,1,1.00,FILE",
                                              p + "/sub,15,2,1,1,1.00,DIR", p + "/sub/b.h,15,2,1,1,1.00,FILE"}))
        << o.out;
    EXPECT_EQ(o.out.substr(0, o.out.find("\r\n")), "#,Name,Size,LOC,LLOC,CommL,Comment Ratio,Type");
    EXPECT_EQ(o.out.find("skip.txt"), std::string::npos);
}

TEST(Cli, SortOrderAndJson) {
    ScratchDir dir;
    dir.Write("q/big.c", "int a;\nint b;\nint c;\n");
    dir.Write("q/small.c", "x;\n");
    dir.Write("q/odd\"\\\n.c", "y;\n");
    Outcome o = RunCli(dir, "--format json --sort loc --order desc " + Quote(dir.path() + "/q"));
    EXPECT_EQ(o.status, 0) << o.err;
    std::string q = dir.path() + "/q";
    // The folders above q hold the same totals as q; descending puts them in
    // the reverse of their name order, so q comes first.
    EXPECT_EQ(o.out.find("{\"index\": 1, \"name\": \"" + q + "\", \"type\": \"DIR\", \"size\": 27"), 4u) << o.out;
    size_t big = o.out.find("\"name\": \"" + q + "/big.c\", \"type\": \"FILE\", \"size\": 21, \"loc\": 3, \"lloc\": 3, \"comml\": 0, \"ratio\": \"0.00\"}");
    size_t odd = o.out.find("\"name\": \"" + q + "/odd\\\"\\\\\\n.c\"");
    size_t small = o.out.find("\"name\": \"" + q + "/small.c\"");
    ASSERT_NE(big, std::string::npos) << o.out;
    ASSERT_NE(odd, std::string::npos) << o.out;
    ASSERT_NE(small, std::string::npos) << o.out;
    EXPECT_LT(big, odd);
    EXPECT_LT(big, small);
    EXPECT_EQ(o.out.substr(0, 4), "[\n  ");
    EXPECT_EQ(o.out.substr(o.out.size() - 4), "}\n]\n");
}

TEST(Cli, FilesAreTakenUnfilteredAndPathsAreCleaned) {
    ScratchDir dir;
    dir.Write("r/notes.txt", "hello\n");
    Outcome o = RunCli(dir, "--format csv ./r/../r//notes.txt");
    EXPECT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> rows = CsvLines(ReadCsv(o.out), kProjectColumns);
    EXPECT_NE(std::find(rows.begin(), rows.end(), dir.path() + "/r/notes.txt,6,1,1,0,0.00,FILE"), rows.end()) << o.out;
}

TEST(Cli, MissingPathsAreReportedAndTheRestIsPrinted) {
    ScratchDir dir;
    dir.Write("s/a.c", "int a;\n");
    Outcome o = RunCli(dir, "--format csv missing.c s");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("missing.c"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("No such file or directory"), std::string::npos) << o.err;
    EXPECT_NE(o.out.find("/s/a.c,7,1,1,0,0.00,FILE"), std::string::npos) << o.out;
}

TEST(Cli, UsageErrorsExitTwo) {
    ScratchDir dir;
    for (const char* args : {"--sort width", "--order up", "--format xml", "--bogus", "--mask", "--mask ''",
                             "--mask ';;;'"}) {
        Outcome o = RunCli(dir, args);
        EXPECT_EQ(o.status, 2) << args;
        // One line and where help is, not the whole usage.
        EXPECT_EQ(o.err.find("quorvel-cli: "), 0u) << args;
        EXPECT_EQ(o.err.substr(o.err.find('\n') + 1), "Try 'quorvel-cli --help'.\n") << args << o.err;
        EXPECT_EQ(o.out, "") << args;
    }
    Outcome v = RunCli(dir, "--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "0.98\n");
    for (const char* help : {"--help", "-h"}) {
        Outcome h = RunCli(dir, help);
        EXPECT_EQ(h.status, 0) << help;
        EXPECT_NE(h.out.find("usage: quorvel-cli"), std::string::npos) << help;
    }
    Outcome dash = RunCli(dir, "-- -h");
    EXPECT_NE(dash.err.find("-h"), std::string::npos) << "after --, -h is a PATH";
}

// An empty value is refused wherever it stands, and never makes the next
// argument the value: with OUT unset, `--report "$OUT" main.c` must not
// write over main.c. A single '-' starts no path but a short option, of
// which there is only -h; a user's bytes in a message stay on its line.
TEST(Cli, EmptyValuesAndShortOptionsAreRefused) {
    ScratchDir dir;
    const std::string source = "int main(void) { return 0; }\n";
    dir.Write("main.c", source);
    dir.Write("src/a.c", "int a;\n");
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--report '' main.c", "unknown value for --report: ''"},
        {"--report= main.c", "unknown value for --report: ''"},
        {"--save '' main.c", "unknown value for --save: ''"},
        {"--map '' main.c", "unknown value for --map: ''"},
        {"--history HEAD --chart '' main.c", "unknown value for --chart: ''"},
        {"--exclude= src", "unknown value for --exclude: ''"},
        {"--mask '' src", "unknown value for --mask: ''"},
        {"--rev= ../x", "unknown value for --rev: ''"},
        {"--warn-ccn= small", "unknown value for --warn-ccn: ''"},
        {"main.c --save ''", "unknown value for --save: ''"},
        {"-v src", "unknown option: -v"},
        {"-hx", "unknown option: -hx"},
        {"src -x", "unknown option: -x"},
        {"--sort \"$(printf 'a\\033]0;PWNED\\007\\nb')\" src", "unknown value for --sort: a\\x1b]0;PWNED\\x07\\x0ab"},
    };
    for (const auto& c : cases) {
        const Outcome o = RunCli(dir, c.args);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_EQ(o.err, std::string("quorvel-cli: ") + c.message + "\nTry 'quorvel-cli --help'.\n") << c.args;
        EXPECT_EQ(o.out, "") << c.args;
        EXPECT_EQ(ReadFileBytes(dir.path() + "/main.c"), source) << c.args;
    }
    // A file whose name starts with '-' is named after "--" or as "./-v".
    dir.Write("-v", "int v;\n");
    for (const char* args : {"--format csv -- -v", "--format csv ./-v"}) {
        const Outcome o = RunCli(dir, args);
        EXPECT_EQ(o.status, 0) << args << o.err;
        EXPECT_NE(o.out.find("/-v,7,1,1,0,0.00,FILE"), std::string::npos) << args << o.out;
    }
}

TEST(Cli, TableMarksDirectoriesAndAlignsColumns) {
    ScratchDir dir;
    dir.Write("t/a.c", "int a;\n");
    Outcome o = RunCli(dir, "--mask '*.c' t");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out.compare(0, 2, "# "), 0) << o.out;
    EXPECT_NE(o.out.find("Comment Ratio"), std::string::npos);
    EXPECT_NE(o.out.find(" DIR "), std::string::npos);
    EXPECT_NE(o.out.find(" FILE "), std::string::npos);
    size_t width = o.out.find('\n');
    for (size_t start = 0; start < o.out.size(); start = o.out.find('\n', start) + 1) {
        EXPECT_EQ(o.out.find('\n', start) - start, width) << "every row as wide as the header";
    }
}

// Names with every byte a Linux name may hold, and a path of 4,000 bytes.
TEST(Cli, SaveThenOpenRoundTripsEveryName) {
    ScratchDir dir;
    const std::string names[] = {"q\"uote.c", "back\\slash.c", "new\nline.c", "tab\t.c", "high\x80\xc3\xa9\xff.c",
                                 "ctl\x01\x1f.c", "sp ace.c"};
    for (const std::string& n : names) dir.Write("odd/" + n, "int x; // c\n");
    std::string deep = "odd";
    while (deep.size() < 3950) deep += "/" + std::string(200, 'd');
    dir.Write(deep + "/" + std::string(40, 'f') + ".c", "y;\n");
    Outcome saved = RunCli(dir, "--format json --save p.qvp odd");
    ASSERT_EQ(saved.status, 0) << saved.err;
    Outcome opened = RunCli(dir, "--format json --open p.qvp");
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(opened.out, saved.out);
    EXPECT_NE(saved.out.find(std::string(40, 'f') + ".c"), std::string::npos);
    EXPECT_GT(saved.out.find(dir.path() + "/" + deep + "/"), 0u);
    // Saving what was opened gives the same file.
    ASSERT_EQ(RunCli(dir, "--open p.qvp --save again.qvp").status, 0);
    EXPECT_EQ(ReadFileBytes(dir.path() + "/again.qvp"), ReadFileBytes(dir.path() + "/p.qvp"));
}

TEST(Cli, UpdateCountsAgainAndSavesInPrintedOrder) {
    ScratchDir dir;
    dir.Write("u/a.c", "int a;\n");
    dir.Write("u/b.c", "int b;\n");
    ASSERT_EQ(RunCli(dir, "--save p.qvp u").status, 0);
    dir.Write("u/a.c", "int a;\nint aa;\nint aaa;\n");
    Outcome stale = RunCli(dir, "--format csv --open p.qvp");
    EXPECT_NE(stale.out.find("/u/a.c,7,1,1,0"), std::string::npos) << stale.out;
    Outcome fresh = RunCli(dir, "--format csv --open p.qvp --update --sort size --order desc --save q.qvp");
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_NE(fresh.out.find("/u/a.c,24,3,3,0"), std::string::npos) << fresh.out;
    EXPECT_NE(fresh.out.find("/u,31,4,4,0"), std::string::npos) << fresh.out;
    std::string saved = ReadFileBytes(dir.path() + "/q.qvp");
    EXPECT_LT(saved.find("/u/a.c"), saved.find("/u/b.c")) << "the file holds the printed order";
}

TEST(Cli, DamagedAndMissingProjectsSayWhatHappened) {
    ScratchDir dir;
    dir.Write("bad.qvp", "{\"ITEM\":{\"NAME\":\"/p/a.c\",\"TYPE\":1},\n  \"ITEM\":{\"NAME\":@}}");
    dir.Write("cut.qvp", "{\"ITEM\":{\"NAME\":\"/p/a.c\",\"TYPE\":1},\"ITEM\":{");
    dir.Write("empty.qvp", "");
    Outcome bad = RunCli(dir, "--format csv --open bad.qvp");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "quorvel-cli: project 'bad.qvp' is damaged at byte 53; 1 file loaded\n");
    EXPECT_NE(bad.out.find(",/p/a.c,0,0,0,0,0.00,FILE"), std::string::npos) << bad.out;
    Outcome cut = RunCli(dir, "--format csv --open cut.qvp");
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.err, "quorvel-cli: project 'cut.qvp' ends before its last entry is closed; 1 file loaded\n");
    Outcome missing = RunCli(dir, "--open none.qvp");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "quorvel-cli: cannot open project 'none.qvp': No such file or directory\n");
    Outcome empty = RunCli(dir, "--format csv --open empty.qvp --save empty2.qvp");
    EXPECT_EQ(empty.status, 0) << empty.err;
    EXPECT_EQ(ReadFileBytes(dir.path() + "/empty2.qvp"), "");
    dir.MakeDir("folder.qvp");
    Outcome unsaved = RunCli(dir, "--open empty.qvp --save folder.qvp");
    EXPECT_EQ(unsaved.status, 1);
    EXPECT_NE(unsaved.err.find("cannot save project 'folder.qvp': Is a directory"), std::string::npos) << unsaved.err;
}

// Saving what loaded of a damaged file would lose the rest, perhaps over
// the damaged file itself: nothing is written.
TEST(Cli, NoSaveAfterAnIncompleteOpen) {
    ScratchDir dir;
    std::string damaged;
    for (int i = 0; i < 10; ++i) damaged += "{\"ITEM\":{\"NAME\":\"/p/f" + std::to_string(i) + ".c\",\"TYPE\":1},";
    damaged[damaged.size() - 1] = '@';
    dir.Write("dmg.qvp", damaged);
    for (const char* args : {"--open dmg.qvp --save dmg.qvp", "--open dmg.qvp --save other.qvp",
                             "--open missing.qvp --save other.qvp"}) {
        Outcome o = RunCli(dir, args);
        EXPECT_EQ(o.status, 1) << args;
        EXPECT_NE(o.err.find("was not read completely"), std::string::npos) << args << o.err;
        EXPECT_EQ(ReadFileBytes(dir.path() + "/dmg.qvp"), damaged) << args;
        EXPECT_EQ(ReadFileBytes(dir.path() + "/other.qvp"), "<missing>") << args;
    }
}

// A load that stopped early or could not use every entry says where, exits
// 1 and saves nothing over the file; what is no project is called so.
TEST(Cli, ALoadThatSkippedOrStoppedIsToldAndNotSaved) {
    ScratchDir dir;
    const std::string data = std::string(QUORVEL_SOURCE) + "/tests/data/projects/";
    dir.Write("nested.qvp", ReadFileBytes(data + "nested_value.qvp"));
    dir.Write("skipped.qvp", ReadFileBytes(data + "skipped_entries.qvp"));
    dir.Write("other.qvp", "{\"name\":\"demo\"}\n");
    dir.Write("list.qvp", "[1,2,3]\n");
    struct Case {
        const char* file;
        const char* err;
    } cases[] = {
        {"nested.qvp", "quorvel-cli: project 'nested.qvp' is damaged at byte 119; 0 files loaded\n"},
        {"skipped.qvp", "quorvel-cli: project 'skipped.qvp': 2 files loaded, 4 entries could not be used "
                        "(the first at byte 99)\n"},
        {"other.qvp", "quorvel-cli: 'other.qvp' is not a Quorvel project\n"},
        {"list.qvp", "quorvel-cli: 'list.qvp' is not a Quorvel project\n"},
    };
    for (const Case& c : cases) {
        const std::string before = ReadFileBytes(dir.path() + "/" + c.file);
        Outcome o = RunCli(dir, std::string("--format csv --open ") + c.file + " --save " + c.file);
        EXPECT_EQ(o.status, 1) << c.file;
        EXPECT_EQ(o.err.substr(0, o.err.find('\n') + 1), c.err) << c.file;
        EXPECT_NE(o.err.find("was not read completely"), std::string::npos) << o.err;
        EXPECT_EQ(ReadFileBytes(dir.path() + "/" + c.file), before) << c.file;
        Outcome compared = RunCli(dir, std::string("--compare ") + c.file + " " + dir.path());
        EXPECT_EQ(compared.status, 1) << c.file;
        EXPECT_EQ(compared.out, "") << c.file;
    }
    Outcome blank = RunCli(dir, "--open " + Quote(dir.Write("blank.qvp", " \n/* nothing */\n")) + " --format csv");
    EXPECT_EQ(blank.status, 0) << blank.err;
}

// Paths that name no regular file: each is named on stderr with its reason,
// the rest is counted, and nothing blocks (a FIFO, /proc/kmsg) or runs on
// forever (/dev/zero).
TEST(Cli, WhatIsNotARegularFileIsRefusedAtOnce) {
    ScratchDir dir;
    dir.Write("ok.c", "int a;\n");
    ASSERT_EQ(mkfifo((dir.path() + "/fifo.c").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir.path() + "/zero.c").c_str()), 0);
    struct Case {
        const char* args;
        const char* said;
    } cases[] = {
        {"/dev/zero ok.c", "cannot count '/dev/zero': not a regular file"},
        {"zero.c ok.c", "/zero.c': not a regular file"},
        {"fifo.c ok.c", "/fifo.c': not a regular file"},
        {"/proc/self/status ok.c", "cannot count '/proc/self/status': lies on a pseudo file system"},
        {"/proc/kmsg ok.c", "cannot count '/proc/kmsg': lies on a pseudo file system"},
        {"/proc ok.c", "cannot read folder '/proc': lies on a pseudo file system"},
        {"--open fifo.c ok.c", "cannot open project 'fifo.c': not a regular file"},
        {"--open /dev/zero ok.c", "cannot open project '/dev/zero': not a regular file"},
    };
    for (const Case& c : cases) {
        if (strstr(c.args, "/proc/kmsg") != nullptr && access("/proc/kmsg", R_OK) != 0) continue;
        Outcome o = RunCli(dir, std::string("--format csv ") + c.args);
        EXPECT_EQ(o.status, 1) << c.args;
        EXPECT_NE(o.err.find(c.said), std::string::npos) << c.args << "\n" << o.err;
        EXPECT_NE(o.out.find("/ok.c,7,1,1,0,0.00,FILE"), std::string::npos) << c.args << "\n" << o.out;
    }
}

// A file of a saved project that has since become a link to /dev/zero.
TEST(Cli, UpdateNamesFilesThatCannotBeCountedNow) {
    ScratchDir dir;
    dir.Write("u/a.c", "int a;\n");
    dir.Write("u/b.c", "int b;\n");
    ASSERT_EQ(RunCli(dir, "--save p.qvp u").status, 0);
    std::string a = dir.path() + "/u/a.c";
    ASSERT_EQ(unlink(a.c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", a.c_str()), 0);
    Outcome o = RunCli(dir, "--format csv --open p.qvp --update");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "quorvel-cli: cannot count '" + a + "': not a regular file\n");
    EXPECT_NE(o.out.find("," + a + ",0,0,0,0,0.00,FILE"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("/u/b.c,7,1,1,0,0.00,FILE"), std::string::npos) << o.out;
}

TEST(Cli, CountsPastFourGibibytesSurviveSaveAndOpen) {
    ScratchDir dir;
    dir.Write("big.qvp", "{\"ITEM\":{\"NAME\":\"/b/huge.c\", \"SIZE\":5368709120, \"LOC\":4294967296, "
                         "\"LLOC\":-1, \"COMML\":3, \"TYPE\":\"FILE\"},\n"
                         "\"ITEM\":{\"NAME\":\"/b/small.c\", \"SIZE\":5, \"LOC\":1, \"TYPE\":\"FILE\"}}");
    Outcome o = RunCli(dir, "--format csv --open big.qvp --save again.qvp");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find(",/b/huge.c,5368709120,4294967296,4294967295,3,0.00,FILE"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find(",/b,5368709125,4294967297,4294967295,3,0.00,DIR"), std::string::npos) << o.out;
    std::string saved = ReadFileBytes(dir.path() + "/again.qvp");
    EXPECT_NE(saved.find("\"SIZE\":5368709120, \"LOC\":4294967296, \"LLOC\":-1,"), std::string::npos) << saved;
    Outcome again = RunCli(dir, "--format json --open again.qvp");
    EXPECT_NE(again.out.find("\"size\": 5368709120, \"loc\": 4294967296, \"lloc\": 4294967295"), std::string::npos)
        << again.out;
    Outcome table = RunCli(dir, "--open again.qvp");
    EXPECT_NE(table.out.find(" 5368709125 "), std::string::npos) << table.out;
}

// Whatever Quorvel saves it opens again: a name longer than 8 KiB (a --rev
// of a deep repository makes them) is saved, opened and saved the same,
// and standard output carries the report and nothing else.
TEST(Cli, StandardOutputHoldsOnlyTheReport) {
    ScratchDir dir;
    const std::string name = "/l/" + std::string(9000, 'n') + "/" + std::string(200, 'f') + ".c";
    dir.Write("long.qvp", "{\"ITEM\":{\"NAME\":\"/l/ok.c\",\"TYPE\":1},\"ITEM\":{\"NAME\":\"" + name +
                              "\",\"TYPE\":1}}");
    Outcome o = RunCli(dir, "--format csv --open long.qvp --save again.qvp");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out.substr(0, 2), "#,") << o.out.substr(0, 40);
    EXPECT_NE(o.out.find(name), std::string::npos);
    Outcome again = RunCli(dir, "--format csv --open again.qvp --save third.qvp");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, o.out);
    EXPECT_EQ(ReadFileBytes(dir.path() + "/third.qvp"), ReadFileBytes(dir.path() + "/again.qvp"));
}

// A later version's member of any length or depth is passed over.
TEST(Cli, UnknownMembersOfAnyLengthAndDepthArePassedOver) {
    ScratchDir dir;
    const std::string deep = std::string(500, '[') + "\"" + std::string(20000, 'v') + "\"" + std::string(500, ']');
    dir.Write("future.qvp", "{\"ITEM\":{\"NAME\":\"/l/a.c\",\"NOTE\":" + deep + ",\"TYPE\":1},\"EXTRA\":\"" +
                                std::string(30000, 'x') + "\",\"ITEM\":{\"NAME\":\"/l/b.c\",\"TYPE\":1}}");
    Outcome o = RunCli(dir, "--format csv --open future.qvp");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("/l/a.c,"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("/l/b.c,"), std::string::npos) << o.out;
}

// JSON is valid UTF-8 whatever a name holds: a byte outside valid UTF-8 is
// \udcXX, which Python's surrogateescape turns back into the byte.
TEST(Cli, JsonNamesAreValidUtf8) {
    ScratchDir dir;
    dir.Write("j/caf\xc3\xa9.c", "a;\n");
    dir.Write("j/bad\xff\xc3(.c", "b;\n");
    dir.Write("j/del\x7f.c", "c;\n");
    Outcome o = RunCli(dir, "--format json j");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("/j/caf\xc3\xa9.c\""), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("/j/bad\\udcff\\udcc3(.c\""), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("/j/del\\u007f.c\""), std::string::npos) << o.out;
}

TEST(Report, CsvOnATerminalShowsControlBytesEscaped) {
    ProjectTree tree;
    FileStats record{3, 1, 1, 0, strdup("/t/\x1b]0;owned\x07\n.c"), 0.0f};
    ASSERT_EQ(TreeInsert(&tree, &record), TREE_OK);
    for (bool terminal : {false, true}) {
        char* text = nullptr;
        size_t size = 0;
        FILE* out = open_memstream(&text, &size);
        ASSERT_TRUE(WriteReport(&tree, FORMAT_CSV, out, terminal));
        fclose(out);
        std::string csv(text, size);
        free(text);
        if (terminal) {
            EXPECT_NE(csv.find(",/t/\\x1b]0;owned\\x07\\x0a.c,3,"), std::string::npos) << csv;
        } else {
            EXPECT_NE(csv.find(",\"/t/\x1b]0;owned\x07\n.c\",3,"), std::string::npos) << csv;
        }
    }
}

// Starts quorvel-cli loading big.qvp in `dir` and saving it to out.qvp,
// and sends `signal` once its temporary file is there. False when the save
// ended before it was seen; `status` is the child's end.
bool InterruptSave(const ScratchDir& dir, int signal, int* status) {
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        if (chdir(dir.path().c_str()) != 0) _exit(100);
        execl(QUORVEL_CLI, QUORVEL_CLI, "--format", "csv", "--open", "big.qvp", "--save", "out.qvp",
              static_cast<char*>(nullptr));
        _exit(101);
    }
    for (;;) {
        bool seen = false;
        DIR* d = opendir(dir.path().c_str());
        while (struct dirent* e = readdir(d)) seen = seen || strncmp(e->d_name, ".out.qvp.", 9) == 0;
        closedir(d);
        if (seen) {
            kill(child, signal);
            waitpid(child, status, 0);
            return true;
        }
        if (waitpid(child, status, WNOHANG) == child) return false;
        usleep(200);
    }
}

// An interrupted save leaves neither a temporary file nor a changed project,
// whichever signal that ends a program interrupts it. The project is large
// enough for its save to be caught in the act most times; a save that ended
// first is tried again.
// A file to write that is where the report goes (the output file, or the
// pipe) is refused before anything is written: the report is not lost.
TEST(Cli, AFileWrittenWhereTheReportGoesIsRefused) {
    ScratchDir dir;
    dir.Write("p/a.c", "int a;\n");
    for (const char* option : {"--save", "--map", "--report"}) {
        Outcome o = RunCli(dir, std::string(option) + " /dev/stdout p");
        EXPECT_EQ(o.status, 2) << option;
        EXPECT_NE(o.err.find("is standard output"), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("--format"), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "") << option;
    }
    Outcome piped = RunShell(dir, "(" + std::string(QUORVEL_CLI) + " --save /dev/stdout p | cat)");
    EXPECT_NE(piped.err.find("is standard output"), std::string::npos) << piped.err;
    Outcome other = RunCli(dir, "--format csv --save p.qvp p");
    EXPECT_EQ(other.status, 0) << other.err;
}

TEST(Cli, InterruptedSaveLeavesNoTemporary) {
    ScratchDir dir;
    std::string big = "{";
    for (int i = 0; i < 30000; ++i) {
        big += "\"ITEM\":{\"NAME\":\"/s/d" + std::to_string(i % 300) + "/f" + std::to_string(i) + ".c\",\"TYPE\":1},";
    }
    big.back() = '}';
    dir.Write("big.qvp", big);
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE,
                       SIGXCPU}) {
        bool caught = false;
        int status = 0;
        for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
            dir.Write("out.qvp", "previous");
            caught = InterruptSave(dir, signal, &status);
        }
        ASSERT_TRUE(caught) << "the save was never caught in the act";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        DIR* d = opendir(dir.path().c_str());
        while (struct dirent* e = readdir(d)) EXPECT_NE(strncmp(e->d_name, ".out.qvp.", 9), 0) << e->d_name;
        closedir(d);
        EXPECT_EQ(ReadFileBytes(dir.path() + "/out.qvp"), "previous");
    }
}

// Adding a file the project holds counts it again: the row shows the file
// as it is now, as Update would.
TEST(Cli, ReaddingAFileCountsItAgain) {
    ScratchDir dir;
    const std::string a = dir.Write("re/a.c", "int a;\n");
    ASSERT_EQ(RunCli(dir, "re --save re.qvp").status, 0);
    dir.Write("re/a.c", "int a;\nint b;\nint c;\n");
    Outcome o = RunCli(dir, "--open re.qvp re --format csv");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("," + a + ",21,3,3,0,0.00,FILE"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("," + dir.path() + "/re,21,3,3,0,0.00,DIR"), std::string::npos) << "the folder's totals too";
}

// --update counts only absolute names: a crafted project's relative name
// would count whatever it reaches from the current folder.
TEST(Cli, UpdateCountsOnlyAbsoluteNames) {
    ScratchDir dir;
    dir.Write("etc/passwd.c", "int secret;\nint more;\n");
    const std::string good = dir.Write("ok/a.c", "int a;\n");
    dir.Write("p.qvp", "{\"ITEM\":{\"NAME\":\"etc/passwd.c\",\"SIZE\":1,\"LOC\":1,\"TYPE\":1},"
                       "\"ITEM\":{\"NAME\":\"" + good + "\",\"TYPE\":1}}");
    Outcome o = RunCli(dir, "--open p.qvp --update --format csv");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "quorvel-cli: cannot count 'etc/passwd.c': not an absolute path\n");
    EXPECT_NE(o.out.find(",etc/passwd.c,0,0,0,0,0.00,FILE"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("," + good + ",7,1,1,0,0.00,FILE"), std::string::npos) << o.out;
}

// Past the file-size limit a save fails with its reason and leaves nothing
// behind, as does a map; the files they would have replaced stay.
TEST(Cli, AWriteBeyondTheFileSizeLimitFailsCleanly) {
    ScratchDir dir;
    std::string big = "{";
    for (int i = 0; i < 20000; ++i) {
        big += "\"ITEM\":{\"NAME\":\"/s/f" + std::to_string(i) + ".c\",\"LOC\":5,\"TYPE\":1},";
    }
    big.back() = '}';
    dir.Write("big.qvp", big);
    dir.Write("out.qvp", "previous");
    dir.Write("map.svg", "previous map");
    // The report goes to /dev/null, which no limit on file sizes touches.
    Outcome limited = RunShell(dir, "{ ulimit -f 64 && " + std::string(QUORVEL_CLI) +
                                        " --open big.qvp --save out.qvp --map map.svg --format csv >/dev/null; }");
    EXPECT_EQ(limited.status, 1);
    EXPECT_NE(limited.err.find("cannot save project 'out.qvp': File too large"), std::string::npos) << limited.err;
    EXPECT_NE(limited.err.find("cannot write the map 'map.svg': File too large"), std::string::npos) << limited.err;
    EXPECT_EQ(ReadFileBytes(dir.path() + "/out.qvp"), "previous");
    EXPECT_EQ(ReadFileBytes(dir.path() + "/map.svg"), "previous map");
    DIR* d = opendir(dir.path().c_str());
    while (struct dirent* e = readdir(d)) EXPECT_NE(e->d_name[0] == '.' && strlen(e->d_name) > 8, true) << e->d_name;
    closedir(d);
}

// Outputs other than projects are written as projects are: a FIFO or a
// device is refused at once (nothing waits for a reader), a link is
// written through.
TEST(Cli, MapsAreWrittenSafely) {
    ScratchDir dir;
    dir.Write("m/a.c", "int a;\n");
    ASSERT_EQ(mkfifo((dir.path() + "/pipe.svg").c_str(), 0600), 0);
    dir.Write("real.svg", "old");
    ASSERT_EQ(symlink("real.svg", (dir.path() + "/link.svg").c_str()), 0);
    Outcome fifo = RunCli(dir, "--map pipe.svg m");
    EXPECT_EQ(fifo.status, 1);
    EXPECT_NE(fifo.err.find("cannot write the map 'pipe.svg': not a regular file"), std::string::npos) << fifo.err;
    Outcome device = RunCli(dir, "--map /dev/null m");
    EXPECT_EQ(device.status, 1);
    EXPECT_NE(device.err.find("not a regular file"), std::string::npos) << device.err;
    Outcome link = RunCli(dir, "--map link.svg m");
    EXPECT_EQ(link.status, 0) << link.err;
    struct stat st;
    ASSERT_EQ(lstat((dir.path() + "/link.svg").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    EXPECT_EQ(ReadFileBytes(dir.path() + "/real.svg").rfind("<?xml", 0), 0u);
}

// A file the user may not write is not replaced, though its folder would
// let a rename through; root may, as with any editor.
TEST(Cli, AReadOnlyProjectIsNotReplaced) {
    ScratchDir dir;
    dir.Write("a.c", "int a;\n");
    const std::string ro = dir.Write("ro.qvp", "{}");
    ASSERT_EQ(chmod(ro.c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    std::string as = "";
    if (geteuid() == 0) {
        Outcome root = RunCli(dir, "a.c --save " + Quote(dir.Write("root.qvp", "{}")));
        EXPECT_EQ(root.status, 0);
        ASSERT_EQ(chmod((dir.path() + "/root.qvp").c_str(), 0444), 0);
        root = RunCli(dir, "a.c --save root.qvp");
        EXPECT_EQ(root.status, 0) << "root may write it anyway: " << root.err;
        EXPECT_NE(ReadFileBytes(dir.path() + "/root.qvp").find("a.c"), std::string::npos);
        struct stat st;
        ASSERT_EQ(stat((dir.path() + "/root.qvp").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0444u) << "and the mode is kept";
        as = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
    }
    Outcome o = RunShell(dir, as + QUORVEL_CLI + " " + Quote(dir.path() + "/a.c") + " --save " + Quote(ro));
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("cannot save project '" + ro + "': Permission denied"), std::string::npos) << o.err;
    EXPECT_EQ(ReadFileBytes(ro), "{}");
}

// --map writes the project map as SVG after the report's work; the report
// is still printed.
TEST(Cli, MapIsWrittenAsSvg) {
    ScratchDir dir;
    dir.Write("m/a.c", "int a;\nint b;\n// c\n");
    dir.Write("m/sub/b.c", "int x;\n");
    dir.Write("m/odd<&>.c", "int y;\n");
    Outcome o = RunCli(dir, "--format csv --map map.svg --map-size 800x600 m");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("/m/a.c,"), std::string::npos) << "the report is still printed";
    std::string svg = ReadFileBytes(dir.path() + "/map.svg");
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"600\""), std::string::npos);
    std::string m = dir.path() + "/m";
    EXPECT_NE(svg.find("<title>" + m + "\nSize 33\nLOC 5\nLLOC 4\nCommL 1\nComment ratio 0.25</title>"), std::string::npos)
        << svg.substr(0, 800);
    EXPECT_NE(svg.find("<title>" + m + "/a.c\n"), std::string::npos);
    EXPECT_NE(svg.find("<title>" + m + "/odd&lt;&amp;&gt;.c\n"), std::string::npos);
    EXPECT_NE(svg.find("Comment ratio</text>"), std::string::npos) << "the legend";
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    // By size, the default size of the picture.
    ASSERT_EQ(RunCli(dir, "--map bysize.svg --map-by size m").status, 0);
    EXPECT_NE(ReadFileBytes(dir.path() + "/bysize.svg").find("width=\"1600\" height=\"1000\""), std::string::npos);
    // The largest size the option takes.
    ASSERT_EQ(RunCli(dir, "--map large.svg --map-size 100000x100000 m").status, 0);
    EXPECT_NE(ReadFileBytes(dir.path() + "/large.svg").find("width=\"100000\""), std::string::npos);
    for (const char* bad : {"--map-by ratio", "--map-size 800", "--map-size 0x5", "--map-size 10x10x",
                            "--map-size 100001x5"}) {
        EXPECT_EQ(RunCli(dir, std::string("--map x.svg ") + bad + " m").status, 2) << bad;
    }
    Outcome unwritable = RunCli(dir, "--map no/such/map.svg m");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write the map 'no/such/map.svg'"), std::string::npos) << unwritable.err;
    Outcome page = RunCli(dir, "--report no/such/page.html m");
    EXPECT_EQ(page.status, 1);
    EXPECT_NE(page.err.find("cannot write the report page 'no/such/page.html'"), std::string::npos) << page.err;
    // The page's map takes the colours too.
    Outcome byCcn = RunCli(dir, "--report page.html --map-colour ccn m");
    EXPECT_EQ(byCcn.status, 0) << byCcn.err;
    EXPECT_NE(ReadFileBytes(dir.path() + "/page.html").find("\"mapByComplexity\": true"), std::string::npos);
    // A label keeps the colour chosen for its tile: the style's default ink
    // is for text without a colour of its own (a rule for every text would
    // win over each label's own, dark on the dark tiles).
    const std::string picture = ReadFileBytes(dir.path() + "/map.svg");
    const std::string style =
        picture.substr(picture.find("<style>"), picture.find("</style>") - picture.find("<style>"));
    EXPECT_EQ(style.find("text{font:11px sans-serif;fill"), std::string::npos) << style;
    EXPECT_NE(style.find("text:not([fill]){fill:"), std::string::npos) << style;
}

// --compare with a project file: the old side is kernel/ of 6.1, the new
// side the whole 6.12 tree; the bases line the two kernel/ folders up.
TEST(Cli, CompareWithAProject) {
    ScratchDir dir;
    const std::string data = Quote(std::string(QUORVEL_SOURCE) + "/tests/data/compare/");
    const std::string both = "--open " + data + "linux-6.12.qvp --compare " + data + "kernel-6.1.qvp";
    struct Case {
        const char* options;
        const char* out;
    } cases[] = {
        {"--format csv",
         "index,name,type,status,size,size_delta,loc,loc_delta,lloc,lloc_delta,comml,comml_delta,ratio,ratio_old\r\n"
         "1,.,DIR,changed,1000,100,100,10,70,10,24,4,0.34,0.33\r\n"
         "2,kernel,DIR,changed,800,-100,80,-10,55,-5,19,-1,0.35,0.33\r\n"
         "3,kernel/exit.c,FILE,removed,0,-300,0,-30,0,-20,0,-5,0.00,0.25\r\n"
         "4,kernel/fork.c,FILE,changed,520,20,52,2,31,1,12,2,0.39,0.33\r\n"
         "5,kernel/pid.c,FILE,same,100,0,10,0,10,0,5,0,0.50,0.50\r\n"
         "6,kernel/vhost_task.c,FILE,added,180,180,18,18,14,14,2,2,0.14,0.00\r\n"
         "7,mm,DIR,added,200,200,20,20,15,15,5,5,0.33,0.00\r\n"
         "8,mm/mmap.c,FILE,added,200,200,20,20,15,15,5,5,0.33,0.00\r\n"},
        // Descending, rows with equal keys come in the reverse of name order,
        // as the project's own rows do.
        {"--format csv --changed --sort loc_delta --order desc",
         "index,name,type,status,size,size_delta,loc,loc_delta,lloc,lloc_delta,comml,comml_delta,ratio,ratio_old\r\n"
         "1,mm/mmap.c,FILE,added,200,200,20,20,15,15,5,5,0.33,0.00\r\n"
         "2,mm,DIR,added,200,200,20,20,15,15,5,5,0.33,0.00\r\n"
         "3,kernel/vhost_task.c,FILE,added,180,180,18,18,14,14,2,2,0.14,0.00\r\n"
         "4,.,DIR,changed,1000,100,100,10,70,10,24,4,0.34,0.33\r\n"
         "5,kernel/fork.c,FILE,changed,520,20,52,2,31,1,12,2,0.39,0.33\r\n"
         "6,kernel,DIR,changed,800,-100,80,-10,55,-5,19,-1,0.35,0.33\r\n"
         "7,kernel/exit.c,FILE,removed,0,-300,0,-30,0,-20,0,-5,0.00,0.25\r\n"},
        {"--changed --sort status",
         "#  Status   Type  Name                 Size  \xc2\xb1Size  LOC  \xc2\xb1LOC  LLOC  \xc2\xb1LLOC  CommL  "
         "\xc2\xb1" "CommL  Ratio  Old ratio\n"
         "1  added    FILE  kernel/vhost_task.c   180   +180   18   +18    14    +14      2      +2   0.14       0.00\n"
         "2  added    DIR   mm                    200   +200   20   +20    15    +15      5      +5   0.33       0.00\n"
         "3  added    FILE  mm/mmap.c             200   +200   20   +20    15    +15      5      +5   0.33       0.00\n"
         "4  changed  DIR   .                    1000   +100  100   +10    70    +10     24      +4   0.34       0.33\n"
         "5  changed  DIR   kernel                800   -100   80   -10    55     -5     19      -1   0.35       0.33\n"
         "6  changed  FILE  kernel/fork.c         520    +20   52    +2    31     +1     12      +2   0.39       0.33\n"
         "7  removed  FILE  kernel/exit.c           0   -300    0   -30     0    -20      0      -5   0.00       0.25\n"},
    };
    for (const Case& c : cases) {
        Outcome o = RunCli(dir, both + " " + c.options);
        EXPECT_EQ(o.status, 0) << c.options << o.err;
        EXPECT_EQ(o.err, "") << c.options;
        EXPECT_EQ(o.out, c.out) << c.options;
    }
    // JSON: one object per row with exactly the CSV's keys.
    Outcome json = RunCli(dir, both + " --format json");
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("  {\"index\": 3, \"name\": \"kernel/exit.c\", \"type\": \"FILE\", \"status\": "
                            "\"removed\", \"size\": 0, \"size_delta\": -300, \"loc\": 0, \"loc_delta\": -30, "
                            "\"lloc\": 0, \"lloc_delta\": -20, \"comml\": 0, \"comml_delta\": -5, \"ratio\": "
                            "\"0.00\", \"ratio_old\": \"0.25\"},\n"),
              std::string::npos)
        << json.out;
}

// --compare with a folder or a file: counted with the masks; the project
// the other options build is the new side and is still saved.
TEST(Cli, CompareWithAFolderOrAFile) {
    ScratchDir dir;
    dir.Write("old/src/a.c", "int a;\n");
    dir.Write("old/src/b.c", "int b;\n");
    dir.Write("old/src/notes.txt", "text\n");
    dir.Write("new/src/a.c", "int a;\nint aa;\n");
    dir.Write("new/include/a.h", "int h;\n");
    dir.Write("new/include/skip.txt", "text\n");
    Outcome folder = RunCli(dir, "--format csv --compare old/src --save new.qvp new");
    EXPECT_EQ(folder.status, 0) << folder.err;
    EXPECT_EQ(folder.out,
              "index,name,type,status,size,size_delta,loc,loc_delta,lloc,lloc_delta,comml,comml_delta,ratio,"
              "ratio_old\r\n"
              "1,.,DIR,changed,22,8,3,1,3,1,0,0,0.00,0.00\r\n"
              "2,include,DIR,added,7,7,1,1,1,1,0,0,0.00,0.00\r\n"
              "3,include/a.h,FILE,added,7,7,1,1,1,1,0,0,0.00,0.00\r\n"
              "4,src,DIR,changed,15,1,2,0,2,0,0,0,0.00,0.00\r\n"
              "5,src/a.c,FILE,changed,15,8,2,1,2,1,0,0,0.00,0.00\r\n"
              "6,src/b.c,FILE,removed,0,-7,0,-1,0,-1,0,0,0.00,0.00\r\n");
    Outcome saved = RunCli(dir, "--format csv --open new.qvp");
    EXPECT_NE(saved.out.find(dir.path() + "/new/include/a.h,7,1,1,0,0.00,FILE"), std::string::npos) << saved.out;
    Outcome file = RunCli(dir, "--format csv --changed --compare old/src/a.c new/src/a.c");
    EXPECT_EQ(file.status, 0) << file.err;
    EXPECT_NE(file.out.find("\n2,a.c,FILE,changed,15,8,2,1,2,1,0,0,0.00,0.00\r\n"), std::string::npos) << file.out;
}

// An OLD that cannot be read prints no comparison and exits 1, naming it
// (a damaged project with the byte where reading stopped); the options of
// a comparison need --compare.
// --skip-generated leaves out of walks the files whose head says a tool
// wrote them, says how many once, and counts a file named as a PATH.
TEST(Cli, SkipGeneratedLeavesOutWhatAToolWrote) {
    ScratchDir dir;
    dir.Write("p/hand.c", "int hand;\n");
    dir.Write("p/parser.c", "/* A Bison parser, made by GNU Bison. */\n/* @generated */\nint yyparse;\n");
    dir.Write("p/gen/api.pb.h", "// Generated by the protocol buffer compiler.  DO NOT EDIT!\nint pb;\n");
    dir.Write("p/quoted.c", "const char* s = \"DO NOT EDIT\";\n");
    auto files = [](const std::string& csv) {
        size_t count = 0;
        for (size_t at = 0; (at = csv.find(",FILE\r\n", at)) != std::string::npos; ++at) ++count;
        return count;
    };
    const Outcome all = RunCli(dir, "--format csv p");
    EXPECT_EQ(files(all.out), 4u);
    EXPECT_EQ(all.err, "");
    const Outcome skipped = RunCli(dir, "--skip-generated --format csv p");
    EXPECT_EQ(skipped.status, 0) << skipped.err;
    EXPECT_EQ(files(skipped.out), 2u) << skipped.out;
    EXPECT_EQ(skipped.out.find("parser.c"), std::string::npos);
    EXPECT_EQ(skipped.err, "quorvel-cli: 2 generated files left out\n");
    // A file asked for as itself is counted.
    const Outcome named = RunCli(dir, "--skip-generated --format csv p/parser.c p/hand.c");
    EXPECT_EQ(files(named.out), 2u);
    EXPECT_EQ(named.err, "");
    // Both sides of a comparison leave them out, and the number is said once.
    dir.Write("q/parser.c", "/* @generated */\nint yyparse; int more;\n");
    dir.Write("q/hand.c", "int hand;\n");
    const Outcome compared = RunCli(dir, "--skip-generated --format csv --compare q p");
    EXPECT_EQ(compared.status, 0) << compared.err;
    EXPECT_EQ(compared.out.find("parser.c"), std::string::npos) << compared.out;
    EXPECT_EQ(compared.err, "quorvel-cli: 3 generated files left out\n");
}

TEST(Cli, CompareErrors) {
    ScratchDir dir;
    dir.Write("new/a.c", "int a;\n");
    dir.Write("bad.qvp", "{\"ITEM\":{\"NAME\":\"/p/a.c\",\"TYPE\":1},\n  \"ITEM\":{\"NAME\":@}}");
    dir.Write("odd.c", "x;\n");
    chmod((dir.path() + "/odd.c").c_str(), 0);
    struct Case {
        const char* args;
        int status;
        const char* err;  // the start of standard error
    } cases[] = {
        {"--compare none.qvp new", 1, "quorvel-cli: cannot read 'none.qvp': No such file or directory\n"},
        {"--compare bad.qvp new", 1, "quorvel-cli: project 'bad.qvp' is damaged at byte 53; 1 file loaded\n"},
        {"--changed new", 2, "quorvel-cli: --changed needs --compare\n"},
        {"--sort loc_delta new", 2, "quorvel-cli: --sort by a change or the status needs --compare\n"},
        {"--compare", 2, "quorvel-cli: --compare needs a value\n"},
    };
    for (const Case& c : cases) {
        Outcome o = RunCli(dir, c.args);
        EXPECT_EQ(o.status, c.status) << c.args;
        EXPECT_EQ(o.err.substr(0, strlen(c.err)), c.err) << c.args;
        EXPECT_EQ(o.out, "") << c.args;
    }
    if (geteuid() != 0) {
        Outcome unreadable = RunCli(dir, "--compare odd.c new");
        EXPECT_EQ(unreadable.status, 1);
        EXPECT_EQ(unreadable.out, "");
        EXPECT_NE(unreadable.err.find("odd.c': Permission denied"), std::string::npos) << unreadable.err;
    }
}

TEST(Report, Escapes) {
    EXPECT_EQ(JsonEscape("a\"b\\c\n\t\x01\x1f\xff", JSON_BYTES_AS_THEY_ARE), "a\\\"b\\\\c\\n\\t\\u0001\\u001f\xff");
    EXPECT_EQ(CsvField("plain"), "plain");
    EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvField("say \"hi\"\n"), "\"say \"\"hi\"\"\n\"");
    EXPECT_EQ(Printable("a\nb\x7f"), "a\\x0ab\\x7f");
    // C1 controls, encoded or as lone bytes, are shown as the C0 ones are;
    // other characters, whose bytes may lie in that range, stay.
    struct Case {
        const char* bytes;
        const char* shown;
        const char* json;
    } cases[] = {
        {"\xc2\x9b" "2J", "\\xc2\\x9b2J", "\\u009b2J"},
        {"\xc2\x80\xc2\x9f\xc2\xa0", "\\xc2\\x80\\xc2\\x9f\xc2\xa0", "\\u0080\\u009f\xc2\xa0"},
        {"\x9b" "2J", "\\x9b2J", "\\udc9b2J"},
        {"\xc4\x81\xe2\x80\x9c\xf0\x9f\x98\x80", "\xc4\x81\xe2\x80\x9c\xf0\x9f\x98\x80",
         "\xc4\x81\xe2\x80\x9c\xf0\x9f\x98\x80"},
        {"\xff\xe9", "\xff\xe9", "\\udcff\\udce9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Printable(c.bytes), c.shown) << c.shown;
        EXPECT_EQ(JsonEscape(c.bytes, JSON_BYTES_ESCAPED), c.json) << c.json;
    }
}


// A small project with functions: two files and a text file that looks
// like C but is not scanned.
void WriteFunctionProject(const ScratchDir& dir) {
    dir.Write("f/a.c",
              "int simple(void) { return 0; }\n"
              "int branchy(int a, int b)\n"
              "{\n"
              "  if (a && b) return 1;\n"
              "  if (a || b) return 2;\n"
              "  return a ? 3 : 4;\n"
              "}\n");
    dir.Write("f/sub/b.cpp",
              "namespace n {\n"
              "int allowed(int a) { // quorvel: allow\n"
              "  if (a) if (a) if (a) if (a) return 1;\n"
              "  return 0;\n"
              "}\n"
              "}\n");
    dir.Write("f/notes.txt", "int not_scanned(void) { if (1) if (2) if (3) {} }\n");
}

TEST(CliFunctions, RowsInEveryFormat) {
    ScratchDir dir;
    WriteFunctionProject(dir);
    const std::string f = dir.path() + "/f";
    Outcome csv = RunCli(dir, "--functions --format csv --mask '*.c;*.cpp;*.txt' f");
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n")),
              "File,Line,End,Function,Length,LLOC,CCN,CCN_Modified,Depth,Params,CogC,CommL,Doc");
    EXPECT_EQ(CsvLines(ReadCsv(csv.out), kFunctionColumns),
              (std::vector<std::string>{f + "/a.c,1,1,simple,1,1,1,1,0,0", f + "/a.c,2,7,branchy,6,4,6,6,0,2",
                                        f + "/sub/b.cpp,2,5,n::allowed,4,3,5,5,0,1"}));
    // Four nested ifs: 1 + 2 + 3 + 4; the comment on the head's line is one of its comment lines.
    EXPECT_EQ(CsvLines(ReadCsv(csv.out), {"Function", "CogC", "CommL", "Doc"}),
              (std::vector<std::string>{"simple,0,0,0", "branchy,5,0,0", "n::allowed,10,1,0"}));
    Outcome json = RunCli(dir, "--functions --format json --sort ccn --order desc f");
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.find("[\n  {\"file\": \"" + f + "/a.c\", \"line\": 2, \"end\": 7, \"function\": \"branchy\", "
                            "\"length\": 6, \"lloc\": 4, \"ccn\": 6, \"ccn_modified\": 6, \"depth\": 0, \"params\": 2, "
                            "\"cogc\": 5, \"comml\": 0, \"doc\": 0}"),
              0u)
        << json.out;
    Outcome table = RunCli(dir, "--functions --sort name f");
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out.find("File "), 0u) << table.out;
    EXPECT_LT(table.out.find("branchy"), table.out.find("n::allowed"));
    EXPECT_LT(table.out.find("n::allowed"), table.out.find("simple"));
    Outcome byCogc = RunCli(dir, "--functions --format csv --sort cogc --order desc f");
    EXPECT_EQ(CsvLines(ReadCsv(byCogc.out), {"Function", "CogC"}),
              (std::vector<std::string>{"n::allowed,10", "branchy,5", "simple,0"}));
}

TEST(CliFunctions, SummaryOfFilesAndFolders) {
    ScratchDir dir;
    WriteFunctionProject(dir);
    const std::string f = dir.path() + "/f";
    Outcome o = RunCli(dir, "--function-summary --format csv --warn-ccn 5 f");
    // The warning for branchy follows the summary; n::allowed is exempt.
    EXPECT_EQ(o.status, 1) << o.err;
    const std::vector<std::string> rows =
        CsvLines(ReadCsv(o.out.substr(0, o.out.find("f/a.c:2:"))), {"Name", "Functions", "CCN_Max", "CCN_Mean", "Over"});
    for (const std::string& row : {f + ",3,6,4.00,1", f + "/a.c,2,6,3.50,1", f + "/sub,1,5,5.00,0"}) {
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row << "\n" << o.out;
    }
    // Warnings name files as compilers do: relative to the current folder.
    EXPECT_NE(o.out.find("\nf/a.c:2: warning: 'branchy' has complexity 6 (limit 5)\n"), std::string::npos) << o.out;
    // Cognitive complexity: simple 0 and branchy 5 in a.c, n::allowed 10 below sub.
    const std::vector<std::string> cogc = CsvLines(ReadCsv(o.out.substr(0, o.out.find("f/a.c:2:"))),
                                                   {"Name", "CogC_Max", "CogC_Mean"});
    for (const std::string& row : {f + ",10,5.00", f + "/a.c,5,2.50", f + "/sub,10,10.00"}) {
        EXPECT_NE(std::find(cogc.begin(), cogc.end(), row), cogc.end()) << row << "\n" << o.out;
    }
}

TEST(CliFunctions, WarningsAloneAndTheirExitStatus) {
    ScratchDir dir;
    WriteFunctionProject(dir);
    const std::string f = dir.path() + "/f";
    const struct {
        const char* args;
        int status;
        std::string out;
    } cases[] = {
        {"--warn-ccn 15 f", 0, ""},
        {"--warn-ccn 2 f", 1, "f/a.c:2: warning: 'branchy' has complexity 6 (limit 2)\n"},
        {"--warn-length 3 --warn-params 1 f", 1,
         "f/a.c:2: warning: 'branchy' has length 6 (limit 3)\n"
         "f/a.c:2: warning: 'branchy' has 2 parameters (limit 1)\n"},
        {"--warn-depth 1 f", 0, ""},
        {"--warn-cogc 4 f", 1, "f/a.c:2: warning: 'branchy' has cognitive complexity 5 (limit 4)\n"},
        {"--warn-cogc 5 f", 0, ""},
    };
    for (const auto& c : cases) {
        Outcome o = RunCli(dir, c.args);
        EXPECT_EQ(o.status, c.status) << c.args << o.err;
        EXPECT_EQ(o.out, c.out) << c.args;
    }
}

// "quorvel: allow" exempts from every metric; with metrics named, from
// those alone; a word that names none is told and the mark exempts nothing.
TEST(CliFunctions, AllowMarksPerMetric) {
    ScratchDir dir;
    const std::string body = "(int a, int b, int c) {\n  if (a) return 1;\n  if (b) return 2;\n  return c;\n}\n";
    dir.Write("m/a.c", "int every" + body + "int ccn_only" + body + "int both" + body + "int typo" + body);
    const std::string text = ReadFileBytes(dir.path() + "/m/a.c");
    std::string marked;
    for (size_t at = 0, n = 0; at < text.size(); ++n) {
        const size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        if (line.find("if (a)") != std::string::npos) {
            const char* marks[] = {" // quorvel: allow", " /* quorvel: allow ccn */", " // quorvel: allow ccn, params",
                                   " // quorvel: allow cnn"};
            line += marks[std::count(marked.begin(), marked.end(), '{') - 1];
        }
        marked += line + "\n";
        at = end + 1;
    }
    dir.Write("m/a.c", marked);
    Outcome o = RunCli(dir, "--warn-ccn 2 --warn-params 2 m");
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_EQ(o.out,
              "m/a.c:6: warning: 'ccn_only' has 3 parameters (limit 2)\n"
              "m/a.c:16: warning: 'typo' has complexity 3 (limit 2)\n"
              "m/a.c:16: warning: 'typo' has 3 parameters (limit 2)\n");
    EXPECT_EQ(o.err, "m/a.c:17: note: unknown metric 'cnn' in quorvel: allow\n");
}

TEST(CliFunctions, UsageErrors) {
    ScratchDir dir;
    WriteFunctionProject(dir);
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--warn-ccn 0 f", "unknown value for --warn-ccn: 0"},
        {"--warn-ccn x f", "unknown value for --warn-ccn: x"},
        {"--warn-depth f", "unknown value for --warn-depth: f"},
        {"--functions --compare old.qvp f", "--functions cannot compare with a project file: 'old.qvp' holds no functions"},
        {"--functions --function-summary f", "--functions cannot be combined with --function-summary"},
        {"--sort ccn f", "--sort ccn needs --functions"},
        {"--functions --sort size f", "--functions sorts by name, ccn, length, lloc, depth, params or cogc, not size"},
        {"--warn-depth 3 --history HEAD~1.. f", "--history cannot be combined with --warn-depth"},
    };
    for (const auto& c : cases) {
        Outcome o = RunCli(dir, c.args);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_EQ(o.err.find(std::string("quorvel-cli: ") + c.message + "\n"), 0u) << c.args << "\n" << o.err;
        EXPECT_EQ(o.out, "") << c.args;
    }
}

// A project's files are read from disk for their functions; the project's
// own counts are printed as they were saved.
TEST(CliFunctions, OpenedProjectsAreReadFromDisk) {
    ScratchDir dir;
    WriteFunctionProject(dir);
    Outcome saved = RunCli(dir, "--save p.qvp f");
    ASSERT_EQ(saved.status, 0) << saved.err;
    const Outcome fromFolder = RunCli(dir, "--functions --format csv f");
    const Outcome fromProject = RunCli(dir, "--functions --format csv --open p.qvp");
    EXPECT_EQ(fromProject.status, 0) << fromProject.err;
    EXPECT_EQ(fromProject.out, fromFolder.out);
    remove((dir.path() + "/f/a.c").c_str());
    const Outcome gone = RunCli(dir, "--functions --format csv --open p.qvp");
    EXPECT_EQ(gone.status, 1);
    EXPECT_NE(gone.err.find("cannot count '" + dir.path() + "/f/a.c'"), std::string::npos) << gone.err;
    EXPECT_NE(gone.out.find("n::allowed"), std::string::npos) << gone.out;
}

// The functions of two folders: matched by file and name, overloads in
// their order; what changed, what came and what went, with the deltas.
// The gate: with --compare, a limit warns only of what the change made
// worse. old/ and new/ differ as a pull request would: `legacy` is complex
// and untouched, `touched` changed without growing, `grown` grew past the
// limit, `born` is new and complex, `gone` was removed.
TEST(CliFunctions, TheGateWarnsOfWhatTheChangeMadeWorse) {
    ScratchDir dir;
    const std::string legacy = "int legacy(int a, int b) {\n  if (a) return 1;\n  if (b) return 2;\n  if (a && b) return 3;\n"
                               "  return a ? 4 : 5;\n}\n";
    dir.Write("old/src/f.c", legacy +
                                 "int touched(int a) { if (a) return 1; if (a > 1) return 2; if (a > 2) return 3; return 0; }\n"
                                 "int grown(int a) { if (a) return 1; return 0; }\n"
                                 "int gone(int a) { if (a) return 1; if (a > 1) return 2; if (a > 3) return 4; return 0; }\n");
    dir.Write("new/src/f.c", legacy +
                                 "int touched(int a) { if (a) return 1; if (a > 1) return 2; if (a > 2) return 7; return 0; }\n"
                                 "int grown(int a) { if (a) return 1; if (a > 1) return 2; if (a > 2) return 3; return 0; }\n"
                                 "int born(int a) { if (a) return 1; if (a > 1) return 2; if (a > 2) return 3; return 0; }\n");
    const std::string f = "new/src/f.c";
    const struct {
        const char* args;
        int status;
        std::string out;
    } cases[] = {
        {"--warn-ccn 3 --compare old new", 1,
         f + ":8: warning: 'grown' has complexity 4 (limit 3; was 2)\n" + f +
             ":9: warning: 'born' has complexity 4 (limit 3; new function)\n"},
        {"--warn-ccn 4 --compare old new", 0, ""},
        {"--warn-ccn 3 --warn-all --compare old new", 1,
         f + ":1: warning: 'legacy' has complexity 6 (limit 3)\n" + f +
             ":7: warning: 'touched' has complexity 4 (limit 3)\n" + f +
             ":8: warning: 'grown' has complexity 4 (limit 3)\n" + f +
             ":9: warning: 'born' has complexity 4 (limit 3)\n"},
        {"--warn-cogc 2 --compare old new", 1,
         f + ":8: warning: 'grown' has cognitive complexity 3 (limit 2; was 1)\n" + f +
             ":9: warning: 'born' has cognitive complexity 3 (limit 2; new function)\n"},
        {"--warn-ccn 3 --compare new new", 0, ""},
    };
    for (const auto& c : cases) {
        Outcome o = RunCli(dir, c.args);
        EXPECT_EQ(o.status, c.status) << c.args << o.err;
        EXPECT_EQ(o.out, c.out) << c.args;
    }
    // With --functions the rows come first, then the warnings.
    Outcome rows = RunCli(dir, "--functions --warn-ccn 3 --compare old --format csv new");
    EXPECT_EQ(rows.status, 1) << rows.err;
    EXPECT_EQ(rows.out.find("File,Line,End,Function"), 0u) << rows.out;
    EXPECT_NE(rows.out.find("\r\n" + f + ":8: warning: 'grown'"), std::string::npos) << rows.out;
    // A project file holds no functions to compare.
    dir.Write("p.qvp", "");
    Outcome project = RunCli(dir, "--warn-ccn 3 --compare p.qvp new");
    EXPECT_EQ(project.status, 2);
    EXPECT_EQ(project.err.find("quorvel-cli: a --warn- limit cannot compare with a project file: 'p.qvp' holds no functions\n"),
              0u)
        << project.err;
    Outcome alone = RunCli(dir, "--warn-all --warn-ccn 3 new");
    EXPECT_EQ(alone.status, 2);
    EXPECT_EQ(alone.err.find("quorvel-cli: --warn-all needs --compare\n"), 0u) << alone.err;
}

TEST(CliFunctions, ComparisonOfTwoFolders) {
    ScratchDir dir;
    dir.Write("old/src/f.c", "int a(int x) { return x; }\nint b(int x) { if (x) return 1; return 0; }\n"
                             "int c(void) { return 0; }\nint o(int x) { return x; }\nint o(char y) { return y; }\n");
    dir.Write("new/src/f.c", "int a(int x) { return x; }\nint b(int x) { if (x && x > 2) return 1; return 0; }\n"
                             "int d(void) { return 0; }\nint o(int x) { return x; }\n"
                             "int o(char y)\n{\n  if (y) return y;\n  return 0;\n}\n");
    dir.Write("old/src/g.c", "int gone(void) { return 0; }\n");
    const std::string n = dir.path() + "/new/src/f.c", o = dir.path() + "/old/src/";
    Outcome all = RunCli(dir, "--functions --compare old --format csv new");
    EXPECT_EQ(all.status, 0) << all.err;
    std::vector<std::string> columns = kFunctionColumns;
    columns.insert(columns.end(), {"Status", "CCN_Delta", "Length_Delta"});
    EXPECT_EQ(CsvLines(ReadCsv(all.out), columns),
              (std::vector<std::string>{n + ",1,1,a,1,1,1,1,0,1,same,0,0", n + ",2,2,b,1,1,3,3,0,1,changed,1,0",
                                        n + ",3,3,d,1,1,1,1,0,0,added,1,1", n + ",4,4,o,1,1,1,1,0,1,same,0,0",
                                        n + ",5,9,o,5,3,2,2,0,1,changed,1,4", o + "f.c,3,3,c,1,1,1,1,0,0,removed,-1,-1",
                                        o + "g.c,1,1,gone,1,1,1,1,0,0,removed,-1,-1"}));
    Outcome changed = RunCli(dir, "--functions --compare old --changed --sort ccn --order desc --format json new");
    EXPECT_EQ(changed.status, 0) << changed.err;
    EXPECT_EQ(changed.out.find("\"function\": \"a\""), std::string::npos) << changed.out;
    EXPECT_LT(changed.out.find("\"function\": \"b\""), changed.out.find("\"function\": \"gone\""));
    EXPECT_NE(changed.out.find("\"status\": \"removed\", \"ccn_delta\": -1, \"length_delta\": -1, \"cogc_delta\": 0}"),
              std::string::npos)
        << changed.out;
}

// The map coloured by complexity: each file's highest CCN, its legend and
// title; the report is printed as ever.
TEST(CliFunctions, MapColouredByComplexity) {
    ScratchDir dir;
    WriteFunctionProject(dir);
    dir.Write("f/none.h", "int declared(void);\n");
    Outcome o = RunCli(dir, "--map m.svg --map-colour ccn --format csv f");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("#,Name,Size,LOC"), std::string::npos) << o.out;
    const std::string svg = ReadFileBytes(dir.path() + "/m.svg");
    EXPECT_NE(svg.find("colour: complexity (CCN Max)"), std::string::npos);
    const size_t a = svg.find("/f/a.c\nSize "), none = svg.find("/f/none.h\nSize ");
    ASSERT_NE(a, std::string::npos) << svg;
    ASSERT_NE(none, std::string::npos) << svg;
    EXPECT_EQ(svg.find("CCN Max ", a), svg.find("CCN Max 6", a)) << svg;
    EXPECT_EQ(svg.find("CCN Max ", none), svg.find("CCN Max 0", none)) << svg;
    EXPECT_NE(svg.find(">no functions</text>"), std::string::npos);
    Outcome ratio = RunCli(dir, "--map r.svg --map-colour ratio f");
    EXPECT_EQ(ratio.status, 0) << ratio.err;
    EXPECT_EQ(ReadFileBytes(dir.path() + "/r.svg").find("CCN"), std::string::npos);
    // By cognitive complexity: branchy's 5, said so in the title, the legend
    // and each file's counts.
    Outcome cogc = RunCli(dir, "--map c.svg --map-colour cogc f");
    EXPECT_EQ(cogc.status, 0) << cogc.err;
    const std::string byCogc = ReadFileBytes(dir.path() + "/c.svg");
    EXPECT_NE(byCogc.find("colour: cognitive complexity (CogC Max)"), std::string::npos);
    EXPECT_NE(byCogc.find(">Cognitive complexity (CogC Max)</text>"), std::string::npos);
    const size_t inA = byCogc.find("/f/a.c\nSize ");
    ASSERT_NE(inA, std::string::npos) << byCogc;
    EXPECT_EQ(byCogc.find("CogC Max ", inA), byCogc.find("CogC Max 5", inA)) << byCogc;
    Outcome alone = RunCli(dir, "--map-colour ccn f");
    EXPECT_EQ(alone.status, 2);
    EXPECT_EQ(alone.err.find("quorvel-cli: --map-colour needs --map\n"), 0u) << alone.err;
}

}  // namespace
