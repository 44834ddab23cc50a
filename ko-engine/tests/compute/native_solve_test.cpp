/*
 * Runs requests for natively computed capabilities from the given inputs to the finished result,
 * with FakeSlot in the place of real procedures. A test takes the small pack built here, sets the
 * slot's next outcome with FakeSlot::reset, calls compute_capability and compares single fields or
 * the exact JSON text. What the engine handed over is read back from the slot's static last_key,
 * last_inputs and calls. Those statics outlive a single test, so the fixture resets them before
 * each of its tests, and a test that needs another outcome resets them again before its call.
 */
#include "engine/native_solve.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/compute_result_json.h"
#include "fake_procedures.h"
#include "json/reader.h"

namespace ko::engine {
namespace {

using coerce::GivenInput;
using coerce::GivenValue;
using testing::FakeSlot;

// NaN is unequal even to itself, so tests that feed it in check with std::isnan or look for null
// in the JSON instead of comparing with ==.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// A text that does not parse is recorded as a failure together with the text, and a default Value
// takes its place. The calling test therefore runs on instead of reading an empty result.
json::Value parse_json(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(json::Value());
}

// The defaults describe a required plain number. Type and kind are separate matters: the type
// picks how a value is read (number, vector, choice, text), while the kind brings the unit, or the
// whole-number check for "integer".
pack::InputSpec input(std::string symbol, std::string meaning, std::string type = "number",
                      bool required = true, std::string kind = "number") {
    pack::InputSpec spec;
    spec.symbol = std::move(symbol);
    spec.meaning = std::move(meaning);
    spec.type = std::move(type);
    spec.required = required;
    spec.kind = std::move(kind);
    return spec;
}

// OutputSpec takes the kind before the meaning, the reverse of this helper's parameters. Both are
// strings, so swapping them would still compile and only show up in wrong units and phrases.
pack::OutputSpec output(std::string symbol, std::string meaning, std::string kind = "number") {
    return pack::OutputSpec{std::move(symbol), std::move(kind), std::move(meaning), std::nullopt};
}

// Only the exponent at the index becomes 1/1 and the others stay value-initialized, which
// describes a quantity made of one base dimension, such as a length.
units::Dimensions dims(std::size_t index) {
    units::Dimensions dim{};
    dim[index] = units::Ratio{1, 1};
    return dim;
}

// Builds a fresh pack on each call, so a test may rename, extend or empty its own copy without
// touching another test. The messages expected below quote the names, meanings and order set here,
// so a change to these texts has to be made in both places.
pack::EnginePack test_pack() {
    pack::EnginePack pack;
    pack.kinds["length"] = {"length", dims(units::LENGTH), "m", false};
    pack.kinds["temperature"] = {"temperature", dims(units::TEMPERATURE), "K", false};
    // Shares dimension and unit with "temperature"; only the last flag differs. It makes a reading
    // drop the offset of its unit: 20 degC becomes 293.15 for a temperature but 20 for a
    // difference.
    pack.kinds["temperature_difference"] = {"temperature_difference", dims(units::TEMPERATURE), "K",
                                            true};

    pack::ProcedureSpec eoq;
    eoq.key = "ie_eoq";
    eoq.name = "Economic order quantity";
    eoq.method = "Q = sqrt(2DS/H)";
    eoq.primary = "Q";
    // The first three are required and "rate" is optional, so it appears in the list of accepted
    // inputs but is not asked for when it is absent.
    eoq.inputs = {input("demand", "annual demand"), input("S", "cost per order"),
                  input("H", "holding cost per unit and year"),
                  input("rate", "production rate", "number", false)};
    // The primary Q stands second. The result's value and unit come from Q, while its phrase is
    // the meaning of the first output, "orders per year", so the order of this list shows in the
    // expected results.
    eoq.outputs = {output("orders", "orders per year"), output("Q", "order quantity")};
    eoq.assumptions = {"constant demand", "no shortages"};
    eoq.structured_example = "solve('ie_eoq', demand=1200, S=50, H=2)";
    eoq.native = true;
    pack.procedures.push_back(eoq);

    pack::ProcedureSpec rule;
    rule.key = "ie_dispatching_rule";
    rule.name = "Dispatching rule";
    rule.primary = "makespan";
    // One input for each way of reading: a vector, a choice, a whole number, a free text, and a
    // type that differs from "number" only by its capital letter and so is not a number type.
    rule.inputs = {input("processing_times", "processing times", "vector"),
                   input("rule", "priority rule", "choice"),
                   input("count", "number of machines", "number", false, "integer"),
                   input("label", "a label", "text", false),
                   input("shift", "a shift", "Number", false)};
    // Set by position, so "rule" has to stay the second input. The refusal message lists the
    // choices in this order.
    rule.inputs[1].choices = {"fcfs", "spt", "lpt", "edd", "cr"};
    rule.outputs = {output("makespan", "completion time of the last job")};
    rule.structured_example = "solve('ie_dispatching_rule', processing_times=[6, 2], rule='fcfs')";
    rule.native = true;
    pack.procedures.push_back(rule);

    pack::ProcedureSpec quantities;
    quantities.key = "ie_units";
    quantities.name = "Units";
    quantities.primary = "y";
    // All four are optional, which lets a test pass just one of them. The empty type of "x" reads
    // like "number", and "k" names a kind that the pack does not list.
    quantities.inputs = {
        input("x", "a length", "", false, "length"),
        input("t", "a temperature", "number", false, "temperature"),
        input("dt", "a temperature change", "number", false, "temperature_difference"),
        input("k", "a count", "number", false, "unknown_kind")};
    // The length kind gives the result the unit m, whichever input was passed.
    quantities.outputs = {output("y", "the y", "length")};
    quantities.native = true;
    pack.procedures.push_back(quantities);

    // Declares no inputs, outputs or primary, which gives the list of accepted inputs its empty
    // case.
    pack::ProcedureSpec empty;
    empty.key = "ie_empty";
    empty.name = "Nothing";
    empty.native = true;
    pack.procedures.push_back(empty);

    // One slot serves the whole pack, and the key passed along tells it which procedure is meant.
    pack.native = &FakeSlot::call;
    return pack;
}

// Exactly the required inputs, in declared order. Tests overwrite entry 0 to vary the demand, so
// its place matters. With these numbers sqrt(2 * 1200 * 50 / 2) = sqrt(60000), about 244.949,
// which is the Q that SetUp gives the slot.
std::vector<GivenInput> eoq_inputs() {
    return {{"demand", GivenValue::integer(1200)},
            {"S", GivenValue::integer(50)},
            {"H", GivenValue::real(2.0)}};
}

// The default residual of zero lies within the tolerance, so a test names a residual only when the
// check itself is its subject.
Computed computed(std::vector<ProcedureOutput> outputs, double residual = 0.0) {
    return Computed{std::move(outputs), residual};
}

ComputeResult run(const pack::EnginePack& pack, std::string_view key,
                  const std::vector<GivenInput>& inputs) {
    return compute_capability(pack, key, inputs, std::nullopt);
}

// Comparing the written text also checks what a field comparison would miss: the order of the
// fields, how numbers are written, and which fields are left out.
std::string compute_json(const pack::EnginePack& pack, std::string_view key,
                         const std::vector<GivenInput>& inputs) {
    return write_compute_result(compute_capability(pack, key, inputs, std::nullopt));
}

// GoogleTest creates a new fixture object for each test, so changes to the pack member, such as an
// added relation or a cleared slot, end with the test. The slot's statics do not, which is why
// SetUp has to reset them.
class NativeSolve : public ::testing::Test {
  protected:
    void SetUp() override {
        // The slot returns these numbers whatever the inputs are. A test that calls another
        // procedure must reset it with that procedure's primary, or the result has no value.
        FakeSlot::reset(ProcedureOutcome{
            computed({{"orders", parse_json("12.0")}, {"Q", parse_json("244.94897427831782")}})});
    }

