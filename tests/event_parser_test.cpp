// The JSON event parser: events, rejections and where they happen,
// comments, escapes, nesting and the token buffer.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "projectfile/event_parser.h"

namespace {

// Shared by Record, which appends to it, and ParseText, which empties it before feeding the first
// byte and copies it into its result. Record is a plain function with no state of its own, so the
// log has to live outside it.
std::string g_log;  // the events of the current parse

// Writes each event as its code, with ":value" after it when there is one, separated by single
// spaces: {"a":[1,2]} becomes "3 11:a 1 5:1 5:2 2 4". The payload is read only for the four codes
// that carry one here, since its type depends on the code. Returning 1 accepts the event, so a
// rejection seen through ParseText comes from the parser.
int Record(uint32_t, int event, const void* payload) {
    if (!g_log.empty()) g_log += ' ';
    g_log += std::to_string(event);
    if (event == EVENT_INTEGER) g_log += ":" + std::to_string(*static_cast<const int64_t*>(payload));
    if (event == EVENT_FLOAT || event == EVENT_STRING || event == EVENT_KEY) {
        // A float arrives as its source text, not as a number, so 1.5e+3 is logged exactly as
        // spelled.
        const auto* text = static_cast<const TextPair*>(payload);
        g_log += ":" + std::string(text->text, text->length);
    }
    return 1;
}

struct Parse {
    long rejectedAt;  // offset of the rejected byte, -1 when all were accepted
    bool done;        // ParserIsDone afterwards
    std::string log;  // the events
};

// Feeds the text byte by byte and stops at the first one refused. Input that merely ends too early
// is not a rejection: "{" gives rejectedAt -1 with done false, so a caller needs both fields to
// know that a document was complete.
Parse ParseText(const std::string& text, uint32_t allowComments = 1, uint32_t grow = 0) {
    // The one parser serves every call, so it is released before being set up again. Static
    // storage starts out zeroed, which is the state the first ParserRelease sees.
    static EventParser parser;
    ParserRelease(&parser);
    ParserConfig config{Record, 0, 20, allowComments, 1, grow};
    ParserCreate(&parser, &config);
    g_log.clear();
    Parse p{-1, false, ""};
    for (size_t i = 0; i < text.size(); ++i) {
        if (!ParserPutChar(&parser, static_cast<int8_t>(text[i]))) {
            p.rejectedAt = static_cast<long>(i);
            break;
        }
    }
    // Asked even after a rejection, because the two are independent: in "{} x" the document is
    // already complete when the x at offset 3 is refused.
    p.done = ParserIsDone(&parser) == 1;
    p.log = g_log;
    return p;
}

TEST(EventParser, EventsAndRejections) {
    struct Case {
        std::string text;
        // Counted from 0. In "[01]" the 0 is accepted and the 1 after it is refused, giving 2.
        long rejectedAt;
        bool done;
        // Includes events delivered by the refused byte itself. In "[1}" the brace first ends the
        // number, then reports the object's end, and only then fails, so the log is "1 5:1 4".
        std::string log;
    } cases[] = {
        {"{}", -1, true, "3 4"},
        {"[]", -1, true, "1 2"},
        {"{\"a\":[1,2]}", -1, true, "3 11:a 1 5:1 5:2 2 4"},
        {" \t\r\n{ \"a\" : { \"b\" : 2 } }\n", -1, true, "3 11:a 3 11:b 5:2 4 4"},
        {"[true,false,null]", -1, true, "1 8 9 7 2"},
        {"[-5, 2147483648, 4294967295, -2147483648, 0]", -1, true, "1 5:-5 5:2147483648 5:4294967295 5:-2147483648 5:0 2"},
        {"[5368709120, 99999999999999999999, -99999999999999999999]", -1, true,
         "1 5:5368709120 5:9223372036854775807 5:-9223372036854775808 2"},
        {"{\"x\":1.}", -1, true, "3 11:x 6:1. 4"},
        {"[1.5e+3, 2E-1, 0.25]", -1, true, "1 6:1.5e+3 6:2E-1 6:0.25 2"},
        {"5", 0, false, ""},
        {"\"s\"", 0, false, ""},
        {"", -1, false, ""},
        {"{", -1, false, "3"},
        {"[01]", 2, false, "1"},
        {"[-]", 2, false, "1"},
        {"{\"x\":0e}", 6, false, "3 11:x"},
        {"[1,]", 3, false, "1 5:1"},
        {"{\"a\":1,}", 7, false, "3 11:a 5:1"},
        {"{} x", 3, true, "3 4"},
        {"[tru/]", 4, false, "1"},
        {"[1e5/]", 4, false, "1"},
        {"[1/*c*/]", -1, true, "1 5:1 2"},
        {"{\"a\":12/*c*/}", -1, true, "3 11:a 5:12 4"},
        {"/*a*/{/*b*/\"k\"/*c*/:/*d*/\"v\"/*e*/}/*f*/ ", -1, true, "3 11:k 10:v 4"},
        {"/* ** / * */[]", -1, true, "1 2"},
        {"{//", 2, false, "3"},
        {"{\x01}", 1, false, "3"},
        {"[/*\x01*/]", 3, false, "1"},
        {"[\"a\tb\"]", 3, false, "1"},
        {"[\"a b\x80\xff\"]", -1, true, "1 10:a b\x80\xff 2"},
        {"[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"]", -1, true, std::string("1 10:\"\\/\b\f\n\r\t 2")},
        {"[\"\\x\"]", 3, false, "1"},
        {"[\"\\u00e9\"]", -1, true, "1 10:\xc3\xa9 2"},
        // A NUL would cut the NUL-terminated text: refused at its last digit.
        {"[\"a\\u0000b\"]", 8, false, "1"},
        {"{\"k\\u0000\":1}", 8, false, "3"},
        {"[\"\\ud83d\\ude00-\\uD83D\\uDE00\"]", -1, true, "1 10:\xf0\x9f\x98\x80-\xf0\x9f\x98\x80 2"},
        {"[\"\\ud83dx\"]", 8, false, "1"},
        {"[\"\\ud83d\\u0041\"]", 13, false, "1"},
        {"[\"\\udc00\"]", 7, false, "1"},
        {"[\"\\u12g4\"]", 6, false, "1"},
        {"[1}", 2, false, "1 5:1 4"},
        {"{\"a\"]", 4, false, "3 11:a"},
        {"[]]", 2, true, "1 2 2"},
        {"[\"a\"\"b\"]", 4, false, "1 10:a"},
        {"{\"a\" 1}", 5, false, "3 11:a"},
    };
    // The checks are EXPECTs, so one failing row does not hide the rows after it.
    for (const Case& c : cases) {
        Parse p = ParseText(c.text);
        EXPECT_EQ(p.rejectedAt, c.rejectedAt) << c.text;
        EXPECT_EQ(p.done, c.done) << c.text;
        EXPECT_EQ(p.log, c.log) << c.text;
    }
}

