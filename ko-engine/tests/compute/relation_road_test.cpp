// The road of formula capabilities: inputs matched to symbols and read in SI
// units, defaults, the choice of the target, and the answer of every outcome.
#include "engine/relation_road.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/compute_result_json.h"
#include "engine/native_solve.h"
#include "expr/expr_reader.h"
#include "json/value.h"
#include "pack/pack_loader.h"

namespace ko::engine {
namespace {

using coerce::GivenInput;
using coerce::GivenValue;

// A model of formula capabilities only.
constexpr std::string_view DOCUMENT = R"({
  "model": "relations_test", "distribution": "relations-test", "version": "0.0.1",
  "kinds": {
    "flow_rate": {"dim": ["0", "3", "-1", "0", "0", "0", "0", "0"], "unit": "m^3/s"},
    "speed": {"dim": ["0", "1", "-1", "0", "0", "0", "0", "0"], "unit": "m/s"},
    "area": {"dim": ["0", "2", "0", "0", "0", "0", "0", "0"], "unit": "m^2"},
    "length": {"dim": ["0", "1", "0", "0", "0", "0", "0", "0"], "unit": "m"},
    "ratio": {"dim": [], "unit": "1"},
    "temperature": {"dim": ["0", "0", "0", "0", "1", "0", "0", "0"], "unit": "K"},
    "temperature_difference": {"dim": ["0", "0", "0", "0", "1", "0", "0", "0"], "unit": "K",
                               "difference": true}
  },
  "labels": {"discharge": ["flow_rate", "plain"], "gap": ["length", "plain"]},
  "procedures": [], "terms": {}, "forms": [], "skipped": [],
  "relations": [
    {"key": "pipe_flow", "name": "Pipe flow", "equation": "Q = v*A", "lhs": "Q",
     "symbols": {"Q": {"kind": "flow_rate", "sign": "positive", "desc": "flow rate"},
                 "v": {"kind": "speed", "desc": "pipe velocity"},
                 "A": {"kind": "area", "sign": "positive", "desc": "cross-section area"}},
     "order": ["Q", "v", "A"], "assumptions": ["steady flow"], "requires": ["full_pipe", "no_swirl"],
     "dimensions_consistent": true,
     "forms": {"Q": [{"form": {"*": [{"s": "v"}, {"s": "A"}]}, "terms": [], "bounded_terms": []}],
               "v": [{"form": {"*": [{"s": "Q"}, {"^": [{"s": "A"}, {"n": -1}]}]}, "terms": [], "bounded_terms": []}],
               "A": [{"form": {"*": [{"s": "Q"}, {"^": [{"s": "v"}, {"n": -1}]}]}, "terms": [], "bounded_terms": []}]},
     "residual_terms": [{"s": "Q"}, {"*": [{"n": -1}, {"s": "v"}, {"s": "A"}]}], "residual_bounded": []},
    {"key": "square", "name": "Square", "equation": "x^2 = S", "lhs": "x",
     "symbols": {"x": {"kind": "length", "desc": "side"}, "S": {"kind": "area", "sign": "positive"}},
     "order": ["x", "S"], "dimensions_consistent": true,
     "forms": {"x": [{"form": {"^": [{"s": "S"}, {"q": [1, 2]}]}, "terms": [], "bounded_terms": []},
                     {"form": {"*": [{"n": -1}, {"^": [{"s": "S"}, {"q": [1, 2]}]}]}, "terms": [], "bounded_terms": []}]},
     "residual_terms": [{"^": [{"s": "x"}, {"n": 2}]}, {"*": [{"n": -1}, {"s": "S"}]}], "residual_bounded": []},
    {"key": "gap", "name": "Gap", "equation": "g = a - b", "lhs": "g",
     "symbols": {"g": {"kind": "length", "sign": "positive", "desc": "gap"},
                 "a": {"kind": "length"}, "b": {"kind": "length", "role": "inner"}},
     "order": ["g", "a", "b"], "dimensions_consistent": true,
     "forms": {"g": [{"form": {"+": [{"s": "a"}, {"*": [{"n": -1}, {"s": "b"}]}]}, "terms": [], "bounded_terms": []}]},
     "residual_terms": [{"s": "g"}, {"*": [{"n": -1}, {"s": "a"}]}, {"s": "b"}], "residual_bounded": []},
    {"key": "product", "name": "Product", "equation": "p = u*w", "lhs": "p",
     "symbols": {"p": {"kind": "ratio"}, "u": {"kind": "ratio"}, "w": {"kind": "ratio"}},
     "order": ["p", "u", "w"], "dimensions_consistent": true,
     "forms": {"p": [{"form": {"*": [{"s": "u"}, {"s": "w"}]}, "terms": [], "bounded_terms": []}]},
     "residual_terms": [], "residual_bounded": []},
    {"key": "swing", "name": "Swing", "equation": "q = i*u", "lhs": "q",
     "symbols": {"q": {"kind": "ratio", "desc": "swing"}, "u": {"kind": "ratio"}}, "order": ["q", "u"],
     "dimensions_consistent": true,
     "forms": {"q": [{"form": {"*": [{"c": [0, 1e200]}, {"s": "u"}]}, "terms": [], "bounded_terms": []}]},
     "residual_terms": [], "residual_bounded": []},
    {"key": "rough", "name": "Rough", "equation": "z = y", "lhs": "z",
     "symbols": {"z": {"kind": "length"}, "y": {"kind": "length"}}, "order": ["z", "y"],
     "forms": {"z": [{"form": {"s": "y"}, "terms": [], "bounded_terms": []}]},
     "residual_terms": [], "residual_bounded": []},
    {"key": "warming", "name": "Warming", "equation": "T = T0 + dT", "lhs": "T",
     "symbols": {"T": {"kind": "temperature", "sign": "positive"},
                 "T0": {"kind": "temperature", "sign": "positive",
                        "default": {"value": 20, "unit": "degC", "assumption": "room temperature"}},
                 "dT": {"kind": "temperature_difference", "default": {"value": 10, "unit": "degC"}}},
     "order": ["T", "T0", "dT"], "assumptions": ["no losses"], "dimensions_consistent": true,
     "forms": {"T": [{"form": {"+": [{"s": "T0"}, {"s": "dT"}]}, "terms": [], "bounded_terms": []}],
               "T0": [{"form": {"+": [{"s": "T"}, {"*": [{"n": -1}, {"s": "dT"}]}]}, "terms": [], "bounded_terms": []}]},
     "residual_terms": [], "residual_bounded": []},
    {"key": "odd", "name": "Odd", "symbols": {"k": {"kind": "unlisted"}, "m": {"kind": "length"}},
     "order": ["k", "m"], "dimensions_consistent": true,
     "forms": {"m": [{"form": {"s": "k"}, "terms": [], "bounded_terms": []}]},
     "residual_terms": [], "residual_bounded": []},
    {"key": "ohm", "symbols": {}, "forms": {}, "residual_terms": [], "residual_bounded": []}
  ]
})";