    pack::EnginePack pack = test_pack();
};

TEST_F(NativeSolve, SolvedResultCarriesEveryField) {
    // The inputs come out as doubles in the order given, so the integer 1200 is written 1200.0,
    // and the unit of a plain number is an empty string rather than null. The last piece needs the
    // raw string delimiter j because the equation ends in a parenthesis and a quote, which would
    // close a plain raw string.
    EXPECT_EQ(
        compute_json(pack, "ie_eoq", eoq_inputs()),
        R"({"outcome":"SOLVED","message":"","value":244.94897427831782,"unit":"","solved_for":"Q",)"
        R"("si":[["demand",1200.0],["S",50.0],["H",2.0]],)"
        R"("values":[["orders",12.0,""],["Q",244.94897427831782,""]],"target":"Q",)"
        R"("phrase":"orders per year","assumptions":["constant demand","no shortages"],)"
        R"j("name":"Economic order quantity","equation":"Q = sqrt(2DS/H)"})j");
    EXPECT_EQ(FakeSlot::last_key, "ie_eoq");
    // Stops the test here on a wrong count, before the lookup below is dereferenced.
    ASSERT_EQ(FakeSlot::last_inputs.values.size(), 3u);
    EXPECT_EQ(*FakeSlot::last_inputs.find("demand"), coerce::InputValue::number(1200.0));
    // An optional input that was not given is absent from what the slot receives; no zero or
    // placeholder is put in for it.
    EXPECT_EQ(FakeSlot::last_inputs.find("rate"), nullptr);
}

// A native procedure returns its outputs together, so the target is ignored, even an empty or
// unknown one. Relations differ: there an unknown target is refused.
TEST_F(NativeSolve, TheTargetChangesNothing) {
    std::string plain = compute_json(pack, "ie_eoq", eoq_inputs());
    for (const char* target : {"orders", "Q", "", "nonsense"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(write_compute_result(compute_capability(pack, "ie_eoq", eoq_inputs(), target)),
                  plain);
    }
}

// Keys are matched exactly, so "IE_EOQ" is as unknown as "ie_nope". Such a result has just the
// four basic fields, with value and unit null, and solve_native called directly gives the same
// form.
TEST_F(NativeSolve, UnknownCapabilityIsAPlainResult) {
    EXPECT_EQ(
        compute_json(pack, "ie_nope", eoq_inputs()),
        R"({"outcome":"INVALID_INPUT","message":"unknown capability 'ie_nope'","value":null,"unit":null})");
    EXPECT_EQ(
        write_compute_result(solve_native(pack, "IE_EOQ", {})),
        R"({"outcome":"INVALID_INPUT","message":"unknown capability 'IE_EOQ'","value":null,"unit":null})");
    // Both refusals came before the slot was reached.
    EXPECT_EQ(FakeSlot::calls, 0);
}

// The relation has a key but no symbols, so nothing is left to compute. The message about every
// quantity being given can only come from the relation path, which shows that the key was found
// there.
TEST_F(NativeSolve, ARelationKeyIsNotAnUnknownCapability) {
    pack.relations.push_back(pack::Relation{});
    pack.relations.back().key = "ohm";
    ComputeResult result = compute_capability(pack, "ohm", {}, std::nullopt);
    EXPECT_EQ(result.outcome, "INVALID_INPUT");
    EXPECT_EQ(result.message,
              "every quantity of ohm is given; leave out the one to compute (or pass target=).");
}

TEST_F(NativeSolve, TheFirstUndeclaredInputEndsTheCall) {
    // "demand" is fine, "D" is undeclared and "S" is unreadable. The answer is about "D" alone,
    // and its list names the declared inputs with their meanings, the optional "rate" included.
    std::vector<GivenInput> inputs = {{"demand", GivenValue::integer(1)},
                                      {"D", GivenValue::text("x")},
                                      {"S", GivenValue::text("not a number")}};
    EXPECT_EQ(
        compute_capability(pack, "ie_eoq", inputs, std::nullopt).message,
        "'D' is not an input of ie_eoq. It takes: demand (annual demand), S (cost per order), "
        "H (holding cost per unit and year), rate (production rate).");
    // Without declared inputs the list is empty, which leaves just the full stop after the colon.
    EXPECT_EQ(run(pack, "ie_empty", {{"x", GivenValue::integer(1)}}).message,
              "'x' is not an input of ie_empty. It takes: .");
    // Names are compared byte for byte.
    EXPECT_EQ(run(pack, "ie_eoq", {{"s", GivenValue::integer(1)}}).outcome, "INVALID_INPUT");
}

// "demand" and "H" are missing here too, but asking for them would hide that "S" was given and
// could not be read. A comma is not taken as a decimal sign.
TEST_F(NativeSolve, AnUnreadableValueEndsTheCallBeforeMissingInputsAreCounted) {
    EXPECT_EQ(
        compute_json(pack, "ie_eoq", {{"S", GivenValue::text("1,5")}}),
        R"({"outcome":"INVALID_INPUT","message":"S='1,5' is not a number.","value":null,"unit":null})");
}

// Names and meanings form two parallel lists in declared order. "S" is left out because it was
// given and "rate" because it is optional; the example is the pack's structured_example,
// unchanged.
TEST_F(NativeSolve, MissingInputsAreAskedForTogetherInDeclaredOrder) {
    EXPECT_EQ(
        compute_json(pack, "ie_eoq", {{"S", GivenValue::integer(50)}}),
        R"({"outcome":"NEEDS_INPUT","message":"ie_eoq needs demand, H (annual demand; holding cost )"
        R"(per unit and year). Example: solve('ie_eoq', demand=1200, S=50, H=2).","value":null,"unit":null})");
    EXPECT_EQ(FakeSlot::calls, 0);
}

// Four inputs give three entries: "S" stays first, where it was first named, but holds 50 from its
// second mention. The slot has to see the same value as the one reported in si.
TEST_F(NativeSolve, TheSameInputTwiceKeepsItsFirstPlaceAndTheLaterValue) {
    std::vector<GivenInput> inputs = {{"S", GivenValue::integer(1)},
                                      {"demand", GivenValue::integer(1200)},
                                      {"H", GivenValue::integer(2)},
                                      {"S", GivenValue::integer(50)}};
    ComputeResult result = compute_capability(pack, "ie_eoq", inputs, std::nullopt);
    ASSERT_EQ(result.si.size(), 3u);
    EXPECT_EQ(result.si[0].name, "S");
    EXPECT_EQ(result.si[0].value, 50.0);
    EXPECT_EQ(result.si[1].name, "demand");
    EXPECT_EQ(*FakeSlot::last_inputs.find("S"), coerce::InputValue::number(50.0));
}

TEST_F(NativeSolve, ReadsPlainNumbersAndRefusesOthers) {
    struct Row {
        GivenValue value;
        double si;
    };
    const Row rows[] = {
        {GivenValue::text("1 000"), 1000.0},
        {GivenValue::text("1/4"), 0.25},
        {GivenValue::text("3/inf"), 0.0},
        {GivenValue::text(" -2.5e1 "), -25.0},
        {GivenValue::text("1\u00a0/\u20032"), 0.5},
        {GivenValue::json(json::Value::boolean(true)), 1.0},
        {GivenValue::json(json::Value::boolean(false)), 0.0},
        {GivenValue::integer(-7), -7.0},
        {GivenValue::real(-0.0), -0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(coerce::GivenValue(row.value).kind() == coerce::GivenKind::Text
                         ? *row.value.as_text()
                         : std::string("non-text"));
        std::vector<GivenInput> inputs = eoq_inputs();
        // Entry 0 is the demand; the other inputs stay valid so that the outcome depends on this
        // value alone.
        inputs[0].value = row.value;
        ComputeResult result = compute_capability(pack, "ie_eoq", inputs, std::nullopt);
        ASSERT_EQ(result.outcome, "SOLVED") << result.message;
        // With == the values -0.0 and 0.0 would be equal. Comparing the bits also checks that the
        // sign of zero survives the reading.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(result.si[0].value),
                  std::bit_cast<std::uint64_t>(row.si));
    }
    struct Refused {
        GivenValue value;
        const char* message;
    };
    // A zero divisor is refused rather than turned into infinity, and "inf" or "nan" alone is no
    // number either. "2 m" fails because a plain number takes no unit, and U+2212 is not accepted
    // as a minus sign. Values that are not text appear without quotes, JSON null as None.
    const Refused refused[] = {
        {GivenValue::text("1/0"), "demand='1/0' is not a number."},
        {GivenValue::text("1/-0"), "demand='1/-0' is not a number."},
        {GivenValue::text("inf"), "demand='inf' is not a number."},
        {GivenValue::text("nan"), "demand='nan' is not a number."},
        {GivenValue::text("1,5"), "demand='1,5' is not a number."},
        {GivenValue::text(""), "demand='' is not a number."},
        {GivenValue::text("2 m"), "demand='2 m' is not a number."},
        {GivenValue::text("1/2/3"), "demand='1/2/3' is not a number."},
        {GivenValue::text("\u22125"), "demand='\u22125' is not a number."},
        {GivenValue::json(parse_json("[1, 2]")), "demand=[1, 2] is not a number."},
        {GivenValue::json(json::Value()), "demand=None is not a number."},
    };
    for (const Refused& row : refused) {
        SCOPED_TRACE(row.message);
        std::vector<GivenInput> inputs = eoq_inputs();
        inputs[0].value = row.value;
        // The message is spliced into the JSON unescaped, so a row may not hold a quote or a
        // backslash. The row with U+2212 also shows that other characters are written as they are.
        EXPECT_EQ(compute_json(pack, "ie_eoq", inputs),
                  std::string(R"({"outcome":"INVALID_INPUT","message":")") + row.message +
                      R"(","value":null,"unit":null})");
    }
}

// A NaN given as a real number is let through, unlike the text "nan". JSON has no NaN, so si shows
// null, while the slot still receives the NaN itself.
TEST_F(NativeSolve, ANanInputStandsInSiAsNull) {
    std::vector<GivenInput> inputs = eoq_inputs();
    inputs[0].value = GivenValue::real(kNan);
    std::string json = compute_json(pack, "ie_eoq", inputs);
    EXPECT_NE(json.find(R"("si":[["demand",null],["S",50.0],["H",2.0]])"), std::string::npos)
        << json;
    EXPECT_TRUE(std::isnan(*FakeSlot::last_inputs.find("demand")->as_number()));
}

TEST_F(NativeSolve, ReadsQuantitiesInTheirKindsUnits) {
    // The primary of ie_units is "y", which the outcome set by SetUp does not contain.
    FakeSlot::reset(ProcedureOutcome{computed({{"y", parse_json("1.5")}})});
    struct Row {
        const char* name;
        GivenValue value;
        double si;
    };
    // A number without a unit counts in the kind's own unit. Otherwise it is converted: 2 ft is 2
    // * 0.3048 = 0.6096 m, -.5e3km is -500 km or -500000 m, and 20 degC is 20 + 273.15 = 293.15 K.
    // The comparison below is exact, so the conversion must round to the same double as the
    // literal.
    const Row rows[] = {
        {"x", GivenValue::text("3"), 3.0},
        {"x", GivenValue::integer(3), 3.0},
        {"x", GivenValue::text("2 ft"), 0.6096},
        {"x", GivenValue::text("-.5e3km"), -500000.0},
        {"x", GivenValue::text(" 12 mm "), 0.012},
        {"t", GivenValue::text("20 degC"), 293.15},
        {"dt", GivenValue::text("20 degC"), 20.0},
        {"k", GivenValue::text("1/4"), 0.25},  // an unknown kind reads a plain number
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " +
                     (row.value.as_text() ? *row.value.as_text() : std::string("int")));
        ComputeResult result = run(pack, "ie_units", {{row.name, row.value}});
        ASSERT_EQ(result.outcome, "SOLVED") << result.message;
        EXPECT_EQ(result.si.at(0).value, row.si);
        // Comes from the kind of the output, so it is m even when the input was a temperature or a
        // count.
        EXPECT_EQ(result.unit, "m");
        ASSERT_EQ(result.values.size(), 1u);
        EXPECT_EQ(result.values[0].unit, "m");
        ASSERT_EQ(result.inputs_read.size(), 1u);
        EXPECT_EQ(result.inputs_read[0].value, row.si);
    }
    // A known unit of the wrong dimension gets its own sentence with the expected unit. An unknown
    // unit, or a text without a number, is reported as unreadable instead, with an example. Kind
    // names are shown with spaces for underscores.
    EXPECT_EQ(run(pack, "ie_units", {{"x", GivenValue::text("3 s")}}).message,
              "x is a length: its unit must be like m, not 's'.");
    EXPECT_EQ(run(pack, "ie_units", {{"dt", GivenValue::text("3 m")}}).message,
              "dt is a temperature difference: its unit must be like K, not 'm'.");
    EXPECT_EQ(run(pack, "ie_units", {{"x", GivenValue::text("abc")}}).message,
              "cannot read x='abc': give a number and a unit of length (e.g. '3 m').");
    EXPECT_EQ(run(pack, "ie_units", {{"t", GivenValue::text("3 furlongs")}}).message,
              "cannot read t='3 furlongs': give a number and a unit of temperature (e.g. '3 K').");
    // A boolean passes as a plain number, where true is 1, but not as a quantity that has a unit.
    EXPECT_EQ(
        run(pack, "ie_units", {{"dt", GivenValue::json(json::Value::boolean(true))}}).message,
        "cannot read dt=True: give a number and a unit of temperature difference (e.g. '3 K').");
}

