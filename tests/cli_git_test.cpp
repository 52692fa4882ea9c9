// quorvel-cli on git revisions: --rev and --compare git: against counting
// a checkout at the same place, --history and its chart, and the errors.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/support/csv_table.h"
#include "tests/support/git_repo.h"
#include "tests/support/scratch_dir.h"

namespace {

struct Outcome {
    std::string out;  // standard output
    std::string err;  // standard error
    int status;       // exit status
};

// Runs quorvel-cli in `dir`.
Outcome RunCliIn(const std::string& dir, const std::string& args, const std::string& env = "") {
    const std::string out = dir + "/../.out", err = dir + "/../.err";
    const std::string line = "cd " + ShellQuote(dir) + " && " + env + QUORVEL_CLI + " " + args + " >" + ShellQuote(out) +
                             " 2>" + ShellQuote(err);
    const int raw = system(line.c_str());
    Outcome o{ReadFileBytes(out), ReadFileBytes(err), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
    remove(out.c_str());
    remove(err.c_str());
    return o;
}

// A repository of three commits, v1 (day 0), its child (day 1) and v3
// (day 2), in `root`/repo: files changed, removed and renamed, CRLF line
// ends, a name that is not ASCII, links to a file and to a folder inside
// the tree, a submodule, a hidden folder, a file the masks leave out.
std::string MakeRepository(const ScratchDir& root) {
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    root.Write("repo/src/a.c", "int a; // one\n");
    root.Write("repo/src/b.c", "int b;\r\nint c;\r\n");
    root.Write("repo/src/\xc3\xbcn\xc3\xaf.c", "x;\n");
    root.Write("repo/lib/l.h", "/* doc */\nint l;\n");
    root.Write("repo/notes.txt", "not counted\n");
    root.Write("repo/.hidden/h.c", "hidden;\n");
    EXPECT_EQ(symlink("src/a.c", (repo + "/link_in.c").c_str()), 0);
    EXPECT_EQ(symlink("src", (repo + "/link_dir").c_str()), 0);
    EXPECT_EQ(symlink("../src/a.c", (repo + "/lib/up.c").c_str()), 0);
    Git(repo, "add -A");
    Git(repo, "update-index --add --cacheinfo 160000,1111111111111111111111111111111111111111,sub");
    CommitAll(repo, "one", 0);
    Git(repo, "tag v1");
    root.Write("repo/src/a.c", "int a; // one\nint more;\n");
    remove((repo + "/lib/l.h").c_str());
    remove((repo + "/lib/up.c").c_str());
    rename((repo + "/src/b.c").c_str(), (repo + "/src/bee.c").c_str());
    root.Write("repo/src/new.c", "/* new */\n");
    CommitAll(repo, "two", 1);
    root.Write("repo/lib/again.h", "int again;\n");
    root.Write("repo/src/\xc3\xbcn\xc3\xaf.c", "x;\ny;\n");
    CommitAll(repo, "three", 2);
    Git(repo, "tag v3");
    return repo;
}

TEST(CliGit, RevCountsWhatACheckoutCounts) {
    ScratchDir root;
    const std::string repo = MakeRepository(root);
    for (const char* rev : {"v1", "HEAD~1", "v3"}) {
        // (Not sorted by a count: ties keep the walk's order, which on disk
        // is the file system's.)
        for (const char* args : {"--format csv .", "--format json src lib", "--format csv src/a.c ."}) {
            const Outcome fromRepository = RunCliIn(repo, std::string("--rev ") + rev + " " + args);
            Git(repo, std::string("checkout -q ") + rev);
            const Outcome fromCheckout = RunCliIn(repo, args);
            Git(repo, "checkout -q main");
            // lib is gone at HEAD~1: named, as it is on disk.
            EXPECT_EQ(fromRepository.status, fromCheckout.status) << rev << " " << args << fromRepository.err;
            EXPECT_EQ(fromRepository.err, fromCheckout.err);
            EXPECT_EQ(fromRepository.out, fromCheckout.out) << rev << " " << args;
        }
    }
    const Outcome v1 = RunCliIn(repo, "--rev v1 --format csv .");
    // A link to a file inside the tree counts that file; one to a folder is
    // not walked; the submodule and hidden folder give nothing.
    EXPECT_NE(v1.out.find(repo + "/link_in.c,14,1,1,1,1.00,FILE"), std::string::npos) << v1.out;
    EXPECT_NE(v1.out.find(repo + "/lib/up.c,14,1,1,1,1.00,FILE"), std::string::npos) << v1.out;
    EXPECT_NE(v1.out.find(repo + "/src/b.c,16,2,2,0,0.00,FILE"), std::string::npos) << v1.out;
    EXPECT_NE(v1.out.find(repo + "/src/\xc3\xbcn\xc3\xaf.c,"), std::string::npos) << v1.out;
    for (const char* absent : {"link_dir", "/sub", "hidden", "notes.txt"}) {
        EXPECT_EQ(v1.out.find(absent), std::string::npos) << absent;
    }
}

// The functions of a revision are those of its checkout: read from the
// blobs, a blob shared by two files scanned once, a text file not at all.
TEST(CliGit, RevFunctionsAreACheckoutsFunctions) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    const std::string body = "int f(int a) {\n  if (a && a > 1) return a;\n  return 0;\n}\n";
    root.Write("repo/src/a.c", body);
    root.Write("repo/src/same.c", body);
    root.Write("repo/src/a.txt", body);
    CommitAll(repo, "one", 0);
    Git(repo, "tag v1");
    root.Write("repo/src/a.c", body + "namespace n { void g() { while (1) {} } }\n");
    root.Write("repo/src/b.cpp", "struct S { int h() const { return x ? 1 : 2; } };\n");
    CommitAll(repo, "two", 1);
    for (const char* rev : {"v1", "HEAD"}) {
        for (const char* args : {"--functions --format csv --mask '*.c;*.cpp;*.txt' .", "--function-summary --format csv src",
                                 "--warn-ccn 2 ."}) {
            const Outcome fromRepository = RunCliIn(repo, std::string("--rev ") + rev + " " + args);
            Git(repo, std::string("checkout -q ") + rev);
            const Outcome fromCheckout = RunCliIn(repo, args);
            Git(repo, "checkout -q main");
            EXPECT_EQ(fromRepository.status, fromCheckout.status) << rev << " " << args << fromRepository.err;
            EXPECT_EQ(fromRepository.out, fromCheckout.out) << rev << " " << args;
        }
    }
    const Outcome head = RunCliIn(repo, "--rev HEAD --functions --format csv --mask '*.c;*.cpp;*.txt' .");
    const std::vector<std::string> measures = {"File",   "Line", "End",          "Function", "Length",
                                               "LLOC",   "CCN",  "CCN_Modified", "Depth",    "Params"};
    const std::vector<std::string> rows = CsvLines(ReadCsv(head.out), measures);
    for (const std::string& row : {repo + "/src/same.c,1,4,f,4,3,3,3,0,1", repo + "/src/a.c,5,5,n::g,1,1,2,2,1,0",
                                   repo + "/src/b.cpp,1,1,S::h,1,1,2,2,0,0"}) {
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row << "\n" << head.out;
    }
    EXPECT_EQ(head.out.find("a.txt"), std::string::npos) << head.out;
    // The functions of the work tree against a revision's, both read in one run.
    const Outcome compared = RunCliIn(repo, "--functions --compare git:v1 --changed --format csv .");
    EXPECT_EQ(compared.status, 0) << compared.err;
    std::vector<std::string> columns = measures;
    columns.insert(columns.end(), {"Status", "CCN_Delta", "Length_Delta"});
    EXPECT_EQ(CsvLines(ReadCsv(compared.out), columns),
              (std::vector<std::string>{repo + "/src/a.c,5,5,n::g,1,1,2,2,1,0,added,2,1",
                                        repo + "/src/b.cpp,1,1,S::h,1,1,2,2,0,0,added,2,1"}))
        << compared.out;
}

// --gitignore leaves out what git ignores in a work tree (a .gitignore at
// any level, a negated rule, info/exclude) and nothing outside one; a
// revision walks only tracked files, with the patterns of --exclude.
// The gate against a revision: the complex function the last commit added
// is warned of, the one it did not touch is not.
TEST(CliGit, TheGateAgainstARevision) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    const std::string old = "int old(int a) { if (a) return 1; if (a > 1) return 2; if (a > 2) return 3; return 0; }\n";
    root.Write("repo/src/a.c", old);
    CommitAll(repo, "one", 0);
    root.Write("repo/src/a.c", old + "int added(int a) { while (a) { if (a > 1) a--; if (a > 5) a -= 2; } return a; }\n");
    CommitAll(repo, "two", 1);
    const Outcome gate = RunCliIn(repo, "--warn-ccn 3 --compare git:HEAD~1 .");
    EXPECT_EQ(gate.status, 1) << gate.err;
    EXPECT_EQ(gate.out, "src/a.c:2: warning: 'added' has complexity 4 (limit 3; new function)\n");
    const Outcome before = RunCliIn(repo, "--warn-ccn 3 --compare git:HEAD .");
    EXPECT_EQ(before.status, 0) << before.err;
    EXPECT_EQ(before.out, "");
}

