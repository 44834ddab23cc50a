/*
 * Checks how a JSON request turns into named inputs and a figure request. Each test parses a
 * literal text, passes it to the reader and compares the result. Input lists are first flattened
 * to one string, so a single comparison covers names, kinds, order and count. Malformed parts are
 * expected to read as empty or absent values, not to fail the whole request.
 */
#include "engine/request_inputs.h"

#include <gtest/gtest.h>

#include <limits>

#include "json/reader.h"
#include "json/writer.h"

namespace ko::engine {
namespace {

json::Value parse_json(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    // EXPECT_TRUE doesn't stop the test, so bad JSON is reported and a default Value goes on to
    // the reader.
    return value.value_or(json::Value());
}

// "name=kind" per input, kind from the GivenValue's case.
std::string listed(const std::vector<coerce::GivenInput>& inputs) {
    std::string text;
    for (const coerce::GivenInput& input : inputs) {
        const char* kind = "json";
        if (input.value.as_text()) kind = "text";
        if (input.value.as_int()) kind = "int";
        if (input.value.as_float()) kind = "float";
        // A JSON null is also held as JSON, so without this check it would be listed as "json".
        if (const json::Value* value = input.value.as_json(); value && value->is_null()) kind = "null";
        text += (text.empty() ? "" : " ") + input.name + "=" + kind;
    }
    return text;
}

TEST(ReadRequestInputs, EveryElementMakesAnInput) {
    struct Case {
        const char* json;
        const char* inputs;
    };
    // Duplicate names both stay, in order. In the array form a missing or non-text name becomes
    // empty, a missing value becomes null, and elements past the second are ignored.
    const Case cases[] = {
        {R"({"a": "1", "b": 2, "c": 2.5, "d": [1], "a": null})", "a=text b=int c=float d=json a=null"},
        {R"([["a", "1"], ["b"], [], 3, [7, 1], ["c", 1, 2]])", "a=text b=null =null =null =int c=int"},
        {R"("text")", ""},
        {"null", ""},
        {"{}", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(listed(read_request_inputs(parse_json(c.json))), c.inputs) << c.json;
    EXPECT_EQ(listed(read_request_inputs(parse_json(R"({"a": 1, "b": 2, "c": 3})"), 2)), "a=int b=int");
}

TEST(ReadFigureRequest, ReadsBudgetAndCalibrationStrictly) {
    struct Case {
        const char* budget;
        std::optional<std::uint64_t> read;
    };
    // The largest 64-bit value passes and one more gives nothing, with no clamping. 5.0 and 5e2
    // are whole numbers but are refused for how they are written.
    const Case budgets[] = {
        {"0", 0},
        {"400", 400},
        {"18446744073709551615", std::numeric_limits<std::uint64_t>::max()},
        {"18446744073709551616", std::nullopt},
        {"-1", std::nullopt},
        {"5.0", std::nullopt},
        {"5e2", std::nullopt},
        {"\"5\"", std::nullopt},
        {"null", std::nullopt},
    };
    for (const Case& c : budgets) {
        const FigureRequest request =
            read_figure_request(parse_json(std::string(R"({"key": "k", "budget": )") + c.budget + "}"));
        EXPECT_EQ(request.budget, c.read) << c.budget;
    }
    struct Ms {
        const char* ms;
        std::optional<double> read;
    };
    // 1e400 is too large for a double and 1e-400 too small, so neither yields a positive finite
    // number.
    const Ms calibrations[] = {{"2.5", 2.5}, {"1", 1.0}, {"0", std::nullopt}, {"-1", std::nullopt},
                               {"1e400", std::nullopt}, {"1e-400", std::nullopt}, {"\"1\"", std::nullopt}};
    for (const Ms& c : calibrations) {
        const FigureRequest request =
            read_figure_request(parse_json(std::string(R"({"key": "k", "ms": )") + c.ms + "}"));
        EXPECT_EQ(request.ms, c.read) << c.ms;
    }
}

TEST(ReadFigureRequest, TakesAtMostSixtyFourInputs) {
    std::string inputs;
    for (int i = 0; i < 70; ++i) inputs += (i ? "," : "") + std::string("\"x") + std::to_string(i) + "\":1";
    const std::string text = R"({"key":"ie_eoq","inputs":{)" + inputs + R"(},"target":"Q","budget":5})";
    const FigureRequest request = read_figure_request(parse_json(text));
    EXPECT_EQ(request.key, "ie_eoq");
    EXPECT_EQ(request.target, "Q");
    EXPECT_EQ(request.inputs.size(), 64u);
    EXPECT_EQ(request.budget, 5u);
    // The cache key keeps all 70 inputs although only 64 are read, and leaves out the budget.
    EXPECT_EQ(request.cache_key, R"(["ie_eoq",{)" + inputs + R"(},"Q"])");

    const FigureRequest odd = read_figure_request(parse_json(R"({"key": 1, "target": 2, "inputs": 3})"));
    EXPECT_EQ(odd.key, "");
    EXPECT_EQ(odd.target, std::nullopt);
    EXPECT_TRUE(odd.inputs.empty());
    EXPECT_EQ(read_figure_request(parse_json("[1]")).cache_key, "[null,null,null]");
}

}  // namespace
}  // namespace ko::engine