TEST_F(NativeSolve, CoercedInputsGoToTheSlot) {
    FakeSlot::reset(ProcedureOutcome{computed({{"makespan", parse_json("19")}})});
    std::vector<GivenInput> inputs = {{"processing_times", GivenValue::text("[6, 2]")},
                                      {"rule", GivenValue::text(" SPT ")},
                                      {"label", GivenValue::text("job shop")},
                                      {"count", GivenValue::integer(2)}};
    ComputeResult result = compute_capability(pack, "ie_dispatching_rule", inputs, std::nullopt);
    ASSERT_EQ(result.outcome, "SOLVED") << result.message;
    // The slot gave the JSON integer 19, which the result holds as a double.
    EXPECT_EQ(result.value, 19.0);
    // The slot gets values already in their declared form: the text "[6, 2]" as a vector, and "
    // SPT " trimmed and in lower case so that it equals a declared choice.
    EXPECT_EQ(*FakeSlot::last_inputs.find("processing_times"), coerce::InputValue::vector({6, 2}));
    EXPECT_EQ(*FakeSlot::last_inputs.find("rule"), coerce::InputValue::text("spt"));
    EXPECT_EQ(*FakeSlot::last_inputs.find("count"), coerce::InputValue::number(2.0));
    // The number first, then the texts (in no particular order among them).
    ASSERT_EQ(result.inputs_read.size(), 3u);
    // Four inputs give three entries because the vector is not listed. "count" comes first
    // although it was given last.
    EXPECT_EQ(result.inputs_read[0].name, "count");
    EXPECT_EQ(result.inputs_read[0].note, "");
    // A text has no number to show, so its value is NaN, its unit is empty and the text as it was
    // read stands in the note.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(std::isnan(result.inputs_read[i].value));
        EXPECT_EQ(result.inputs_read[i].unit, "");
    }
    EXPECT_TRUE((result.inputs_read[1].note == "spt" && result.inputs_read[2].note == "job shop") ||
                (result.inputs_read[2].note == "spt" && result.inputs_read[1].note == "job shop"));
}

