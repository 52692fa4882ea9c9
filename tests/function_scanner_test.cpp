// The function scanner on small cases: each a few lines of C or C++ with
// the functions it must find and their measures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "functions/function_count.h"
#include "functions/function_name.h"
#include "functions/function_scanner.h"

namespace {

// What a case expects of one function.
struct Expected {
    // Holds the full name with namespaces and classes joined by "::", so a method is expected as
    // leveldb::DBImpl::Get and not as Get.
    std::string name;
    uint32_t line, end, ccn, ccnModified, depth, params;
};

// One input with the functions it must yield, in the order they are found. The lists are compared
// as ordered text, so a function too many fails a case just as a missing one does.
struct Case {
    const char* label;
    const char* source;
    std::vector<Expected> functions;
};

// Runs the scanner through its whole life: init, feeds in order, then finish. `block` must not be
// 0, or the loop would never advance. Callers who want a single feed pass text.size() + 1, which
// stays above 0 even for empty text.
FileFunctions Scan(const std::string& text, size_t block) {
    FunctionScanner scanner;
    ScannerInit(&scanner);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t at = 0; at < text.size(); at += block) {
        // The last block is cut to what is left: 10 bytes in blocks of 7 are fed as 7 and then 3.
        ScannerFeed(&scanner, bytes + at, std::min(block, text.size() - at));
    }
    // Only finish tells the scanner that no more bytes come, which is what closes a function still
    // open at the end, like `cut` in the case of a file that ends inside a function.
    FileFunctions out;
    ScannerFinish(&scanner, &out);
    return out;
}

// Writes one line per function, so a single string comparison checks names, measures, count and
// order together, and a failure prints both lists readably.
std::string Describe(const std::vector<Expected>& functions) {
    std::string text;
    for (const Expected& f : functions) {
        text += f.name + " line " + std::to_string(f.line) + " end " + std::to_string(f.end) + " ccn " +
                std::to_string(f.ccn) + "/" + std::to_string(f.ccnModified) + " depth " + std::to_string(f.depth) +
                " params " + std::to_string(f.params) + "\n";
    }
    return text;
}

// The measures found, in the words of Describe above.
std::string Describe(const FileFunctions& file) {
    // Found functions are turned into Expected first, so both sides go through the same formatting
    // and can differ only in their values. `start`, `lloc` and `allowed` are not carried over; the
    // tests that care about them read them directly.
    std::vector<Expected> found;
    for (const FunctionMetrics& f : file.functions) {
        found.push_back(Expected{std::string(FunctionName(file, f)), f.line, f.end, f.ccn, f.ccnModified, f.depth,
                                 f.params});
    }
    return Describe(found);
}

