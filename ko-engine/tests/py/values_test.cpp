// Values, boxes, truth, conversions, iteration, item assignment and set().
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "py/big_int_value.h"
#include "py/conversions.h"
#include "py/dict_value.h"
#include "py/exception.h"
#include "py/fraction_value.h"
#include "py/function_value.h"
#include "py/item_assignment.h"
#include "py/iteration.h"
#include "py/list_value.h"
#include "py/match_value.h"
#include "py/mpf_value.h"
#include "py/pattern_value.h"
#include "py/poly_value.h"
#include "py/set_value.h"
#include "py/str_value.h"
#include "py/sym_value.h"
#include "py/tuple_value.h"
#include "support/value_builders.h"

namespace ko::py {
namespace {

using namespace ko::py::testing;
using EK = ExceptionKind;

constexpr double INF = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

TEST(RuntimeValueLayout, KindsKeepTheirNumbersAndTheValueStaysSmall) {
    // The size and the enumerator numbers are pinned on purpose: a new Kind put before Set, or a
    // wider member in RuntimeValue, still compiles but fails here.
    EXPECT_EQ(sizeof(RuntimeValue), 24u);
    EXPECT_EQ(static_cast<int>(Kind::None), 0);
    EXPECT_EQ(static_cast<int>(Kind::BigInt), 3);
    EXPECT_EQ(static_cast<int>(Kind::Fraction), 6);
    EXPECT_EQ(static_cast<int>(Kind::Set), 11);
    EXPECT_EQ(static_cast<int>(Kind::Mpf), 17);
    EXPECT_EQ(static_cast<int>(ExceptionKind::Other), 7);
}

TEST(RuntimeValueOwnership, CloneSharesTheBoxAndDropReleasesIt) {
    RuntimeValue list = L({I(1), S("x")});
    EXPECT_EQ(list.ref_count(), 1u);
    {
        // A clone points at the same box and adds one reference; dropping it takes that one away
        // again and leaves the original usable.
        RuntimeValue alias = value_clone(list);
        EXPECT_EQ(list.ref_count(), 2u);
        EXPECT_EQ(alias.box(), list.box());
        drop_value(std::move(alias));
        EXPECT_EQ(list.ref_count(), 1u);
    }
    // Moving hands the reference over, so the count stays at 1 instead of rising to 2.
    RuntimeValue moved = std::move(list);
    EXPECT_EQ(moved.ref_count(), 1u);
    // An Int lives in the value itself and has no box, so it reports a count of 0.
    EXPECT_EQ(I(7).ref_count(), 0u);
}

TEST(RuntimeValueOwnership, ContainersReleaseTheirItems) {
    RuntimeValue text = S("shared");
    {
        RuntimeValue dict = D({{S("k"), L({text, T({text})})}});
        // Three owners: the local variable, the list and the tuple inside that list. The copies in
        // the initializer lists are gone by the end of the declaration above. Leaving the scope
        // destroys the dict, which must release the list, the tuple and their references in turn,
        // back to 1.
        EXPECT_EQ(text.ref_count(), 3u);
    }
    EXPECT_EQ(text.ref_count(), 1u);
}

TEST(RuntimeValueOwnership, PlaceholderKindsAreMadeSharedAndReleased) {
    // adopt_box takes over the reference a new box is born with and adds none, which is why one
    // copy makes the count exactly 2 in the loop. The lines after the loop pick rows 0, 1 and 5 by
    // position, so new kinds belong at the end.
    const RuntimeValue values[] = {
        RuntimeValue::adopt_box(Kind::Pattern, new PatternBox),
        RuntimeValue::adopt_box(Kind::Match, new MatchBox),
        sym_box(sym::SymExpr::symbol("x")),
        poly_box(sym::make_poly("x", {mpq_class(1)})),
        new_mpf_value(mpf::MpfNumber::from_i64(0)),
        new_function_value(
            [](std::span<const RuntimeValue>) -> RuntimeResult { return int_value(1); }),
    };
    for (const RuntimeValue& v : values) {
        SCOPED_TRACE(static_cast<int>(v.kind()));
        // The array holds one reference and this copy the second; it ends with each pass, so the
        // next check starts from 1 again.
        RuntimeValue copy = v;
        EXPECT_EQ(copy.box(), v.box());
        EXPECT_EQ(v.ref_count(), 2u);
    }
    const RuntimeValue& fn = values[5];
    auto called = function_box(fn).call({});
    ASSERT_TRUE(called.has_value());
    EXPECT_EQ(called->as_int(), 1);
    // Functions, patterns and matches have no length or zero value to test, so they count as true.
    EXPECT_TRUE(value_truth(fn));
    EXPECT_TRUE(value_truth(values[0]));
    EXPECT_TRUE(value_truth(values[1]));
}

TEST(IntValueFromBig, TheSigned64BitRangeStaysInt) {
    struct Row {
        const char* decimal;
        Kind kind;
    };
    // The range is not symmetric: 2^63 is one past the largest Int and needs a BigInt, while -2^63
    // is still the smallest Int. Each limit is paired with its neighbour just outside.
    const Row rows[] = {
        {"0", Kind::Int},
        {"9223372036854775807", Kind::Int},
        {"9223372036854775808", Kind::BigInt},  // 2^63
        {"-9223372036854775808", Kind::Int},    // -2^63
        {"-9223372036854775809", Kind::BigInt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.decimal);
        EXPECT_EQ(BIG(row.decimal).kind(), row.kind);
    }
    EXPECT_EQ(BIG("-9223372036854775808").as_int(), std::numeric_limits<std::int64_t>::min());
}

TEST(BigIntCap, RefusesMoreThan4194304Bits) {
    // The limit counts bits of the magnitude. 2^4194303 has 4194304 bits and passes; 2^4194304 has
    // one more and is refused.
    EXPECT_TRUE(matches(big_int_cap(pow2(4194303)), ok(POW2(4194303))));
    EXPECT_TRUE(
        matches(big_int_cap(pow2(4194304)), err(EK::Unsupported, "an integer beyond 64 bits")));
    // The value -(2^4194304 - 1) has a magnitude of exactly 4194304 one bits, so it just fits; the
    // sign costs nothing.
    EXPECT_TRUE(
        matches(big_int_cap(-pow2(4194304) + 1), ok(int_value_from_big(-pow2(4194304) + 1))));
    EXPECT_TRUE(matches(big_int_cap(mpz_class(5)), ok(I(5))));
}

TEST(BitLength, ZeroHasNoBits) {
    // GMP's mpz_sizeinbase reports 1 for zero in base 2, so zero needs its own answer here.
    EXPECT_EQ(bit_length(mpz_class(0)), 0u);
    EXPECT_EQ(bit_length(mpz_class(1)), 1u);
    // The sign is ignored: 8 is 1000 in binary, four bits.
    EXPECT_EQ(bit_length(mpz_class(-8)), 4u);
}

TEST(ValueTruth, TruthTable) {
    struct Row {
        const char* name;
        RuntimeValue value;
        bool truth;
    };
    // Numbers are false only when they equal zero, so -0.0 is false and NaN is true; a complex
    // number is true if either part is nonzero or NaN. Containers go by their length and not by
    // what they hold, so [None] and {0: 0} are true.
    const Row rows[] = {
        {"None", N(), false},
        {"True", B(true), true},
        {"False", B(false), false},
        {"0", I(0), false},
        {"-1", I(-1), true},
        {"2**64", POW2(64), true},
        {"0.0", F(0.0), false},
        {"-0.0", F(-0.0), false},
        {"nan", F(NaN), true},
        {"0j", C(0.0, 0.0), false},
        {"complex(0, nan)", C(0.0, NaN), true},
        {"complex(nan, 0)", C(NaN, 0.0), true},
        {"complex(-0.0, 1)", C(-0.0, 1.0), true},
        {"Fraction 0", FR(0, 1), false},
        {"Fraction 1/3", FR(1, 3), true},
        {"''", S(""), false},
        {"'a'", S("a"), true},
        {"[]", L({}), false},
        {"[None]", L({N()}), true},
        {"()", T({}), false},
        {"(0,)", T({I(0)}), true},
        {"{}", D({}), false},
        {"{0: 0}", D({{I(0), I(0)}}), true},
        {"set()", SET({}), false},
        {"{0}", SET({I(0)}), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(value_truth(row.value), row.truth);
    }
}

TEST(ValueToI64, IntegersOnly) {
    EXPECT_EQ(*value_to_i64(B(true)), 1);
    EXPECT_EQ(*value_to_i64(I(-42)), -42);
    // 2^63 is an integer, only too large, so it fails as Unsupported and not as a Type error.
    EXPECT_TRUE(fails_with(value_to_i64(POW2(63)), EK::Unsupported, "an integer beyond 64 bits"));
    // Even a float with a whole value is refused; no conversion from float or text is tried.
    EXPECT_TRUE(fails_with(value_to_i64(F(2.0)), EK::Type, "an integer is required"));
    EXPECT_TRUE(fails_with(value_to_i64(S("1")), EK::Type, "an integer is required"));
}

TEST(ValueToFloat, ConversionsAndFailures) {
    struct Row {
        const char* name;
        RuntimeValue value;
        double expected;
    };
    // The rounding rows sit on and next to ties. 2^53 + 1 is halfway between 2^53 and 2^53 + 2 and
    // goes to the even 2^53. Just above 2^64 doubles are 4096 apart, so adding 2048 is a tie that
    // falls back to 2^64, while 2049 is past the middle and rounds up to 2^64 + 4096.
    const Row rows[] = {
        {"True", B(true), 1.0},
        {"False", B(false), 0.0},
        {"2**53 + 1 rounds to even", I((std::int64_t{1} << 53) + 1), 9007199254740992.0},
        {"-7", I(-7), -7.0},
        {"-0.0", F(-0.0), -0.0},
        {"2**64 + 2**11 (tie) rounds to even", POW2(64, 2048), 18446744073709551616.0},
        {"2**64 + 2**11 + 1 rounds up", POW2(64, 2049), 18446744073709555712.0},
        {"Fraction 1/3", FR(1, 3), 1.0 / 3.0},
        {"Fraction -7/2", FR(-7, 2), -3.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto d = value_to_float(row.value);
        ASSERT_TRUE(d.has_value());
        EXPECT_TRUE(same_double(*d, row.expected));
    }
    // 10^400 is far above the largest double, about 1.8 * 10^308. The same number is used twice
    // because the kinds differ: as a BigInt it overflows, as a Fraction it converts to infinity.
    const mpz_class big400 = [] {
        mpz_class t;
        mpz_ui_pow_ui(t.get_mpz_t(), 10, 400);
        return t;
    }();
    EXPECT_TRUE(fails_with(value_to_float(int_value_from_big(big400)), EK::Overflow));
    const auto inf = value_to_float(new_fraction_value(mpq_class(big400)));
    ASSERT_TRUE(inf.has_value());
    EXPECT_TRUE(same_double(*inf, INF));
    EXPECT_TRUE(fails_with(value_to_float(C(1.0, 0.0)), EK::Type, "a number is required"));
    EXPECT_TRUE(fails_with(value_to_float(N()), EK::Type, "a number is required"));
    EXPECT_TRUE(fails_with(value_to_float(S("1.5")), EK::Type, "a number is required"));
    // An expression with a free symbol has no numeric value.
    EXPECT_TRUE(fails_with(value_to_float(sym_box(sym::SymExpr::symbol("x"))), EK::Type,
                           "Cannot convert expression to float"));
}

TEST(ValueToFloat, BigIntBeyondTheDoubleRangeOverflows) {
    // 2^1024 - 2^970 lies exactly halfway between the largest double and 2^1024
    // and rounds (to even) up to 2^1024: an Overflow, as in Python.
    EXPECT_TRUE(
        fails_with(value_to_float(int_value_from_big(pow2(1024) - pow2(970))), EK::Overflow));
    // One below the tie rounds down, so the largest double is still reached without an error.
    const auto largest = value_to_float(int_value_from_big(pow2(1024) - pow2(970) - 1));
    ASSERT_TRUE(largest.has_value());
    EXPECT_TRUE(same_double(*largest, std::numeric_limits<double>::max()));
    // The largest double is exactly 2^1024 - 2^971; its negative converts without rounding, which
    // checks that the range test works on the magnitude.
    const auto negative = value_to_float(int_value_from_big(-(pow2(1024) - pow2(971))));
    ASSERT_TRUE(negative.has_value());
    EXPECT_TRUE(same_double(*negative, -std::numeric_limits<double>::max()));
}

// Rows in data/nearest_double.txt: "num den -> result" with the result a hex
// float, inf or -inf, computed as CPython's correctly rounded float(Fraction).
TEST(NearestDouble, MatchesCorrectlyRoundedOracle) {
    // The directory is a macro set by the build, so the test does not depend on the working
    // directory.
    std::ifstream in(std::string(KO_TEST_DATA_DIR) + "/nearest_double.txt");
    ASSERT_TRUE(in) << "missing data/nearest_double.txt";
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string num, den, arrow, result;
        // Fields are split at white space; the arrow is read only to step over it.
        fields >> num >> den >> arrow >> result;
        // Numerators and denominators can run to hundreds of digits, so the trace shows just the
        // start of the row.
        SCOPED_TRACE(line.substr(0, 120));
        // strtod reads hex floats as well as inf and -inf, so the expected double is taken over
        // without a decimal rounding of its own.
        const double expected = std::strtod(result.c_str(), nullptr);
        EXPECT_TRUE(same_double(nearest_double(mpz_class(num), mpz_class(den)), expected));
        ++rows;
    }
    // Without a minimum count an empty or cut-off data file would pass with nothing compared.
    EXPECT_GT(rows, 200);
}

TEST(ValueToComplex, NumbersConvertOthersGiveNothing) {
    const auto c = value_to_complex(C(1.5, -2.0));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->re, 1.5);
    EXPECT_EQ(c->im, -2.0);
    // A real number becomes a complex one with imaginary part 0.0; 1/4 is exact as a double, so
    // plain equality will do for the real part.
    const auto f = value_to_complex(FR(1, 4));
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->re, 0.25);
    EXPECT_TRUE(same_double(f->im, 0.0));
    // Failure is an empty result without an exception, so a caller cannot tell a wrong type from a
    // number that is too large.
    EXPECT_FALSE(value_to_complex(S("1")).has_value());
    EXPECT_FALSE(value_to_complex(N()).has_value());
    // The conversion's Overflow is dropped: nothing.
    EXPECT_FALSE(value_to_complex(POW2(1100)).has_value());
}

TEST(ValueToExact, RationalsAndBigIntegers) {
    EXPECT_EQ(*value_to_rational(B(true)), mpq_class(1));
    EXPECT_EQ(*value_to_rational(POW2(70)), mpq_class(pow2(70)));
    // -3/6 is compared in lowest terms, because GMP rationals compare correctly only in canonical
    // form.
    EXPECT_EQ(*value_to_rational(FR(-3, 6)), mpq_class(-1, 2));
    // 0.5 is exactly 1/2, yet floats are refused here on account of their kind; the same holds for
    // 1.0 as a big integer below.
    EXPECT_FALSE(value_to_rational(F(0.5)).has_value());
    EXPECT_EQ(*value_to_big_int(I(-5)), mpz_class(-5));
    EXPECT_FALSE(value_to_big_int(FR(1, 2)).has_value());
    EXPECT_FALSE(value_to_big_int(F(1.0)).has_value());
}

TEST(FloatAsIntegerRatio, ExactBinaryValues) {
    struct Row {
        double value;
        long num;
        long den;
    };
    // Each ratio is in lowest terms with a positive denominator. 0.75 is 3/4, 0.1 has the
    // denominator 2^55, and -0.0 loses its sign and gives 0/1.
    const Row rows[] = {
        {0.75, 3, 4},
        {-2.5, -5, 2},
        {-0.0, 0, 1},
        {0.0, 0, 1},
        {1.0, 1, 1},
        {1024.0, 1024, 1},
        {0.1, 3602879701896397, 36028797018963968},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        const auto q = float_as_integer_ratio(row.value);
        ASSERT_TRUE(q.has_value());
        EXPECT_EQ(q->get_num(), mpz_class(row.num));
        EXPECT_EQ(q->get_den(), mpz_class(row.den));
    }
    // 5e-324 reads as the smallest subnormal double, 2^-1074, the largest denominator a double can
    // need.
    const auto tiny = float_as_integer_ratio(5e-324);
    ASSERT_TRUE(tiny.has_value());
    EXPECT_EQ(*tiny, mpq_class(mpz_class(1), pow2(1074)));
    // At the other end the largest double is a whole number of 1024 bits, so its denominator is 1.
    const auto huge = float_as_integer_ratio(std::numeric_limits<double>::max());
    ASSERT_TRUE(huge.has_value());
    EXPECT_EQ(*huge, mpq_class(pow2(1024) - pow2(971)));
    // Infinity and NaN have no ratio and fail with different kinds, as Python raises OverflowError
    // for one and ValueError for the other.
    EXPECT_TRUE(fails_with(float_as_integer_ratio(INF), EK::Overflow));
    EXPECT_TRUE(fails_with(float_as_integer_ratio(-INF), EK::Overflow));
    EXPECT_TRUE(
        fails_with(float_as_integer_ratio(NaN), EK::Value, "cannot convert NaN to integer ratio"));
}

std::vector<std::string> texts_of(const std::vector<RuntimeValue>& items) {
    std::vector<std::string> out;
    // Texts give their raw bytes; any other kind goes through describe(), so a wrong item shows up
    // as a readable mismatch.
    for (const RuntimeValue& v : items)
        out.push_back(v.is(Kind::Str) ? std::string(str_bytes(v)) : describe(v));
    return out;
}

TEST(ValueIter, TextsGiveCharactersDictsGiveKeys) {
    // Iteration goes by UTF-8 character and not by byte: these six bytes must give five items,
    // with the two bytes of the accented letter kept together.
    const auto chars = value_iter(S("h\xC3\xA9llo"));  // five characters, one of two bytes
    ASSERT_TRUE(chars.has_value());
    EXPECT_EQ(texts_of(*chars), (std::vector<std::string>{"h", "\xC3\xA9", "l", "l", "o"}));
    const auto wide = value_iter(S("\xE2\x82\xAC\xF0\x9F\x98\x80"));  // three and four bytes
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(texts_of(*wide), (std::vector<std::string>{"\xE2\x82\xAC", "\xF0\x9F\x98\x80"}));
    // Keys come in insertion order, b before a, so sorting them would fail here.
    const auto keys = value_iter(D({{S("b"), I(1)}, {S("a"), I(2)}}));
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(texts_of(*keys), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(fails_with(value_iter(I(3)), EK::Type, "object is not iterable"));
    EXPECT_TRUE(fails_with(value_iter(N()), EK::Type, "object is not iterable"));
}

TEST(ValueIter, EachCharacterIsANewText) {
    const RuntimeValue text = S("aa");
    const auto chars = value_iter(text);
    ASSERT_TRUE(chars.has_value());
    // The two characters are equal, but each has a box of its own; sharing one box for repeated
    // characters would fail here.
    EXPECT_NE((*chars)[0].box(), (*chars)[1].box());
}

TEST(IterNext, ALoopOverAListSeesAppendedItems) {
    RuntimeValue list = L({I(1), I(2)});
    auto it = iter_start(list);
    ASSERT_TRUE(it.has_value());
    std::vector<std::int64_t> seen;
    // The iterator reads the live list and checks its length at each step. Visiting 1 appends 3, 2
    // appends 4 and 3 appends 5.
    while (auto item = iter_next(*it)) {
        seen.push_back(item->as_int());
        // The bound ends the loop: 4 and 5 append nothing, so the iterator reaches the end.
        if (item->as_int() < 4) list_box(list).items.push_back(I(item->as_int() + 2));
    }
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
}

TEST(IterNext, RemovingAVisitedItemSkipsTheOneMovingIntoItsPlace) {
    RuntimeValue list = L({I(1), I(2), I(3)});
    auto it = iter_start(list);
    ASSERT_TRUE(it.has_value());
    std::vector<std::int64_t> seen;
    while (auto item = iter_next(*it)) {
        seen.push_back(item->as_int());
        // The iterator keeps an index, not an item. After 1 is visited the next index is 1;
        // erasing 1 leaves [2, 3], where index 1 holds 3, so 2 is never seen.
        if (item->as_int() == 1) list_box(list).items.erase(list_box(list).items.begin());
    }
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 3}));
}

