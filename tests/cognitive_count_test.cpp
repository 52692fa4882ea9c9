// Cognitive complexity, comment lines and documentation lines per
// function, each case named after its rule. The CogC of every case is what
// clang-tidy 14's readability-function-cognitive-complexity gives the same
// function (checked by hand with Threshold 0), except where a case says
// why not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "functions/function_count.h"
#include "functions/function_name.h"

namespace {

// Feeds short C and C++ sources to the function counter and compares the complexity, comment lines
// and documentation lines it reports with figures worked out by hand. The tests go through
// Measure, which runs one counter from init to finish over a text and turns its result into
// Measured values. Two tables hold the rules, and a test loops over each of them, checking the
// last function found, so a source may put declarations or types in front of the one that matters.
// The table tests measure again in one-byte blocks, because the counter has to carry its state
// across any cut in the input.
struct Measured {
    std::string name;
    uint32_t cogc, comml, doc;
};

// Every function of `text`, read as a file is read, in blocks of `block`
// bytes.
std::vector<Measured> Measure(const std::string& text, size_t block = 1 << 16) {
    // The counter is a plain state that must be initialised before the first feed. Each call to
    // Measure has its own, so nothing carries over from one case to the next.
    FunctionCount count;
    FunctionCountInit(&count);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // The block size must be above zero, or `at` would never advance. An empty text feeds nothing
    // and goes straight to the finish.
    for (size_t at = 0; at < text.size(); at += block) {
        // The last block is cut to what is left. The text of FloodsStayBounded, a little over
        // 200000 bytes, goes in as three blocks of 65536 and a rest of about 3500.
        FunctionCountFeed(&count, bytes + at, std::min(block, text.size() - at));
    }
    // The finish also takes the length of the whole text and a place for the file's own figures,
    // which these tests don't look at.
    FileStats stats{};
    FileFunctions out;
    FunctionCountFinish(&count, text.size(), &stats, &out);
    std::vector<Measured> found;
    // A name is worked out from the function together with the FileFunctions it came from, so this
    // has to happen while `out` is alive. Measured keeps the name as a string of its own.
    for (const FunctionMetrics& f : out.functions) found.push_back({FunctionName(out, f), f.cogc, f.comml, f.doc});
    return found;
}

// `rule` says what the case shows and is also the message printed when it fails, so it should be
// enough to find the case by.
struct CogcCase {
    const char* rule;
    const char* source;  // one function
    uint32_t cogc;
};

// A branch or loop costs 1 plus its nesting level, while else and else if cost a flat 1. In the
// second case the outer if gives 1, the inner if 2, else if 1 and else 1, so 5. Where a for is an
// if's whole branch it adds neither cost nor level: two ifs at 1 and the if inside the loop at 2
// make 4. Logical operators cost 1 per sequence whatever the depth: a && b || c && d has one ||
// and two separate && sequences, so 3.
const CogcCase kCogcCases[] = {
    {"a function alone adds nothing", "int f(int a) { return a + 1; }", 0},
    {"if, else if and else: 1 each, nesting only for if",
     "int f(int a, int b) { if (a) { if (b) return 1; else if (a) return 2; else return 3; } return 0; }", 5},
    {"a branch without braces nests all the same", "int f(int a, int b) { if (a) if (b) return 1; return 0; }", 3},
    {"else nests what it holds", "int f(int a, int b) { if (a) {} else { if (b) return 1; } return 0; }", 4},
    {"a chain of else if stays at one level",
     "int f(int a) { if (a == 1) return 1; else if (a == 2) return 2; else if (a == 3) return 3; else return 4; }",
     4},
    {"loops nest: for, while, do (whose while is free)",
     "int f(int a) { for (int i = 0; i < a; i++) { while (a) { do { a--; } while (a > 5); } } return a; }", 6},
    {"a loop's body without braces nests", "int f(int a) { while (a) if (a > 2) a--; else a++; return a; }", 4},
    {"a do whose body is an if", "int f(int a) { do if (a) a--; while (a); return a; }", 3},
    {"a switch is one increment, however many cases",
     "int f(int a) { switch (a) { case 1: return 1; case 2: return 2; case 3: return 3; default: return 4; } }", 1},
    {"what a case holds is nested in the switch",
     "int f(int a) { switch (a) { case 1: if (a) return 1; break; case 2: { if (a) return 2; } } return 0; }", 5},
    {"a goto adds 1 without nesting", "int f(int a) { for (;;) { goto out; } out: return a; }", 2},
    {"a goto, loop or switch that is an if's whole branch adds nothing of its own",
     "int f(int a) { if (a) goto out; if (a) for (;;) { if (a) break; } return 1; out: return 0; }", 4},
    {"an else's whole branch likewise",
     "int f(int a) { if (a) {} else while (a) { if (a) a--; } return 0; }", 4},
    {"with braces the goto counts", "int f(int a) { if (a) { goto out; } return 1; out: return 0; }", 2},
    {"a sequence of like logical operators is 1", "int f(int a, int b, int c) { return a && b && c; }", 1},
    {"each change of operator starts a sequence", "int f(int a, int b, int c, int d) { return a && b || c && d; }",
     3},
    {"the operators go by the syntax tree: || with an && operand",
     "int f(int a, int b, int c, int d) { return a || b && c || d; }", 2},
    {"parentheses that group are seen through", "int f(int a, int b, int c) { return (a && b) && c; }", 1},
    {"a parenthesised other operator is a sequence of its own",
     "int f(int a, int b, int c) { return a && (b || c); }", 2},
    {"negation is seen through as clang-tidy sees it", "int f(int a, int b, int c) { return !(a && b) && c; }", 1},
    {"a call's arguments start sequences of their own",
     "int g(int); int f(int a, int b, int c) { return a && g(b && c); }", 2},
    {"each argument is one", "int g(int, int); int f(int a, int b, int c, int d) { return g(a && b, c && d); }", 2},
    {"a member's call is seen through, as clang-tidy sees it",
     "struct O { bool m(bool); }; bool f(bool a, O o) { return a && o.m(a && a); }", 1},
    {"a cast is no call", "bool f(bool a) { return static_cast<bool>(a && a) && a; }", 1},
    {"a condition's sequences count once each",
     "int f(int a, int b) { if (a && b) return 1; while (a || b) a--; return 0; }", 4},
    {"?: nests its branches", "int f(int a, int b) { return a ? (b ? 1 : 2) : (b ? 3 : 4); }", 5},
    {"a chain of ?: nests each", "int f(int a, int b, int c) { return a ? b : c ? 1 : 2; }", 3},
    {"?: inside an if's body", "int f(int a, int b) { if (a) { return b ? 1 : 2; } return 0; }", 3},
    {"a logical operator in a ?: branch is seen through to the one outside",
     "int f(int a, int b, int c, int d) { return a && (b ? c && d : 0); }", 2},
    {"the heads of loops are nested, an if's is not",
     "int f(int a) { for (int i = a ? 1 : 2; i < 3; i++) {} if (a ? 1 : 0) {} return 0; }", 5},
    {"an else if's head is nested", "int f(int a) { if (a) {} else if (a ? 1 : 0) {} return 0; }", 4},
    {"GNU's a ?: b adds nothing", "const char* f(const char* a) { return a ?: \"\"; }", 0},
    {"the address of a label is no logical operator",
     "int f(int a) { void* p = &&lab; goto *p; lab: return a; }", 1},
    {"x-- && y is one", "int f(int n, int x) { while (n-- && x) x--; return x; }", 2},
    {"a lambda nests what it holds",
     "int f(int a) { auto g = [&](int x) { if (x) return 1; return 0; }; if (a) return g(a); return 0; }", 3},
    {"lambdas in lambdas",
     "int f(int a) { auto g = [&]() { auto h = [&]() { if (a) return 1; return 0; }; return h(); }; return g(); }",
     3},
    {"a lambda's logical operators are its own",
     "int g(int); int f(int a, int b) { return a && g([&]{ return a && b; }()); }", 2},
    {"catch nests, try is free",
     "int f(int a) { try { if (a) throw 1; } catch (int e) { if (e) return 1; } catch (...) { return 2; } return 0; }",
     5},
    {"a local class nests its functions",
     "int f(int a) { struct L { int m(int x) { if (x) return 1; return 0; } }; if (a) return 1; return 0; }", 3},
    {"a statement expression nests", "int f(int a) { int v = ({ int t = a; if (t) t++; t; }); return v; }", 2},
    {"a constructor's initialisers count for it",
     "struct B { int lo, hi; B(int a, int b) : lo(a >= 0 ? a : 0), hi(b > a && b > 0 ? b : a) {} };", 3},
    {"a macro is a call: what it expands to is not counted (clang-tidy counts it)",
     "#define CHECK(x) do { if (!(x)) return -1; } while (0)\nint f(int a) { CHECK(a); return 0; }", 0},
    {"only the first branch of #if is read",
     "int f(int a) {\n#if defined(WIN)\n  if (a) return 1;\n#else\n  for (;;) {}\n#endif\n  return 0;\n}", 1},
    {"recursion adds nothing", "int f(int a) { return a ? f(a - 1) : 0; }", 1},
    {"a head wrapped in macros counts its body alone",
     "#define API static inline\n#define NOTHROW\nAPI int NOTHROW f(int a) { if (a) return 1; return 0; }", 1},
    {"a loop in a lambda nests twice",
     "int f(int a) { auto g = [&]() { for (int i = 0; i < a; i++) { if (i) return i; } return 0; }; return g(); }",
     5},
};

// Each source is measured twice, once in a single block and once a byte at a time, and both runs
// must give the figure in the table.
TEST(CognitiveCount, EachRule) {
    for (const CogcCase& c : kCogcCases) {
        const std::vector<Measured> found = Measure(c.source);
        // Stops here if no function was found, since back() on an empty vector is undefined.
        ASSERT_FALSE(found.empty()) << c.rule;
        // The last function is the one under test. In the local class case that is f, whose 3 is
        // made of its own if at 1 and the if inside the class's member at 2.
        EXPECT_EQ(found.back().cogc, c.cogc) << c.rule;
        // Where blocks end changes nothing.
        EXPECT_EQ(Measure(c.source, 1).back().cogc, c.cogc) << c.rule << ", a byte at a time";
    }
}

// The white paper's example of nested loops, in C (a `continue` to a label
// is not C): for 1, its for 2, its if 3.
TEST(CognitiveCount, TheWhitePapersNestedLoops) {
    // The plain break, the comparisons and the return add nothing, so the sum is just 1 + 2 + 3.
    const char* source =
        "int sumOfPrimes(int max) {\n"
        "  int total = 0;\n"
        "  for (int i = 1; i <= max; ++i) {\n"
        "    for (int j = 2; j < i; ++j) {\n"
        "      if (i % j == 0) {\n"
        "        break;\n"
        "      }\n"
        "    }\n"
        "    total += i;\n"
        "  }\n"
        "  return total;\n"
        "}\n";
    // at() throws when no function was found, which fails the test instead of reading past the
    // end.
    EXPECT_EQ(Measure(source).at(0).cogc, 6u);
}

// A flood of parentheses or braces costs no more than it holds.
TEST(CognitiveCount, FloodsStayBounded) {
    // The second function is there to show that the counter finds its way back to the top level
    // after 100000 parentheses have opened and closed.
    std::string deep = "int f(int a) { return " + std::string(100000, '(') + "a && a" + std::string(100000, ')') +
                       "; }\nint g(int a) { if (a) return 1; return 0; }";
    const std::vector<Measured> found = Measure(deep);
    // Both functions must be found, and the index below relies on it.
    ASSERT_EQ(found.size(), 2u);
    // The if in g stands at level 0 and costs 1. Any nesting left over from f would make it more.
    EXPECT_EQ(found[1].cogc, 1u);
}

// Works like CogcCase, with line counts in place of the complexity.
struct CommentCase {
    const char* rule;
    const char* source;  // its last function is measured
    // The two counts may share a line: a comment in front of the head on the head's own first line
    // gives 1 to each.
    uint32_t comml, doc;
};

const CommentCase kCommentCases[] = {
    {"no comment", "int f(void) { return 0; }", 0, 0},
    {"comment lines inside the function, by the counter's rule",
     "int f(void)\n{\n  // one\n  int a = 0; /* two */\n  /* */\n  return a; // three\n}\n", 3, 0},
    {"a block right above the head",
     "int x;\n\n/*\n * Returns zero.\n * Always.\n */\nint f(void) { return 0; }\n", 0, 2},
    {"line comments right above", "// Adds.\n// Twice.\nint f(int a) { return a + a; }\n", 0, 2},
    {"a blank line between: no documentation", "/* Lost. */\n\nint f(void) { return 0; }\n", 0, 0},
    {"a blank line inside the block cuts it", "// Far.\n\n// Near.\nint f(void) { return 0; }\n", 0, 1},
    {"a comment on the head's first line", "/* Doc. */ int f(void) { return 0; }\n", 1, 1},
    {"a comment after code above belongs to that code", "int x; // About x.\nint f(void) { return 0; }\n", 0, 0},
    {"a comment inside the head is no documentation, nor keeps the one above",
     "// Doc.\nint /* inside */ f(void) { return 0; }\n", 1, 1},
    {"#if between the comment and the head", "// Doc.\n#if X\nint f(void) { return 0; }\n#endif\n", 0, 0},
    {"a template head begins where `template` stands",
     "// Doc.\ntemplate <class T>\nT f(T a) { return a; }\n", 0, 1},
    {"the previous function's end is code", "int g(void) { return 1; } // g\nint f(void) { return 0; }\n", 0, 0},
    {"a comment block with lines without letters counts its lines with letters",
     "/*\n * Doc.\n */\nint f(void) { return 0; }\n", 0, 1},
};

TEST(FunctionComments, EachRule) {
    for (const CommentCase& c : kCommentCases) {
        const std::vector<Measured> found = Measure(c.source);
        ASSERT_FALSE(found.empty()) << c.rule;
        EXPECT_EQ(found.back().comml, c.comml) << c.rule;
        EXPECT_EQ(found.back().doc, c.doc) << c.rule;
        // With one-byte blocks the comment has long been fed when the head arrives, so its line
        // count must survive in the counter's state until then.
        EXPECT_EQ(Measure(c.source, 1).back().doc, c.doc) << c.rule << ", a byte at a time";
    }
}

}  // namespace