// Loaded once, on first use, and then shared read-only by the tests. If the document does not
// load, the error is recorded and an empty pack is returned, so the later failures about unknown
// capabilities are only consequences of that first one.
const pack::EnginePack& relations_pack() {
    static const pack::EnginePack pack = [] {
        auto loaded = pack::load_pack(DOCUMENT, &expr::expr_from_json);
        EXPECT_TRUE(loaded.has_value()) << (loaded ? "" : loaded.error());
        return loaded.value_or(pack::EnginePack{});
    }();
    return pack;
}

// Leaving out the target means that the engine has to choose it from the symbols without a value.
ComputeResult compute(std::string_view key, std::vector<GivenInput> inputs,
                      std::optional<std::string> target = std::nullopt) {
    return compute_capability(relations_pack(), key, inputs, target);
}

// For values written with their unit, as in "2 m/s", which are converted to the unit of the
// symbol's kind.
GivenInput text(std::string name, std::string value) {
    return {std::move(name), GivenValue::text(std::move(value))};
}

// For bare numbers, which are taken to be in the kind's own unit already.
GivenInput number(std::string name, double value) {
    return {std::move(name), GivenValue::real(value)};
}

TEST(RelationRoad, SolvesForTheOneSymbolWithoutValue) {
    // 300 cm^2 is 0.03 m^2, so Q = 2 * 0.03 = 0.06. The expected text shows the rounding of the
    // doubles, 0.030000000000000002 and 0.060000000000000005, and so also holds the way the
    // conversion is computed. The "requires" entries of the relation become one more assumption,
    // with underscores shown as spaces.
    ComputeResult result = compute("pipe_flow", {text("v", "2 m/s"), text("A", "300 cm^2")});
    EXPECT_EQ(
        write_compute_result(result),
        R"({"outcome":"SOLVED","message":"","value":0.060000000000000005,"unit":"m^3/s","solved_for":"Q",)"
        R"("si":[["v",2.0],["A",0.030000000000000002]],"target":"Q","phrase":"flow rate",)"
        R"("assumptions":["steady flow","the situation is: full pipe, no swirl"],)"
        R"("name":"Pipe flow","equation":"Q = v*A"})");
    // Where si has just names and values, inputs_read also keeps the unit and, as its note, the
    // text the caller wrote.
    ASSERT_EQ(result.inputs_read.size(), 2u);
    EXPECT_EQ(result.inputs_read[1].name, "A");
    EXPECT_EQ(result.inputs_read[1].unit, "m^2");
    EXPECT_DOUBLE_EQ(result.inputs_read[1].value, 0.03);
    EXPECT_EQ(result.inputs_read[1].note, "300 cm^2");
    // Solving for another symbol, named by its description.
    ComputeResult velocity =
        compute("pipe_flow", {number("Q", 6.0), text("A", "4")}, "Pipe Velocity");
    EXPECT_EQ(velocity.outcome, "SOLVED");
    // 6 / 4 = 1.5: the form for v divides Q by A, and the bare texts and numbers were read as
    // m^3/s and m^2.
    EXPECT_EQ(velocity.value, 1.5);
    EXPECT_EQ(velocity.target, "v");
    EXPECT_EQ(velocity.unit, "m/s");
}