// The refusal comes at the opening slash, not at the star: offset 2 after "[1", and offset 0 when
// the comment leads the text.
TEST(EventParser, CommentsCanBeRefused) {
    EXPECT_EQ(ParseText("[1/*c*/]", 0).rejectedAt, 2);
    EXPECT_EQ(ParseText("/**/[]", 0).rejectedAt, 0);
}

// The 128th bracket sits at offset 127, hence the same number for the last depth accepted and the
// first offset refused.
TEST(EventParser, NestingStopsAt127) {
    Parse ok = ParseText(std::string(127, '[') + std::string(127, ']'));
    EXPECT_EQ(ok.rejectedAt, -1);
    EXPECT_TRUE(ok.done);
    EXPECT_EQ(ParseText(std::string(128, '[')).rejectedAt, 127);
}

// With 1000 as the third setting the stack has 256 places, yet only 255 brackets fit: the loop
// opens those and the next one is refused. No callback is given, so the parser must also run
// without one.
TEST(EventParser, WideStackForLargeDepths) {
    static EventParser parser;
    ParserConfig config{nullptr, 0, 1000, 1, 1, 0};
    ParserCreate(&parser, &config);
    EXPECT_EQ(parser.stackRoom, 256);
    for (int i = 0; i < 255; ++i) ASSERT_EQ(ParserPutChar(&parser, '['), 1) << i;
    EXPECT_EQ(ParserPutChar(&parser, '['), 0);
}