// In the first case ccn is 1 for the function, 3 for the if with its && and ||, 1 each for the
// for, the ?: and the do-while, and 2 for the case labels: 9. The default adds nothing, and
// counting the switch once gives 8. In the lambda case the if, ?:, while and catch all count for
// f, giving 5, and depth 3 comes from the struct, its method and the while block. The trigraphs
// are written ?\? so that the compiler of this test does not replace them before the scanner sees
// them.
const Case kCases[] = {
    {"decisions and switch",
     "static int f(int a, char *b)\n"
     "{\n"
     "\tif (a && b || !a) {\n"
     "\t\tfor (;;) { a = a ? 1 : 2; }\n"
     "\t}\n"
     "\tswitch (a) { case 1: break; case 2: break; default: break; }\n"
     "\tdo { a--; } while (a > 0);\n"
     "\tgoto out;\n"
     "out:\n"
     "\treturn 0;\n"
     "}\n",
     {{"f", 1, 11, 9, 8, 2, 2}}},
    {"K&R definition",
     "int kr(a, b)\n"
     "int a;\n"
     "char *b;\n"
     "{\n"
     "\twhile (a--) ;\n"
     "\treturn 0;\n"
     "}\n",
     {{"kr", 1, 7, 2, 2, 0, 2}}},
    {"prototypes and data are not functions",
     "int g(int);\n"
     "int h(a, b);\n"
     "static const struct ops o = { .open = f, .close = g };\n"
     "int table[] = { 1, 2, 3 };\n"
     "enum e { A, B = (1 << 2) };\n"
     "int x(void) { return 1; }\n",
     {{"x", 6, 6, 1, 1, 0, 0}}},
    {"macros around heads",
     "static __always_inline int f(int x)\n{ return x; }\n"
     "SYSCALL_DEFINE3(open, const char __user *, filename, int, flags, umode_t, mode)\n{ return 0; }\n"
     "TEST_F(Suite, Name) { if (1) {} }\n"
     "static void *s_start(struct seq_file *m) __acquires(RCU)\n{ return 0; }\n"
     "static int __init __section(\".x\") setup(char *s) { return 0; }\n",
     {{"f", 1, 2, 1, 1, 0, 1},
      {"SYSCALL_DEFINE3", 3, 4, 1, 1, 0, 7},
      {"TEST_F", 5, 5, 2, 2, 1, 2},
      {"s_start", 6, 7, 1, 1, 0, 1},
      {"setup", 8, 8, 1, 1, 0, 1}}},
    {"a brace in each branch of #if",
     "#ifdef X\n"
     "int alt(void) {\n"
     "#elif defined(Y)\n"
     "int alt(int y) {\n"
     "#else\n"
     "int alt(int x) {\n"
     "#endif\n"
     "  if (a) { }\n"
     "}\n"
     "int next(void) { return 0; }\n",
     {{"alt", 2, 9, 2, 2, 1, 0}, {"next", 10, 10, 1, 1, 0, 0}}},
    {"#if 0 is passed over for its next branch",
     "int f(void)\n"
     "{\n"
     "#if 0\n"
     "  if (a) if (b) {\n"
     "#else\n"
     "  if (c) {\n"
     "#endif\n"
     "  }\n"
     "  return 0;\n"
     "}\n",
     {{"f", 1, 10, 2, 2, 1, 0}}},
    {"raw strings, character literals and comments with braces",
     "int f() {\n"
     "  const char* s = R\"x(} { \" if ( )\" )x\";\n"
     "  char c = '{', d = '\"', e = '\\'', g = '}'; if (c) c = 'x';\n"
     "  /* } if { */ // } while\n"
     "  return \"}\\\"{\"[0] + 1'000;\n"
     "}\n"
     "int g() { return 0; }\n",
     {{"f", 1, 6, 2, 2, 0, 0}, {"g", 7, 7, 1, 1, 0, 0}}},
    {"line continuations",
     "#define M(x) { \\\n"
     "   if (x) { \\\n"
     "   }\n"
     "int f(int a) { // a comment \\\n"
     "   that goes on { \n"
     "  return a; }\n",
     {{"f", 4, 6, 1, 1, 0, 1}}},
    {"lambdas and local classes belong to their function",
     "void f() {\n"
     "  auto l = [](int x) { if (x) return 1; return x > 0 ? 2 : 3; };\n"
     "  struct Local { int g() { while (1) {} } };\n"
     "  try { l(1); } catch (...) { }\n"
     "}\n",
     {{"f", 1, 5, 5, 5, 3, 0}}},
    {"namespaces, classes and their methods",
     "namespace leveldb {\n"
     "class DBImpl : public DB {\n"
     " public:\n"
     "  Status Get(const ReadOptions& o, const Slice& k) override { return s; }\n"
     "  ~DBImpl() { }\n"
     "  explicit operator bool() const { return true; }\n"
     "  bool operator==(const DBImpl& o) const { return a == o.a; }\n"
     "  int operator()(int x) { return x; }\n"
     "  DBImpl(const DBImpl&) = delete;\n"
     "  DBImpl() = default;\n"
     "  struct Inner { void h(); void i() {} };\n"
     "};\n"
     "Status DBImpl::Write(WriteBatch* b) { return s; }\n"
     "namespace {\n"
     "int helper(int a, int b, ...) { return a; }\n"
     "}\n"
     "}  // namespace leveldb\n"
     "namespace fmt::detail { void format_value() {} }\n"
     "extern \"C\" { int c_api(void) { return 0; } }\n",
     {{"leveldb::DBImpl::Get", 4, 4, 1, 1, 0, 2},
      {"leveldb::DBImpl::~DBImpl", 5, 5, 1, 1, 0, 0},
      {"leveldb::DBImpl::operator bool", 6, 6, 1, 1, 0, 0},
      {"leveldb::DBImpl::operator==", 7, 7, 1, 1, 0, 1},
      {"leveldb::DBImpl::operator()", 8, 8, 1, 1, 0, 1},
      {"leveldb::DBImpl::Inner::i", 11, 11, 1, 1, 0, 0},
      {"leveldb::DBImpl::Write", 13, 13, 1, 1, 0, 1},
      {"leveldb::helper", 15, 15, 1, 1, 0, 3},
      {"fmt::detail::format_value", 18, 18, 1, 1, 0, 0},
      {"c_api", 19, 19, 1, 1, 0, 0}}},
    {"templates with >> and default arguments",
     "template <typename T, typename U = std::vector<std::pair<int, int>>>\n"
     "std::map<int, std::vector<int>> build(const std::map<int, int>& m, T t) {\n"
     "  if (m.size() > 1 && t) { }\n"
     "  return {};\n"
     "}\n"
     "template <class T> class Box { T get() const noexcept { return v; } };\n"
     "template <> struct hash<Key> { size_t operator()(const Key& k) const { return 0; } };\n",
     {{"build", 2, 5, 3, 3, 1, 2}, {"Box::get", 6, 6, 1, 1, 0, 0}, {"hash::operator()", 7, 7, 1, 1, 0, 1}}},
    {"constructor with an initialiser list and a trailing return type",
     "Foo::Foo(int a, int b)\n"
     "    : m_a(a), m_b{b}, Base<int>{} {\n"
     "  for (int i = 0; i < a; ++i) {}\n"
     "}\n"
     "auto Foo::size() const -> std::size_t { return n; }\n",
     {{"Foo::Foo", 1, 4, 2, 2, 1, 2}, {"Foo::size", 5, 5, 1, 1, 0, 0}}},
    {"a macro call with a block inside a function is not a function",
     "void f(struct list_head *h) {\n"
     "  list_for_each(pos, h) {\n"
     "    if (pos) { }\n"
     "  }\n"
     "}\n",
     {{"f", 1, 5, 2, 2, 2, 1}}},
    {"catch counts only after a try block",
     "void f(struct t *try_catch) {\n"
     "  try_catch->catch = catch;\n"
     "}\n",
     {{"f", 1, 3, 1, 1, 0, 1}}},
    {"a file that ends inside a function",
     "int whole(void) { return 0; }\n"
     "int cut(int a) {\n"
     "  if (a) {\n"
     "    return 1;\n",
     {{"whole", 1, 1, 1, 1, 0, 0}, {"cut", 2, 4, 2, 2, 1, 1}}},
    {"CR LF and lone CR line ends",
     "int a(void)\r\n{\r\n  return 0;\r\n}\r\nint b(void)\r{\r}\r",
     {{"a", 1, 4, 1, 1, 0, 0}, {"b", 5, 7, 1, 1, 0, 0}}},
    {"a && that makes a reference is no decision",
     "template <class T> void h(T&& t) {\n"
     "  auto&& r = std::forward<T&&>(t);\n"
     "  for (auto&& x : v) { }\n"
     "  auto l = [](auto&& a, const Foo&& b) { return a; };\n"
     "  auto m = [](Foo&& f) { return f; };\n"
     "  static_assert(std::is_same_v<T&&, U>, \"\");\n"
     "  Foo&& g = make();\n"
     "  std::vector<int>&& w = get();\n"
     "  struct L { void m() && { } };\n"
     "  if (a && b) { }\n"
     "  if (x && y == z) { }\n"
     "  return p && q;\n"
     "}\n",
     {{"h", 1, 13, 7, 7, 2, 1}}},
    {"and and or are && and || between operands, names elsewhere",
     "bool f(int a, int b) {\n"
     "  if (a and b or not a) { }\n"
     "  return a and b;\n"
     "}\n"
     "int g(void) { u32 and, or; and = or; return and; }\n",
     {{"f", 1, 4, 5, 5, 1, 2}, {"g", 5, 5, 1, 1, 0, 0}}},
    {"digraphs and trigraphs stand for what they replace",
     "?\?=define X 1\n"
     "int f(int a) <%\n"
     "  if (a) <% a = 1; %>\n"
     "  return a ? 1 : 2;\n"
     "%>\n"
     "%:include <x.h>\n"
     "int g(int x, int y) ?\?< return x ?\?!?\?! y; ?\?>\n"
     "int h(int a) { return a <%b; }\n",
     {{"f", 2, 5, 3, 3, 1, 1}, {"g", 7, 7, 2, 2, 0, 2}, {"h", 8, 8, 1, 1, 1, 1}}},
    {"an unfinished head is given up at a declaration that starts a line",
     "int g(\n"
     "int f(void) {\n"
     "  return 0;\n"
     "}\n"
     "TRACE(x,\n"
     "\tstruct foo *p = get();\n"
     "\tfor_each(p) {\n"
     "\t}\n"
     "\t);\n"
     "int k(int a,\n"
     "      int b) { return 0; }\n",
     {{"f", 2, 4, 1, 1, 0, 0}, {"k", 10, 11, 1, 1, 0, 2}}},
};