// A file git sees as renamed is compared with the file it was: its
// functions are not new. A file removed and one added unlike it stay so.
TEST(CliGit, TheGateFollowsRenames) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    std::string text;
    for (int i = 0; i < 20; ++i) text += "int helper" + std::to_string(i) + "(int a) { return a + " + std::to_string(i) + "; }\n";
    text += "int complex(int a) { if (a) return 1; if (a > 1) return 2; if (a > 2) return 3; return 0; }\n";
    root.Write("repo/src/old_name.c", text);
    CommitAll(repo, "one", 0);
    Git(repo, "mv src/old_name.c src/new_name.c");
    CommitAll(repo, "renamed", 1);
    const Outcome renamed = RunCliIn(repo, "--warn-ccn 3 --compare git:HEAD~1 .");
    EXPECT_EQ(renamed.status, 0) << renamed.err << renamed.out;
    EXPECT_EQ(renamed.out, "");
    // Renamed and made worse: "was", not "new function".
    std::string worse = text;
    worse.replace(worse.find("return 0; }\n", worse.find("int complex")), 12, "if (a > 3) return 4; return 0; }\n");
    root.Write("repo/src/new_name.c", worse);
    const Outcome grown = RunCliIn(repo, "--warn-ccn 3 --compare git:HEAD~1 .");
    EXPECT_EQ(grown.status, 1) << grown.err;
    EXPECT_EQ(grown.out, "src/new_name.c:21: warning: 'complex' has complexity 5 (limit 3; was 4)\n");
}