// "area" finds A by its kind and "speed/" finds v by its kind with an empty role. "
// Cross-Section_Area " finds A by its description once it is trimmed, put in lower case and its
// underscore read as a space.
TEST(RelationRoad, InputsAreMatchedByNameKindLabelOrDescription) {
    // The later of two inputs for one symbol wins; the symbol keeps its place.
    ComputeResult result = compute(
        "pipe_flow",
        {text("area", "1 m^2"), text("speed/", "2.50000001"), text(" Cross-Section_Area ", "2")});
    EXPECT_EQ(result.outcome, "SOLVED");
    // 2.50000001 * 2: the second area is used, not the 1 m^2 given first.
    EXPECT_DOUBLE_EQ(*result.value, 5.00000002);
    // Three inputs for two symbols leave two entries, with A first because "area" was the first to
    // name it.
    ASSERT_EQ(result.si.size(), 2u);
    EXPECT_EQ(result.si[0].name, "A");
    EXPECT_EQ(result.si[0].value, 2.0);
    // The calculation above used all digits of 2.50000001, while the note rounds what it shows and
    // adds the unit that the caller left out.
    EXPECT_EQ(result.inputs_read[1].note, "2.5 m/s");
    EXPECT_EQ(result.inputs_read[0].note, "2 m^2");
    // A target given by a label's phrase.
    EXPECT_EQ(compute("pipe_flow", {number("v", 1), number("A", 1)}, "discharge").solved_for, "Q");
}

