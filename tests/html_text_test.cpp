// Text in the report page: names escaped and made readable, data blocks no
// name can close, pictures without their XML prolog and namespace.
#include <gtest/gtest.h>
#include <string>

#include "htmlreport/html_text.h"

namespace {

TEST(HtmlText, NamesAreEscapedAndReadable) {
    const struct {
        // Bytes that are not valid UTF-8 (ff, fe) and line breaks become visible backslash
        // escapes, while the valid pair c3 a9 passes unchanged; a null name gives an empty text.
        const char* bytes;
        const char* shown;
    } cases[] = {
        {"src/a.c", "src/a.c"},
        {"a<b>&\"q'.c", "a&lt;b&gt;&amp;&quot;q&#39;.c"},
        {"bad\xff\xfe.c", "bad\\xff\\xfe.c"},
        {"two\nlines.c", "two\\nlines.c"},
        {"caf\xc3\xa9.c", "caf\xc3\xa9.c"},
        {nullptr, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlText(c.bytes), c.shown) << (c.bytes ? c.bytes : "(none)");
}

TEST(HtmlText, JsonBlocksCannotBeClosedByAName) {
    std::string page;
    AppendJsonBlock(&page, "rows", "[{\"name\": \"</script><script>x()</script>\"}]");
    EXPECT_EQ(page, "<script type=\"application/json\" id=\"rows\">[{\"name\": \"\\u003c/script>\\u003cscript>x()"
                    "\\u003c/script>\"}]</script>\n");
}

TEST(HtmlText, PicturesLoseTheirPrologAndNamespace) {
    // The same xmlns text inside the text element must survive: only the attribute in the svg tag
    // goes, and the line break after the prolog with it.
    EXPECT_EQ(InlineSvg("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                        "width=\"4\"><text>xmlns=\"http://www.w3.org/2000/svg\"</text></svg>\n"),
              "<svg width=\"4\"><text>xmlns=\"http://www.w3.org/2000/svg\"</text></svg>\n");
}

}  // namespace
