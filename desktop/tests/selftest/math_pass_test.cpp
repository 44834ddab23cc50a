// The MATH pass's counting and its check of one tree, with fixed fake metrics;
// then the pass itself on the carried model with the window's fonts.
#include "selftest/math_pass.h"

#include <gtest/gtest.h>

#include "json/reader.h"
#include "math/fake_math_fonts.h"
#include "selftest/typeset_check.h"

namespace korvel::desktop {
namespace {

// A helper that returns a value cannot use ASSERT, so a bad text is reported and a default value
// takes the place of the missing one.
ko::json::Value tree(const std::string& text) {
    auto value = ko::json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(ko::json::Value());
}

TEST(TypesetCheck, ValidatesThenRejectsBoxesThatCannotBeDrawn) {
    const FakeMathFonts fonts;
    // In the messages for "s" nodes the first number is the node's ems times the size: -1 at 21
    // gives -21, and 0.1 at -1 gives -0.1. 1e30 at 1e10 would be 1e40, above the largest float of
    // about 3.4e38, hence inf.
    const struct {
        const char* tree;
        float size;
        std::string error;  // empty: success
    } rows[] = {
        {R"j(["g",[["i","x"]]])j", 21.0F, ""},
        // the validation fault unchanged
        {R"j(["s","1"])j", 21.0F, "s: em"},
        {R"j(["g",[["x",1]]])j", 21.0F, "unknown node x with 1 arguments"},
        // nothing to draw
        {R"j(["g",[]])j", 21.0F, "empty or not finite: 0 x 0+0"},
        {R"j(["s",-1])j", 21.0F, "empty or not finite: -21 x 0+0"},
        // 1e30 em at 1e10 points overflows single precision
        {R"j(["s",1e30])j", 1e10F, "empty or not finite: inf x 0+0"},
        // shortest float texts
        {R"j(["s",0.1])j", -1.0F, "empty or not finite: -0.1 x 0+0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tree);
        const auto checked = typeset_check(fonts, tree(row.tree), row.size);
        if (row.error.empty()) {
            // The streamed error is evaluated only when the assertion fails, so error() is not
            // called on a result that holds a value.
            ASSERT_TRUE(checked.has_value()) << checked.error();
            EXPECT_FLOAT_EQ(checked->width, 10.5F);
            EXPECT_FLOAT_EQ(checked->height, 0.54F * 21);
        } else {
            ASSERT_FALSE(checked.has_value());
            EXPECT_EQ(checked.error(), row.error);
        }
    }
}

// An absent math leaves the formula tree unset. An empty entry in cond_math keeps its place in the
// list, and the list may be shorter than the number of conditions.
CapData capability(std::vector<EqPiece> eq, std::optional<std::string> math, unsigned conditions,
                   std::vector<std::optional<std::string>> cond_math) {
    CapData cap;
    cap.name = "c";
    cap.eq = std::move(eq);
    if (math) cap.math = tree(*math);
    for (unsigned i = 0; i < conditions; ++i)
        cap.conditions.push_back(ko::json::Value::string("x > 0"));
    for (const auto& t : cond_math) {
        cap.cond_math.push_back(t ? std::optional(tree(*t)) : std::nullopt);
    }
    return cap;
}

TEST(CountTypesetMath, FormulasConditionsAndFailures) {
    PackData data;
    const std::string good = R"j(["g",[["i","x"]]])j";
    // an equation without a tree is shown as text, not failed
    data.caps["text_only"] = capability({{"Q = x", 0}}, std::nullopt, 2, {});
    data.caps["good"] = capability({}, good, 3, {good, std::nullopt, R"j(["g",[]])j"});
    data.caps["bad"] = capability({{"y", 0}}, R"j(["s","1"])j", 1, {good});
    data.caps["nothing"] = capability({}, std::nullopt, 0, {});
    const std::vector<std::string> keys = {"good", "bad", "text_only", "nothing", "absent"};
    const MathCounts counts = count_typeset_math(FakeMathFonts(), "m", data, keys);
    // Formulas are counted for good, bad and text_only, which have an equation or a tree;
    // "nothing" has neither and "absent" is not in the data. Only good typesets. Conditions add up
    // to 3 + 1 + 2 = 6, and two of their trees typeset: the first of good and the one of bad,
    // which counts although the formula of bad fails.
    EXPECT_EQ(counts.formulas, 3U);
    EXPECT_EQ(counts.typeset, 1U);
    EXPECT_EQ(counts.conditions, 6U);
    EXPECT_EQ(counts.conditions_with_typeset_math, 2U);
    // Failures follow the order of the key list, so good comes before bad.
    EXPECT_EQ(counts.failures,
              (std::vector<std::string>{"m/good (condition): empty or not finite: 0 x 0+0",
                                        "m/bad: s: em"}));
}

// The self-test on the carried model expects the same four counts in its MATH line, so a change to
// the model's formulas or conditions has to be made in both places.
TEST(MathPass, TheCarriedModelTypesetsWhole) {
    const MathCounts counts = run_math_pass();
    EXPECT_EQ(counts.formulas, 94U);
    EXPECT_EQ(counts.typeset, 94U);
    EXPECT_EQ(counts.conditions, 250U);
    EXPECT_EQ(counts.conditions_with_typeset_math, 126U);
    EXPECT_EQ(counts.failures, std::vector<std::string>{});
}

TEST(MathPass, CapabilitiesInIndexOrder) {
    const PackData* data = pack_data("industrial_engineering");
    // The next call dereferences the pointer, so a missing model has to end the test here.
    ASSERT_NE(data, nullptr);
    const std::vector<std::string> keys =
        capabilities_in_index_order("industrial_engineering", *data);
    EXPECT_EQ(keys.size(), 94U);
    EXPECT_EQ(keys, capabilities_in_index_order("industrial_engineering", *data));  // stable
}

}  // namespace
}  // namespace korvel::desktop