// These refusals come before a target is settled, so solved_for stays empty in each of them. That
// sets them apart from failures of the calculation, which name the symbol that was to be computed.
TEST(RelationRoad, RefusesWhatItCannotRead) {
    struct Case {
        std::string key;
        std::vector<GivenInput> inputs;
        std::optional<std::string> target;
        std::string message;
    };
    // An unknown name or unreadable value is reported even when other quantities are missing too:
    // with only v="fast" given, A is absent but not asked for. The lists describe a symbol by its
    // kind, with the role added unless it is plain, as in "length/inner", and not by its
    // description.
    const std::vector<Case> cases = {
        {"pipe_flow",
         {number("v", 1), text("D", "1")},
         std::nullopt,
         "'D' is not an input of pipe_flow. It takes: Q (flow rate, m^3/s), v (speed, m/s), "
         "A (area, m^2)."},
        {"gap",
         {text("zz", "1")},
         std::nullopt,
         "'zz' is not an input of gap. It takes: g (length, m), a (length, m), b (length/inner, "
         "m)."},
        {"pipe_flow",
         {text("v", "fast")},
         std::nullopt,
         "cannot read v='fast': give a number and a unit of speed (e.g. '3 m/s')."},
        {"pipe_flow",
         {text("v", "3 furlongs")},
         std::nullopt,
         "cannot read v='3 furlongs': give a number and a unit of speed (e.g. '3 m/s')."},
        {"pipe_flow",
         {text("v", "3 m")},
         std::nullopt,
         "v is a speed: its unit must be like m/s, not 'm'."},
        {"pipe_flow",
         {number("v", 1)},
         "depth",
         "target 'depth' is not a quantity of pipe_flow. It has: Q (flow rate, m^3/s), v (speed, "
         "m/s), A (area, m^2)."},
        {"pipe_flow",
         {number("v", 1), number("A", 1)},
         "speed/plain",
         "v is given as an input and asked for as the target."},
        {"pipe_flow",
         {number("v", 1), number("A", 1), number("Q", 1)},
         std::nullopt,
         "every quantity of pipe_flow is given; leave out the one to compute (or pass target=)."},
        // The symbols left without value all have defaults.
        {"warming",
         {number("T", 300)},
         std::nullopt,
         "every quantity of warming is given; leave out the one to compute (or pass target=)."},
    };
    for (const Case& c : cases) {
        // A missing target in the case stands for a call without one, not for an empty name.
        ComputeResult result = compute(c.key, c.inputs, c.target);
        EXPECT_EQ(result.outcome, "INVALID_INPUT") << c.message;
        EXPECT_EQ(result.message, c.message);
        EXPECT_FALSE(result.solved_for.has_value()) << c.message;
    }
}

TEST(RelationRoad, AsksForWhatIsMissing) {
    // Without inputs or a target, the left-hand side Q is taken as the one to compute, so just v
    // and A are asked for. Here a symbol is named by its description, and by its kind when it has
    // none.
    EXPECT_EQ(compute("pipe_flow", {}).message,
              "pipe_flow needs v (pipe velocity, m/s), A (cross-section area, m^2). Example: "
              "solve('pipe_flow', v='... m/s', A='... m^2').");
    // Two unknowns, neither the lhs: both are asked for, and the example names
    // every symbol but the lhs.
    ComputeResult result = compute("gap", {number("g", 1)});
    // g, the left-hand side, is given, so one of a and b would have to be the target, and nothing
    // tells which.
    EXPECT_EQ(result.outcome, "NEEDS_INPUT");
    EXPECT_EQ(result.message,
              "gap needs a (length, m), b (length, m). Example: solve('gap', a='... m', b='... "
              "m').");
    // With a target, the example leaves out that target instead of the left-hand side. It includes
    // v although v was already given, so that it shows a complete call.
    EXPECT_EQ(compute("pipe_flow", {number("v", 1)}, "A").message,
              "pipe_flow needs Q (flow rate, m^3/s). Example: solve('pipe_flow', Q='... m^3/s', "
              "v='... m/s').");
}

