/*
 * Checks string_repr row by row against Python-style literals, covering the choice of quotes, the
 * escapes, and the characters copied through unchanged.
 */
#include "pyfmt/string_repr.h"

#include <gtest/gtest.h>

#include <string>

namespace ko::pyfmt {
namespace {

TEST(StringRepr, QuoteChoiceAndEscapes) {
    struct Row {
        // A std::string, because one row holds a NUL byte that a C string would end at.
        std::string text;
        const char* repr;
    };
    // Double quotes are chosen only when the text has a single quote and no double one; with both
    // present, single quotes stay and the inner single quote is escaped.
    const Row rows[] = {
        {"abc", "'abc'"},
        {"", "''"},
        {"it's", "\"it's\""},
        {"say \"hi\"", "'say \"hi\"'"},
        {"it's \"x\"", "'it\\'s \"x\"'"},
        {"a\tb", "'a\\tb'"},
        {"a\nb\rc", "'a\\nb\\rc'"},
        {"back\\slash", "'back\\\\slash'"},
        {std::string("\x01", 1), "'\\x01'"},
        {std::string("\0", 1), "'\\x00'"},
        {"\x1f\x7f", "'\\x1f\\x7f'"},
        {"\x0b\x0c", "'\\x0b\\x0c'"},
        {"é∞", "'é∞'"},
        {"\u00a0", "'\u00a0'"},              // no-break space copied, not escaped
        {"\u0085\u200b", "'\u0085\u200b'"},  // control and format characters too
        {"😀", "'😀'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.repr);
        EXPECT_EQ(string_repr(row.text), row.repr);
    }
}

}  // namespace
}  // namespace ko::pyfmt
