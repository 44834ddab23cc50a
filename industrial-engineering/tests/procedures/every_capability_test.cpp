// Every capability of the carried model answers through the engine's compute
// entry: the built procedures compute, the others say they computed nothing,
// and no request reaches a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coerce/given_value.h"
#include "engine/compute_result.h"
#include "engine/native_solve.h"
#include "json/value.h"
#include "lib/engine_pack.h"
#include "procedures/capability_table.h"

namespace ie::procedures {
namespace {

using ko::coerce::GivenInput;
using ko::coerce::GivenValue;
using ko::json::Value;

// A value every declared type reads.
GivenValue sample_value(const ko::pack::InputSpec& input) {
    // The declared type picks the shape: a list of three numbers, a two by two matrix, the first
    // of the choices or, for everything else, the integer 2.
    if (input.type == "vector")
        return GivenValue::json(
            Value::array({Value::integer(3), Value::integer(5), Value::integer(8)}));
    if (input.type == "matrix")
        return GivenValue::json(
            Value::array({Value::array({Value::integer(1), Value::integer(2)}),
                          Value::array({Value::integer(3), Value::integer(4)})}));
    // Needs at least one declared choice, because front() on an empty list is undefined.
    if (input.type == "choice") return GivenValue::text(input.choices.front());
    return GivenValue::integer(2);
}

// Gives every capability a value for each declared input, optional ones included, and lets the
// presence of a body decide which outcome is expected.
TEST(EveryCapability, AnswersWithItsDeclaredInputsGiven) {
    const ko::pack::EnginePack& pack = engine_pack();
    for (const ko::pack::ProcedureSpec& spec : pack.procedures) {
        SCOPED_TRACE(spec.key);
        std::vector<GivenInput> given;
        for (const ko::pack::InputSpec& input : spec.inputs)
            given.push_back({input.symbol, sample_value(input)});
        const ko::engine::ComputeResult result =
            ko::engine::compute_capability(pack, spec.key, given, std::nullopt);
        // The lookup's result is dereferenced without a check, so this relies on the table holding
        // every key of the pack.
        if (find_capability_entry(spec.key)->body) {
            // INVALID_INPUT is accepted as well, because the samples fit the type but not always
            // the meaning: 2 is out of range where an input must lie below 1, for example a
            // confidence.
            EXPECT_TRUE(result.outcome == "SOLVED" || result.outcome == "INVALID_INPUT")
                << result.outcome;
        } else {
            // A null body means that nothing was computed, and the compute entry turns that into
            // this outcome with a fixed message.
            EXPECT_EQ(result.outcome, "INTERNAL_ERROR");
            EXPECT_EQ(
                result.message,
                "Internal error: this is a defect in the engine, not a property of your question. "
                "Please report it with the question.");
        }
    }
}

// These outcomes are expected whether or not the capability has a body, so they have to be decided
// before a procedure would run.
TEST(EveryCapability, OtherOutcomesKeepTheirOwnRoads) {
    const ko::pack::EnginePack& pack = engine_pack();
    for (const ko::pack::ProcedureSpec& spec : pack.procedures) {
        SCOPED_TRACE(spec.key);
        std::vector<GivenInput> given;
        for (const ko::pack::InputSpec& input : spec.inputs)
            given.push_back({input.symbol, sample_value(input)});

        std::vector<GivenInput> undeclared = given;
        // All declared inputs are present as well, which leaves the extra name as the only reason
        // to refuse.
        undeclared.push_back({"colour", GivenValue::integer(3)});
        const ko::engine::ComputeResult refused =
            ko::engine::compute_capability(pack, spec.key, undeclared, std::nullopt);
        EXPECT_EQ(refused.outcome, "INVALID_INPUT");
        // Only the beginning is compared, since the list of inputs that follows differs for each
        // capability.
        EXPECT_TRUE(
            refused.message.starts_with("'colour' is not an input of " + spec.key + ". It takes: "))
            << refused.message;

        // Without its first required input.
        for (std::size_t i = 0; i < spec.inputs.size(); ++i) {
            // Optional inputs are skipped because leaving one out is allowed. A capability with
            // optional inputs only, such as ie_littles_law, passes through the loop without a
            // check.
            if (!spec.inputs[i].required) continue;
            std::vector<GivenInput> missing = given;
            // The given values were built one for each declared input in the same order, so
            // position i means the same input in both lists.
            missing.erase(missing.begin() + static_cast<std::ptrdiff_t>(i));
            const ko::engine::ComputeResult needs =
                ko::engine::compute_capability(pack, spec.key, missing, std::nullopt);
            EXPECT_EQ(needs.outcome, "NEEDS_INPUT");
            EXPECT_TRUE(
                needs.message.starts_with(spec.key + " needs " + spec.inputs[i].symbol + " ("))
                << needs.message;
            break;
        }
    }
    const std::vector<GivenInput> none;
    EXPECT_EQ(ko::engine::compute_capability(pack, "ie_nope", none, std::nullopt).message,
              "unknown capability 'ie_nope'");
}

}  // namespace
}  // namespace ie::procedures