TEST(RelationRoad, DefaultsFillSymbolsButNeverTheTargetOrAGivenValue) {
    // A difference input drops its unit's offset; a default keeps it.
    ComputeResult result = compute("warming", {text("dT", "10 degC")});
    EXPECT_EQ(result.outcome, "SOLVED");
    EXPECT_DOUBLE_EQ(*result.value, 303.15);
    // The assumption that belongs to a default joins those of the relation, because the answer now
    // rests on it as well.
    EXPECT_EQ(result.assumptions, (std::vector<std::string>{"no losses", "room temperature"}));
    ASSERT_EQ(result.inputs_read.size(), 2u);
    // Filled symbols follow the given ones, and their note tells the reader that the value was not
    // an input.
    EXPECT_EQ(result.inputs_read[1].name, "T0");
    EXPECT_EQ(result.inputs_read[1].note, "default: room temperature");
    EXPECT_DOUBLE_EQ(result.inputs_read[1].value, 293.15);

    ComputeResult defaulted = compute("warming", {});
    // Both defaults are read with the offset of degC: 20 becomes 293.15 and 10 becomes 283.15.
    EXPECT_DOUBLE_EQ(*defaulted.value, 293.15 + 283.15);
    // The default of dT has no assumption text, so a general entry with the symbol's name takes
    // its place, and the note below ends after the colon.
    EXPECT_EQ(defaulted.assumptions,
              (std::vector<std::string>{"no losses", "room temperature", "default dT"}));
    EXPECT_EQ(defaulted.inputs_read.back().note, "default: ");

    // T0 has a default but is the target here, so the default must not fill it; otherwise nothing
    // would be left to compute. Only dT is filled, which gives 400 - 283.15 = 116.85.
    ComputeResult start = compute("warming", {number("T", 400)}, "T0");
    EXPECT_EQ(start.solved_for, "T0");
    EXPECT_DOUBLE_EQ(*start.value, 400 - 283.15);
    // A symbol whose kind the model lacks is the model's fault.
    EXPECT_EQ(compute("odd", {number("k", 1)}).outcome, "INTERNAL_ERROR");
}

