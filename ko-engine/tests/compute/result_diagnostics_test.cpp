// The sentences that explain why a relation gave no single value.
#include "engine/result_diagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ko::engine {
namespace {

// The third member is fixed at "plain" and the last one left empty, so the entries below differ
// just in name, kind, sign and description.
pack::RelationSymbol symbol(std::string name, std::string kind, std::string sign,
                            std::string desc) {
    return {std::move(name), std::move(kind), "plain", std::move(sign), std::move(desc), {}};
}

// GoogleTest constructs a new fixture for each TEST_F, so the test that clears pack.kinds does not
// take the units away from the others.
struct Diagnostics : ::testing::Test {
    Diagnostics() {
        pack.kinds["flow_rate"] = {"flow_rate", {}, "m^3/s", false};
        pack.kinds["pipe_length"] = {"pipe_length", {}, "m", false};
        // A unit of "1" marks a pure number: the expected texts write n as "-1", with no unit
        // after it.
        pack.kinds["ratio"] = {"ratio", {}, "1", false};
    }

    std::string diagnose(const SolveFailure& failure, const SymbolNotes& notes = {}) const {
        return diagnose_result(symbols, pack, failure, notes);
    }

    pack::EnginePack pack;
    // The entries take different routes to their wording. Q and n bring a description; L has none
    // and is named after its kind, pipe_length becoming "pipe length". The kind of k is not in
    // pack.kinds, so k gets a name but no unit.
    std::vector<pack::RelationSymbol> symbols = {
        symbol("Q", "flow_rate", "positive", "flow rate"),
        symbol("L", "pipe_length", "nonnegative", ""),
        symbol("n", "ratio", "any", "number of turns"),
        symbol("k", "unlisted_kind", "positive", ""),
    };
};

TEST_F(Diagnostics, EachFailureHasItsSentence) {
    const std::string cannot_hold =
        "These inputs cannot all hold at once: check each value and its unit.";
    struct Case {
        SolveFailure failure;
        std::string text;
    };
    // OutOfRange and ImpossibleSign carry a base-ten exponent, since the number itself may not fit
    // a double. The text rounds it down: 308.9 gives 1e308 and -400.3 gives 1e-401, where cutting
    // toward zero would give 1e-400. In ImpossibleSign the middle number is the sign, so -1.0 with
    // 320.0 reads -1e320. RejectedBySign quotes just the first of its candidates, while Several
    // lists its values in the given order.
    const std::vector<Case> cases = {
        {SignViolation{"L", -2.5},
         "pipe length (L) must be zero or more, but it was given as -2.5 m. Check this input."},
        {SignViolation{"n", -1.0},
         "number of turns (n) must be valid, but it was given as -1. Check this input."},
        {RejectedBySign{"Q", {-2.71828, -3.0}},
         "with these inputs, flow rate (Q) would come out as -2.718 m^3/s, which is impossible: "
         "it must be greater than zero. " +
             cannot_hold},
        {NoValue{"k"},
         "with these inputs, no real value of unlisted kind (k) satisfies the formula (it would "
         "need, for example, the square root or logarithm of a negative number, or a division by "
         "zero). " +
             cannot_hold},
        {Several{"n", {2.0, -2.0}},
         "these inputs allow 2 values of number of turns (n): 2, -2. The formula alone cannot "
         "choose between them; use a capability or a condition that tells them apart."},
        {Several{"Q", {1.23456, 1e-7, 2e20}},
         "these inputs allow 3 values of flow rate (Q): 1.235 m^3/s, 1e-07 m^3/s, 2e+20 m^3/s. "
         "The formula alone cannot choose between them; use a capability or a condition that "
         "tells them apart."},
        {OutOfRange{"L", -400.3},
         "with these inputs, pipe length (L) comes out at about 1e-401 m, smaller than the "
         "smallest number this program can represent (about 1e-308): it is effectively zero."},
        {OutOfRange{"L", 308.9},
         "with these inputs, pipe length (L) comes out at about 1e308 m, larger than the largest "
         "number this program can represent (about 1e308)."},
        {OutOfRange{"n", 0.0},
         "with these inputs, number of turns (n) comes out at about 1e0, larger than the largest "
         "number this program can represent (about 1e308)."},
        {Unreliable{"Q"},
         "with these inputs flow rate (Q) cannot be computed reliably: nearly equal quantities "
         "cancel in the formula and no digit of the result survives in double precision. Check "
         "each value and its unit."},
        {ImpossibleSign{"L", -1.0, 320.0},
         "with these inputs, pipe length (L) would come out at about -1e320 m, which is "
         "impossible: it must be zero or more. " +
             cannot_hold},
        {ImpossibleSign{"k", 1.0, 310.5},
         "with these inputs, unlisted kind (k) would come out at about 1e310, which is "
         "impossible: it must be greater than zero. " +
             cannot_hold},
    };
    for (const Case& c : cases)
        EXPECT_EQ(diagnose(c.failure), c.text);
}

TEST_F(Diagnostics, ASignViolationQuotesTheInputAsGiven) {
    // Zero breaks the sign "positive" but would satisfy "nonnegative". The note already holds its
    // unit and is copied as it stands, so m^3/s appears once.
    EXPECT_EQ(diagnose(SignViolation{"Q", 0.0}, {{"Q", "0 m^3/s"}}),
              "flow rate (Q) must be greater than zero, but it was given as 0 m^3/s. Check this "
              "input.");
    EXPECT_EQ(diagnose(SignViolation{"L", -1.0}, {{"L", "default: a straight pipe"}}),
              "pipe length (L) must be zero or more, but it was given as default: a straight "
              "pipe. Check this input.");
}

TEST_F(Diagnostics, WithoutItsSymbolOrValuesThereIsNoSentence) {
    // No symbol is called z, so there is nothing to name and the result is an empty string.
    EXPECT_EQ(diagnose(NoValue{"z"}), "");
    EXPECT_EQ(diagnose(RejectedBySign{"Q", {}}), "");
    EXPECT_EQ(diagnose(Several{"Q", {}}), "");
    // An empty kinds table shows no unit.
    pack.kinds.clear();
    // The name survives the cleared table because it comes from the kind text stored in the
    // symbol; just the "m" is lost.
    EXPECT_EQ(diagnose(SignViolation{"L", -2.5}),
              "pipe length (L) must be zero or more, but it was given as -2.5. Check this input.");
}

TEST(ValueWithUnit, WritesFourSignificantDigits) {
    EXPECT_EQ(value_with_unit(2.71828, "m"), "2.718 m");
    // An empty unit adds no trailing space.
    EXPECT_EQ(value_with_unit(2.71828, ""), "2.718");
    EXPECT_EQ(value_with_unit(123456.0, "s"), "1.235e+05 s");
    EXPECT_EQ(value_with_unit(0.0, "K"), "0 K");
}

}  // namespace
}  // namespace ko::engine