TEST(IterNext, ALoopOverATupleIsASnapshot) {
    const RuntimeValue tuple = T({I(1), I(2)});
    auto it = iter_start(tuple);
    ASSERT_TRUE(it.has_value());
    std::vector<std::int64_t> seen;
    while (auto item = iter_next(*it))
        seen.push_back(item->as_int());
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2}));
    // A finished iterator can be asked again and still gives nothing.
    EXPECT_FALSE(iter_next(*it).has_value());
    EXPECT_TRUE(fails_with(iter_start(F(1.0)), EK::Type, "object is not iterable"));
}

TEST(SetItem, ListIndexes) {
    struct Row {
        const char* name;
        RuntimeValue key;
        Expect outcome;  // the list after the assignment, or the failure
    };
    // A negative index has the length added once: -3 + 3 is 0, the first item, while -4 + 3 is -1
    // and out of range. The length itself is also refused, as assignment never extends a list. The
    // float and the 65-bit integer fail before any range check, with the errors of the integer
    // conversion.
    const Row rows[] = {
        {"0", I(0), ok(L({S("new"), I(2), I(3)}))},
        {"-1 is the last item", I(-1), ok(L({I(1), I(2), S("new")}))},
        {"-3 is the first", I(-3), ok(L({S("new"), I(2), I(3)}))},
        {"True is 1", B(true), ok(L({I(1), S("new"), I(3)}))},
        {"the length", I(3), err(EK::Index)},
        {"-4", I(-4), err(EK::Index)},
        {"1.0", F(1.0), err(EK::Type, "an integer is required")},
        {"2**64", POW2(64), err(EK::Unsupported, "an integer beyond 64 bits")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new list for each row keeps an earlier assignment from showing in a later one; the
        // alias proves that the shared box is changed and not a copy of it.
        const RuntimeValue list = L({I(1), I(2), I(3)});
        const RuntimeValue alias = list;
        RuntimeValue item = S("new");
        const auto status = set_item(list, row.key, item);
        if (row.outcome.value) {
            ASSERT_TRUE(status.has_value());
            EXPECT_TRUE(matches(alias, row.outcome));  // seen through every reference
        } else {
            EXPECT_TRUE(fails_with(status, row.outcome.kind, row.outcome.message));
            // A refused assignment must leave the list as it was.
            EXPECT_TRUE(matches(list, ok(L({I(1), I(2), I(3)}))));
        }
        // On success the count is 2, for this variable and the list slot. On failure it is 1, so
        // the reference passed to set_item was released and not leaked.
        EXPECT_EQ(item.ref_count(), row.outcome.value ? 2u : 1u);  // consumed either way
    }
}

TEST(SetItem, DictReplacesTheEqualKeyAndKeepsTheStoredKey) {
    const RuntimeValue dict = D({{I(1), S("one")}, {S("a"), I(0)}});
    // 1.0 and True both equal the stored key 1, so these two calls overwrite one entry in turn,
    // and it keeps its Int key and its first place. Only "b" is new and goes to the end.
    ASSERT_TRUE(set_item(dict, F(1.0), S("uno")).has_value());
    ASSERT_TRUE(set_item(dict, B(true), S("eins")).has_value());
    ASSERT_TRUE(set_item(dict, S("b"), I(2)).has_value());
    EXPECT_TRUE(matches(dict, ok(D({{I(1), S("eins")}, {S("a"), I(0)}, {S("b"), I(2)}}))));
}

TEST(SetItem, DictKeysMayBeContainers) {
    // Unlike in Python, a dict or a list may be a key here. Keys are matched by value at every
    // depth: {1: 2} equals {1.0: 2}, so the second assignment replaces 1 by 2 and the dict ends
    // with two entries, not three.
    const RuntimeValue dict = D({});
    ASSERT_TRUE(set_item(dict, D({{I(1), I(2)}}), I(1)).has_value());
    ASSERT_TRUE(set_item(dict, D({{F(1.0), I(2)}}), I(2)).has_value());
    ASSERT_TRUE(set_item(dict, L({I(1)}), I(3)).has_value());
    EXPECT_TRUE(matches(dict, ok(D({{D({{I(1), I(2)}}), I(2)}, {L({I(1)}), I(3)}}))));
}

TEST(SetItem, OtherKindsRefuse) {
    // Index 0 exists in the text and in the tuple, so the refusal comes from the kind of the
    // container and not from the index.
    const RuntimeValue rows[] = {S("abc"), T({I(1)}), SET({I(1)}), I(3), N()};
    for (const RuntimeValue& container : rows) {
        SCOPED_TRACE(describe(container));
        EXPECT_TRUE(fails_with(set_item(container, I(0), I(9)), EK::Type,
                               "object does not support item assignment"));
    }
}

TEST(BuiltinSet, KeepsTheFirstOfEqualItems) {
    // 1, 1.0 and True are equal, so the first one, the Int 1, stands for all three and 2 is the
    // only other item.
    EXPECT_TRUE(matches(builtin_set(L({I(1), F(1.0), B(true), I(2)})), ok(SET({I(1), I(2)}))));
    EXPECT_TRUE(matches(builtin_set(S("abca")), ok(SET({S("a"), S("b"), S("c")}))));
    EXPECT_TRUE(matches(builtin_set(D({{I(2), I(0)}, {F(2.0), I(1)}})), ok(SET({I(2)}))));
    EXPECT_TRUE(matches(builtin_set(I(5)), err(EK::Type, "object is not iterable")));
    // The kind is checked for an empty input, where there are no items to tell a set from another
    // empty container.
    const auto set = builtin_set(L({}));
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->kind(), Kind::Set);
}