TEST(RelationRoad, ExplainsFailuresWithTheRelationsName) {
    // Zero can be read, but the sign of Q is "positive", so the value is refused before v is
    // computed. The message repeats the input in the caller's own words.
    ComputeResult zero_flow = compute("pipe_flow", {text("Q", "0 m^3/s"), number("A", 1)});
    EXPECT_EQ(zero_flow.outcome, "INVALID_INPUT");
    EXPECT_EQ(zero_flow.message,
              "Pipe flow: flow rate (Q) must be greater than zero, but it was given as 0 m^3/s. "
              "Check this input.");
    // The target was already chosen and the inputs were read, so this refusal keeps solved_for and
    // si.
    EXPECT_EQ(zero_flow.solved_for, "v");
    ASSERT_EQ(zero_flow.si.size(), 2u);

    // The square root of 4 gives 2 and -2. The symbol x has no sign rule that would drop one of
    // them, so both are reported and neither is chosen.
    ComputeResult two = compute("square", {number("S", 4)});
    EXPECT_EQ(two.outcome, "AMBIGUOUS");
    EXPECT_EQ(two.message,
              "Square: these inputs allow 2 values of side (x): 2 m, -2 m. The formula alone "
              "cannot choose between them; use a capability or a condition that tells them "
              "apart.");

    // 1 - 3 = -2. Each input is fine by itself, since a and b have no sign rule; only the result
    // breaks the rule of g, so the message speaks of the inputs together.
    ComputeResult negative = compute("gap", {number("a", 1), number("b", 3)});
    EXPECT_EQ(negative.outcome, "INVALID_INPUT");
    EXPECT_EQ(negative.message,
              "Gap: with these inputs, gap (g) would come out as -2 m, which is impossible: it "
              "must be greater than zero. These inputs cannot all hold at once: check each value "
              "and its unit.");
    // Lost in its own rounding error: 0, which a positive gap cannot be.
    EXPECT_EQ(compute("gap", {number("a", 1.0000000000000002), number("b", 1)}).message,
              "Gap: with these inputs, gap (g) would come out as 0 m, which is impossible: it "
              "must be greater than zero. These inputs cannot all hold at once: check each value "
              "and its unit.");

    // 1e200 * 1e200 as a double would be infinity. The message still names about 1e400, so the
    // size of the result has to be known by some other way than the plain product.
    ComputeResult huge = compute("product", {number("u", 1e200), text("w", "1e200")});
    EXPECT_EQ(huge.outcome, "OUT_OF_SCOPE");
    EXPECT_EQ(huge.message,
              "Product: with these inputs, ratio (p) comes out at about 1e400, larger than the "
              "largest number this program can represent (about 1e308).");

    // Beyond the double range without a known sign.
    ComputeResult unsure = compute("swing", {number("u", 1e200)});
    EXPECT_EQ(unsure.outcome, "OUT_OF_SCOPE");
    EXPECT_EQ(unsure.message,
              "Swing: with these inputs swing (q) cannot be computed reliably: nearly equal "
              "quantities cancel in the formula and no digit of the result survives in double "
              "precision. Check each value and its unit.");

    // The form for A is Q times v to the power -1, a division by zero. v has no sign rule, so its
    // zero is not refused as an input, unlike the zero flow above, and the failure appears only
    // while solving.
    ComputeResult none = compute("pipe_flow", {number("Q", 1), number("v", 0)});
    EXPECT_EQ(none.outcome, "INVALID_INPUT");
    EXPECT_EQ(none.message,
              "Pipe flow: with these inputs, no real value of cross-section area (A) satisfies "
              "the formula (it would need, for example, the square root or logarithm of a "
              "negative number, or a division by zero). These inputs cannot all hold at once: "
              "check each value and its unit.");
}

// Doubles near 1e12 lie about 0.00012 apart, so a difference of 0.004 is uncertain by more than
// one percent. The subtraction itself succeeds; the point is that the few digits left must not be
// presented as a result.
TEST(RelationRoad, DigitsLostToCancellationAreOutOfScope) {
    // 1e12 + 4e-3 − 1e12: almost every digit cancels.
    ComputeResult result = compute("gap", {number("a", 1000000000000.004), number("b", 1e12)});
    EXPECT_EQ(result.outcome, "OUT_OF_SCOPE");
    EXPECT_EQ(result.message,
              "Gap: with these inputs gap (g) cannot be computed reliably: nearly equal "
              "quantities cancel in the formula. Give the inputs with more significant digits, "
              "or check that they are not almost equal by mistake.");
    // The inputs and the target were valid, so the target is still named although no value is
    // given.
    EXPECT_EQ(result.solved_for, "g");

    // The limit of 1e-5 itself still passes, and the next double above it does not.
    EXPECT_FALSE(digits_lost(1e-5));
    EXPECT_TRUE(digits_lost(std::nextafter(1e-5, 1.0)));
    // An unknown error estimate does not count as lost digits. This is the opposite of the
    // residual check for native procedures, where NaN fails.
    EXPECT_FALSE(digits_lost(std::nan("")));

    // Dereferenced without a check: the key is in the document, and if loading failed
    // relations_pack has already recorded the error.
    const pack::Relation& gap = *find_relation(relations_pack(), "gap");
    // g is first in the relation's order, so entry 0 is the symbol with the description "gap" that
    // the messages quote.
    const pack::RelationSymbol& g = gap.symbols[0];
    // A relative error of 3e-4 leaves about 3.5 decimal digits, which is rounded down to 3, so
    // 0.0123456 is shown as 0.0123.
    EXPECT_EQ(lost_digits_message(gap, g, "m", 0.0123456, 3e-4),
              "Gap: with these inputs only about 3 significant digits of gap (g) are certain "
              "(nearly equal quantities cancel in the formula): gap ≈ 0.0123 m. Give the inputs "
              "with more significant digits, or check that they are not almost equal by "
              "mistake.");
    // An error of 3e-3 leaves about 2.5 digits, hence 2, and 12.3456 becomes 12. The unit "1"
    // marks a pure number and is not printed.
    EXPECT_EQ(lost_digits_message(gap, g, "1", 12.3456, 3e-3),
              "Gap: with these inputs only about 2 significant digits of gap (g) are certain "
              "(nearly equal quantities cancel in the formula): gap ≈ 12. Give the inputs with "
              "more significant digits, or check that they are not almost equal by mistake.");
    // At 0.05 just over one digit is left. That is too little to show, so the sentence names no
    // value at all.
    EXPECT_EQ(lost_digits_message(gap, g, "m", 1.0, 0.05),
              "Gap: with these inputs gap (g) cannot be computed reliably: nearly equal "
              "quantities cancel in the formula. Give the inputs with more significant digits, "
              "or check that they are not almost equal by mistake.");
}