// The gate alone reads only the files that changed since the revision; it
// warns of exactly what a full read of both sides warns of (--functions
// asks for every row, so it reads everything): changes committed, staged,
// left on disk, files added untracked or staged, removed, renamed, a link
// to a changed file, a file git is told to assume unchanged, one touched
// but holding the same content, and a changed file an --exclude leaves out.
TEST(CliGit, TheGateReadsOnlyWhatChangedAndWarnsAsAFullRead) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    auto source = [](int n, int ifs) {
        std::string body = "int f" + std::to_string(n) + "(int a) {";
        for (int i = 0; i < ifs; ++i) body += " if (a > " + std::to_string(i) + ") a++;";
        return "int g" + std::to_string(n) + "(void) { return " + std::to_string(n) + "; }\n" + body + " return a; }\n";
    };
    auto name = [](int n) { return "repo/src/d" + std::to_string(n % 7) + "/f" + std::to_string(n) + ".c"; };
    for (int n = 0; n < 300; ++n) root.Write(name(n), source(n, 2 + n % 4));
    root.Write("repo/vendor/v.c", source(1000, 2));
    EXPECT_EQ(symlink("src/d6/f13.c", (repo + "/link.c").c_str()), 0);
    CommitAll(repo, "one", 0);
    root.Write(name(17), source(17, 9));
    CommitAll(repo, "two", 1);
    root.Write(name(5), source(5, 8));                    // worse, on disk
    root.Write(name(6), source(6, 9));                    // worse, staged
    Git(repo, "add " + name(6).substr(5));
    root.Write("repo/new.c", source(400, 6));             // added, untracked
    root.Write("repo/staged.c", source(401, 7));          // added, staged
    Git(repo, "add staged.c");
    root.Write(name(7), source(7, 2 + 7 % 4));            // touched, the same bytes
    const std::string touched = repo + "/" + name(7).substr(5);
    EXPECT_EQ(utimes(touched.c_str(), nullptr), 0);
    remove((repo + "/" + name(9).substr(5)).c_str());     // removed
    Git(repo, "mv src/d4/f11.c src/moved.c");              // renamed and made worse
    root.Write("repo/src/moved.c", source(11, 8));
    root.Write(name(13), source(13, 10));                 // worse, through link.c too
    Git(repo, "update-index --assume-unchanged " + name(15).substr(5));
    root.Write(name(15), source(15, 11));                 // worse, git told to look away
    root.Write("repo/vendor/v.c", source(1000, 12));      // worse, excluded
    for (const char* format : {"gcc", "sarif", "checkstyle"}) {
        const std::string args = std::string("--exclude vendor --warn-ccn 4 --warn-format ") + format +
                                 " --compare git:HEAD~1 --warn-output ../";
        const Outcome fast = RunCliIn(repo, args + "fast .");
        const Outcome full = RunCliIn(repo, "--functions " + args + "full .");
        EXPECT_EQ(fast.status, 1) << format << fast.err;
        EXPECT_EQ(full.status, 1) << format << full.err;
        const std::string warned = ReadFileBytes(root.path() + "/fast");
        EXPECT_EQ(warned, ReadFileBytes(root.path() + "/full")) << format;
        if (std::string(format) != "gcc") continue;
        EXPECT_EQ(warned,
                  "link.c:2: warning: 'f13' has complexity 11 (limit 4; was 4)\n"
                  "new.c:2: warning: 'f400' has complexity 7 (limit 4; new function)\n"
                  "src/d1/f15.c:2: warning: 'f15' has complexity 12 (limit 4; was 6)\n"
                  "src/d3/f17.c:2: warning: 'f17' has complexity 10 (limit 4; was 4)\n"
                  "src/d5/f5.c:2: warning: 'f5' has complexity 9 (limit 4; was 4)\n"
                  "src/d6/f13.c:2: warning: 'f13' has complexity 11 (limit 4; was 4)\n"
                  "src/d6/f6.c:2: warning: 'f6' has complexity 10 (limit 4; was 5)\n"
                  "src/moved.c:2: warning: 'f11' has complexity 9 (limit 4; was 6)\n"
                  "staged.c:2: warning: 'f401' has complexity 8 (limit 4; new function)\n");
    }
}

// A revision's generated files are left out of its walks as a checkout's
// are, the head read from the blob.
TEST(CliGit, SkipGeneratedInARevision) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    root.Write("repo/src/a.c", "int a;\n");
    root.Write("repo/src/gen.c", "// autogenerated, do not touch\nint g;\n");
    CommitAll(repo, "one", 0);
    const Outcome fromRevision = RunCliIn(repo, "--skip-generated --rev HEAD --format csv .");
    const Outcome fromCheckout = RunCliIn(repo, "--skip-generated --format csv .");
    EXPECT_EQ(fromRevision.status, 0) << fromRevision.err;
    EXPECT_EQ(fromRevision.out, fromCheckout.out);
    EXPECT_EQ(fromRevision.out.find("gen.c"), std::string::npos);
    EXPECT_EQ(fromRevision.err, "quorvel-cli: 1 generated file left out\n");
    EXPECT_EQ(fromCheckout.err, fromRevision.err);
    // Named, it is counted.
    const Outcome named = RunCliIn(repo, "--skip-generated --rev HEAD --format csv src/gen.c");
    EXPECT_NE(named.out.find("gen.c"), std::string::npos);
    EXPECT_EQ(named.err, "");
}

// A history with what hotspots must follow: a function changed in several commits by two authors, a function
// moved within its file, a renamed file, a merge (its diff against its
// first parent), a file deleted and added again, a binary file.
std::string MakeHotspotRepository(const ScratchDir& root) {
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    int day = 0;
    auto commit = [&](const std::string& author, const std::string& message) {
        const std::string date = std::to_string(1640995200 + 86400LL * day++) + " +0000";
        Git(repo, "add -A");
        Git(repo, "commit -q --author=" + ShellQuote(author) + " -m " + ShellQuote(message),
            "GIT_AUTHOR_DATE=" + ShellQuote(date) + " GIT_COMMITTER_DATE=" + ShellQuote(date));
    };
    const std::string alpha = "int alpha(int a)\n{\n  if (a > 1)\n    return 1;\n  return 0;\n}\n";
    const std::string beta = "int beta(int b)\n{\n  return b + 1;\n}\n";
    root.Write("repo/src/core.c", alpha + "\n" + beta);
    root.Write("repo/src/util.c", "int util(void) { return 1; }\n");
    root.Write("repo/old/name.c", "int named(void)\n{\n  return 7;\n}\n");
    root.Write("repo/logo.bin", std::string("\x89PNG\0\0\x01", 7));
    commit("Ann <ann@example.org>", "one");
    const std::string alpha2 = "int alpha(int a)\n{\n  if (a > 1)\n    return 1;\n  if (a < -1)\n    return 2;\n  return 0;\n}\n";
    root.Write("repo/src/core.c", alpha2 + "\n" + beta);
    commit("Bob <bob@example.org>", "alpha grows");
    const std::string alpha3 = "int alpha(int a)\n{\n  if (a > 1)\n    return 1;\n  if (a < -1)\n    return 2;\n  if (a == 0)\n    return 3;\n  return 0;\n}\n";
    root.Write("repo/src/core.c", beta + "\n" + alpha3);  // beta moves above alpha
    commit("Ann <ann@example.org>", "alpha again, beta moved");
    Git(repo, "checkout -q -b side");
    root.Write("repo/src/util.c", "int util(void) { return 2; }\n");
    commit("Bob <bob@example.org>", "side change");
    Git(repo, "checkout -q main");
    Git(repo, "mv old/name.c src/renamed.c");
    root.Write("repo/src/renamed.c", "int named(void)\n{\n  return 7;\n}\nint more(void) { return 8; }\n");
    commit("Ann <ann@example.org>", "renamed");
    Git(repo, "merge -q --no-ff -m merged side",
        "GIT_AUTHOR_DATE='1641600000 +0000' GIT_COMMITTER_DATE='1641600000 +0000'");
    day = 8;
    remove((repo + "/src/util.c").c_str());
    commit("Bob <bob@example.org>", "util gone");
    root.Write("repo/src/util.c", "int util(void)\n{\n  return 3;\n}\n");
    commit("Bob <bob@example.org>", "util back");
    root.Write("repo/logo.bin", std::string("\x89PNG\0\0\x02\x03", 8));
    root.Write("repo/src/core.c", beta + "\n" + alpha3 + "int gamma(void) { return 0; }\n");
    commit("Bob <bob@example.org>", "binary and gamma");
    return repo;
}