TEST_F(NativeSolve, CoercionRefusalsBecomeSentences) {
    // The inputs passed here leave out others that are required, and still the answer is the
    // refusal, because reading comes before the count of missing inputs.
    auto message = [&](std::vector<GivenInput> inputs) {
        return compute_capability(pack, "ie_dispatching_rule", inputs, std::nullopt).message;
    };
    EXPECT_EQ(message({{"rule", GivenValue::text("xyz")}}),
              "rule: one of fcfs, spt, lpt, edd, cr; got 'xyz'.");
    EXPECT_EQ(message({{"processing_times", GivenValue::integer(3)}}),
              "processing_times: expected a vector, got 3.");
    // An object given as a vector is judged by its keys, so the message names "a" although the
    // value under it is a number.
    EXPECT_EQ(message({{"processing_times", GivenValue::json(parse_json(R"({"a": 1})"))}}),
              "processing_times: 'a' is not a number.");
    // Only "number" and the empty type are numbers: on a procedure capability any
    // other type, even one that differs only in letter case, goes to coercion.
    EXPECT_EQ(message({{"shift", GivenValue::integer(1)}}), "shift: unknown input type 'Number'.");
}

TEST_F(NativeSolve, AnIntegerKindMustBeWhole) {
    FakeSlot::reset(ProcedureOutcome{computed({{"makespan", parse_json("19")}})});
    std::vector<GivenInput> inputs = {{"processing_times", GivenValue::text("6 2")},
                                      {"rule", GivenValue::text("fcfs")},
                                      {"count", GivenValue::text("2.5")}};
    // The required inputs are all present, so the request gets as far as the whole-number check.
    // This refusal already carries solved_for and si, and si holds just the count because the
    // vector and the choice are not numbers. The message opens with the procedure's name, not its
    // key.
    EXPECT_EQ(
        compute_json(pack, "ie_dispatching_rule", inputs),
        R"({"outcome":"INVALID_INPUT","message":"Dispatching rule: count must be a whole number.",)"
        R"("value":null,"unit":null,"solved_for":"makespan","si":[["count",2.5]]})");
    // NaN has no whole value either and must not slip through the check.
    inputs[2].value = GivenValue::real(kNan);
    EXPECT_EQ(compute_capability(pack, "ie_dispatching_rule", inputs, std::nullopt).message,
              "Dispatching rule: count must be a whole number.");
    // Only wholeness is checked, not the range: -3 goes on to the procedure.
    inputs[2].value = GivenValue::text("-3");
    EXPECT_EQ(compute_capability(pack, "ie_dispatching_rule", inputs, std::nullopt).outcome,
              "SOLVED");
    // Three requests were made but only the last reached the slot; the other two were refused
    // before it.
    EXPECT_EQ(FakeSlot::calls, 1);
}

