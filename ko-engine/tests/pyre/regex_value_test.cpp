/*
 * Checks the step from compiled patterns and matches to runtime values: how they are built,
 * printed, compared and formatted. Values come from pattern_value or re_compile_value, searches go
 * through pattern_method by method name, and results are judged by their repr text or their
 * exception kind. A ReError reaches the caller as a RuntimeException with the same kind and
 * message.
 */
#include "pyre/regex_value.h"

#include <gtest/gtest.h>

#include "py/comparison.h"
#include "py/match_value.h"
#include "py/pattern_value.h"
#include "py/tuple_value.h"
#include "pyfmt/format_value.h"
#include "pyfmt/value_text.h"
#include "pyre/pattern_methods.h"
#include "value_support.h"

namespace ko::pyre {
namespace {

using namespace py::testing;
using namespace testing;
using py::ExceptionKind;

TEST(PatternValue, SharesTheCompiledPatternOfTheCache) {
    const RuntimeValue a = pattern_value("a+");
    const RuntimeValue b = pattern_value("a+");
    ASSERT_TRUE(a.is(py::Kind::Pattern));
    // Compares addresses, not contents: the second request must return the very object the first
    // one made.
    EXPECT_EQ(&pattern_of(a), &pattern_of(b));
    EXPECT_EQ(pattern_of(a).pattern, "a+");
}

TEST(PatternValue, CompileFailuresBecomeRuntimeExceptions) {
    EXPECT_TRUE(fails_with(re_compile_value("a", 4), ExceptionKind::Unsupported, "re flags 4"));
    EXPECT_TRUE(fails_with(re_compile_value("a", -1), ExceptionKind::Unsupported, "re flags -1"));
    EXPECT_TRUE(fails_with(re_compile_value("ab\\", 0), ExceptionKind::Other,
                           "re.error: bad escape (end of pattern)"));
    // Only the kind and the prefix are checked here; the wording after the prefix is left open.
    const py::RuntimeResult unclosed = re_compile_value("(a", 0);
    ASSERT_FALSE(unclosed.has_value());
    EXPECT_EQ(unclosed.error().kind, ExceptionKind::Other);
    EXPECT_TRUE(unclosed.error().message.starts_with("re.error: "));
}

TEST(AsRuntimeException, KeepsKindAndMessage) {
    EXPECT_EQ(as_runtime_exception(ReError{ReErrorKind::Index, {}}),
              (py::RuntimeException{ExceptionKind::Index, {}}));
    EXPECT_EQ(as_runtime_exception(ReError{ReErrorKind::Unsupported, "re flags 4"}),
              (py::RuntimeException{ExceptionKind::Unsupported, "re flags 4"}));
    // re_error adds the "re.error: " prefix itself, so callers pass the bare reason.
    EXPECT_EQ(as_runtime_exception(re_error("missing >")),
              (py::RuntimeException{ExceptionKind::Other, "re.error: missing >"}));
}

TEST(RegexValueRepr, PatternShowsItsTextNotItsFlags) {
    EXPECT_EQ(pyfmt::value_repr(pattern_value("b")), "re.compile('b')");
    // A single quote in the text switches the outer quotes to double, as in Python's repr of a
    // string.
    EXPECT_EQ(pyfmt::value_repr(pattern_value("it's")), "re.compile(\"it's\")");
    EXPECT_EQ(pyfmt::value_repr(pattern_value("\\d+\\.")), "re.compile('\\\\d+\\\\.')");
    EXPECT_EQ(pyfmt::value_repr(*re_compile_value("a", 2)), "re.compile('a')");
    EXPECT_EQ(pyfmt::value_to_text(pattern_value("b")), "re.compile('b')");
}

TEST(RegexValueRepr, MatchSpanCountsCharacters) {
    // The ä takes two bytes, so b starts at byte 2 but at character 1, which is what the span
    // shows.
    const RuntimeValue found = *pattern_method(pattern_value("b"), "search", A({S("äb")}));
    ASSERT_TRUE(found.is(py::Kind::Match));
    EXPECT_EQ(pyfmt::value_repr(found), "<re.Match object; span=(1, 2), match='b'>");
    const RuntimeValue empty = *pattern_method(pattern_value("x*"), "match", A({S("éé")}));
    EXPECT_EQ(pyfmt::value_repr(empty), "<re.Match object; span=(0, 0), match=''>");
    // The start position 1 counts characters too, and the span is still measured from the start of
    // the text: two ∞ and an a put the quotes at 3 and 4.
    const RuntimeValue later =
        *pattern_method(pattern_value("'+"), "search", A({S("∞∞a''b"), I(1)}));
    EXPECT_EQ(pyfmt::value_repr(later), "<re.Match object; span=(3, 5), match=\"''\">");
    // Inside a container the same text appears.
    EXPECT_EQ(pyfmt::value_repr(py::new_tuple_value({found})),
              "(<re.Match object; span=(1, 2), match='b'>,)");
}

TEST(RegexValueRepr, MatchOutlivesItsSubjectValue) {
    // Declared outside the block so that it is printed after subject is gone; the match must keep
    // its text alive itself.
    RuntimeValue found;
    {
        const RuntimeValue subject = S("xxabyy");
        found = *pattern_method(pattern_value("ab"), "search", A({subject}));
    }
    EXPECT_EQ(pyfmt::value_repr(found), "<re.Match object; span=(2, 4), match='ab'>");
}

TEST(RegexValues, AreTrueNeverEqualNeverIdenticalAndTakeOnlyTheEmptyFormatSpec) {
    const RuntimeValue pattern = pattern_value("a");
    const RuntimeValue match = *pattern_method(pattern, "match", A({S("a")}));
    for (const RuntimeValue* v : {&pattern, &match}) {
        EXPECT_TRUE(py::value_truth(*v));
        // Even compared with itself a value is neither equal nor identical, so these tests cannot
        // be used to recognise one.
        EXPECT_FALSE(py::value_eq(*v, *v));
        EXPECT_FALSE(py::value_is(*v, *v));
        EXPECT_EQ(*pyfmt::format_value(*v, ""), pyfmt::value_repr(*v));
        const py::Result<std::string> formatted = pyfmt::format_value(*v, "s");
        ASSERT_FALSE(formatted.has_value());
        EXPECT_EQ(formatted.error(), (py::RuntimeException{ExceptionKind::Unsupported,
                                                           "format spec s for this value"}));
    }
}

}  // namespace
}  // namespace ko::pyre