// Hotspots against git's own figures.
TEST(CliGit, HotspotsAgreeWithGitLog) {
    ScratchDir root;
    const std::string repo = MakeHotspotRepository(root);
    const Outcome files = RunCliIn(repo, "--hotspots-since 1970-01-01 --mask '*.c;*.bin' --sort name --format csv .");
    ASSERT_EQ(files.status, 0) << files.err;
    const CsvTable table = ReadCsv(files.out);
    ASSERT_EQ(table.rows.size(), 4u) << files.out;
    for (const auto& row : table.rows) {
        const std::string path = row[0].substr(repo.size() + 1);
        const std::string log = Git(repo, "log --first-parent --follow --numstat --format=C%H -- " + path);
        size_t commits = 0;
        uint64_t added = 0, removed = 0;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            if (line.size() == 41 && line[0] == 'C') {
                ++commits;
            } else if (!line.empty() && line.find('\t') != std::string::npos) {
                const std::string a = line.substr(0, line.find('\t'));
                const std::string rest = line.substr(line.find('\t') + 1);
                const std::string r = rest.substr(0, rest.find('\t'));
                if (a != "-") added += std::stoull(a);
                if (r != "-") removed += std::stoull(r);
            }
        }
        std::istringstream emails(Git(repo, "log --first-parent --follow --format=%aE -- " + path));
        std::vector<std::string> authors;
        for (std::string e; std::getline(emails, e);) {
            if (std::find(authors.begin(), authors.end(), e) == authors.end()) authors.push_back(e);
        }
        EXPECT_EQ(row[1], std::to_string(commits)) << path << "\n" << log;
        EXPECT_EQ(row[2], std::to_string(authors.size())) << path;
        EXPECT_EQ(row[3], std::to_string(added)) << path << "\n" << log;
        EXPECT_EQ(row[4], std::to_string(removed)) << path << "\n" << log;
    }
    // The merge brought util.c's change on its first-parent diff; deleted
    // and added again it keeps the commits of both lives.
    EXPECT_NE(files.out.find("/src/util.c,4,3,"), std::string::npos) << files.out;

    const Outcome functions = RunCliIn(repo, "--hotspots-since 1970-01-01 --functions --sort name --format csv .");
    ASSERT_EQ(functions.status, 0) << functions.err;
    const CsvTable rows = ReadCsv(functions.out);
    for (const auto& row : rows.rows) {
        const std::string path = row[0].substr(repo.size() + 1);
        // git's own tracking of beta stops where it moved: it takes the
        // moved lines for new ones; here a function keeps its history.
        if (row[2] != "alpha" && row[2] != "named") continue;
        const std::string log = Git(repo, "log --first-parent -L :" + row[2] + ":" + path + " --format=C%H");
        size_t commits = 0;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) commits += line.size() == 41 && line[0] == 'C';
        EXPECT_EQ(row[3], std::to_string(commits)) << row[2] << "\n" << log;
    }
    // alpha: made by Ann, grown by Bob, grown by Ann; then beta moved above it.
    EXPECT_NE(functions.out.find(",alpha,3,2,"), std::string::npos) << functions.out;
    EXPECT_NE(functions.out.find(",beta,2,1,"), std::string::npos) << functions.out;
    // The map of the files at B, by Score.
    const Outcome map =
        RunCliIn(repo, "--hotspots-since 1970-01-01 --map ../hot.svg --map-colour hotspot --report ../hot.html .");
    EXPECT_EQ(map.status, 0) << map.err;
    const std::string svg = ReadFileBytes(root.path() + "/hot.svg");
    EXPECT_NE(svg.find("colour: hotspot score (Commits x LLOC)"), std::string::npos);
    EXPECT_NE(svg.find("Hotspot score 44"), std::string::npos) << svg.substr(0, 2000);
    // The page of B's files gains the Hotspots section: its map and tables.
    const std::string page = ReadFileBytes(root.path() + "/hot.html");
    EXPECT_NE(page.find("<section id=\"hotspots\">"), std::string::npos);
    EXPECT_NE(page.find("<table class=\"plain\" id=\"hotspot-functions\">"), std::string::npos);
    EXPECT_NE(page.find("<td>alpha</td><td class=\"n\">3</td>"), std::string::npos);
    // A range and its top: the last commit alone.
    const Outcome last = RunCliIn(repo, "--hotspots HEAD~1.. --top 1 --format csv .");
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(ReadCsv(last.out).rows.size(), 1u) << last.out;
}

