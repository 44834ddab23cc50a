// Typed inputs into runtime values.
#include "pyedge/value_from_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "coerce/input_value.h"
#include "py/list_value.h"
#include "py/tuple_value.h"
#include "support/value_builders.h"

namespace ko::pyedge {
namespace {

using namespace ko::py::testing;
using coerce::InputEdge;
using coerce::InputValue;
using py::RuntimeValue;

// The wanted value is checked by content, while object identity and reference counts are left to
// the second test.
struct Row {
    const char* what;
    InputValue input;
    RuntimeValue want;
};

TEST(ValueFromInput, EveryVariant) {
    // The variant decides the kind of the result: a number becomes a float even when it is whole,
    // and only an integer input becomes an int. An edge without a weight becomes a tuple of two,
    // not a tuple of three ending in None.
    const Row rows[] = {
        {"number", InputValue::number(2.5), F(2.5)},
        {"negative zero keeps its sign", InputValue::number(-0.0), F(-0.0)},
        {"infinite number", InputValue::number(std::numeric_limits<double>::infinity()),
         F(std::numeric_limits<double>::infinity())},
        {"integer", InputValue::integer(-7), I(-7)},
        {"int64 min", InputValue::integer(std::numeric_limits<std::int64_t>::min()),
         I(std::numeric_limits<std::int64_t>::min())},
        {"text", InputValue::text("h\xC3\xA9llo"), S("h\xC3\xA9llo")},
        {"empty text", InputValue::text(""), S("")},
        {"true", InputValue::boolean(true), B(true)},
        {"false", InputValue::boolean(false), B(false)},
        {"vector", InputValue::vector({1.5, 2.0, -0.0}), L({F(1.5), F(2.0), F(-0.0)})},
        {"empty vector", InputValue::vector({}), L({})},
        {"matrix", InputValue::matrix({{1.0, 2.0}, {3.0, 4.0}}),
         L({L({F(1.0), F(2.0)}), L({F(3.0), F(4.0)})})},
        {"empty matrix", InputValue::matrix({}), L({})},
        {"edges, weighted and not",
         InputValue::edges({InputEdge{"a", "b", 2.5}, InputEdge{"b", "c", {}}}),
         L({T({S("a"), S("b"), F(2.5)}), T({S("b"), S("c")})})},
        {"no edges", InputValue::edges({}), L({})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const RuntimeValue got = value_from_input(row.input);
        EXPECT_TRUE(same_value(got, row.want)) << describe(got);
    }
}

TEST(ValueFromInput, ContainersAreNewAndHeldOnlyByTheResult) {
    const InputValue matrix = InputValue::matrix({{1.0}, {2.0}});
    const RuntimeValue first = value_from_input(matrix);
    const RuntimeValue second = value_from_input(matrix);
    // Two conversions of one input must give separate boxes. Values in this runtime can be changed
    // in place, so a shared box would let a change to one result show up in the other.
    EXPECT_NE(first.box(), second.box());
    EXPECT_EQ(first.ref_count(), 1u);
    // The loop variable is a reference on purpose: copying the value would add a holder, and the
    // count would no longer be 1.
    for (const RuntimeValue& row : py::list_box(first).items)
        EXPECT_EQ(row.ref_count(), 1u);

    // The input is a temporary that is gone after this statement, so the edge list read below has
    // to stand on its own. The counts are checked down to the node text inside the tuple.
    const RuntimeValue edges = value_from_input(InputValue::edges({InputEdge{"u", "v", {}}}));
    const RuntimeValue& edge = py::list_box(edges).items.at(0);
    EXPECT_EQ(edge.ref_count(), 1u);
    EXPECT_EQ(py::tuple_box(edge).items.at(0).ref_count(), 1u);
    // The input is read, never changed.
    EXPECT_EQ(matrix, InputValue::matrix({{1.0}, {2.0}}));
}

}  // namespace
}  // namespace ko::pyedge
