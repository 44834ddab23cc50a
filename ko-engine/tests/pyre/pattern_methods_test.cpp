/*
 * Calls match, search, split and sub by name on a pattern value, with the argument list a script
 * would pass, and compares the printed result or the exception. Calls with too few or wrongly
 * typed arguments are Type failures, and names outside the supported set are Unsupported ones. For
 * sub the replacement may be a template or a function. The function values in these tests record
 * what they receive in local variables, which shows the order of the calls, where they stop, and
 * whether a match stays usable afterwards.
 */
#include "pyre/pattern_methods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "py/function_value.h"
#include "pyre/match_attributes.h"
#include "value_support.h"

namespace ko::pyre {
namespace {

using namespace py::testing;
using namespace testing;
using py::ExceptionKind;

TEST(PatternMethod, MatchAndSearchFromAPosition) {
    const RuntimeValue ab = pattern_value("ab");
    EXPECT_TRUE(gives(pattern_method(ab, "match", A({S("xxab"), I(1)})), "None"));
    EXPECT_TRUE(gives(pattern_method(ab, "match", A({S("xxab"), I(2)})),
                      "<re.Match object; span=(2, 4), match='ab'>"));
    EXPECT_TRUE(gives(pattern_method(ab, "match", A({S("xxab")})), "None"));
    EXPECT_TRUE(gives(pattern_method(ab, "search", A({S("xxab")})),
                      "<re.Match object; span=(2, 4), match='ab'>"));
    // Starting at 1 passes over the match at 0, and the span still counts from the start of the
    // whole text.
    EXPECT_TRUE(gives(pattern_method(ab, "search", A({S("abxab"), I(1)})),
                      "<re.Match object; span=(3, 5), match='ab'>"));
    // A position beyond the text searches at its end; a negative one counts as 0.
    EXPECT_TRUE(gives(pattern_method(ab, "match", A({S("xxab"), I(100)})), "None"));
    EXPECT_TRUE(gives(pattern_method(pattern_value("$"), "search", A({S("ab"), I(100)})),
                      "<re.Match object; span=(2, 2), match=''>"));
    EXPECT_TRUE(gives(pattern_method(ab, "match", A({S("abc"), I(-5)})),
                      "<re.Match object; span=(0, 2), match='ab'>"));
    // A bool position is its value; arguments past the position are ignored.
    EXPECT_TRUE(gives(pattern_method(pattern_value("b"), "match", A({S("ab"), B(true)})),
                      "<re.Match object; span=(1, 2), match='b'>"));
    EXPECT_TRUE(gives(pattern_method(ab, "match", A({S("ab"), I(0), S("ignored")})),
                      "<re.Match object; span=(0, 2), match='ab'>"));
}

TEST(PatternMethod, ArgumentErrors) {
    const RuntimeValue p = pattern_value("a");
    struct Row {
        const char* name;
        std::vector<RuntimeValue> args;
        ExceptionKind kind;
        const char* message;
    };
    // The text must be in its own place: a str in second position does not help search when the
    // first argument is None. For sub the text is the second argument, so one str alone is too
    // few. An integer beyond 64 bits has the right type but cannot be held, hence Unsupported
    // instead of Type.
    const Row rows[] = {
        {"match", {}, ExceptionKind::Type, "match()"},
        {"search", {}, ExceptionKind::Type, "search()"},
        {"match", {I(5)}, ExceptionKind::Type, "a str is required"},
        {"search", {N(), S("a")}, ExceptionKind::Type, "a str is required"},
        {"match", {S("a"), F(1.0)}, ExceptionKind::Type, "an integer is required"},
        {"search", {S("a"), S("1")}, ExceptionKind::Type, "an integer is required"},
        {"match", {S("a"), N()}, ExceptionKind::Type, "an integer is required"},
        {"search", {S("a"), POW2(70)}, ExceptionKind::Unsupported, "an integer beyond 64 bits"},
        {"split", {}, ExceptionKind::Type, "split()"},
        {"split", {I(1)}, ExceptionKind::Type, "a str is required"},
        {"split", {S("a"), S("1")}, ExceptionKind::Type, "an integer is required"},
        {"split", {S("a"), POW2(70)}, ExceptionKind::Unsupported, "an integer beyond 64 bits"},
        {"sub", {}, ExceptionKind::Type, "sub()"},
        {"sub", {S("x")}, ExceptionKind::Type, "sub()"},
        {"sub", {S("x"), I(5)}, ExceptionKind::Type, "a str is required"},
        {"fullmatch", {S("a")}, ExceptionKind::Unsupported, "re.fullmatch"},
        {"findall", {S("a")}, ExceptionKind::Unsupported, "re.findall"},
        {"Match", {}, ExceptionKind::Unsupported, "re.Match"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.name << " with " << row.args.size() << " args");
        EXPECT_TRUE(fails_with(pattern_method(p, row.name, row.args), row.kind, row.message));
    }
}

TEST(PatternMethod, Split) {
    // The pattern matches empty at 0, 1, 2 and 3, and four cuts make five pieces, the first and
    // last of them empty.
    EXPECT_TRUE(gives(pattern_method(pattern_value("x*"), "split", A({S("abc")})),
                      "['', 'a', 'b', 'c', '']"));
    // The text of a group goes into the list between the pieces, so the separators are kept.
    EXPECT_TRUE(gives(pattern_method(pattern_value("([,;])"), "split", A({S("a,b;c")})),
                      "['a', ',', 'b', ';', 'c']"));
    // A group that took no part adds None.
    EXPECT_TRUE(gives(pattern_method(pattern_value("(,)|(;)"), "split", A({S("a,b;c")})),
                      "['a', ',', None, 'b', None, ';', 'c']"));
    const RuntimeValue comma = pattern_value(",");
    // The limit counts cuts, not pieces: one cut leaves "b,c" whole.
    EXPECT_TRUE(gives(pattern_method(comma, "split", A({S("a,b,c"), I(1)})), "['a', 'b,c']"));
    EXPECT_TRUE(gives(pattern_method(comma, "split", A({S("a,b,c"), B(true)})), "['a', 'b,c']"));
    // Zero means no limit, and a negative number has the same effect here.
    EXPECT_TRUE(gives(pattern_method(comma, "split", A({S("a,b,c"), I(0)})), "['a', 'b', 'c']"));
    EXPECT_TRUE(gives(pattern_method(comma, "split", A({S("a,b,c"), I(-1)})), "['a', 'b', 'c']"));
    // A text without a separator is its own single piece, even when it is empty, so the list is
    // not empty.
    EXPECT_TRUE(gives(pattern_method(comma, "split", A({S("")})), "['']"));
    EXPECT_TRUE(gives(pattern_method(comma, "split", A({S("a,b"), I(0), S("x")})), "['a', 'b']"));
}

TEST(PatternMethod, SubWithATemplate) {
    // The x is replaced once; no second dash follows it, because the empty match right after it is
    // skipped.
    EXPECT_TRUE(
        gives(pattern_method(pattern_value("x*"), "sub", A({S("-"), S("abxd")})), "'-a-b-d-'"));
    // In a template \0 inserts the whole match, so the brackets close around b.
    EXPECT_TRUE(
        gives(pattern_method(pattern_value("b"), "sub", A({S("[\\0]"), S("abc")})), "'a[b]c'"));
    // Arguments after the text (a count) are ignored: every match is replaced.
    EXPECT_TRUE(
        gives(pattern_method(pattern_value("b"), "sub", A({S("-"), S("abcb"), I(1)})), "'a-c-'"));
    // Both ways to write a group number work in one template, and each match fills in its own
    // groups: a1 becomes 1a and b2 becomes 2b.
    EXPECT_TRUE(
        gives(pattern_method(pattern_value("(\\w)(\\d)"), "sub", A({S("\\2\\g<1>"), S("a1 b2")})),
              "'1a 2b'"));
    // The subject contains a b, so the template is really read and its unknown escape fails the
    // call.
    EXPECT_TRUE(fails_with(pattern_method(pattern_value("b"), "sub", A({S("\\b"), S("abc")})),
                           ExceptionKind::Other, "re.error: bad escape \\b"));
    EXPECT_TRUE(fails_with(pattern_method(pattern_value("b"), "sub", A({S("\\g<x>"), S("abc")})),
                           ExceptionKind::Other, "re.error: unknown group name 'x'"));
}

TEST(PatternMethod, SubLooksAtTheReplacementOnlyWhenSomethingMatches) {
    const RuntimeValue b = pattern_value("b");
    // No match: the subject comes back whatever the replacement is.
    EXPECT_TRUE(gives(pattern_method(b, "sub", A({I(5), S("xyz")})), "'xyz'"));
    // This template is an error in itself, so getting the text back shows that it was not parsed.
    EXPECT_TRUE(gives(pattern_method(b, "sub", A({S("\\b"), S("xyz")})), "'xyz'"));
    EXPECT_TRUE(fails_with(pattern_method(b, "sub", A({I(5), S("abc")})), ExceptionKind::Type,
                           "repl must be a str or a function"));
    EXPECT_TRUE(fails_with(pattern_method(b, "sub", A({N(), S("abc")})), ExceptionKind::Type,
                           "repl must be a str or a function"));
}

TEST(PatternMethod, SubWithAFunction) {
    // The function gets each match in turn and its result's plain text is used.
    std::vector<std::string> seen;
    // The function value holds a reference to seen, so seen has to be declared first and live
    // longer. It returns an integer, and the characters é, b and é start at 1, 2 and 3, which
    // gives a123.
    const RuntimeValue start_of =
        py::new_function_value([&seen](std::span<const RuntimeValue> args) -> py::RuntimeResult {
            seen.push_back(pyfmt::value_repr(args[0]));
            return match_attribute(args[0], "start", {});
        });
    EXPECT_TRUE(
        gives(pattern_method(pattern_value("é|b"), "sub", A({start_of, S("aébé")})), "'a123'"));
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "<re.Match object; span=(1, 2), match='é'>",
                        "<re.Match object; span=(2, 3), match='b'>",
                        "<re.Match object; span=(3, 4), match='é'>",
                    }));

    // A None result is not treated as an empty string: its plain text, None, goes into the output.
    const RuntimeValue none = py::new_function_value(
        [](std::span<const RuntimeValue>) -> py::RuntimeResult { return N(); });
    EXPECT_TRUE(gives(pattern_method(pattern_value("b"), "sub", A({none, S("abc")})), "'aNonec'"));

    // The function's failure comes back unchanged; later matches are not offered.
    int calls = 0;
    // The subject has a b at 1 and another at 3. The first call raises, so the count stays at 1,
    // and the caller gets the failure without any partly replaced text.
    const RuntimeValue failing =
        py::new_function_value([&calls](std::span<const RuntimeValue>) -> py::RuntimeResult {
            ++calls;
            return py::raise(ExceptionKind::Value, "no thanks");
        });
    EXPECT_TRUE(fails_with(pattern_method(pattern_value("b"), "sub", A({failing, S("abcb")})),
                           ExceptionKind::Value, "no thanks"));
    EXPECT_EQ(calls, 1);
}