TEST(CliGit, GitIgnoreAndExcludeInARepository) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    root.Write("repo/.gitignore", "build/\n*.gen.c\n");
    root.Write("repo/src/.gitignore", "local_*.c\n!local_keep.c\n");
    root.Write("repo/.git/info/exclude", "scratch.c\n");
    for (const char* name : {"repo/src/a.c", "repo/src/x.gen.c", "repo/src/local_tmp.c", "repo/src/local_keep.c",
                             "repo/scratch.c", "repo/build/out.c", "repo/vendor/v.c"}) {
        root.Write(name, "int x;\n");
    }
    Git(repo, "add -A");
    Git(repo, "add -f build/out.c src/x.gen.c");
    CommitAll(repo, "one", 0);
    auto names = [&](const std::string& args, const std::string& dir) {
        const Outcome o = RunCliIn(dir, "--format csv " + args);
        EXPECT_EQ(o.status, 0) << args << o.err;
        std::vector<std::string> files;
        size_t at = 0;
        while ((at = o.out.find(",FILE\r\n", at)) != std::string::npos) {
            const size_t start = o.out.rfind('\n', at) + 1;
            const std::string row = o.out.substr(start, at - start);
            const std::string name = row.substr(row.find(',') + 1);
            files.push_back(name.substr(repo.size() + 1, name.find(',') - repo.size() - 1));
            ++at;
        }
        return files;
    };
    EXPECT_EQ(names("--gitignore .", repo), (std::vector<std::string>{"src/a.c", "src/local_keep.c", "vendor/v.c"}));
    EXPECT_EQ(names("--gitignore --exclude vendor .", repo), (std::vector<std::string>{"src/a.c", "src/local_keep.c"}));
    EXPECT_EQ(names(".", repo).size(), 7u);
    // A file named as a PATH is counted though git ignores it.
    EXPECT_EQ(names("--gitignore build/out.c .", repo).front(), "build/out.c");
    // A revision holds the files tracked (two of them ignored, added by force); --gitignore changes nothing there.
    EXPECT_EQ(names("--rev HEAD --gitignore --exclude 'src/local_*' .", repo),
              (std::vector<std::string>{"build/out.c", "src/a.c", "src/x.gen.c", "vendor/v.c"}));
    // A .gitignore git cannot read (a link to itself) gives no rules, as in
    // git, and is named as git names it; the rules around it still apply. A
    // folder of that name is passed over without a word, as git does.
    ASSERT_EQ(symlink(".gitignore", (repo + "/vendor/.gitignore").c_str()), 0);
    root.MakeDir("repo/src/deep/.gitignore");
    root.Write("repo/src/deep/d.gen.c", "int d;\n");
    const Outcome looped = RunCliIn(repo, "--format csv --gitignore .");
    EXPECT_EQ(looped.status, 0) << looped.err;
    EXPECT_EQ(looped.err, "quorvel-cli: warning: unable to access 'vendor/.gitignore': Too many levels of symbolic links\n");
    EXPECT_EQ(looped.out.find("d.gen.c"), std::string::npos) << looped.out;
    EXPECT_NE(looped.out.find("/vendor/v.c,"), std::string::npos) << looped.out;
    // Outside a work tree nothing is left out.
    const std::string plain = root.MakeDir("plain");
    root.Write("plain/build/out.c", "int x;\n");
    const Outcome o = RunCliIn(plain, "--format csv --gitignore .");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find(plain + "/build/out.c,"), std::string::npos) << o.out;
}

// --history --functions: each revision's function totals are those of a
// count of the revision, a folder whose tree did not change (whose totals
// are kept from the revision before) included.
TEST(CliGit, HistoryOfFunctionsIsEachRevisionsSummary) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    std::string branchy = "int big(int a) {\n";
    for (int i = 0; i < 16; ++i) branchy += "  if (a > " + std::to_string(i) + ") a--;\n";
    branchy += "  return a;\n}\n";
    root.Write("repo/a.c", "int f(int x) { return x; }\n");
    root.Write("repo/sub/b.c", branchy + "int g(int a, int b) { return a && b; }\n");
    CommitAll(repo, "one", 0);
    Git(repo, "tag v1");
    root.Write("repo/a.c", "int f(int x) { return x ? 1 : 2; }\nint f2(void) { return 0; }\n");
    CommitAll(repo, "two", 1);  // sub unchanged: its totals are kept
    root.Write("repo/sub/c.c", "int h(int a) { while (a) a--; return a; }\n");
    CommitAll(repo, "three", 2);
    const Outcome history = RunCliIn(repo, "--history v1.. --functions --format csv . sub");
    ASSERT_EQ(history.status, 0) << history.err;
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = history.out.find("\r\n", at)) != std::string::npos; at = end + 2) {
        lines.push_back(history.out.substr(at, end - at));
    }
    ASSERT_EQ(lines.size(), 7u) << history.out;
    EXPECT_EQ(lines[0],
              "rev,commit,date,path,files,size,loc,lloc,comml,ratio,functions,ccn_max,ccn_mean,ccn_over,cogc_max,cogc_mean");
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string commit = line.substr(line.find(',') + 1, 40);
        const std::string path = i % 2 == 1 ? repo : repo + "/sub";
        const Outcome summary = RunCliIn(repo, "--rev " + commit + " --function-summary --format csv .");
        ASSERT_EQ(summary.status, 0) << summary.err;
        const size_t row = summary.out.find("\n" + path + ",");
        ASSERT_NE(row, std::string::npos) << summary.out;
        const std::string totals = summary.out.substr(row + 2 + path.size(), summary.out.find('\r', row) - row - 2 - path.size());
        EXPECT_EQ(line.substr(line.size() - totals.size()), totals) << line << " against " << totals;
    }
    // sub at the last revision: big (17), g (2), h (2); one above 15; CogC
    // at most 16 (big's), 18 in all.
    EXPECT_EQ(lines[6].substr(lines[6].size() - 20), ",3,17,7.00,1,16,6.00") << lines[6];
}

TEST(CliGit, RevSavesAndMapsTheRevision) {
    ScratchDir root;
    const std::string repo = MakeRepository(root);
    const Outcome saved = RunCliIn(repo, "--rev v1 --save ../v1.qvp --map ../v1.svg --mask '*.c' src");
    EXPECT_EQ(saved.status, 0) << saved.err;
    const Outcome opened = RunCliIn(repo, "--open ../v1.qvp --format csv");
    EXPECT_NE(opened.out.find(repo + "/src/b.c,16,2,2,0,0.00,FILE"), std::string::npos) << opened.out;
    EXPECT_EQ(opened.out.find("bee.c"), std::string::npos);
    EXPECT_NE(ReadFileBytes(root.path() + "/v1.svg").find("<svg"), std::string::npos);
}