TEST(UniqueValues, NaNsAreAllKept) {
    // NaN is not equal to itself, so both stay, while 0 and -0.0 are equal across kinds and count
    // once: 2 + 1 = 3.
    const auto kept = unique_values({F(NaN), F(NaN), I(0), F(-0.0)});
    EXPECT_EQ(kept.size(), 3u);
}

TEST(NewFloatList, ItemsInOrder) {
    const double values[] = {1.5, -0.0};
    EXPECT_TRUE(matches(new_float_list_value(values), ok(L({F(1.5), F(-0.0)}))));
}

TEST(ExceptionDebugText, KindNameAndQuotedMessage) {
    // Double quotes and newlines in the message are escaped, while single quotes pass unchanged,
    // as the last row shows.
    EXPECT_EQ(exception_debug_text({EK::Value, "bad \"x\"\n"}), "Value(\"bad \\\"x\\\"\\n\")");
    EXPECT_EQ(exception_debug_text({EK::ZeroDivision, ""}), "ZeroDivision");
    // The second argument asks for the spread-out form, with the message on an indented line and a
    // trailing comma. An empty message gives the bare kind name in both forms, without
    // parentheses.
    EXPECT_EQ(exception_debug_text({EK::Unsupported, "work limit"}, true),
              "Unsupported(\n    \"work limit\",\n)");
    EXPECT_EQ(exception_debug_text({EK::Index, ""}, true), "Index");
    EXPECT_EQ(exception_debug_text({EK::Key, "'a'"}), "Key(\"'a'\")");
}

}  // namespace
}  // namespace ko::py
