// The values a body is called with: found by name whatever the request's
// order, made by the input's kind, defaulted, or the missing required slot.
#include "procedures/body_arguments.h"

#include <gtest/gtest.h>

#include "coerce/input_value.h"
#include "support/value_builders.h"
#include "test_support.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace input_slots;
using ko::coerce::InputValue;
using ko::engine::NamedInputs;
using test_support::test_entry;

// Values land in the order the entry declares its slots, not the order of the set calls: label is
// set first but arrives at index 3. The slots n and x are left unset, so their defaults, 50 and
// none, fill indexes 2 and 4.
TEST(BodyArguments, ByNameInCallOrderWhateverTheRequestsOrder) {
    const CapabilityEntry entry =
        test_entry(nullptr, {req("a"), req("b"), or_int("n", 50), req("label"), or_none("x")});
    NamedInputs inputs;
    inputs.set("label", InputValue::text("lot 7"));
    // A name without a slot is passed over without an error and takes no place, so the count stays
    // 5.
    inputs.set("undeclared", InputValue::number(9.0));
    inputs.set("b", InputValue::integer(4));
    inputs.set("a", InputValue::number(2.5));
    BodyArguments args;
    // A null return means success; the assertion stops the test before the values are read.
    ASSERT_EQ(make_body_arguments(entry, inputs, args), nullptr);
    ASSERT_EQ(args.count, 5u);
    EXPECT_TRUE(same_value(args.values[0], F(2.5)));
    EXPECT_TRUE(same_value(args.values[1], I(4)));
    EXPECT_TRUE(same_value(args.values[2], I(50)));
    EXPECT_TRUE(same_value(args.values[3], S("lot 7")));
    EXPECT_TRUE(same_value(args.values[4], N()));
}

// One name is a prefix of the other, and the longer one is set first, so a match on the prefix
// alone would give rate the value 2.0.
TEST(BodyArguments, NamesMatchByTheirWholeText) {
    const CapabilityEntry entry = test_entry(nullptr, {req("rate"), req("rate_2")});
    NamedInputs inputs;
    inputs.set("rate_2", InputValue::number(2.0));
    inputs.set("rate", InputValue::number(1.0));
    BodyArguments args;
    ASSERT_EQ(make_body_arguments(entry, inputs, args), nullptr);
    EXPECT_TRUE(same_value(args.values[0], F(1.0)));
    EXPECT_TRUE(same_value(args.values[1], F(2.0)));
}

TEST(BodyArguments, TheFirstMissingRequiredInputIsNamed) {
    // Both b and c are missing, and the first in slot order is reported; f is unset too but has a
    // default, so it does not count.
    const CapabilityEntry entry =
        test_entry(nullptr, {req("a"), or_float("f", 0.5), req("b"), req("c")});
    NamedInputs inputs;
    inputs.set("a", InputValue::number(1.0));
    BodyArguments args;
    const InputSlot* missing = make_body_arguments(entry, inputs, args);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->name, "b");
}

}  // namespace
}  // namespace ie::procedures