TEST(CliGit, LinksOutOfTheTreeAndToNothing) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    root.Write("repo/a.c", "int a;\n");
    root.Write("outside.c", "int o;\n");
    EXPECT_EQ(symlink("../outside.c", (repo + "/up.c").c_str()), 0);
    EXPECT_EQ(symlink((root.path() + "/outside.c").c_str(), (repo + "/absolute.c").c_str()), 0);
    EXPECT_EQ(symlink((repo + "/a.c").c_str(), (repo + "/inside.c").c_str()), 0);
    EXPECT_EQ(symlink("gone.c", (repo + "/dangling.c").c_str()), 0);
    EXPECT_EQ(symlink("loop.c", (repo + "/loop.c").c_str()), 0);
    CommitAll(repo, "links", 0);
    const Outcome o = RunCliIn(repo, "--rev HEAD --format csv");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("skipping link '" + repo + "/up.c': its target lies outside the revision"),
              std::string::npos) << o.err;
    EXPECT_NE(o.err.find("skipping link '" + repo + "/absolute.c'"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("cannot count '" + repo + "/dangling.c': No such file or directory"), std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("cannot count '" + repo + "/loop.c': Too many levels of symbolic links"), std::string::npos)
        << o.err;
    // An absolute link into the work tree is a link inside it.
    EXPECT_NE(o.out.find(repo + "/inside.c,7,1,1,0,0.00,FILE"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find(repo + "/a.c,7,1,1,0,0.00,FILE"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("up.c"), std::string::npos);
}

TEST(CliGit, CompareWithARevisionIsCompareWithItsCheckout) {
    ScratchDir root;
    const std::string repo = MakeRepository(root);
    root.Write("repo/src/a.c", "changed in the work tree\n");
    Git(repo, "stash -q");
    Git(repo, "checkout -q v1");
    RunCliIn(repo, "--save ../v1.qvp .");
    Git(repo, "checkout -q main");
    Git(repo, "stash pop -q");
    // Without a PATH both sides are ".".
    EXPECT_EQ(RunCliIn(repo, "--compare git:v1").out, RunCliIn(repo, "--compare ../v1.qvp .").out);
    for (const char* args : {"--format csv", "--changed --sort loc_delta --order desc", "--format json --rev v3"}) {
        const Outcome fromRepository = RunCliIn(repo, std::string("--compare git:v1 ") + args + " .");
        Outcome fromProject;
        if (std::string(args).find("--rev") != std::string::npos) {
            Git(repo, "stash -q");
            Git(repo, "checkout -q v3");
            fromProject = RunCliIn(repo, "--compare ../v1.qvp --format json .");
            Git(repo, "checkout -q main");
            Git(repo, "stash pop -q");
        } else {
            fromProject = RunCliIn(repo, std::string("--compare ../v1.qvp ") + args + " .");
        }
        EXPECT_EQ(fromRepository.status, 0) << fromRepository.err;
        EXPECT_EQ(fromRepository.out, fromProject.out) << args;
    }
}

TEST(CliGit, HistoryOfARangeAndAList) {
    ScratchDir root;
    const std::string repo = MakeRepository(root);
    const std::string v1 = Git(repo, "rev-parse v1").substr(0, 40);
    const std::string two = Git(repo, "rev-parse HEAD~1").substr(0, 40);
    const std::string v3 = Git(repo, "rev-parse v3").substr(0, 40);
    const Outcome range = RunCliIn(repo, "--history v1.. --format csv src lib");
    EXPECT_EQ(range.status, 0) << range.err;
    EXPECT_EQ(range.out,
              "rev,commit,date,path,files,size,loc,lloc,comml,ratio\r\n"
              "v1," + v1 + ",2022-01-01T00:00:00Z," + repo + "/src,3,33,4,4,1,0.25\r\n"
              "v1," + v1 + ",2022-01-01T00:00:00Z," + repo + "/lib,2,31,3,2,2,1.00\r\n" +
              two.substr(0, 12) + "," + two + ",2022-01-02T00:00:00Z," + repo + "/src,4,53,6,5,2,0.40\r\n" +
              two.substr(0, 12) + "," + two + ",2022-01-02T00:00:00Z," + repo + "/lib,0,0,0,0,0,0.00\r\n"
              "v3," + v3 + ",2022-01-03T00:00:00Z," + repo + "/src,4,56,7,6,2,0.33\r\n"
              "v3," + v3 + ",2022-01-03T00:00:00Z," + repo + "/lib,1,11,1,1,0,0.00\r\n");
    const Outcome list = RunCliIn(repo, "--history v3,v1 --format csv");
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out.find("v3,"), list.out.find("\r\n") + 2) << list.out;
    EXPECT_LT(list.out.find("v3,"), list.out.find("v1,"));
    // Every second commit of the range, and always its last.
    const Outcome step = RunCliIn(repo, "--history v1..v3 --history-step 2 --format csv src");
    EXPECT_NE(step.out.find("\r\nv1,"), std::string::npos);
    EXPECT_EQ(step.out.find(two), std::string::npos);
    EXPECT_NE(step.out.find("\r\nv3,"), std::string::npos) << step.out;
    const Outcome json = RunCliIn(repo, "--history v1..HEAD~1 --format json src");
    EXPECT_NE(json.out.find("{\"rev\": \"v1\", \"commit\": \"" + v1 +
                            "\", \"date\": \"2022-01-01T00:00:00Z\", \"path\": \"" + repo +
                            "/src\", \"files\": 3, \"size\": 33, \"loc\": 4, \"lloc\": 4, \"comml\": 1, "
                            "\"ratio\": \"0.25\"}"),
              std::string::npos) << json.out;
}

TEST(CliGit, HistoryChart) {
    ScratchDir root;
    const std::string repo = MakeRepository(root);
    root.MakeDir("repo/a&<b>");
    root.Write("repo/a&<b>/x.c", "int x;\n");
    CommitAll(repo, "odd name", 3);
    const Outcome o = RunCliIn(repo, "--history v1.. --chart ../h.svg --chart-by lloc src 'a&<b>'");
    EXPECT_EQ(o.status, 0) << o.err;
    const std::string svg = ReadFileBytes(root.path() + "/h.svg");
    EXPECT_EQ(svg.compare(0, 5, "<?xml"), 0) << svg;
    EXPECT_NE(svg.find("LLOC by revision"), std::string::npos);
    EXPECT_EQ(std::count(svg.begin(), svg.end(), '\n') > 10, true);
    size_t lines = 0, points = 0;
    for (size_t at = 0; (at = svg.find("<polyline", at)) != std::string::npos; ++at) ++lines;
    for (size_t at = 0; (at = svg.find("<circle", at)) != std::string::npos; ++at) ++points;
    EXPECT_EQ(lines, 2u);
    EXPECT_EQ(points, 8u);  // four revisions, two PATHs
    EXPECT_NE(svg.find(">v1<"), std::string::npos);
    EXPECT_NE(svg.find(">2022-01-01<"), std::string::npos);
    // The charted measure first, then every count.
    EXPECT_NE(svg.find("<title>v1  2022-01-01T00:00:00Z\n" + repo + "/src\nLLOC: "), std::string::npos) << svg;
    EXPECT_NE(svg.find("\nFiles: 3\n"), std::string::npos) << svg;
    EXPECT_NE(svg.find(repo + "/a&amp;&lt;b&gt;"), std::string::npos);
    EXPECT_EQ(svg.find("a&<"), std::string::npos);
}

TEST(CliGit, Errors) {
    ScratchDir root;
    const std::string repo = MakeRepository(root);
    const std::string plain = root.MakeDir("plain");
    struct Case {
        const char* dir;       // where it runs: "repo" or "plain"
        const char* args;      // the command line
        int status;            // exit status
        const char* message;   // a part of stderr
    } cases[] = {
        {"plain", "--rev HEAD", 1, "is not inside a git work tree"},
        {"plain", "--history HEAD~1..", 1, "is not inside a git work tree"},
        {"repo", "--rev nosuch", 1, "unknown revision 'nosuch'"},
        {"repo", "--history nosuch..", 1, "unknown revision 'nosuch'"},
        {"repo", "--history v1,nosuch", 1, "unknown revision 'nosuch'"},
        {"repo", "--compare git:nosuch .", 1, "unknown revision 'nosuch'"},
        {"repo", "--rev v1 . ../plain", 1, "lies outside the repository"},
        {"repo", "--rev v1 --open x.qvp", 2, "--rev cannot be combined with --open"},
        {"repo", "--rev v1 --update", 2, "--rev cannot be combined with --update"},
        {"repo", "--history v1.. --sort loc", 2, "--history cannot be combined with --sort"},
        {"repo", "--history v1.. --save x.qvp", 2, "--history cannot be combined with --save"},
        {"repo", "--history v1.. --rev v1", 2, "--history cannot be combined with --rev"},
        {"repo", "--history v1.. --compare git:v1", 2, "--history cannot be combined with --compare"},
        {"repo", "--history v1.. --map m.svg", 2, "--history cannot be combined with --map"},
        {"repo", "--chart c.svg .", 2, "--chart needs --history"},
        {"repo", "--history v1.. --chart-by loc", 2, "--chart-by needs --chart"},
        {"repo", "--history v1.. --history-step 0", 2, "unknown value for --history-step"},
        {"repo", "--history v1.. --chart c.svg --chart-by lines", 2, "unknown value for --chart-by"},
    };
    for (const Case& c : cases) {
        const Outcome o = RunCliIn(root.path() + "/" + c.dir, c.args);
        EXPECT_EQ(o.status, c.status) << c.args << "\n" << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.args << "\n" << o.err;
    }
    // A PATH the revision does not hold is named, as a path that is not on
    // disk would be.
    const Outcome missing = RunCliIn(repo, "--rev v1 --format csv src/new.c");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read '" + repo + "/src/new.c': No such file or directory"), std::string::npos)
        << missing.err;
}

TEST(CliGit, DamagedRepository) {
    ScratchDir root;
    const std::string repo = MakeRepository(root);
    // The blob of v1's src/a.c, a loose object, is lost.
    const std::string blob = Git(repo, "rev-parse v1:src/a.c").substr(0, 40);
    const std::string object = repo + "/.git/objects/" + blob.substr(0, 2) + "/" + blob.substr(2);
    ASSERT_EQ(remove(object.c_str()), 0);
    const Outcome o = RunCliIn(repo, "--rev v1 --format csv src");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("cannot count '" + repo + "/src/a.c': the repository is damaged: the file's object cannot be read"),
              std::string::npos)
        << o.err;
    // Compared with the work tree, the file whose object is lost is
    // unreadable, with the work tree's counts, not added.
    const Outcome compared = RunCliIn(repo, "--compare git:v1 --format csv src");
    EXPECT_EQ(compared.status, 1);
    EXPECT_NE(compared.out.find("a.c,FILE,unreadable,"), std::string::npos) << compared.out;
    EXPECT_EQ(compared.out.find("a.c,FILE,added,"), std::string::npos) << compared.out;
    // A tree lost is a repository that cannot be read.
    const std::string tree = Git(repo, "rev-parse v1:src").substr(0, 40);
    ASSERT_EQ(remove((repo + "/.git/objects/" + tree.substr(0, 2) + "/" + tree.substr(2)).c_str()), 0);
    const Outcome lost = RunCliIn(repo, "--rev v1 src");
    EXPECT_EQ(lost.status, 1);
    EXPECT_NE(lost.err.find("cannot read the repository"), std::string::npos) << lost.err;
    // The commit a name leads to, lost: no unknown revision, a damaged one.
    const std::string head = Git(repo, "rev-parse HEAD").substr(0, 40);
    ASSERT_EQ(remove((repo + "/.git/objects/" + head.substr(0, 2) + "/" + head.substr(2)).c_str()), 0);
    const Outcome commit = RunCliIn(repo, "--rev HEAD src");
    EXPECT_EQ(commit.status, 1);
    EXPECT_NE(commit.err.find("the repository is damaged: object " + head + " cannot be read"), std::string::npos)
        << commit.err;
}