// Each case is scanned whole against its expectation, then in small blocks against the whole scan.
// A wrong measure thus shows in the first check, and a dependence on block ends in the second.
TEST(FunctionScanner, FindsAndMeasuresEveryCase) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        const std::string text = c.source;
        const FileFunctions whole = Scan(text, text.size() + 1);
        EXPECT_EQ(Describe(whole), Describe(c.functions));
        // Where blocks end changes nothing.
        for (size_t block : {size_t{1}, size_t{2}, size_t{7}}) {
            // Blocks of 1 byte split every longer token, such as &&, CR LF, a trigraph or a raw
            // string's delimiter; 2 and 7 put the ends at other places within them.
            EXPECT_EQ(Describe(Scan(text, block)), Describe(whole)) << "blocks of " << block;
        }
    }
}

// A function found in `text`, fed in blocks of 1, 2, 7 and 4,096 bytes and
// whole, each giving the same.
FileFunctions ScanInBlocks(const std::string& text) {
    // The whole scan is the reference, so callers need to check their expectations only once, on
    // the result returned.
    const FileFunctions whole = Scan(text, text.size() + 1);
    for (size_t block : {size_t{1}, size_t{2}, size_t{7}, size_t{4096}}) {
        // The ASSERT_ macros return without a value and cannot be used in a function that returns
        // one, so a difference is recorded here and the scan goes on.
        EXPECT_EQ(Describe(Scan(text, block)), Describe(whole)) << "blocks of " << block;
    }
    return whole;
}