TEST(PatternMethod, KeptMatchesOutliveTheSubstitution) {
    // The pattern value and the argument list are temporaries that are gone once the call ends, so
    // a kept match must hold on to the text it prints.
    std::vector<RuntimeValue> kept;
    const RuntimeValue keep =
        py::new_function_value([&kept](std::span<const RuntimeValue> args) -> py::RuntimeResult {
            kept.push_back(args[0]);
            return S("");
        });
    EXPECT_TRUE(gives(pattern_method(pattern_value("\\d"), "sub", A({keep, S("a1b2")})), "'ab'"));
    // This check stops the test on a wrong count, because kept[1] would otherwise read past the
    // end.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(pyfmt::value_repr(kept[1]), "<re.Match object; span=(3, 4), match='2'>");
}

TEST(PatternMethod, EngineFailureIsAnReError) {
    const py::RuntimeResult got =
        pattern_method(pattern_value("(a+)+$"), "search", A({S(std::string(40, 'a') + "b")}));
    ASSERT_FALSE(got.has_value());
    EXPECT_EQ(got.error().kind, ExceptionKind::Other);
    // Only the prefix is compared, so the engine's own wording may differ here without failing the
    // test.
    EXPECT_TRUE(got.error().message.starts_with("re.error: ")) << got.error().message;
}

}  // namespace
}  // namespace ko::pyre