// A PATH is read as the revision holds it: a folder replaced by a link on
// disk since the commit is still the folder of the commit.
TEST(CliGit, APathIsReadInTheRevisionNotThroughTodaysLinks) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    root.Write("repo/lib/l.c", "int l;\n");
    root.Write("repo/src/s.c", "int s;\nint t;\n");
    CommitAll(repo, "one", 0);
    ASSERT_EQ(system(("rm -r " + ShellQuote(repo + "/lib")).c_str()), 0);
    ASSERT_EQ(symlink("src", (repo + "/lib").c_str()), 0);
    const Outcome o = RunCliIn(repo, "--rev HEAD --format csv lib");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find(repo + "/lib/l.c,"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("s.c"), std::string::npos) << o.out;
}

// A submodule's folder is empty in a revision and holds its checkout on
// disk: compared with the work tree, it is left out on both sides (and
// said so once), so its files are never called added.
TEST(CliGit, ASubmoduleIsLeftOutOfAComparisonWithTheWorkTree) {
    ScratchDir root;
    const std::string repo = root.MakeDir("repo");
    Git(repo, "init -q");
    root.Write("repo/a.c", "int a;\n");
    Git(repo, "add -A");
    Git(repo, "update-index --add --cacheinfo 160000,1111111111111111111111111111111111111111,sub");
    Git(repo, "commit -q -m one");
    root.Write("repo/sub/inside.c", "int s;\n");  // the submodule's checkout
    const Outcome o = RunCliIn(repo, "--compare git:HEAD --changed --format csv .");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out.find("inside.c"), std::string::npos) << o.out;
    EXPECT_NE(o.err.find("submodule '" + repo + "/sub' left out on both sides"), std::string::npos) << o.err;
}

