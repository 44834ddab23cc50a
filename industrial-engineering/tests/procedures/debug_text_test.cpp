// The texts of the wrappers' diagnostic lines.
#include "procedures/debug_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace ie::procedures {
namespace {

using ko::py::ExceptionKind;
using ko::py::RuntimeException;

// The kind decides the form, not whether the message is empty: ZeroDivision, Overflow and Index
// give the bare name, while Other with an empty message still gives a pair of quotes inside the
// brackets.
TEST(FmtExceptionDebug, NameAloneOrWithTheQuotedMessage) {
    const struct {
        RuntimeException e;
        const char* want;
    } rows[] = {
        {{ExceptionKind::ZeroDivision, ""}, "ZeroDivision"},
        {{ExceptionKind::Overflow, ""}, "Overflow"},
        {{ExceptionKind::Index, ""}, "Index"},
        {{ExceptionKind::Unsupported, "work limit"}, "Unsupported(\"work limit\")"},
        {{ExceptionKind::Type, "object is not callable"}, "Type(\"object is not callable\")"},
        {{ExceptionKind::Key, "'demand'"}, "Key(\"'demand'\")"},
        {{ExceptionKind::Value, "a \"b\" \\ c"}, "Value(\"a \\\"b\\\" \\\\ c\")"},
        {{ExceptionKind::Other, ""}, "Other(\"\")"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.want);
        EXPECT_EQ(fmt_exception_debug(row.e), row.want);
    }
}

TEST(QuotedLiteral, EscapesControlsInvisiblesAndCombiningMarks) {
    using namespace std::string_view_literals;
    // The input is a view because one row holds a zero byte in the middle. Its sv literal carries
    // the length, where a plain C string would end at "nul".
    const struct {
        std::string_view in;
        const char* want;
    } rows[] = {
        {"plain", "\"plain\""},
        {"tab\tcr\rlf\n", "\"tab\\tcr\\rlf\\n\""},
        {"nul\0!"sv, "\"nul\\0!\""},
        {"bell\x07 del\x7f", "\"bell\\u{7} del\\u{7f}\""},
        {"it's", "\"it's\""},
        {"caf\xC3\xA9 \xCE\xBB", "\"caf\xC3\xA9 \xCE\xBB\""},
        {"e\xCC\x81", "\"e\\u{301}\""},  // combining acute accent
        {"no\xC2\xA0"
         "break",
         "\"no\\u{a0}break\""},                     // no-break space
        {"zw\xE2\x80\x8Bsp", "\"zw\\u{200b}sp\""},  // zero-width space, a format character
        {"\xEE\x80\x80", "\"\\u{e000}\""},          // private use
        {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
    };
    // The last row shows bytes that are not UTF-8: FF is replaced by U+FFFD, whose bytes EF BF BD
    // appear unescaped in the result.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.want);
        EXPECT_EQ(quoted_literal(row.in), row.want);
    }
}

// Small and large values are written out in full, so 2e-9 gets its eight zeros after the point.
// Whole numbers carry no ".0".
TEST(ResidualText, PlainDecimalsNeverAnExponent) {
    const struct {
        double r;
        const char* want;
    } rows[] = {
        {2e-9, "0.000000002"},
        {0.5, "0.5"},
        {1.0, "1"},
        {0.0, "0"},
        {1e20, "100000000000000000000"},
        {123.25, "123.25"},
        {0.009900990099009901, "0.009900990099009901"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.want);
        EXPECT_EQ(residual_text(row.r), row.want);
    }
}

// Only the presence of the variable counts, not its content. The first unsetenv makes the test
// independent of the environment it is started in, and the last one leaves the variable clear for
// later tests. The answer must follow each change within the process, so it cannot be remembered
// from the first call.
TEST(KoDebug, AnyValueTheEmptyOneIncluded) {
    unsetenv("KO_DEBUG");
    EXPECT_FALSE(ko_debug_set());
    setenv("KO_DEBUG", "", 1);
    EXPECT_TRUE(ko_debug_set());
    setenv("KO_DEBUG", "\xFF", 1);
    EXPECT_TRUE(ko_debug_set());
    unsetenv("KO_DEBUG");
    EXPECT_FALSE(ko_debug_set());
}

}  // namespace
}  // namespace ie::procedures
