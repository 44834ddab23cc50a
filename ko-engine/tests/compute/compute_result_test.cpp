/*
 * Checks the exact JSON text written for a compute result, and the key text derived from a figure
 * request. Results are built with the constructor functions or filled in by hand, then written and
 * compared character by character, so the order of members and the spelling of numbers count. Four
 * members are always present and the others appear only once they are set. The last tests cover
 * the default unit of a kind and the compact key, which keeps the request's own number spelling.
 */
#include "engine/compute_result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/compute_result_json.h"
#include "engine/figure_request_key.h"
#include "json/reader.h"

namespace ko::engine {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A parse failure is recorded against the test, and a null stands in so that the caller can go on.
json::Value parse_json(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(json::Value());
}

pack::ProcedureSpec eoq_spec() {
    pack::ProcedureSpec spec;
    spec.key = "ie_eoq";
    spec.name = "Economic order quantity";
    spec.primary = "Q";
    return spec;
}

TEST(NewComputeResult, WritesOnlyTheFourAlwaysMembers) {
    // value and unit are written as null when unset, while the other optional members are left out
    // altogether.
    ComputeResult result = new_compute_result(OUTCOME_INVALID_INPUT, "unknown capability 'x'");
    EXPECT_EQ(
        write_compute_result(result),
        R"({"outcome":"INVALID_INPUT","message":"unknown capability 'x'","value":null,"unit":null})");
}

TEST(InternalErrorResult, CarriesTheDefectMessage) {
    EXPECT_EQ(
        write_compute_result(internal_error_result()),
        R"({"outcome":"INTERNAL_ERROR","message":"Internal error: this is a defect in the engine, )"
        R"(not a property of your question. Please report it with the question.","value":null,"unit":null})");
}

TEST(InvalidInputResult, WrapsTheMessageInOneSentence) {
    // The capability's name goes in front and a full stop is added at the end, so the message
    // passed in should have neither. The NaN input keeps its place in "si" but is written as null.
    ComputeResult result = invalid_input_result(eoq_spec(), {{"demand", 1200.0}, {"S", kNan}},
                                                "demand must be positive");
    EXPECT_EQ(
        write_compute_result(result),
        R"({"outcome":"INVALID_INPUT","message":"Economic order quantity: demand must be positive.",)"
        R"("value":null,"unit":null,"solved_for":"Q","si":[["demand",1200.0],["S",null]]})");
}

TEST(ComputeResultJson, WritesEveryMemberInOrder) {
    ComputeResult result = new_compute_result(OUTCOME_SOLVED, "");
    result.value = 2.0;
    result.unit = "";
    result.solved_for = "Q";
    // In a result, -0.0 keeps its sign and 1e16 is written with an explicit plus in the exponent.
    result.si = {{"a", 0.25}, {"b", 1e16}, {"c", -0.0}};
    result.values = {{"Q", parse_json("2.0"), ""}, {"list", parse_json(R"([1, "x", null])"), "m"}};
    result.target = "Q";
    result.phrase = "order quantity";
    result.assumptions = {"constant demand", "no \"shortages\""};
    result.name = "EOQ";
    result.equation = "Q = sqrt(2DS/H)";
    // Filled in to show that it is not written: the expected text below has no such member.
    result.inputs_read = {{"a", "", 0.25, ""}};
    // The last piece uses the delimiter j because the equation ends in a parenthesis followed by a
    // quote, which would close a plain raw string too early.
    EXPECT_EQ(
        write_compute_result(result),
        R"({"outcome":"SOLVED","message":"","value":2.0,"unit":"","solved_for":"Q",)"
        R"("si":[["a",0.25],["b",1e+16],["c",-0.0]],"values":[["Q",2.0,""],["list",[1,"x",null],"m"]],)"
        R"("target":"Q","phrase":"order quantity","assumptions":["constant demand","no \"shortages\""],)"
        R"j("name":"EOQ","equation":"Q = sqrt(2DS/H)"})j");
}