// A shallow clone's history ends at its shallow commits, as git log's
// does: a range that reaches them is charted up to there.
TEST(CliGit, AShallowCloneEndsWhereItsHistoryDoes) {
    ScratchDir root;
    const std::string full = root.MakeDir("full");
    Git(full, "init -q");
    for (int i = 0; i < 5; ++i) {
        root.Write("full/f" + std::to_string(i) + ".c", "int f;\n");
        CommitAll(full, "c" + std::to_string(i), i);
    }
    Git(root.path(), "clone -q --depth 2 file://" + full + " shallow");
    const std::string shallow = root.path() + "/shallow";
    struct Case {
        const char* range;
        std::vector<std::string> files;  // the files column, row by row
    } cases[] = {
        {"HEAD~1..", {"4", "5"}},
        {"HEAD~1..HEAD", {"4", "5"}},
        {"HEAD..", {"5"}},
    };
    for (const Case& c : cases) {
        const Outcome o = RunCliIn(shallow, std::string("--history ") + c.range + " --format csv .");
        EXPECT_EQ(o.status, 0) << c.range << "\n" << o.err;
        std::vector<std::string> files;
        std::istringstream lines(o.out);
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string cell;
            for (int i = 0; i < 5; ++i) std::getline(fields, cell, ',');
            files.push_back(cell);
        }
        EXPECT_EQ(files, c.files) << c.range;
    }
}

// Repositories Quorvel cannot read say why: another user's work tree (git's
// safe.directory), unless the user's git trusts every folder; a
// repository of SHA-256 names; git's three-dot form, which is no range.
TEST(CliGit, WhyARepositoryCannotBeRead) {
    ScratchDir root;
    const std::string repo = MakeRepository(root);
    const Outcome dots = RunCliIn(repo, "--history v1...HEAD .");
    EXPECT_EQ(dots.status, 1);
    EXPECT_NE(dots.err.find("three dots are not a range here: use A..B"), std::string::npos) << dots.err;

    const std::string sha = root.MakeDir("sha");
    Git(sha, "init -q --object-format=sha256");
    root.Write("sha/a.c", "int a;\n");
    CommitAll(sha, "one", 0);
    const Outcome hashed = RunCliIn(sha, "--rev HEAD .");
    EXPECT_EQ(hashed.status, 1);
    EXPECT_NE(hashed.err.find("uses SHA-256 object names, which Quorvel cannot read yet"), std::string::npos)
        << hashed.err;

    if (geteuid() != 0) return;  // making another user's work tree needs root
    ASSERT_EQ(system(("chown -R 12345:12345 " + ShellQuote(repo)).c_str()), 0);
    const std::string home = root.MakeDir("home");
    const Outcome owned = RunCliIn(repo, "--rev HEAD .", "HOME=" + ShellQuote(home) + " ");
    EXPECT_EQ(owned.status, 1);
    EXPECT_NE(owned.err.find("is owned by another user (git's safe.directory)"), std::string::npos) << owned.err;
    // --gitignore cannot read git's rules there either: it says so before
    // counting anything, rather than leave out nothing.
    const Outcome ignoring = RunCliIn(repo, "--gitignore --format csv .", "HOME=" + ShellQuote(home) + " ");
    EXPECT_EQ(ignoring.status, 1);
    EXPECT_EQ(ignoring.out, "");
    EXPECT_EQ(ignoring.err, "quorvel-cli: cannot use git's ignore rules: '" + repo +
                                "' is owned by another user (git's safe.directory)\n");
    root.Write("home/.gitconfig", "[safe]\n\tdirectory = *\n");
    const Outcome trusted = RunCliIn(repo, "--rev HEAD --format csv .", "HOME=" + ShellQuote(home) + " ");
    EXPECT_EQ(trusted.status, 0) << trusted.err;
    EXPECT_NE(trusted.out.find("/a.c,"), std::string::npos) << trusted.out;
}

}  // namespace
