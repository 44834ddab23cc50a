/*
 * Checks the reader of a model's display data: which documents fail, which fields may be absent
 * and what they default to, and how repeated keys are treated. Records and maps follow different
 * rules: a field given twice in a record is an error, while a map keeps its last entry. Most tests
 * wrap one capability with document_with and look it up as "k". The last one goes through
 * pack_data to the bundled document and its cached result.
 */
#include "data/pack_data.h"

#include <gtest/gtest.h>

#include <string>

#include "json/reader.h"
#include "json/writer.h"

namespace korvel::desktop {
namespace {

// A document around one capability object (and any further top-level members).
std::string document_with(const std::string& cap, const std::string& more = "") {
    // The text in more lands directly before "caps", so it must be empty or end with a comma. The
    // closing braces end the caps map and then the document.
    return R"({"id":"m","display":"M",)" + more + R"("caps":{"k":)" + cap + "}}";
}

TEST(ReadPackData, DocumentsThatDoNotRead) {
    struct Case {
        const char* what;
        std::string text;
        const char* error_part;
    };
    // The style cases mark out the accepted numbers: 256 and -1 lie just outside 0 to 255, while
    // 3.0 and 1e0 have whole values but are not written as integers. Pairs are strict too: an eq
    // piece or example value with an element too few or too many fails.
    const Case cases[] = {
        {"no id", R"({"display":"M","caps":{}})", "missing field `id`"},
        {"no display", R"({"id":"m","caps":{}})", "missing field `display`"},
        {"no caps", R"({"id":"m","display":"M"})", "missing field `caps`"},
        {"caps twice", R"({"id":"m","display":"M","caps":{},"caps":{}})", "duplicate field `caps`"},
        {"text after the document", R"({"id":"m","display":"M","caps":{}} x)", ""},
        {"not JSON", "{", ""},
        {"a capability without name", document_with(R"({"kind":"procedure"})"), "struct CapData"},
        {"a capability key twice in one record", document_with(R"({"name":"a","kind":"x","kind":"y"})"),
         "duplicate field `kind` in struct CapData"},
        {"a capability of the wrong type", document_with("[]"), "expected struct CapData"},
        {"style 256", document_with(R"({"name":"a","eq":[["x",256]]})"), "eq"},
        {"style -1", document_with(R"({"name":"a","eq":[["x",-1]]})"), "eq"},
        {"style 3.0", document_with(R"({"name":"a","eq":[["x",3.0]]})"), "eq"},
        {"style 1e0", document_with(R"({"name":"a","eq":[["x",1e0]]})"), "eq"},
        {"an eq piece of three", document_with(R"({"name":"a","eq":[["x",0,0]]})"), "eq"},
        {"an example value of one", document_with(R"({"name":"a","example":{"x":["1"]}})"), "example"},
        {"an example value of three", document_with(R"({"name":"a","example":{"x":["1","",""]}})"), "example"},
        {"an output unit null", document_with(R"({"name":"a","outputs":[{"unit":null}]})"), "struct Output"},
        {"an explanation of the wrong type", R"({"id":"m","display":"M","caps":{},"explain":{"k":1}})",
         "struct Explain"},
        {"an explanation text of the wrong type",
         R"({"id":"m","display":"M","caps":{},"explain":{"k":{"short":1}}})", "struct Explain"},
        {"a target of the wrong type", document_with(R"({"name":"a","target":3})"), "target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto read = read_pack_data(c.text);
        ASSERT_FALSE(read.has_value());
        // Cases with an empty error_part match any message, so for them only the failure itself
        // counts.
        EXPECT_NE(read.error().find(c.error_part), std::string::npos) << read.error();
    }
}

// Keys this reader doesn't use are passed over whatever their type, so "field" may be a number and
// "summary" a list here, although the document must still be valid JSON.
TEST(ReadPackData, OptionalTopLevelKeysDefaultAndOthersAreSkipped) {
    auto read = read_pack_data(
        R"({"id":"m","display":"M","field":5,"summary":[],"topics":"anything","other":null,"caps":{}})");
    ASSERT_TRUE(read.has_value()) << read.error();
    EXPECT_EQ(read->id, "m");
    EXPECT_EQ(read->display, "M");
    EXPECT_EQ(read->dist, "");
    EXPECT_EQ(read->version, "");
    EXPECT_TRUE(read->caps.empty());
    EXPECT_TRUE(read->explain.empty());
}

// The name is the one field a capability must have. Absent texts read as empty strings and absent
// lists as empty, while math and target stay without a value.
TEST(ReadPackData, CapabilityWithOnlyNameTakesEveryDefault) {
    auto read = read_pack_data(document_with(R"({"name":"A"})"));
    ASSERT_TRUE(read.has_value()) << read.error();
    const CapData& cap = read->caps.at("k");
    EXPECT_EQ(cap.name, "A");
    EXPECT_EQ(cap.kind, "");
    EXPECT_EQ(cap.purpose, "");
    EXPECT_EQ(cap.question, "");
    EXPECT_TRUE(cap.eq.empty());
    EXPECT_TRUE(cap.conditions.empty());
    EXPECT_TRUE(cap.outputs.empty());
    EXPECT_TRUE(cap.cond_math.empty());
    EXPECT_FALSE(cap.math.has_value());
    EXPECT_TRUE(cap.example.empty());
    EXPECT_FALSE(cap.target.has_value());
}

TEST(ReadPackData, MapsKeepTheLaterEntry) {
    auto read = read_pack_data(R"({"id":"m","display":"M",)"
                               R"("caps":{"k":{"name":"first"},"k":{"name":"later","example":{"x":["1",""],"x":["2","u"]}}},)"
                               R"("explain":{"k":{"short":"a"},"k":{"standard":"b"}}})");
    ASSERT_TRUE(read.has_value()) << read.error();
    const CapData& cap = read->caps.at("k");
    EXPECT_EQ(cap.name, "later");
    // The first "x" was ["1",""]; the later pair replaces both its value and its unit.
    EXPECT_EQ(cap.example.at("x"), (std::pair<std::string, std::string>{"2", "u"}));
    const Explain& explain = read->explain.at("k");
    // The later entry replaces the earlier one whole and is not merged with it, so the short text
    // "a" is gone.
    EXPECT_FALSE(explain.short_text.has_value());
    EXPECT_EQ(explain.standard, "b");
}

TEST(ReadPackData, FieldsReadAsWritten) {
    // Mixes present, null and absent members in one capability, since each optional field has to
    // treat null like absence.
    auto read = read_pack_data(document_with(
        R"({"name":"A","kind":"procedure","eq":[["Q",0],["BE",2],["2",1],["x",3]],)"
        R"("conditions":["c1",7,"c3"],"outputs":[{},{"symbol":"s","meaning":"m","unit":"kg"}],)"
        R"("math":null,"cond_math":[["g",[]],null],"target":null})",
        R"("explain":{"k":{"short":null}},)"));
    ASSERT_TRUE(read.has_value()) << read.error();
    const CapData& cap = read->caps.at("k");
    ASSERT_EQ(cap.eq.size(), 4u);
    EXPECT_EQ(cap.eq[1].text, "BE");
    EXPECT_EQ(cap.eq[1].style, 2);
    EXPECT_EQ(cap.eq[2].style, 1);
    EXPECT_EQ(cap.eq[3].style, 3);  // read; drawn plain
    EXPECT_EQ(cap.conditions.size(), 3u);
    // Conditions are kept as JSON values, not turned into strings, so the number 7 between two
    // texts survives and writes back as 7.
    EXPECT_EQ(ko::json::write_compact(cap.conditions[1]), "7");
    ASSERT_EQ(cap.outputs.size(), 2u);
    // The joined string is empty only if all three parts are, so one check covers every default of
    // the {} output.
    EXPECT_EQ(cap.outputs[0].symbol + cap.outputs[0].meaning + cap.outputs[0].unit, "");
    EXPECT_EQ(cap.outputs[1].unit, "kg");
    EXPECT_FALSE(cap.math.has_value());
    ASSERT_EQ(cap.cond_math.size(), 2u);  // the third condition has no tree
    EXPECT_TRUE(cap.cond_math[0].has_value());
    // A null keeps its place in the list, so trees still match conditions by index: entry 1
    // belongs to condition 7. As the list can be shorter than conditions, its size must be checked
    // before indexing.
    EXPECT_FALSE(cap.cond_math[1].has_value());
    EXPECT_FALSE(cap.target.has_value());
    // The entry exists even though it holds no text: "short" is null and "standard" is absent, and
    // both read as no value.
    const Explain& explain = read->explain.at("k");
    EXPECT_FALSE(explain.short_text.has_value());
    EXPECT_FALSE(explain.standard.has_value());
}

TEST(PackData, CarriedModelReadsItsBundledDocument) {
    const PackData* pack = pack_data("industrial_engineering");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->id, "industrial_engineering");
    EXPECT_EQ(pack->display, "Industrial Engineering and Supply Chain");
    EXPECT_EQ(pack->caps.size(), 94u);
    // Compares addresses, not contents: repeated calls give the same object, so a pointer from
    // pack_data can be kept.
    EXPECT_EQ(pack_data("industrial_engineering"), pack);  // read once
    EXPECT_EQ(pack_data("other_model"), nullptr);
    // Model ids are matched exactly; a trailing space makes the id unknown and gives null.
    EXPECT_EQ(pack_data("industrial_engineering "), nullptr);

    const CapData& little = pack->caps.at("ie_littles_law");
    EXPECT_EQ(little.name, "Little's law");
    EXPECT_EQ(little.kind, "procedure");
    ASSERT_EQ(little.eq.size(), 1u);
    EXPECT_EQ(little.eq[0].text, "L = λ W");
    ASSERT_EQ(little.outputs.size(), 3u);
    EXPECT_EQ(little.outputs[2].symbol, "time_in_system");
    EXPECT_EQ(little.outputs[2].meaning, "W = L/lambda");
    EXPECT_EQ(little.question, "Little's law with lambda = 12, average time in system = 0.5.");
    ASSERT_TRUE(little.math.has_value());
    // Comparing the compact text checks the whole tree at once, including the order of its nodes
    // and that λ is written as itself, not as an escape.
    EXPECT_EQ(ko::json::write_compact(*little.math), R"(["g",[["i","L"],["o","="],["i","λ"],["i","W"]]])");
    EXPECT_TRUE(little.cond_math.empty());
    // Three quantities are listed as outputs but the example gives only two, leaving the third to
    // be computed: with lambda = 12 and W = 0.5 from the question, L = 12 × 0.5 = 6.
    EXPECT_EQ(little.example.size(), 2u);
    EXPECT_EQ(little.example.at("time_in_system"), (std::pair<std::string, std::string>{"0.5", ""}));
    EXPECT_FALSE(little.target.has_value());
}

}  // namespace
}  // namespace korvel::desktop
