// Text as JSON string contents: the escapes both forms share, and how bytes
// outside valid UTF-8 are written in each.
#include <gtest/gtest.h>
#include <string>

#include "report/json_string.h"

namespace {

TEST(JsonString, EscapesAndBytesOutsideUtf8) {
    struct Case {
        const char* what;
        const char* text;
        const char* asTheyAre;  // project files: bytes unchanged
        const char* escaped;    // reports: always valid UTF-8
    } cases[] = {
        {"quote and backslash", "a\"b\\c", "a\\\"b\\\\c", "a\\\"b\\\\c"},
        {"short control escapes", "\b\f\n\r\t", "\\b\\f\\n\\r\\t", "\\b\\f\\n\\r\\t"},
        {"other controls", "\x01\x1b\x1f", "\\u0001\\u001b\\u001f", "\\u0001\\u001b\\u001f"},
        {"DEL", "x\x7f", "x\x7f", "x\\u007f"},
        {"two, three and four byte UTF-8", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80",
         "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"a lone high byte", "a\xff", "a\xff", "a\\udcff"},
        {"a lone tail byte", "\x80z", "\x80z", "\\udc80z"},
        {"a cut sequence", "\xe2\x82", "\xe2\x82", "\\udce2\\udc82"},
        {"a cut sequence at a quote", "\xc3\"", "\xc3\\\"", "\\udcc3\\\""},
        {"an overlong form", "\xc0\xaf", "\xc0\xaf", "\\udcc0\\udcaf"},
        {"an overlong three-byte form", "\xe0\x80\xaf", "\xe0\x80\xaf", "\\udce0\\udc80\\udcaf"},
        {"an encoded surrogate", "\xed\xa0\x80", "\xed\xa0\x80", "\\udced\\udca0\\udc80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\xf4\x90\x80\x80", "\\udcf4\\udc90\\udc80\\udc80"},
        {"the last code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
    };
    // Bad bytes are escaped singly: the cut pair E2 82 gives two escapes, and a quote after a
    // stray C3 still gets its backslash.
    for (const Case& c : cases) {
        EXPECT_EQ(JsonEscape(c.text, JSON_BYTES_AS_THEY_ARE), c.asTheyAre) << c.what;
        EXPECT_EQ(JsonEscape(c.text, JSON_BYTES_ESCAPED), c.escaped) << c.what;
    }
    // Null text gives an empty string.
    EXPECT_EQ(JsonEscape(nullptr, JSON_BYTES_ESCAPED), "");
}

}  // namespace