// The document does not mark this relation as dimensionally consistent, so it gives no answer even
// for a good input. The description stays in the result while the message is empty, and the phrase
// falls back to the kind "length" because z has no description.
TEST(RelationRoad, ARelationNotDimensionallyConsistentIsTheModelsFault) {
    ComputeResult result = compute("rough", {number("y", 2)});
    EXPECT_EQ(write_compute_result(result),
              R"({"outcome":"INTERNAL_ERROR","message":"","value":null,"unit":"m",)"
              R"("solved_for":"z","si":[["y",2.0]],"target":"z","phrase":"length","name":"Rough",)"
              R"("equation":"z = y"})");
}

// Tries 8 * 17 * 12 * 5 = 8160 requests. It does not check which answer is right, only that each
// request ends in a known outcome and that the rules below hold for it.
TEST(RelationRoad, EveryCombinationOfOddInputsEndsInAnOutcome) {
    const std::vector<std::string> keys = {"pipe_flow", "square",  "gap", "product",
                                           "rough",     "warming", "odd", "ohm"};
    // Besides symbol names there is a kind, a kind with a role, a label and an empty name, so the
    // different ways of matching are tried as well.
    const std::vector<std::string> names = {"Q",         "v",  "A", "x",     "S",
                                            "a",         "b",  "g", "p",     "u",
                                            "T",         "dT", "k", "speed", "length/inner",
                                            "discharge", ""};
    // Covers both zeros, a negative, a value near the upper end of the double range, the smallest
    // positive double, NaN and infinity, then texts with units, an overflowing text, an empty text
    // and JSON null.
    const std::vector<GivenValue> values = {
        GivenValue::real(0.0),      GivenValue::real(-0.0),   GivenValue::real(-3.0),
        GivenValue::real(1e308),    GivenValue::real(5e-324), GivenValue::real(std::nan("")),
        GivenValue::real(HUGE_VAL), GivenValue::text("2 cm"), GivenValue::text("-1e400 m^2"),
        GivenValue::text("1 degC"), GivenValue::text(""),     GivenValue::json(json::Value())};
    const std::vector<std::optional<std::string>> targets = {std::nullopt, "Q", "a", "zz", ""};
    const std::vector<std::string> outcomes = {"SOLVED",         "NEEDS_INPUT", "INVALID_INPUT",
                                               "INTERNAL_ERROR", "AMBIGUOUS",   "OUT_OF_SCOPE"};
    for (const std::string& key : keys)
        for (const std::string& first : names)
            for (const GivenValue& value : values)
                for (const std::optional<std::string>& target : targets) {
                    // Only gap has a symbol b; in the other relations this second input matches
                    // nothing. When the first name is b as well, or "length/inner" in gap, the
                    // same symbol is given twice and the later 2 counts.
                    ComputeResult result =
                        compute(key, {{first, value}, {"b", GivenValue::integer(2)}}, target);
                    EXPECT_NE(std::ranges::find(outcomes, result.outcome), outcomes.end())
                        << key << " " << first;
                    // A solved result needs no message, and an internal error may have an empty
                    // one. The other outcomes ask the caller to do something, so they have to say
                    // what.
                    if (result.outcome != "SOLVED" && result.outcome != "INTERNAL_ERROR") {
                        EXPECT_FALSE(result.message.empty()) << key << " " << first;
                    }
                    // Infinity or NaN must never be shown as a value, whatever the outcome is.
                    if (result.value) {
                        EXPECT_TRUE(std::isfinite(*result.value));
                    }
                }
}