TEST_F(NativeSolve, EachProcedureOutcomeHasItsResult) {
    // The procedure gives the bare reason. The engine adds the procedure's name in front and the
    // full stop behind.
    FakeSlot::reset(ProcedureOutcome{ValueError{"demand must be positive"}});
    EXPECT_EQ(
        compute_json(pack, "ie_eoq", eoq_inputs()),
        R"({"outcome":"INVALID_INPUT","message":"Economic order quantity: demand must be positive.",)"
        R"("value":null,"unit":null,"solved_for":"Q","si":[["demand",1200.0],["S",50.0],["H",2.0]]})");

    // The inputs are valid, so this is no fault of the caller. The result equals the plain
    // internal error, without si or description.
    FakeSlot::reset(ProcedureOutcome{NotComputed{}});
    ComputeResult not_computed = compute_capability(pack, "ie_eoq", eoq_inputs(), std::nullopt);
    EXPECT_EQ(write_compute_result(not_computed), write_compute_result(internal_error_result()));

    // A pack with no slot set must give the same answer as a procedure that computed nothing.
    pack.native = nullptr;
    ComputeResult empty_slot = compute_capability(pack, "ie_eoq", eoq_inputs(), std::nullopt);
    EXPECT_EQ(write_compute_result(empty_slot), write_compute_result(internal_error_result()));
}

