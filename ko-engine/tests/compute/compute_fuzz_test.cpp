// Random requests through the compute entry: every declared type, quantities
// with units, a formula capability with a condition, and values of every
// given case (texts of random bytes, extreme numbers, nested JSON). Each must
// end in one of the engine's outcomes with a JSON form that reads back; run
// under the sanitizer build to catch memory and undefined-behaviour faults.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/compute_result_json.h"
#include "engine/native_solve.h"
#include "support/fake_procedures.h"
#include "json/reader.h"
#include "unicode/utf8.h"

namespace ko::engine {
namespace {

using coerce::GivenInput;
using coerce::GivenValue;
using testing::FakeSlot;
using testing::tree;

// Inputs are optional here, so a random request that names only a few of them, or none, is not
// stopped just for a missing input.
pack::InputSpec declared(std::string symbol, std::string type, std::string kind = "number") {
    pack::InputSpec spec;
    spec.symbol = std::move(symbol);
    spec.type = std::move(type);
    spec.kind = std::move(kind);
    spec.required = false;
    return spec;
}

pack::EnginePack fuzz_pack() {
    pack::EnginePack pack;
    // The braces set every exponent to zero, so only the one assigned afterwards gives the kind
    // its dimension.
    units::Dimensions length{};
    length[units::LENGTH] = units::Ratio{1, 1};
    units::Dimensions temperature{};
    temperature[units::TEMPERATURE] = units::Ratio{1, 1};
    pack.kinds["length"] = {"length", length, "m", false};
    pack.kinds["temperature"] = {"temperature", temperature, "K", false};

    pack::ProcedureSpec every;
    every.key = "ie_every";
    every.name = "Every type";
    every.primary = "y";
    // Besides one input for each declared type there are two mixed cases: "q" has a kind but an
    // empty type, and "w" is declared a number whose kind is integer.
    every.inputs = {declared("n", "number"),
                    declared("q", "", "length"),
                    declared("t", "number", "temperature"),
                    declared("i", "integer"),
                    declared("c", "choice"),
                    declared("s", "text"),
                    declared("b", "boolean"),
                    declared("v", "vector"),
                    declared("m", "matrix"),
                    declared("e", "edges"),
                    declared("w", "number", "integer")};
    // The indexes below follow the order of the list above: 4 is "c", 3 is "i" and 7 is "v". An
    // input inserted earlier in that list would move these limits to the wrong input. The
    // capital-letter choice has its lower-case form among the fuzzer's text pieces, so matching
    // across case is tried outside ASCII too.
    every.inputs[4].choices = {"fcfs", "\u00c9T\u00c9"};
    every.inputs[3].min = pack::InputBound{-3.0, "-3"};
    every.inputs[7].max_length = 4;
    every.outputs = {pack::OutputSpec{"y", "length", "the y", std::nullopt}};
    every.native = true;
    pack.procedures.push_back(every);

    pack::ProcedureSpec formula;
    formula.key = "ie_formula";
    formula.name = "Formula";
    formula.primary = "z";
    formula.inputs = {declared("x", "number"), declared("p", "number")};
    // z is x to the power p, which extreme inputs drive into overflow, underflow and values that
    // are not real.
    formula.outputs = {
        pack::OutputSpec{"z", "number", "the z", tree(R"({"^": [{"s": "x"}, {"s": "p"}]})")}};
    formula.conditions = {pack::ConditionSpec{"x > 0", tree(R"({"s": "x"})"), ">"}};
    // Both sides are z, so for a finite z the equation holds and adds no refusal of its own.
    formula.equations = {pack::EquationSpec{tree(R"({"s": "z"})"), tree(R"({"s": "z"})")}};
    pack.procedures.push_back(formula);

    pack.native = &FakeSlot::call;
    return pack;
}

// Draws requests from a single generator. Random choices go through pick, so adding, removing or
// moving one draw changes the requests that come after it.
class Fuzzer {
  public:
    explicit Fuzzer(std::uint32_t seed) : rng_(seed) {}

    GivenValue value() {
        // Cases 3 and 4 both fall to default, so two values in five are JSON, the case with the
        // most shapes.
        switch (pick(5)) {
            case 0:
                return GivenValue::text(text());
            case 1:
                return GivenValue::integer(integer());
            case 2:
                return GivenValue::real(real());
            default:
                return GivenValue::json(json(0));
        }
    }

    std::string name(const pack::ProcedureSpec& spec) {
        // About one name in twenty is a random text, to reach the handling of symbols the
        // capability does not declare.
        if (pick(20) == 0) return text();
        return spec.inputs[pick(spec.inputs.size())].symbol;
    }

