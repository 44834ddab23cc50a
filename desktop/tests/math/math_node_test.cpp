/*
 * Checks the rules for formula trees held as JSON arrays, in which the first element names the
 * kind and the rest are its arguments. Small trees go through a parsing helper into the validator,
 * which returns nothing for a good tree or the text of its first fault. A row built from loose
 * nodes is then written out and validated in turn. Last, the same validator runs over the display
 * data carried with the program, so a change to the rules is also tried on real formulas.
 */
#include "math/math_node.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/pack_data.h"
#include "json/reader.h"
#include "json/writer.h"

namespace korvel::desktop {
namespace {

std::optional<std::string> validate(std::string_view text) {
    auto value = ko::json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return validate_math_node(*value);
}

// These trees mark how lenient the rules are. The limits of "L" may be null, "q" takes one node or
// two, and "f", "q", "m", "t" and "g" tolerate surplus arguments. An accent name has to be a text
// but not a known one, so "squiggle" passes. Delimiters may be empty and a space may be negative.
TEST(ValidateMathNode, WellFormedTrees) {
    const char* trees[] = {
        R"j(["g",[]])j",
        R"j(["g",[["i","L"],["o","="],["i","λ"],["i","W"]]])j",
        R"j(["L","∑",null,null])j",
        R"j(["L","min",["i","j"],["n","10"]])j",
        R"j(["m",[[["n","1"]]],"(",")",9])j",
        R"j(["m",[],"",""])j",
        R"j(["f",["n","1"],["n","2"],"anything",4])j",
        R"j(["f",["n","1"],["n","2"],0])j",
        R"j(["q",["n","2"],["n","3"],"extra"])j",
        R"j(["q",["n","2"]])j",
        R"j(["^_",["i","a"],["n","1"],["n","2"]])j",
        R"j(["a","hat",["i","p"]])j",
        R"j(["a","squiggle",["i","p"]])j",
        R"j(["d","⌈","⌉",["i","x"]])j",
        R"j(["d","","|",["i","x"]])j",
        R"j(["s",0.25])j",
        R"j(["s",-1])j",
        R"j(["t","if",5])j",
        R"j(["g",[["i","x"]],"ignored"])j",
    };
    for (const char* tree : trees) EXPECT_EQ(validate(tree), std::nullopt) << tree;
}

// The count in a message leaves out the kind, so ["q"] has 0 arguments. A known kind with an
// unsuitable count is reported as unknown, but "g", "i" and "s" without an argument name what they
// lack, as in "g: row". "not a node" quotes the offending value alone: a row holding 5 gives "not
// a node: 5", not the whole row.
TEST(ValidateMathNode, FaultsAndTheirMessages) {
    struct Case {
        const char* tree;
        const char* fault;
    };
    const Case cases[] = {
        {"null", "not a node: null"},
        {"[]", "not a node: []"},
        {"[1,2]", "not a node: [1,2]"},
        {R"j({"g":[]})j", R"(not a node: {"g":[]})"},
        {R"j(["g",[["i","x"],5]])j", "not a node: 5"},
        {R"j(["x",1])j", "unknown node x with 1 arguments"},
        {R"j(["G",[]])j", "unknown node G with 1 arguments"},
        {R"j(["",1])j", "unknown node  with 1 arguments"},
        {R"j(["gg",[]])j", "unknown node gg with 1 arguments"},
        {R"j(["^_",["i","a"],["n","1"]])j", "unknown node ^_ with 2 arguments"},
        {R"j(["f",["n","1"]])j", "unknown node f with 1 arguments"},
        {R"j(["q"])j", "unknown node q with 0 arguments"},
        {R"j(["m",[],"("])j", "unknown node m with 2 arguments"},
        {R"j(["_",["i","a"]])j", "unknown node _ with 1 arguments"},
        {R"j(["^",["i","a"],["n","1"],["n","2"]])j", "unknown node ^ with 3 arguments"},
        {R"j(["L","∑",null])j", "unknown node L with 2 arguments"},
        {R"j(["a","hat",["i","p"],1])j", "unknown node a with 3 arguments"},
        {R"j(["d","(",")"])j", "unknown node d with 2 arguments"},
        {R"j(["g"])j", "g: row"},
        {R"j(["g",3])j", "g: row"},
        {R"j(["i"])j", "i: text"},
        {R"j(["i",5])j", "i: text"},
        {R"j(["k",null])j", "k: text"},
        {R"j(["s","1"])j", "s: em"},
        {R"j(["s"])j", "s: em"},
        {R"j(["s",1e999])j", "s: em"},
        {R"j(["L",7,null,null])j", "L: text"},
        {R"j(["L","∑",5,null])j", "not a node: 5"},
        {R"j(["L","∑",null,[]])j", "not a node: []"},
        {R"j(["a",1,["i","p"]])j", "a: text"},
        {R"j(["d","(",1,["i","x"]])j", "d: text"},
        {R"j(["d","(",")",["i"]])j", "i: text"},
        {R"j(["m",[[["n","1"]],2],"(",")"])j", "m: row"},
        {R"j(["m",{},"(",")"])j", "m: rows"},
        {R"j(["m",[[["n","1"]]],1,")"])j", "m: text"},
        {R"j(["m",[[["n"]]],1,")"])j", "n: text"},  // cells before delimiters
        {R"j(["g",[["i"],["x",1]]])j", "i: text"},  // the first fault wins
        {R"j(["f",["n","1"],["o"]])j", "o: text"},
        {R"j(["q",["n","2"],["p"]])j", "p: text"},
        {R"j(["^_",["i","a"],["n","1"],["r"]])j", "r: text"},
    };
    // The optional is compared with the fault by its content, and an empty one equals no text, so
    // a tree that is wrongly accepted fails here too.
    for (const Case& c : cases) EXPECT_EQ(validate(c.tree), c.fault) << c.tree;
}

// The nodes go unchanged and in order into the list of a single "g". An empty list still gives a
// complete node, ["g",[]], which WellFormedTrees accepts.
TEST(GroupNode, MakesAValidRowOfItsNodes) {
    ko::json::Array nodes{ko::json::Value::array({ko::json::Value::string("i"), ko::json::Value::string("x")}),
                          ko::json::Value::array({ko::json::Value::string("o"), ko::json::Value::string("′")})};
    ko::json::Value row = group_node(nodes);
    EXPECT_EQ(ko::json::write_compact(row), R"(["g",[["i","x"],["o","′"]]])");
    EXPECT_EQ(validate_math_node(row), std::nullopt);
    EXPECT_EQ(ko::json::write_compact(group_node({})), R"(["g",[]])");
}

TEST(MathTrees, EveryTreeOfTheCarriedDisplayDataIsWellFormed) {
    const PackData* pack = pack_data("industrial_engineering");
    ASSERT_NE(pack, nullptr);
    ASSERT_FALSE(pack->caps.empty());
    // The totals keep the loop from passing on nothing: if the trees were missing from the data,
    // no validation would run and no check inside would fail. A change in the number of carried
    // trees needs new totals below.
    std::size_t formulas = 0, conditions = 0;
    for (const auto& [key, cap] : pack->caps) {
        SCOPED_TRACE(key);
        if (cap.math) {
            ++formulas;
            EXPECT_EQ(validate_math_node(*cap.math), std::nullopt);
        }
        // The list of condition trees may be shorter than the conditions, and an entry may be
        // empty; such entries are skipped and not counted.
        EXPECT_LE(cap.cond_math.size(), cap.conditions.size());
        for (const auto& tree : cap.cond_math)
            if (tree) {
                ++conditions;
                EXPECT_EQ(validate_math_node(*tree), std::nullopt);
            }
    }
    EXPECT_EQ(formulas, 94u);
    EXPECT_EQ(conditions, 126u);
}

}  // namespace
}  // namespace korvel::desktop
