// Runtime values out as JSON.
#include "pyedge/value_to_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "json/writer.h"
#include "py/dict_value.h"
#include "py/function_value.h"
#include "py/list_value.h"
#include "py/poly_value.h"
#include "py/sym_value.h"
#include "sym/power.h"
#include "sym/sum_product.h"
#include "pyfmt/value_text.h"
#include "support/value_builders.h"

namespace ko::pyedge {
namespace {

using namespace ko::py::testing;
using py::RuntimeValue;

constexpr double INF = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

// The compact writer adds no spaces, so the wanted texts below must match byte for byte, including
// the order of object keys.
std::string json_text(const RuntimeValue& v) {
    return json::write_compact(value_to_json(v));
}

struct Row {
    const char* what;
    RuntimeValue v;
    std::string want;  // compact JSON text
};

// Covers numbers that JSON can hold, those that need a changed form and those that become null.
TEST(ValueToJson, Numbers) {
    // A 9 and 4299 zeros make 4300 digits, the longest int still written out. The next row, a 1
    // and 4300 zeros, has one digit more and becomes null.
    const std::string digits_4300 = "9" + std::string(4299, '0');
    // JSON has no NaN or infinity, so those become null, and in a complex number each part is
    // treated by itself. A negative zero loses its sign, also inside a complex number. The last
    // Fraction is 2^1100, past the largest double, so it has no finite nearest double and becomes
    // null too.
    const Row rows[] = {
        {"None", N(), "null"},
        {"True", B(true), "true"},
        {"False", B(false), "false"},
        {"int", I(-5), "-5"},
        {"int64 min", I(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {"2^70 exactly", POW2(70), "1180591620717411303424"},
        {"-2^70 exactly", BIG("-1180591620717411303424"), "-1180591620717411303424"},
        {"4300 digits", BIG(digits_4300.c_str()), digits_4300},
        {"4301 digits", BIG(("1" + std::string(4300, '0')).c_str()), "null"},
        {"float", F(0.1), "0.1"},
        {"whole float stays a float", F(100.0), "100.0"},
        {"negative zero is zero", F(-0.0), "0.0"},
        {"large", F(1e16), "1e+16"},
        {"small", F(1e-5), "1e-05"},
        {"near the top", F(1.4142135623730951e308), "1.4142135623730951e+308"},
        {"smallest subnormal", F(5e-324), "5e-324"},
        {"NaN", F(NaN), "null"},
        {"inf", F(INF), "null"},
        {"-inf", F(-INF), "null"},
        {"complex", C(1.5, -0.0), R"({"re":1.5,"im":0.0})"},
        {"complex NaN+1j", C(NaN, 1.0), R"({"re":null,"im":1.0})"},
        {"Fraction 1/3 as the nearest double", FR(1, 3), "0.3333333333333333"},
        {"Fraction -1/2", FR(-1, 2), "-0.5"},
        {"Fraction beyond the double range",
         RuntimeValue(py::new_fraction_value(mpq_class(mpz_class(1) << 1100))), "null"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(json_text(row.v), row.want);
    }
}

TEST(ValueToJson, TextsAndContainers) {
    // A function has no JSON form; this one exists just to show that it turns into null rather
    // than an error.
    const RuntimeValue fn = py::new_function_value(
        [](std::span<const RuntimeValue>) -> py::RuntimeResult { return py::none_value(); });
    // JSON keys are text, so int 1 and str "1" meet in one member. With 1: 10, "z": 20, "1": 30,
    // the later 30 replaces the 10 but stays in the first place, which gives "1" before "z". The
    // tuple key row needs the j delimiter because its text contains a closing parenthesis followed
    // by a quote, which would end a plain raw string.
    const Row rows[] = {
        {"str", S("a\"b \xC3\xA9"), "\"a\\\"b \xC3\xA9\""},
        {"function", fn, "null"},
        {"list", L({I(1), S("x"), N(), F(2.0)}), R"([1,"x",null,2.0])"},
        {"empty list", L({}), "[]"},
        {"tuple", T({I(1), T({})}), "[1,[]]"},
        {"set keeps its stored order", SET({I(3), I(1), I(2)}), "[3,1,2]"},
        {"dict", D({{S("q"), F(2.5)}, {S("n"), I(3)}}), R"({"q":2.5,"n":3})"},
        {"int key 1 then text key '1'", D({{I(1), S("a")}, {S("1"), S("b")}}), R"({"1":"b"})"},
        {"the first key keeps its place", D({{I(1), I(10)}, {S("z"), I(20)}, {S("1"), I(30)}}),
         R"({"1":30,"z":20})"},
        {"tuple key", D({{T({I(1), I(2)}), S("v")}}), R"j({"(1, 2)":"v"})j"},
        {"float, None and bool keys", D({{F(1.5), I(1)}, {N(), I(2)}, {B(false), I(3)}}),
         R"({"1.5":1,"None":2,"False":3})"},
        {"nested", D({{S("rows"), L({D({{S("x"), FR(1, 4)}})})}}), R"({"rows":[{"x":0.25}]})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(json_text(row.v), row.want);
    }
}

// Converting nested containers borrows them while they are walked. The counts are read after the
// text is built and must be back at 0 for the outer list as well as for the dict inside it.
TEST(ValueToJson, BorrowsAreReleased) {
    const RuntimeValue inner = D({{S("a"), I(1)}});
    const RuntimeValue outer = L({inner, SET({I(1)})});
    EXPECT_EQ(json_text(outer), R"([{"a":1},[1]])");
    EXPECT_EQ(py::list_box(outer).borrow, 0);
    EXPECT_EQ(py::dict_box(inner).borrow, 0);
}

TEST(ValueToJson, AContainerInsideItselfBecomesNull) {
    const RuntimeValue list = L({I(1)});
    // The list now holds itself, so a plain recursive walk would not end. The conversion writes
    // null at the point where a container meets itself again, and the items before it are kept.
    py::list_box(list).items.push_back(list);
    EXPECT_EQ(json_text(list), "[1,null]");
    const RuntimeValue dict = D({});
    // Here the cycle runs through a second container: the dict holds a list that holds the dict.
    // The list is still written, and the null stands at its element.
    py::dict_set_item(dict, S("self"), L({dict}));
    EXPECT_EQ(json_text(dict), R"({"self":[null]})");
    // The same container twice side by side is not a cycle.
    const RuntimeValue shared = L({I(7)});
    EXPECT_EQ(json_text(L({shared, shared})), "[[7],[7]]");
    // Break the cycles so the boxes are released.
    py::list_box(list).items.pop_back();
    // Emptying the dict drops its list, which in turn drops the reference back to the dict.
    // Without this, reference counting alone would not free either box.
    py::dict_box(dict).entries.clear();
}

TEST(ValueToJson, SymbolicValues) {
    const sym::SymExpr x = sym::SymExpr::symbol("x");
    // A number is its value, an expression with a symbol its text.
    EXPECT_EQ(json_text(py::sym_box(sym::sym_sqrt(sym::SymExpr::integer(2)))), "1.4142135623730951");
    // The expression is written as a JSON string, so the wanted text includes the quotes.
    EXPECT_EQ(json_text(py::sym_box(sym::sym_add2(x, sym::SymExpr::integer(1)))), R"("x + 1")");
    // The symbolic infinity also comes out as its name in quotes, unlike a float infinity, which
    // becomes null.
    EXPECT_EQ(json_text(py::sym_box(sym::SymExpr::zoo())), R"("zoo")");
    // A Poly is the text of its expression; symbolic coefficients are not in it.
    EXPECT_EQ(json_text(py::poly_box(sym::make_poly("x", {mpq_class(1), mpq_class(0), mpq_class(3)}))),
              R"("3*x**2 + 1")");
    // The rational coefficients, listed from the lowest power up as in the Poly above, are left
    // empty here. The text is therefore "0" although the symbolic coefficients hold 1 and y.
    sym::Poly with_y = sym::make_poly("x", {});
    with_y.sym_coeffs = std::vector<sym::SymExpr>{sym::SymExpr::integer(1), sym::SymExpr::symbol("y")};
    EXPECT_EQ(json_text(py::poly_box(std::move(with_y))), R"("0")");
}

TEST(ValuesToJson, EachInOrder) {
    const std::vector<RuntimeValue> values{I(1), F(NaN), S("s")};
    // The result is a bare array, so it is wrapped in a value before writing. The NaN keeps its
    // place as null instead of being dropped, so positions still match the input.
    const json::Array got = values_to_json(values);
    EXPECT_EQ(json::write_compact(json::Value::array(got)), R"([1,null,"s"])");
    EXPECT_TRUE(values_to_json({}).empty());
}

}  // namespace
}  // namespace ko::pyedge