// A head longer than the scanner keeps (thousands of parameters) keeps
// its name and its parameter list's start: the function is found with all
// its parameters, and the macro call in its body is no function.
TEST(FunctionScanner, AHeadTooLongToKeepKeepsItsName) {
    std::string text = "int big(";
    for (int i = 0; i < 1400; ++i) text += (i > 0 ? ", int p" : "int p") + std::to_string(i);
    text += ")\n{\n  list_for_each(pos, head) {\n  }\n}\nint after(void) { return 0; }\n";
    EXPECT_EQ(Describe(ScanInBlocks(text)), Describe({{"big", 1, 5, 1, 1, 1, 1400}, {"after", 6, 6, 1, 1, 0, 0}}));
}

// The ')' of a head given up (a macro's, around a function) comes after
// the function: it is passed over, and the next function starts on its own
// line.
TEST(FunctionScanner, AClosingParenthesisOfAHeadGivenUpIsPassedOver) {
    const FileFunctions file = ScanInBlocks(
        "DEB(\n"
        "static void inner(int a)\n"
        "{\n"
        "}\n"
        "\t)\n"
        "static int after(int b)\n"
        "{\n"
        "}\n");
    EXPECT_EQ(Describe(file), Describe({{"inner", 2, 4, 1, 1, 0, 1}, {"after", 6, 8, 1, 1, 0, 1}}));
    // Stops here if the count is wrong, since the next line indexes the second function.
    ASSERT_EQ(file.functions.size(), 2u);
    EXPECT_EQ(file.functions[1].start, 6u);
}

// Names are cut at 4,096 bytes on a whole UTF-8 character, whatever the
// prefix of their blocks; nesting is counted to its depth, however deep;
// blocks nested past what is kept still close in their order.
TEST(FunctionScanner, LimitsCutOnWholeCharactersAndCountInFull) {
    const std::string e = "\xc3\xa9";  // é, two bytes
    // An identifier is cut at 1,024 bytes, the whole name at 4,096.
    FileFunctions file = ScanInBlocks("void " + std::string(1023, 'a') + e + "(void) { }\n");
    ASSERT_EQ(file.functions.size(), 1u);
    // The identifier is 1,023 + 2 = 1,025 bytes. A cut at 1,024 would fall inside the é, so the
    // whole character goes and 1,023 bytes remain.
    EXPECT_TRUE(FunctionName(file, file.functions[0]) == std::string(1023, 'a'));

    std::string prefix, text;
    for (int i = 0; i < 4; ++i) {
        // Three names of 1,024 bytes and one of 1,015, each followed by "::", give 3 * 1,026 +
        // 1,017 = 4,095 bytes, one short of the limit. Each namespace has its own letter, so a
        // prefix joined in the wrong order would not match.
        const std::string space(i < 3 ? 1024 : 1015, static_cast<char>('k' + i));
        text += "namespace " + space + " {\n";
        prefix += space + "::";
    }
    ASSERT_EQ(prefix.size(), 4095u);
    // One byte is left after the prefix and the name starts with a two-byte character, so nothing
    // of the name itself fits.
    file = ScanInBlocks(text + "void " + e + e + "f() { }\n}}}}\n");
    ASSERT_EQ(file.functions.size(), 1u);
    // Comparing inside EXPECT_TRUE and printing only the size keeps a failure from dumping two
    // names of about 4 KB.
    EXPECT_TRUE(FunctionName(file, file.functions[0]) == prefix) << FunctionName(file, file.functions[0]).size();

    std::string deep = "void d() ";
    // The first brace opens the body, so 70,000 of them nest 69,999 blocks, more than a 16-bit
    // counter could hold. The one '}' beyond the balanced ones has no block to close.
    deep += std::string(70000, '{') + std::string(70000, '}') + "}\n";
    file = ScanInBlocks(deep);
    ASSERT_EQ(file.functions.size(), 1u);
    EXPECT_EQ(file.functions[0].depth, 69999u);

    std::string nested;
    // The 5,000 namespaces all close before 9,000 plain blocks open and close, so g must come out
    // with no prefix. A level lost or closed twice on the way would leave it with one.
    for (int i = 0; i < 5000; ++i) nested += "namespace n {\n";
    nested += "void f() { }\n" + std::string(5000, '}') + "\n" + std::string(9000, '{') + std::string(9000, '}') +
              "\nvoid g() { }\n";
    file = ScanInBlocks(nested);
    ASSERT_EQ(file.functions.size(), 2u);
    std::string levels;
    while (levels.size() < 4096) levels += "n::";
    // "n::" is 3 bytes, so 1,365 levels fill 4,095 and the last byte kept is the n of the next
    // one. The name f no longer fits.
    EXPECT_TRUE(FunctionName(file, file.functions[0]) == levels.substr(0, 4096));
    EXPECT_EQ(FunctionName(file, file.functions[1]), "g");
}