// The order of the steps matters because one text can fit several of them. Where a step needs a
// single match, two symbols that fit count as no match, so nothing is picked by chance.
TEST(ResolveSymbol, TriesNameThenKindThenLabelThenDescription) {
    pack::EnginePack pack;
    auto symbol = [](std::string name, std::string kind, std::string role, std::string desc) {
        return pack::RelationSymbol{name, kind, role, "any", desc, {}};
    };
    // One symbol has the kind speed and two have flow_rate. A kind alone can therefore decide for
    // v but not between the two flows.
    std::vector<pack::RelationSymbol> symbols = {symbol("v", "speed", "plain", "pipe velocity"),
                                                 symbol("Q_in", "flow_rate", "in", "inflow"),
                                                 symbol("Q_out", "flow_rate", "out", "")};
    // Holds symbols and pack by reference, so the labels and the symbol added further down take
    // part in the later calls.
    auto resolve = [&](std::string_view text) { return resolve_symbol(symbols, pack, text); };
    // Spaces around the text and the case of letters do not matter for a kind or a description,
    // and an underscore in a description reads as a space.
    for (std::string_view text : {"v", "speed", "Speed", " SPEED ", "speed/plain", "speed/",
                                  "Pipe Velocity", " Pipe_Velocity "})
        EXPECT_EQ(resolve(text), "v") << text;
    EXPECT_EQ(resolve("flow_rate/in"), "Q_in");
    EXPECT_EQ(resolve("flow_rate"), std::nullopt);    // two symbols of that kind
    EXPECT_EQ(resolve("Speed/plain"), std::nullopt);  // kind/role exactly as written
    // A role written out must fit. The kind alone would be enough to find v, but it is not used as
    // a way out here.
    EXPECT_EQ(resolve("speed/in"), std::nullopt);
    // Symbol names keep their case, since a formula may use v and V for different quantities.
    EXPECT_EQ(resolve("V"), std::nullopt);

    // A label decides between symbols of one kind by its role, or by the kind
    // alone when no symbol has that role; a label found ends the search.
    pack.labels["outflow"] = {"flow_rate", "out"};
    // No symbol has the role plain with this kind, and the kind alone fits both flows, so this
    // label finds nothing.
    pack.labels["discharge"] = {"flow_rate", "plain"};
    // No symbol has the role slow, but only one has the kind speed, so this label still leads to
    // v.
    pack.labels["pace"] = {"speed", "slow"};
    // This phrase is also the description of Q_in. The label comes first and points to a kind that
    // no symbol has, and the search ends there without trying the description.
    pack.labels["inflow"] = {"length", "plain"};
    EXPECT_EQ(resolve("Outflow"), "Q_out");
    EXPECT_EQ(resolve("discharge"), std::nullopt);
    EXPECT_EQ(resolve("pace"), "v");
    EXPECT_EQ(resolve("inflow"), std::nullopt);
    // A second symbol of kind speed: the kind no longer decides, the name does.
    symbols.push_back(symbol("w", "speed", "plain", "wind"));
    EXPECT_EQ(resolve("speed"), std::nullopt);
    // The exact name comes first, so it is not affected by how many symbols share a kind.
    EXPECT_EQ(resolve("v"), "v");
    // The description is still unique, because the new symbol is described as "wind".
    EXPECT_EQ(resolve("pipe velocity"), "v");
}

}  // namespace
}  // namespace ko::engine
