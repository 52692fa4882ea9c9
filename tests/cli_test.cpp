// quorvel-cli end to end: formats, sort, order, errors and exit codes.
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

#include "cli/report.h"
#include "tests/support/scratch_dir.h"

namespace {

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

Outcome RunCli(const ScratchDir& dir, const std::string& args) {
    std::string out = dir.path() + "/.out", err = dir.path() + "/.err";
    std::string command = "cd " + Quote(dir.path()) + " && " + QUORVEL_CLI + " " + args + " >" + Quote(out) + " 2>" + Quote(err);
    int raw = system(command.c_str());
    Outcome o{ReadFileBytes(out), ReadFileBytes(err), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
    remove(out.c_str());
    remove(err.c_str());
    return o;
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
    size_t rows[4] = {o.out.find("," + p + ",30,3,2,2,1.00,DIR\r\n"), o.out.find("," + p + "/a.c,15,1,1,1,1.00,FILE\r\n"),
                      o.out.find("," + p + "/sub,15,2,1,1,1.00,DIR\r\n"), o.out.find("," + p + "/sub/b.h,15,2,1,1,1.00,FILE\r\n")};
    for (int i = 0; i < 4; ++i) ASSERT_NE(rows[i], std::string::npos) << i << o.out;
    EXPECT_TRUE(rows[0] < rows[1] && rows[1] < rows[2] && rows[2] < rows[3]);
    EXPECT_NE(o.out.find("#,Name,Size,LOC,LLOC,CommL,Comment Ratio,Type\r\n"), std::string::npos);
    EXPECT_NE(o.out.find("," + p + "/sub/b.h,15,2,1,1,1.00,FILE\r\n"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("," + p + ",30,3,2,2,1.00,DIR\r\n"), std::string::npos) << o.out;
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
    EXPECT_NE(o.out.find("," + dir.path() + "/r/notes.txt,6,1,1,0,0.00,FILE\r\n"), std::string::npos) << o.out;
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
    for (const char* args : {"--sort width", "--order up", "--format xml", "--bogus", "--mask"}) {
        Outcome o = RunCli(dir, args);
        EXPECT_EQ(o.status, 2) << args;
        EXPECT_NE(o.err.find("usage: quorvel-cli"), std::string::npos) << args;
        EXPECT_EQ(o.out, "") << args;
    }
    Outcome v = RunCli(dir, "--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "0.98\n");
    Outcome h = RunCli(dir, "--help");
    EXPECT_EQ(h.status, 0);
    EXPECT_NE(h.out.find("usage: quorvel-cli"), std::string::npos);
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
    Outcome unsaved = RunCli(dir, "--open bad.qvp --save folder.qvp");
    EXPECT_EQ(unsaved.status, 1);
    EXPECT_NE(unsaved.err.find("cannot save project 'folder.qvp': Is a directory"), std::string::npos) << unsaved.err;
}

TEST(Report, Escapes) {
    EXPECT_EQ(JsonEscape("a\"b\\c\n\t\x01\x1f\xff"), "a\\\"b\\\\c\\n\\t\\u0001\\u001f\xff");
    EXPECT_EQ(CsvField("plain"), "plain");
    EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvField("say \"hi\"\n"), "\"say \"\"hi\"\"\n\"");
    EXPECT_EQ(Printable("a\nb\x7f"), "a\\x0ab\\x7f");
}

}  // namespace