// Places the mark before a function, between head and brace, in a body, and misspelt.
TEST(FunctionScanner, AllowMarkExemptsOnlyTheFunctionHoldingIt) {
    const FileFunctions file = Scan(
        "/* quorvel: allow */\n"
        "int before(void) { return 0; }\n"
        "int head(void) /* quorvel: allow */ { return 0; }\n"
        "int body(void) {\n"
        "  // quorvel: allow: a parser's one big switch\n"
        "  return 0;\n"
        "}\n"
        "int plain(void) { /* quorvel: allo */ return 0; }\n",
        1 << 20);
    ASSERT_EQ(file.functions.size(), 4u);
    // The mark ends before this function's head begins, so it belongs to no function.
    EXPECT_FALSE(file.functions[0].allowed);
    // A mark after the parameter list counts although the body has not opened yet.
    EXPECT_TRUE(file.functions[1].allowed);
    EXPECT_TRUE(file.functions[2].allowed);
    // "allo" is not the mark: the whole word is needed.
    EXPECT_FALSE(file.functions[3].allowed);
}

// Length runs from the head's first line; LLOC is the line counter's count
// of code lines over the same lines, so it never exceeds the file's.
TEST(FunctionScanner, LengthAndLogicalLinesFollowTheCounter) {
    const std::string text =
        "template <typename T>\n"
        "static int\n"
        "f(T a)\n"
        "{\n"
        "  /* only a comment */\n"
        "\n"
        "  return a;\n"
        "}\n";
    // The counters start at zero and the path is null, as the bytes come from memory and not from
    // a file.
    FileStats stats{0, 0, 0, 0, nullptr, 0.0f};
    FileFunctions out;
    CountBytesFunctions(&stats, reinterpret_cast<const uint8_t*>(text.data()), text.size(), &out);
    ASSERT_EQ(out.functions.size(), 1u);
    const FunctionMetrics& f = out.functions[0];
    EXPECT_EQ(f.start, 1u);
    EXPECT_EQ(f.line, 3u);
    EXPECT_EQ(FunctionLength(f), 8u);
    // Of the 8 lines, the two lone braces, the comment and the blank line do not count.
    EXPECT_EQ(f.lloc, 4u);  // template, static int, f(T a), return a
    EXPECT_EQ(stats.lloc, 4u);
}

// The ending decides, in the last part of the path only: /a.c/b has its dot in a folder's name and
// holds none. A capital .H counts as well.
TEST(FunctionScanner, OnlyCAndCppNamesHoldFunctions) {
    const struct {
        const char* path;
        bool holds;
    } cases[] = {{"/a/b.c", true},   {"/a/b.cpp", true}, {"/a/b.H", true},  {"/a/b.hpp", true},
                 {"/a/b.txt", false}, {"/a.c/b", false}, {"/a/Makefile", false}};
    for (const auto& c : cases) EXPECT_EQ(HoldsFunctions(c.path), c.holds) << c.path;
}

}  // namespace
