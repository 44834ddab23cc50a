/*
 * Checks the two ways a runtime value becomes text: value_repr, the form used inside containers,
 * and value_to_text, the plain form that differs for a top-level string or Fraction. Most tests
 * are tables of a value and its text run through two small loops. The later tests build containers
 * that hold themselves or share parts, and read the borrow counters in the boxes to confirm that
 * printing leaves them as it found them. Cyclic values are taken apart by hand at the end of their
 * test.
 */
#include "pyfmt/value_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "py/borrow.h"
#include "py/dict_value.h"
#include "py/function_value.h"
#include "py/list_value.h"
#include "py/mpf_value.h"
#include "py/poly_value.h"
#include "py/sym_value.h"
#include "support/value_builders.h"
#include "sym/power.h"
#include "sym/sum_product.h"

namespace ko::pyfmt {
namespace {

using namespace py::testing;
using py::RuntimeValue;

struct Row {
    RuntimeValue value;
    std::string text;
};

void expect_reprs(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        // The expected text labels a failure, so the failing row can be found in a table that
        // shares one assertion line.
        SCOPED_TRACE(row.text);
        EXPECT_EQ(value_repr(row.value), row.text);
    }
}

void expect_texts(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(value_to_text(row.value), row.text);
    }
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

// The smallest 64-bit integer and 2^63, the first value past the largest one, sit side by side to
// cover the step from native to big integers.
TEST(ValueRepr, NoneBoolAndIntegers) {
    expect_reprs({
        {N(), "None"},
        {B(true), "True"},
        {B(false), "False"},
        {I(0), "0"},
        {I(-5), "-5"},
        {I(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {BIG(power(2, 63)), "9223372036854775808"},
        {BIG(-power(2, 64)), "-18446744073709551616"},
    });
}

// The limit counts decimal digits, and the bit length alone cannot decide it: 10^4300 - 1, 2^14284
// and 10^4300 all have 14285 bits, yet only the last has 4301 digits.
TEST(ValueRepr, BigIntegersAtTheDigitLimit) {
    // 10^4300 - 1 has 4300 digits and 14285 bits: printed, with its sign too.
    const mpz_class largest = power(10, 4300) - 1;
    EXPECT_EQ(value_repr(BIG(largest)), std::string(4300, '9'));
    EXPECT_EQ(value_repr(BIG(-largest)), "-" + std::string(4300, '9'));
    // 2^14284 has the same bit length and 4300 digits.
    EXPECT_EQ(value_repr(BIG(power(2, 14284))).size(), 4300u);
    // 10^4300 has 4301 digits and the same bit length: the text names the bits.
    EXPECT_EQ(value_repr(BIG(power(10, 4300))), "<int of 14285 bits>");
    // The replacement text carries no sign, so the negative number reads the same as the positive
    // one, and value_to_text obeys the limit too.
    EXPECT_EQ(value_to_text(BIG(-power(10, 4300))), "<int of 14285 bits>");
    EXPECT_EQ(value_repr(BIG(power(2, 20000))), "<int of 20001 bits>");
}

// Exponent form starts at 1e16 and below 0.0001; between them a whole number keeps its ".0", as
// 1e15 shows.
TEST(ValueRepr, Floats) {
    expect_reprs({
        {F(0.1), "0.1"},
        {F(0.1 + 0.2), "0.30000000000000004"},
        {F(1e16), "1e+16"},
        {F(1e15), "1000000000000000.0"},
        {F(0.0001), "0.0001"},
        {F(0.00001), "1e-05"},
        {F(5e-324), "5e-324"},
        {F(std::numeric_limits<double>::max()), "1.7976931348623157e+308"},
        {F(-0.0), "-0.0"},
        {F(kNan), "nan"},
        {F(-kInf), "-inf"},
    });
}

// A real part of +0.0 is dropped along with the parentheses, while -0.0 is kept, giving "(-0+1j)".
// Whole parts lose the ".0" that a lone float would show.
TEST(ValueRepr, Complex) {
    expect_reprs({
        {C(0.0, 1.0), "1j"},
        {C(-0.0, 1.0), "(-0+1j)"},
        {C(1.0, -2.0), "(1-2j)"},
        {C(0.0, 0.0), "0j"},
        {C(1.5, 0.0), "(1.5+0j)"},
        {C(0.0, -2.5), "-2.5j"},
        {C(0.0, kNan), "nanj"},
        {C(kNan, kNan), "(nan+nanj)"},
        {C(1.0, kInf), "(1+infj)"},
        {C(1e16, 1.0), "(1e+16+1j)"},
    });
}

TEST(ValueRepr, Strings) {
    expect_reprs({
        {S("ab"), "'ab'"},
        {S("it's"), "\"it's\""},
        {S("it's \"x\""), "'it\\'s \"x\"'"},
        {S("say \"hi\""), "'say \"hi\"'"},
        {S("a\tb\nc\rd\\"), "'a\\tb\\nc\\rd\\\\'"},
        {S("\x01\x7f"), "'\\x01\\x7f'"},
        {S("é∞\u00a0"), "'é∞\u00a0'"},
        {S(""), "''"},
    });
}

// A Fraction keeps its denominator even when it is 1, and dict entries print in insertion order.
TEST(ValueRepr, FractionsFunctionsAndContainers) {
    expect_reprs({
        {FR(-1, 2), "Fraction(-1, 2)"},
        {FR(3, 1), "Fraction(3, 1)"},
        {py::new_function_value({}), "<function>"},
        {T({I(5)}), "(5,)"},
        {T({}), "()"},
        {T({I(1), S("a")}), "(1, 'a')"},
        {SET({}), "set()"},
        {SET({I(1), I(2)}), "{1, 2}"},
        {D({}), "{}"},
        {D({{S("a"), I(1)}}), "{'a': 1}"},
        {D({{T({I(1), I(2)}), L({F(3.0)})}, {N(), B(false)}}), "{(1, 2): [3.0], None: False}"},
        {L({}), "[]"},
        {L({N(), B(true), S("x")}), "[None, True, 'x']"},
        {L({FR(1, 3), C(0.0, 1.0), L({T({})})}), "[Fraction(1, 3), 1j, [()]]"},
    });
}

TEST(ValueRepr, SymbolicValues) {
    const sym::SymExpr x = sym::SymExpr::symbol("x");
    // Starts with no rational coefficients; the symbolic ones, 1 and y, are then set directly in
    // their own field.
    sym::Poly with_y = sym::make_poly("x", {});
    with_y.sym_coeffs =
        std::vector<sym::SymExpr>{sym::SymExpr::integer(1), sym::SymExpr::symbol("y")};
    expect_reprs({
        {py::sym_box(sym::sym_sqrt(sym::SymExpr::integer(72))), "6*sqrt(2)"},
        {py::sym_box(sym::sym_add2(x, sym::SymExpr::integer(-1))), "x - 1"},
        {L({py::sym_box(x)}), "[x]"},
        {py::poly_box(sym::make_poly("x", {mpq_class(1), mpq_class(2), mpq_class(1)})),
         "Poly(x**2 + 2*x + 1, x, domain='QQ')"},
        {py::poly_box(sym::make_poly("t", {})), "Poly(0, t, domain='QQ')"},
        // Symbolic coefficients are not rational ones: the text shows none.
        {py::poly_box(std::move(with_y)), "Poly(0, x, domain='QQ')"},
    });
    EXPECT_EQ(value_to_text(py::sym_box(x)), "x");
}

TEST(ValueRepr, MpfShowsItsNearestDouble) {
    // The Fraction 1/3 becomes 64-bit 1 over 64-bit 3, rounded once more.
    const RuntimeValue third = py::new_mpf_value(*py::to_mpf(FR(1, 3)));
    EXPECT_EQ(value_repr(third), "mpf('0.3333333333333333')");
    // The sign of zero is lost on this path, unlike the float row above that prints "-0.0".
    EXPECT_EQ(value_repr(py::new_mpf_value(*py::to_mpf(F(-0.0)))), "mpf('0.0')");
}

// Only the outermost value gets the plain form. "ab" prints bare but ['ab'] keeps its quotes, and
// -1/2 becomes "Fraction(-1, 2)" once it sits in a list.
TEST(ValueToText, PlainTexts) {
    expect_texts({
        {S("ab"), "ab"},
        {S("it's"), "it's"},
        {L({S("ab")}), "['ab']"},
        {FR(3, 1), "3"},
        {FR(-1, 2), "-1/2"},
        {L({FR(-1, 2)}), "[Fraction(-1, 2)]"},
        {F(0.1), "0.1"},
        {B(true), "True"},
        {N(), "None"},
        {C(1.0, 2.0), "(1+2j)"},
        {D({{S("k"), S("v")}}), "{'k': 'v'}"},
    });
}

TEST(ValueToText, FractionsHaveNoDigitLimit) {
    mpq_class huge(power(10, 5000));
    // 10^5000 is a 1 followed by 5000 zeros, hence 5001 characters; the denominator 1 is left out.
    EXPECT_EQ(value_to_text(py::new_fraction_value(huge)).size(), 5001u);
    huge += mpq_class(1, 3);  // (3 * 10^5000 + 1) / 3, a numerator of 5001 digits
    const std::string repr = value_repr(py::new_fraction_value(huge));
    // The fixed part "Fraction(, 3)" is 13 characters, so the whole text has 5014. Numerator and
    // denominator share no factor, since 3 * 10^5000 + 1 leaves remainder 1 when divided by 3.
    EXPECT_EQ(repr.size(), std::string("Fraction(, 3)").size() + 5001);
    EXPECT_TRUE(repr.starts_with("Fraction(3000"));
    EXPECT_TRUE(repr.ends_with("0001, 3)"));
}

TEST(ElementReprs, InOrder) {
    const std::vector<RuntimeValue> values = {I(1), S("x"), N()};
    EXPECT_EQ(element_reprs(values), (std::vector<std::string>{"1", "'x'", "None"}));
    EXPECT_TRUE(element_reprs({}).empty());
}

// The items of a list or set value, changed in place to build cycles.
std::vector<RuntimeValue>& items_of(const RuntimeValue& v) {
    // The reference reaches into the shared box, so a change made through it shows in every value
    // that holds the same box.
    return py::list_box(v).items;
}

TEST(ValueText, ContainerInsideItselfIsAnEllipsis) {
    RuntimeValue list = L({I(1)});
    // The pushed copy shares the box with list, which closes the cycle; a deep copy would print as
    // an ordinary nested list.
    items_of(list).push_back(list);
    EXPECT_EQ(value_repr(list), "[1, [...]]");
    EXPECT_EQ(value_to_text(list), "[1, [...]]");
    // Printing again gives the same text: nothing stays marked between calls.
    EXPECT_EQ(value_repr(list), "[1, [...]]");
    // A leftover borrow would mean that printing had not released the list, even though its text
    // came out right.
    EXPECT_EQ(py::list_box(list).borrow, 0);

    RuntimeValue dict = D({{S("a"), I(1)}});
    py::dict_set_item(dict, S("self"), dict);
    EXPECT_EQ(value_repr(dict), "{'a': 1, 'self': {...}}");
    EXPECT_EQ(py::dict_box(dict).borrow, 0);

    // A tuple reaches itself through a list: ([(...)],), and from the list's
    // side [([...],)], as Python writes them.
    RuntimeValue inner = L({});
    RuntimeValue tuple = T({inner});
    items_of(inner).push_back(tuple);
    // Printing enters the tuple, then the list, then meets the tuple again and writes "(...)". The
    // brackets of the ellipsis show the kind of container met again, and the outer tuple still
    // gets its one-item comma.
    EXPECT_EQ(value_repr(tuple), "([(...)],)");
    EXPECT_EQ(value_repr(inner), "[([...],)]");

    // A set holding a list that holds the set.
    RuntimeValue set = SET({I(0)});
    RuntimeValue holder = L({set});
    // The list is placed straight into the set's items, so SET and its handling of equal items are
    // not involved.
    items_of(set).push_back(holder);
    EXPECT_EQ(value_repr(set), "{0, [{...}]}");
    EXPECT_EQ(value_repr(holder), "[{0, [...]}]");

    // Break the cycles so that every box is released.
    items_of(list).clear();
    // The dict has its own box type, so its entries are cleared directly and not through items_of.
    py::dict_box(dict).entries.clear();
    items_of(inner).clear();
    items_of(set).clear();
}

// Only a container still being printed may turn into an ellipsis. Remembering everything already
// printed would wrongly shorten the second [1] and the second {'x': [1]}.
TEST(ValueText, SharedButNotCyclicContainersPrintInFull) {
    const RuntimeValue shared = L({I(1)});
    EXPECT_EQ(value_repr(L({shared, shared, T({shared})})), "[[1], [1], ([1],)]");
    const RuntimeValue dict = D({{S("x"), shared}});
    EXPECT_EQ(value_repr(D({{S("a"), dict}, {S("b"), dict}})),
              "{'a': {'x': [1]}, 'b': {'x': [1]}}");
}

TEST(ValueText, ReadsUnderAReaderBorrowAndReleasesIt) {
    // A container already held by a reader (an enclosing loop) still prints.
    const RuntimeValue list = L({I(1), I(2)});
    {
        py::ReadBorrow held(py::list_box(list));
        EXPECT_EQ(value_repr(list), "[1, 2]");
        // The count is back to the one reader held by this scope: printing gave up its own borrow
        // and left the outer one alone.
        EXPECT_EQ(py::list_box(list).borrow, 1);
    }
    EXPECT_EQ(py::list_box(list).borrow, 0);
}

}  // namespace
}  // namespace ko::pyfmt
