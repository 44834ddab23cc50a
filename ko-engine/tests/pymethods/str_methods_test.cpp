/*
 * Checks the text methods through tables of calls. Each row goes by way of check_rows to
 * invoke_method, and the outcome is compared as repr text, quotes and escapes included, or as an
 * exception kind with its exact message. Rows carry their own receiver and arguments, so their
 * order does not matter. A few tests call title_word, char_range_to_string, trim_text_end and
 * search_window directly, because a method's final result would not show a returned view, a
 * clamped range or a window's start. Many rows use multi-byte characters, so that a byte count
 * used as a character count changes the result.
 */
#include "pymethods/str_methods.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "test_support.h"

namespace ko::pymethods {
namespace {

using namespace py::testing;
using namespace testing;

TEST(StrMethods, CaseMapping) {
    // Case mapping may change the length: the six characters of "straße" become seven.
    // Lower-casing also depends on position, since the capital sigma that ends "ΟΔΟΣ" takes its
    // word-final form.
    check_rows({
        ok(S("straße"), "upper", {}, "'STRASSE'"),
        ok(S("ΟΔΟΣ"), "lower", {}, "'οδος'"),
        ok(S("AbC"), "lower", {I(1)}, "'abc'"),  // arguments are ignored
        ok(S("ǆemal"), "upper", {}, "'ǄEMAL'"),
    });
}

TEST(StrMethods, TitleSplitsOnSpacesOnly) {
    // Two spaces in a row enclose an empty piece, which must survive for both spaces to come back.
    // Only U+0020 starts a word, so the letter after a hyphen, apostrophe or digit is not raised.
    // In "ΑΣ" the sigma is lower-cased without the letter before it and so gets the ordinary form,
    // while in "ΟΔΟΣ" the remainder "ΔΟΣ" still has letters in front of the sigma and gives the
    // final form.
    check_rows({
        ok(S("hello  wORLD"), "title", {}, "'Hello  World'"),
        ok(S("hello-world"), "title", {}, "'Hello-world'"),
        ok(S("o'neil"), "title", {}, "\"O'neil\""),
        ok(S("3rd PLACE"), "title", {}, "'3rd Place'"),
        ok(S(" a\tb "), "title", {}, "' A\\tb '"),  // a tab does not start a word
        ok(S(""), "title", {}, "''"),
        // The first character by its full upper-case mapping (not title case).
        ok(S("ßa"), "title", {}, "'SSa'"),
        ok(S("ǆemal"), "title", {}, "'Ǆemal'"),
        // The rest of the piece is lower-cased on its own, final sigma included.
        ok(S("ΟΔΟΣ"), "title", {}, "'Οδος'"),
        ok(S("ΑΣ"), "title", {}, "'Ασ'"),
    });
}

TEST(StrMethods, TitleWordAndCharRange) {
    EXPECT_EQ(title_word(""), "");
    EXPECT_EQ(title_word("éCOLE"), "École");
    const std::array<char32_t, 3> upper = {U'S', U'S', U'x'};
    // The range is half-open and counts code points: 0 to 2 takes the elements at 0 and 1.
    EXPECT_EQ(char_range_to_string(upper, 0, 2), "SS");
    EXPECT_EQ(char_range_to_string(upper, 1, 3), "Sx");
    EXPECT_EQ(char_range_to_string(upper, 2, 9), "x");  // clamped
    // A start behind the end gives an empty text, not a failure.
    EXPECT_EQ(char_range_to_string(upper, 3, 1), "");
}

TEST(StrMethods, Strip) {
    // The argument is a set of characters, not a prefix or suffix: "yx" strips the leading "xy"
    // just as "xy" would. Members are compared as whole characters, so "é" is never removed byte
    // by byte. An explicit None is a type error here, whereas Python reads it as a request to
    // strip white space.
    check_rows({
        ok(S("  a b\n"), "strip", {}, "'a b'"),
        ok(S("xyaxy"), "strip", {S("xy")}, "'a'"),
        ok(S("xyaxy"), "lstrip", {S("yx")}, "'axy'"),
        ok(S("xyaxy"), "rstrip", {S("y")}, "'xyax'"),
        ok(S("  a  "), "rstrip", {}, "'  a'"),
        ok(S("  a  "), "lstrip", {}, "'a  '"),
        ok(S("aa"), "strip", {S("")}, "'aa'"),  // an empty chars text removes nothing
        ok(S("éaé"), "strip", {S("é")}, "'a'"),
        ok(S("ééé"), "rstrip", {S("é")}, "''"),
        ok(S("\u3000\u00a0a\u2029\u0085"), "strip", {}, "'a'"),
        // U+001C..U+001F are not white space.
        ok(S("\x1c a \x1f"), "strip", {}, "'\\x1c a \\x1f'"),
        ok(S(" \x1d"), "rstrip", {}, "' \\x1d'"),
        err(S("a"), "strip", {N()}, ExceptionKind::Type, "a str is required"),
        err(S("a"), "lstrip", {I(1)}, ExceptionKind::Type, "a str is required"),
        err(S("a"), "rstrip", {L({})}, ExceptionKind::Type, "a str is required"),
    });
}

TEST(StrMethods, TrimTextEndIsAPrefixView) {
    // The ideographic space takes three bytes in UTF-8, so trimming has to step back over whole
    // characters to leave just "ab".
    const std::string text = "ab \t\u3000";
    const std::string_view trimmed = trim_text_end(text);
    EXPECT_EQ(trimmed, "ab");
    // Equal data pointers show that the result points into the argument and copies nothing. Such a
    // view must not outlive the text it was made from.
    EXPECT_EQ(trimmed.data(), text.data());
    EXPECT_EQ(trim_text_end("a\x1f"), "a\x1f");
    EXPECT_EQ(trim_text_end("   "), "");
}

TEST(StrMethods, Split) {
    // Without a separator, runs of white space count as one and the ends give no empty pieces;
    // with one, every match cuts, so "a,,b," has four pieces. An empty separator cuts before each
    // character and at the end, giving "abc" five pieces, where Python raises ValueError. The
    // "\x1c" literal is written in parts because a following "a" or "b" would be read as another
    // hex digit.
    check_rows({
        ok(S("  a  b "), "split", {}, "['a', 'b']"),
        ok(S(" \t\n"), "split", {}, "[]"),
        ok(S(""), "split", {}, "[]"),
        ok(S("a\u3000b\u00a0c"), "split", {}, "['a', 'b', 'c']"),
        ok(S("a\vb\fc\rd\te\nf"), "split", {}, "['a', 'b', 'c', 'd', 'e', 'f']"),
        ok(S("a\u0085b\u2028c\u1680d\u200ae\u202ff\u205fg"), "split", {},
           "['a', 'b', 'c', 'd', 'e', 'f', 'g']"),
        ok(S("a\u200bb"), "split", {}, "['a\u200bb']"),  // a zero-width space is not white space
        ok(S("\x1c"
             "a\x1f"
             "b"),
           "split", {}, "['\\x1ca\\x1fb']"),
        ok(S("a,,b,"), "split", {S(",")}, "['a', '', 'b', '']"),
        ok(S("abc"), "split", {S("")}, "['', 'a', 'b', 'c', '']"),
        ok(S(""), "split", {S("")}, "['', '']"),
        ok(S(""), "split", {S(",")}, "['']"),
        ok(S("aaa"), "split", {S("aa")}, "['', 'a']"),  // non-overlapping, left to right
        ok(S("xéyéz"), "split", {S("é")}, "['x', 'y', 'z']"),
        ok(S("a,b,c"), "split", {S(","), I(1)}, "['a', 'b', 'c']"),  // maxsplit ignored
        err(S("a b"), "split", {N()}, ExceptionKind::Type, "a str is required"),
        err(S("a b"), "split", {I(1)}, ExceptionKind::Type, "a str is required"),
    });
}

TEST(StrMethods, Join) {
    // Any iterable will do: a str yields its characters and a dict its keys. Items are not
    // converted, so a single int among them fails the whole call.
    check_rows({
        ok(S("-"), "join", {L({S("a"), S("b")})}, "'a-b'"),
        ok(S("-"), "join", {S("abc")}, "'a-b-c'"),
        ok(S("-"), "join", {L({})}, "''"),
        ok(S(", "), "join", {T({S("x")})}, "'x'"),
        ok(S("+"), "join", {D({{S("k"), I(1)}, {S("m"), I(2)}})}, "'k+m'"),
        err(S("-"), "join", {L({S("a"), I(1)})}, ExceptionKind::Type, "a str is required"),
        err(S("-"), "join", {}, ExceptionKind::Type, "join"),
        err(S("-"), "join", {I(1)}, ExceptionKind::Type, "object is not iterable"),
    });
}

TEST(StrMethods, FindIndexCount) {
    // A negative start counts from the end: -1 on four characters becomes 3, and -99 is clamped to
    // 0. A start equal to the length is still valid and lets an empty text match there; one
    // further, find gives -1, count gives 0 and index raises. An empty text is counted at each
    // remaining boundary, length - start + 1, so "abc" from 1 gives 3. None means no start, and
    // True counts as 1.
    check_rows({
        ok(S("abcb"), "find", {S("b")}, "1"),
        ok(S("abcb"), "find", {S("b"), I(2)}, "3"),
        ok(S("abcb"), "find", {S("b"), I(-1)}, "3"),
        ok(S("abcb"), "find", {S("b"), I(-99)}, "1"),
        ok(S("abcb"), "find", {S("b"), I(9)}, "-1"),
        ok(S("abcb"), "find", {S(""), I(4)}, "4"),
        ok(S("abcb"), "find", {S(""), I(5)}, "-1"),
        ok(S("abcb"), "find", {S("b"), N()}, "1"),
        ok(S("abcb"), "find", {S("b"), B(true)}, "1"),
        ok(S("abcb"), "find", {S("b"), I(2), I(3)}, "3"),  // the end is not read
        ok(S("abcb"), "find", {S("b"), I(2), S("end")}, "3"),
        ok(S("ééxé"), "find", {S("x")}, "2"),  // characters, not bytes
        ok(S("ééxé"), "find", {S("é"), I(1)}, "1"),
        ok(S("ééxé"), "find", {S("é"), I(2)}, "3"),
        ok(S("abcb"), "index", {S("c")}, "2"),
        ok(S("abcb"), "index", {S("b"), I(-2)}, "3"),
        err(S("abcb"), "index", {S("z")}, ExceptionKind::Value, "substring not found"),
        err(S("abcb"), "index", {S("a"), I(9)}, ExceptionKind::Value, "substring not found"),
        ok(S("abc"), "count", {S("")}, "4"),
        ok(S("abc"), "count", {S(""), I(1)}, "3"),
        ok(S("abc"), "count", {S(""), I(3)}, "1"),
        ok(S("abc"), "count", {S(""), I(4)}, "0"),
        ok(S("aaaa"), "count", {S("aa")}, "2"),
        ok(S("abab"), "count", {S("ab"), I(1)}, "1"),
        ok(S("éé"), "count", {S("")}, "3"),
        err(S("abcb"), "find", {}, ExceptionKind::Type, "missing argument"),
        err(S("abcb"), "index", {}, ExceptionKind::Type, "missing argument"),
        err(S("abcb"), "count", {}, ExceptionKind::Type, "missing argument"),
        err(S("abcb"), "find", {I(1)}, ExceptionKind::Type, "a str is required"),
        err(S("abcb"), "find", {S("b"), F(1.0)}, ExceptionKind::Type, "an integer is required"),
        err(S("abcb"), "count", {S("b"), S("1")}, ExceptionKind::Type, "an integer is required"),
        err(S("abcb"), "index", {S("b"), POW2(70)}, ExceptionKind::Unsupported,
            "an integer beyond 64 bits"),
        // The text argument is checked before the start.
        err(S("abcb"), "find", {N(), F(1.0)}, ExceptionKind::Type, "a str is required"),
    });
}

TEST(StrMethods, SearchWindow) {
    const std::vector<RuntimeValue> one = {S("b")};
    auto whole = search_window("abcb", one);
    // There are two layers to check: the outer one tells whether the arguments could be read, the
    // inner one whether a window exists.
    ASSERT_TRUE(whole && *whole);
    EXPECT_EQ((*whole)->text, "abcb");
    EXPECT_EQ((*whole)->start, 0);
    const std::vector<RuntimeValue> from_end = {S("b"), I(-1)};
    auto last = search_window("aéb", from_end);
    ASSERT_TRUE(last && *last);
    EXPECT_EQ((*last)->text, "b");
    // The start is a character position. The "b" of "aéb" lies at byte 3 but at character 2, and
    // find must add this number to a hit inside the window.
    EXPECT_EQ((*last)->start, 2);
    const std::vector<RuntimeValue> past = {S("b"), I(4)};
    auto none = search_window("abc", past);
    ASSERT_TRUE(none);
    // A start past the end is a successful call without a window, which leaves each method to
    // choose its own answer.
    EXPECT_FALSE(*none);
}

TEST(StrMethods, Zfill) {
    // The sign counts towards the width: "-42" to 5 lacks two characters, and both zeros go behind
    // the minus. A width at or below the length, negative ones included, adds nothing. 2^70
    // already fails as an integer, while 2^60 fits in 64 bits and is refused for the size of the
    // text it would need.
    check_rows({
        ok(S("-42"), "zfill", {I(5)}, "'-0042'"),
        ok(S("+4"), "zfill", {I(4)}, "'+004'"),
        ok(S("42"), "zfill", {I(5)}, "'00042'"),
        ok(S("é"), "zfill", {I(3)}, "'00é'"),
        ok(S(""), "zfill", {I(2)}, "'00'"),
        ok(S("-"), "zfill", {I(3)}, "'-00'"),
        ok(S("abc"), "zfill", {I(2)}, "'abc'"),
        ok(S("abc"), "zfill", {I(-3)}, "'abc'"),
        ok(S("7"), "zfill", {B(true)}, "'7'"),
        err(S("abc"), "zfill", {}, ExceptionKind::Type, "zfill"),
        err(S("abc"), "zfill", {F(5.0)}, ExceptionKind::Type, "an integer is required"),
        err(S("abc"), "zfill", {POW2(70)}, ExceptionKind::Unsupported, "an integer beyond 64 bits"),
        err(S("abc"), "zfill", {I(std::int64_t{1} << 60)}, ExceptionKind::Unsupported,
            "a repetition too large for memory"),
    });
}

TEST(StrMethods, Padding) {
    // When the padding is odd, center gives the extra character to the left for an odd width and
    // to the right for an even one: "ab" to 5 has two spaces before and one after, "abc" to 6 has
    // one before and two after. Only the first character of the fill is used, and an empty fill
    // means a space.
    check_rows({
        ok(S("ab"), "center", {I(5)}, "'  ab '"),
        ok(S("abc"), "center", {I(6)}, "' abc  '"),
        ok(S("a"), "center", {I(4)}, "' a  '"),
        ok(S("ab"), "center", {I(6)}, "'  ab  '"),
        ok(S(""), "center", {I(3), S("*")}, "'***'"),
        ok(S("a"), "ljust", {I(3), S("xyz")}, "'axx'"),
        ok(S("a"), "ljust", {I(3), S("")}, "'a  '"),
        ok(S("a"), "rjust", {I(3)}, "'  a'"),
        ok(S("é"), "rjust", {I(3)}, "'  é'"),
        ok(S("a"), "rjust", {I(3), S("éx")}, "'ééa'"),
        ok(S("abc"), "ljust", {I(3)}, "'abc'"),
        ok(S("abc"), "center", {I(-1)}, "'abc'"),
        err(S("a"), "ljust", {}, ExceptionKind::Type, "width"),
        err(S("a"), "rjust", {}, ExceptionKind::Type, "width"),
        err(S("a"), "center", {}, ExceptionKind::Type, "width"),
        err(S("a"), "center", {S("3")}, ExceptionKind::Type, "an integer is required"),
        err(S("a"), "center", {POW2(70)}, ExceptionKind::Unsupported, "an integer beyond 64 bits"),
        err(S("a"), "ljust", {I(3), I(0)}, ExceptionKind::Type, "a str is required"),
        err(S("a"), "rjust", {I(3), N()}, ExceptionKind::Type, "a str is required"),
        err(S("a"), "rjust", {I(std::int64_t{1} << 60)}, ExceptionKind::Unsupported,
            "a repetition too large for memory"),
    });
}

TEST(StrMethods, UnchangedResultIsANewText) {
    const RuntimeValue text = S("abc");
    for (const char* name : {"zfill", "ljust", "center"}) {
        SCOPED_TRACE(name);
        // Width 1 is below the three characters of the text, so there is nothing to pad.
        const RuntimeResult same = call(text, name, {I(1)});
        ASSERT_TRUE(same);
        EXPECT_EQ(repr(*same), "'abc'");
        // The receiver is still held by text, so its box cannot have been freed and reused for the
        // result; a difference means a separate object.
        EXPECT_NE(same->box(), text.box());
    }
}

TEST(StrMethods, UnknownNames) {
    // Names are matched with their case, and a name that is not handled reports Unsupported with
    // "str." and the name. That holds for real Python methods such as startswith as well as for
    // names str does not have, such as append.
    check_rows({
        err(S("a"), "capitalize", {}, ExceptionKind::Unsupported, "str.capitalize"),
        err(S("a"), "Upper", {}, ExceptionKind::Unsupported, "str.Upper"),
        err(S("a"), "startswith", {S("a")}, ExceptionKind::Unsupported, "str.startswith"),
        err(S("a"), "append", {S("a")}, ExceptionKind::Unsupported, "str.append"),
    });
}

}  // namespace
}  // namespace ko::pymethods