TEST(EventParser, TokenBufferHoldsEightKilobytes) {
    std::string longest(kParserBufferSize - 2, 'x');  // and its closing quote
    Parse fits = ParseText("[\"" + longest + "\"]");
    EXPECT_EQ(fits.rejectedAt, -1);
    EXPECT_EQ(fits.log, "1 10:" + longest + " 2");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Parse full = ParseText("[\"" + longest + "x\"]");
    // Both captures end before the checks, so that a failure message from the test is not
    // swallowed by them.
    std::string err = testing::internal::GetCapturedStderr();
    std::string out = testing::internal::GetCapturedStdout();
    // The extra x is still accepted; the closing quote fails. With the bracket at 0 and the
    // opening quote at 1, the text fills offsets 2 to size + 2, and the quote is at size + 3.
    EXPECT_EQ(full.rejectedAt, static_cast<long>(longest.size() + 3));
    EXPECT_EQ(err, "error\r\n");
    EXPECT_EQ(out, "") << "standard output carries reports and nothing else";
    // A \u escape at the end of a long string still finds room.
    std::string nearly(kParserBufferSize - 8, 'y');
    Parse escaped = ParseText("[\"" + nearly + "\\u00e9\"]");
    EXPECT_EQ(escaped.rejectedAt, -1);
}

// A growing parser takes tokens of any length and nesting of any depth,
// without a word on standard error, and gives its memory back.
TEST(EventParser, AGrowingParserTakesAnyLengthAndDepth) {
    const std::string name(100000, 'n');
    testing::internal::CaptureStderr();
    Parse longString = ParseText("[\"" + name + "\\u00e9\"]", 1, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(longString.rejectedAt, -1);
    EXPECT_EQ(longString.log, "1 10:" + name + "\xc3\xa9 2");
    const std::string number = std::string(20000, '7') + ".5";
    EXPECT_EQ(ParseText("[" + number + "]", 1, 1).log, "1 6:" + number + " 2") << "a number as long";
    // Far beyond both the 127 and the 255 levels that the fixed stacks allow.
    const size_t depth = 100000;
    Parse deep = ParseText(std::string(depth, '[') + std::string(depth, ']'), 1, 1);
    EXPECT_EQ(deep.rejectedAt, -1);
    EXPECT_TRUE(deep.done);
    // Nesting still has to match.
    EXPECT_EQ(ParseText(std::string(300, '[') + "}", 1, 1).rejectedAt, 300);
}

// The 7 itself is accepted without an event, since more digits could follow. The callback's 0
// therefore turns into a refusal of the byte that ends the number.
TEST(EventParser, CallbackCanRejectTheByte) {
    static EventParser parser;
    ParserConfig config{[](uint32_t, int event, const void*) { return event == EVENT_INTEGER ? 0 : 1; }, 0, 20, 1, 1,
                        0};
    ParserCreate(&parser, &config);
    const char* text = "[7,";
    EXPECT_EQ(ParserPutChar(&parser, text[0]), 1);
    EXPECT_EQ(ParserPutChar(&parser, text[1]), 1);
    EXPECT_EQ(ParserPutChar(&parser, text[2]), 0) << "delivering the 7 fails at the comma";
}

TEST(Utf16ToUtf8, Results) {
    struct Case {
        std::vector<uint16_t> units;
        // Bytes the target may take. In the last row A uses one of 3, and the three-byte character
        // after it no longer fits in the remaining 2, so only A is written.
        size_t room;
        int result;
        std::string bytes;
    } cases[] = {
        {{0x41}, 6, UTF_OK, "A"},
        {{0xE9}, 6, UTF_OK, "\xc3\xa9"},
        {{0x20AC}, 6, UTF_OK, "\xe2\x82\xac"},
        {{0xD83D, 0xDE00}, 6, UTF_OK, "\xf0\x9f\x98\x80"},
        {{0xD83D}, 6, UTF_SOURCE_EXHAUSTED, ""},
        {{0xDE00}, 6, UTF_ILLEGAL, ""},
        {{0xD83D, 0x41}, 6, UTF_ILLEGAL, ""},
        {{0x41, 0x20AC}, 3, UTF_TARGET_EXHAUSTED, "A"},
    };
    for (const Case& c : cases) {
        const uint16_t* source = c.units.data();
        uint8_t out[8] = {0};
        uint8_t* target = out;
        // Both pointers are passed by address and the target is moved past what was written, so
        // target - out is the output length. On failure it stays behind the last whole character.
        EXPECT_EQ(Utf16ToUtf8(&source, c.units.data() + c.units.size(), &target, out + c.room, true), c.result);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), target - out), c.bytes);
    }
}

}  // namespace