// The limit 1e-9 itself is still accepted. std::nextafter gives the very next double above it, so
// the second half fails by the smallest possible excess.
TEST_F(NativeSolve, ResidualAtTheToleranceStillSolves) {
    FakeSlot::reset(ProcedureOutcome{computed({{"Q", parse_json("2.0")}}, 1e-9)});
    ComputeResult result = compute_capability(pack, "ie_eoq", eoq_inputs(), std::nullopt);
    EXPECT_EQ(result.outcome, "SOLVED");
    EXPECT_EQ(result.value, 2.0);

    FakeSlot::reset(
        ProcedureOutcome{computed({{"Q", parse_json("2.0")}}, std::nextafter(1e-9, 1.0))});
    EXPECT_EQ(compute_capability(pack, "ie_eoq", eoq_inputs(), std::nullopt).outcome,
              "INTERNAL_ERROR");
}

// Comparisons with NaN are false, so a check written as residual > 1e-9 would let it pass; it has
// to count as a failure. The value is withheld, but the target, phrase, assumptions and equation
// stay, unlike in the plain internal error.
TEST_F(NativeSolve, ANanResidualFailsTheChecksButKeepsTheDescription) {
    FakeSlot::reset(ProcedureOutcome{computed({{"Q", parse_json("2.0")}}, kNan)});
    ComputeResult result = compute_capability(pack, "ie_eoq", eoq_inputs(), std::nullopt);
    EXPECT_EQ(
        write_compute_result(result),
        R"({"outcome":"INTERNAL_ERROR","message":"I computed a value but it did not pass the checks, )"
        R"(so I am not showing it.","value":null,"unit":"","solved_for":"Q",)"
        R"("si":[["demand",1200.0],["S",50.0],["H",2.0]],"target":"Q","phrase":"orders per year",)"
        R"("assumptions":["constant demand","no shortages"],"name":"Economic order quantity",)"
        R"j("equation":"Q = sqrt(2DS/H)"})j");
    EXPECT_EQ(result.inputs_read.size(), 3u);
}