// For unit, solved_for and target, being set is what counts: an empty text is written as "", not
// dropped or turned into null.
TEST(ComputeResultJson, PresentButEmptyTextsAreWrittenWhereTheRuleSaysPresent) {
    ComputeResult result = new_compute_result(OUTCOME_INTERNAL_ERROR, "m");
    result.unit = "";
    result.solved_for = "";
    result.target = "";
    EXPECT_EQ(write_compute_result(result),
              R"({"outcome":"INTERNAL_ERROR","message":"m","value":null,"unit":"","solved_for":"",)"
              R"("target":""})");
}

// JSON has no way to write infinities or NaN. The "si" entry stays, so the reader still sees which
// input it was.
TEST(ComputeResultJson, NonFiniteNumbersAreNull) {
    for (double x : {kInf, -kInf, kNan}) {
        ComputeResult result = new_compute_result(OUTCOME_SOLVED, "");
        result.value = x;
        result.si = {{"x", x}};
        EXPECT_EQ(
            write_compute_result(result),
            R"({"outcome":"SOLVED","message":"","value":null,"unit":null,"si":[["x",null]]})");
    }
}

TEST(ComputeResultJson, ObjectFormHasTheSameMembers) {
    ComputeResult result = new_compute_result(OUTCOME_SOLVED, "");
    result.value = 0.1;
    json::Value object = compute_result_json(result);
    ASSERT_NE(object.as_object(), nullptr);
    EXPECT_EQ(object.as_object()->size(), 4u);
    EXPECT_EQ(object.as_object()->find("value")->as_number()->text(), "0.1");
}

TEST(KindUnitText, GivesTheKindsDefaultUnit) {
    pack::EnginePack pack;
    pack.kinds["speed"] = pack::QuantityKind{"speed", {}, "m/s", false};
    pack.kinds["number"] = pack::QuantityKind{"number", {}, "n", false};
    EXPECT_EQ(kind_unit_text(pack, "speed"), "m/s");
    // The "number" kind gives no unit although the pack lists "n" for it. An empty kind, or one
    // the pack does not hold, gives an empty text as well and not an error.
    EXPECT_EQ(kind_unit_text(pack, "number"), "");
    EXPECT_EQ(kind_unit_text(pack, ""), "");
    EXPECT_EQ(kind_unit_text(pack, "length"), "");
}

TEST(FigureRequestKey, WritesKeyInputsAndTargetCompactly) {
    std::string key = figure_request_key(
        parse_json(R"({"key": "ie_eoq", "inputs": {"demand": 1200}, "target": null})"));
    EXPECT_EQ(key, R"(["ie_eoq",{"demand":1200},null])");
    // The length confirms that no blanks are written between the parts.
    EXPECT_EQ(key.size(), 31u);
    struct Row {
        const char* request;
        const char* key;
    };
    // The parts come in the order key, inputs, target, whatever the request's order, and a part
    // that is absent is null. Other members, such as "budget", have no effect. Inside the inputs
    // nothing is normalised: 1.50 and 1e3 keep their spelling, and "b" before "a" gives a
    // different key from "a" before "b".
    const Row rows[] = {
        {"[1, 2]", "[null,null,null]"},
        {R"("ie_eoq")", "[null,null,null]"},
        {"null", "[null,null,null]"},
        {R"({"target": "Q", "key": "k"})", R"(["k",null,"Q"])"},
        {R"({"key": "k", "inputs": {"b": 1.50, "a": 1e3}, "budget": 5})",
         R"(["k",{"b":1.50,"a":1e3},null])"},
        {R"({"key": "k", "inputs": {"a": 1e3, "b": 1.50}})", R"(["k",{"a":1e3,"b":1.50},null])"},
        {R"({"key": "\u00e9\n", "inputs": []})", "[\"\u00e9\\n\",[],null]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        EXPECT_EQ(figure_request_key(parse_json(row.request)), row.key);
    }
}

}  // namespace
}  // namespace ko::engine