    // Gives an index from 0 to n - 1. n must not be zero, since n - 1 would then wrap around to
    // the largest size.
    std::size_t pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }

  private:
    std::string text() {
        // Fragments of numbers, units, lists and choices, so that chance joins them into nearly
        // valid input as well as noise. "\xff" can never occur in valid UTF-8.
        static const std::string SPECIAL[] = {
            "-",  "\u2013", "\u2212", ",",     ";",      " ",    "[",   "]",
            ".",  "e",      "_",      "1",     "9",      "A",    "/",   "m",
            "ft", "degC",   "inf",    "nan",   "\u00a0", "\xff", "\t",  "(",
            ")",  "^",      "*",      "1e400", "0",      "fcfs", "yes", "\u00e9t\u00e9"};
        std::string out;
        // The count is drawn once, from 0 to 11, so the empty text turns up too.
        for (std::size_t n = pick(12); n > 0; --n) {
            if (pick(4) == 0) {
                unicode::append_utf8(out, static_cast<char32_t>(0x20 + pick(0x10FFF0)));
            } else {
                out += SPECIAL[pick(std::size(SPECIAL))];
            }
        }
        return out;
    }

    std::int64_t integer() {
        // 9007199254740993 is 2 to the 53 plus 1, the first positive integer a double cannot hold
        // exactly.
        const std::int64_t EDGES[] = {0, 1, -1, 3, -3, INT64_MAX, INT64_MIN, 9007199254740993};
        return EDGES[pick(std::size(EDGES))];
    }

    double real() {
        // -1e-320 is subnormal, and 1e308 is close enough to the largest double that multiplying
        // it by 2 overflows.
        const double EDGES[] = {0.0,
                                -0.0,
                                2.5,
                                -1e-320,
                                1e308,
                                9007199254740994.0,
                                std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
        return EDGES[pick(std::size(EDGES))];
    }

    json::Value json(int depth) {
        // Below depth 3 only the four scalar cases can be drawn, which ends the recursion:
        // containers occur at depths 0 to 3, and depth 4 holds scalars.
        switch (depth > 3 ? pick(4) : pick(6)) {
            case 0:
                return json::Value();
            case 1:
                return json::Value::boolean(pick(2) == 0);
            case 2: {
                const char* NUMBERS[] = {
                    "0", "-0", "2", "2.5", "1e400", "-1e-400", "9223372036854775808", "3.0"};
                // The 8 must match the length of NUMBERS, and each entry must be valid JSON number
                // text because the result is dereferenced unchecked.
                return json::Value::number(*json::Number::from_text(NUMBERS[pick(8)]));
            }
            case 3:
                return json::Value::string(text());
            case 4: {
                json::Array items;
                for (std::size_t n = pick(4); n > 0; --n)
                    items.push_back(json(depth + 1));
                return json::Value::array(std::move(items));
            }
            default: {
                json::Object members;
                for (std::size_t n = pick(3); n > 0; --n)
                    members.insert(text(), json(depth + 1));
                return json::Value::object(std::move(members));
            }
        }
    }

    std::mt19937 rng_;
};

TEST(ComputeFuzz, EveryRequestEndsInAnOutcome) {
    pack::EnginePack pack = fuzz_pack();
    FakeSlot::reset(ProcedureOutcome{Computed{{{"y", json::Value::integer(1)}}, 0.0}});
    // The fixed seed gives the same draws on each run of a build, so a failing round can be
    // repeated.
    Fuzzer fuzz(20240612);
    for (int round = 0; round < 4000; ++round) {
        const pack::ProcedureSpec& spec = pack.procedures[fuzz.pick(pack.procedures.size())];
        std::vector<GivenInput> inputs;
        // Zero to three inputs are given, and one symbol may come up twice. The braces fix the
        // order of evaluation, so the name is drawn before the value.
        for (std::size_t n = fuzz.pick(4); n > 0; --n)
            inputs.push_back(GivenInput{fuzz.name(spec), fuzz.value()});
        ComputeResult result = compute_capability(pack, spec.key, inputs, std::nullopt);
        std::string written = write_compute_result(result);
        SCOPED_TRACE(written);
        EXPECT_TRUE(result.outcome == "SOLVED" || result.outcome == "NEEDS_INPUT" ||
                    result.outcome == "INVALID_INPUT" || result.outcome == "INTERNAL_ERROR");
        // A message must be there exactly when the request was not solved.
        EXPECT_EQ(result.message.empty(), result.outcome == "SOLVED");
        // Messages can quote the given input, so this also checks that odd bytes and control
        // characters from it do not break the written JSON.
        EXPECT_TRUE(json::parse(written).has_value());
    }
}

}  // namespace
}  // namespace ko::engine