TEST_F(NativeSolve, OutputsAreTakenAsTheProcedureGaveThem) {
    // "extra" is not a declared output and holds a list, and "orders" is null. Both are kept in
    // the order returned, with an empty unit, and the missing primary leaves the value empty
    // without changing the outcome.
    FakeSlot::reset(ProcedureOutcome{
        computed({{"extra", parse_json("[1, 2]")}, {"orders", parse_json("null")}})});
    ComputeResult result = compute_capability(pack, "ie_eoq", eoq_inputs(), std::nullopt);
    EXPECT_EQ(result.outcome, "SOLVED");
    EXPECT_FALSE(result.value.has_value());  // the primary was not returned
    EXPECT_EQ(write_compute_result(result).find(
                  R"("values":[["extra",[1,2],""],["orders",null,""]])") != std::string::npos,
              true);

    // A text, a number beyond the double range, null and a boolean are no finite number. None is
    // converted, not even the text "12"; the value just stays empty.
    for (const char* primary : {R"("12")", "1e400", "null", "true"}) {
        SCOPED_TRACE(primary);
        FakeSlot::reset(ProcedureOutcome{computed({{"Q", parse_json(primary)}})});
        ComputeResult solved = compute_capability(pack, "ie_eoq", eoq_inputs(), std::nullopt);
        EXPECT_EQ(solved.outcome, "SOLVED");
        EXPECT_FALSE(solved.value.has_value());
    }
}

// The result has to own its texts. A view or pointer into the pack would show the new names after
// the changes below, or dangle once the local pack is destroyed at the end of the block.
TEST_F(NativeSolve, AResultKeepsItsCapabilityTextsWhenThePackChangesOrGoes) {
    ComputeResult result;
    {
        pack::EnginePack local = test_pack();
        result = run(local, "ie_eoq", eoq_inputs());
        // The changes come after the call but while the pack is still alive, so sharing is noticed
        // even where the freed memory would happen to keep the old text.
        local.procedures[0].name = "renamed";
        local.procedures[0].assumptions = {"none"};
        local.procedures[0].outputs[0].meaning = "nothing";
    }
    EXPECT_EQ(result.name, "Economic order quantity");
    EXPECT_EQ(result.equation, "Q = sqrt(2DS/H)");
    EXPECT_EQ(result.phrase, "orders per year");
    EXPECT_EQ(result.assumptions, (std::vector<std::string>{"constant demand", "no shortages"}));
}

// Keys may repeat, and then the first entry wins. The returned pointer refers to an element of the
// caller's vector, so it is valid only as long as that vector is neither destroyed nor
// reallocated.
TEST(FindCapability, TakesTheFirstExactKey) {
    std::vector<pack::ProcedureSpec> procedures(3);
    procedures[0].key = "a";
    procedures[1].key = "b";
    procedures[1].name = "first b";
    procedures[2].key = "b";
    EXPECT_EQ(find_capability(procedures, "b"), &procedures[1]);
    EXPECT_EQ(find_capability(procedures, "B"), nullptr);
    EXPECT_EQ(find_capability({}, "a"), nullptr);
}

}  // namespace
}  // namespace ko::engine
