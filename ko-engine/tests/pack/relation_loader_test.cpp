#include "pack/relation_loader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "fake_expr.h"
#include "json/reader.h"

namespace ko::pack {
namespace {

using testing::expr_text;
using testing::read_fake_expr;

// A typing slip in a fixture is reported here with its text. The load then goes on with a default
// value, so the helper can still return a result.
std::expected<Relation, std::string> load(std::string_view text) {
    auto record = json::parse(text);
    EXPECT_TRUE(record.has_value()) << text;
    return load_relation(record.value_or(json::Value()), &read_fake_expr);
}

std::string load_error(std::string_view text) {
    auto relation = load(text);
    EXPECT_FALSE(relation.has_value());
    return relation ? std::string("(loaded)") : relation.error();
}

// A relation with the required members and the given extra members.
std::string relation_with(std::string_view members) {
    // Symbols and forms are left for the caller to give. The fixed key "r" is what appears in
    // messages such as "r: bad default".
    std::string text = R"({"key": "r", "residual_terms": [], "residual_bounded": [])";
    // The comma is added only when members follow, since JSON allows no trailing comma.
    if (!members.empty()) {
        text += ", ";
        text += members;
    }
    text += "}";
    return text;
}

// These four members are the required ones; key and name may be missing and read as empty.
TEST(LoadRelation, MinimalRelationLoadsEmpty) {
    auto relation =
        load(R"({"symbols": {}, "forms": {}, "residual_terms": [], "residual_bounded": []})");
    ASSERT_TRUE(relation.has_value()) << relation.error();
    EXPECT_EQ(relation->key, "");
    EXPECT_EQ(relation->name, "");
    EXPECT_TRUE(relation->symbols.empty());
    EXPECT_TRUE(relation->forms.empty());
    EXPECT_FALSE(relation->dimensions_consistent);
}

TEST(LoadRelation, RequiredMembersFailInReadingOrder) {
    struct Row {
        const char* json;
        const char* error;
    };
    // Several rows are wrong twice. The one with a list for symbols also lacks both residual lists
    // but reports "no symbols", and the one with an object under "x" lacks them too but reports
    // "bad forms". "no forms" is about the member itself, "bad forms" about a symbol whose value
    // is not a list.
    const Row rows[] = {
        {R"({"symbols": {}, "forms": {}, "residual_terms": []})", "expected a list"},
        {R"({"symbols": {}, "forms": {}, "residual_bounded": []})", "expected a list"},
        {R"({"symbols": {}, "forms": {}, "residual_terms": {}, "residual_bounded": []})",
         "expected a list"},
        {R"({"forms": {}, "residual_terms": [], "residual_bounded": []})", "no symbols"},
        {R"({"symbols": [], "forms": {}})", "no symbols"},
        {R"({"symbols": {}, "residual_terms": [], "residual_bounded": []})", "no forms"},
        {R"({"symbols": {}, "forms": [], "residual_terms": [], "residual_bounded": []})",
         "no forms"},
        {R"({"symbols": {}, "forms": {"x": {}}, "residual_terms": [], "residual_bounded": []})",
         "bad forms"},
        {R"({"symbols": {}, "forms": {"x": {}}})", "bad forms"},
        {R"({"symbols": {}, "forms": {}, "residual_terms": [{"k": 1}], "residual_bounded": []})",
         "unknown expression node"},
        {R"({"symbols": {}, "forms": {}, "residual_terms": [1], "residual_bounded": []})",
         "an expression node must be an object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        EXPECT_EQ(load_error(row.json), row.error);
    }
}

TEST(LoadRelation, ReadsTheTextsAndFlags) {
    auto relation = load(R"({"key": "r", "symbols": {}, "forms": {}, "name": "Ohm",
        "equation": "V = I*R", "lhs": "V", "assumptions": ["a", 1], "requires": ["r"],
        "excludes": ["e"], "dimensions_consistent": true, "family": "f", "examples": ["x"],
        "residual_terms": [{"s": "V"}], "residual_bounded": []})");
    ASSERT_TRUE(relation.has_value()) << relation.error();
    EXPECT_EQ(relation->key, "r");
    EXPECT_EQ(relation->name, "Ohm");
    EXPECT_EQ(relation->equation, "V = I*R");
    EXPECT_EQ(relation->lhs, "V");
    // As in the other string lists, the number 1 is dropped without an error.
    EXPECT_EQ(relation->assumptions, (std::vector<std::string>{"a"}));
    // The field ends in an underscore because requires is a keyword in C++20.
    EXPECT_EQ(relation->requires_, (std::vector<std::string>{"r"}));
    EXPECT_EQ(relation->excludes, (std::vector<std::string>{"e"}));
    EXPECT_TRUE(relation->dimensions_consistent);
    EXPECT_EQ(relation->family, "f");
    EXPECT_EQ(relation->examples, (std::vector<std::string>{"x"}));
    ASSERT_EQ(relation->residual_terms.size(), 1u);
    EXPECT_EQ(expr_text(relation->residual_terms[0]), "V");
}

TEST(LoadRelation, ReadsTheSymbolsThatOrderLists) {
    // The "order" list decides which symbols are read and in what sequence; the "symbols" object
    // is only looked up. Five entries give four symbols because the 3 is skipped. "w" is defined
    // but not listed, so it does not appear, while "missing" is listed but not defined and still
    // gets a record of defaults.
    auto relation = load(relation_with(R"("forms": {}, "order": ["v", "u", 3, "v", "missing"],
        "symbols": {"u": {"kind": "length", "role": "", "sign": "positive", "desc": "the u"},
                    "v": 5, "w": {"kind": "time"}})"));
    ASSERT_TRUE(relation.has_value()) << relation.error();
    ASSERT_EQ(relation->symbols.size(), 4u);
    // The record of v is the number 5, which reads like an empty object: role falls back to
    // "plain" and sign to "any".
    const RelationSymbol& v = relation->symbols[0];
    EXPECT_EQ(v.name, "v");
    EXPECT_EQ(v.kind, "");
    EXPECT_EQ(v.desc, "");
    EXPECT_EQ(v.role, "plain");
    EXPECT_EQ(v.sign, "any");
    EXPECT_FALSE(v.default_value.has_value());
    const RelationSymbol& u = relation->symbols[1];
    EXPECT_EQ(u.name, "u");
    EXPECT_EQ(u.kind, "length");
    // An empty role in the document counts as absent and becomes "plain".
    EXPECT_EQ(u.role, "plain");
    EXPECT_EQ(u.sign, "positive");
    EXPECT_EQ(u.desc, "the u");
    EXPECT_EQ(relation->symbols[2].name, "v");  // listed twice, read twice
    EXPECT_EQ(relation->symbols[3].name, "missing");
    EXPECT_EQ(relation->symbols[3].role, "plain");
}

TEST(LoadRelation, ReadsDefaults) {
    // A default may be a JSON number or a text. Text is trimmed and may name an infinity.
    auto relation = load(relation_with(R"("forms": {}, "order": ["g", "n", "z", "big", "none"],
        "symbols": {
            "g": {"default": {"value": " 9.81 ", "unit": "m/s^2"}},
            "n": {"default": {"value": 1, "assumption": "", "unless": ["g", 2]}},
            "z": {"default": {"value": "-inf"}},
            "big": {"default": {"value": 1e400}},
            "none": {"default": null}})"));
    ASSERT_TRUE(relation.has_value()) << relation.error();
    ASSERT_EQ(relation->symbols.size(), 5u);
    const SymbolDefault& g = *relation->symbols[0].default_value;
    EXPECT_EQ(g.value, 9.81);
    EXPECT_EQ(g.unit, "m/s^2");
    // Assumption tells absent from empty: g has none, while n gives an empty string, which is kept
    // as a value.
    EXPECT_FALSE(g.assumption.has_value());
    EXPECT_TRUE(g.unless.empty());
    const SymbolDefault& n = *relation->symbols[1].default_value;
    EXPECT_EQ(n.value, 1.0);
    ASSERT_TRUE(n.assumption.has_value());
    EXPECT_EQ(*n.assumption, "");
    EXPECT_EQ(n.unless, (std::vector<std::string>{"g"}));
    EXPECT_EQ(relation->symbols[2].default_value->value, -INFINITY);
    // A JSON number too large for a double gives positive zero here, unlike the text "1e400",
    // which default_value_from_text turns into infinity.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(relation->symbols[3].default_value->value), 0u);
    // A null default means that the symbol has none. A null inside the default's "value" is
    // refused instead, as the next test shows.
    EXPECT_FALSE(relation->symbols[4].default_value.has_value());
}

TEST(LoadRelation, RefusesUnreadableDefaults) {
    struct Row {
        const char* value;
        const char* error;
    };
    const Row rows[] = {
        {R"("")", "cannot parse float from empty string"},
        {R"(" \u00a0 ")", "cannot parse float from empty string"},
        {R"("ten")", "invalid float literal"},
        {R"("1,5")", "invalid float literal"},
        {R"("+")", "invalid float literal"},
        {R"("0x10")", "invalid float literal"},
        {R"("1_000")", "invalid float literal"},
        {"true", "r: bad default"},
        {"null", "r: bad default"},
        {"[1]", "r: bad default"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(load_error(relation_with(std::string(R"("forms": {}, "order": ["x"],
            "symbols": {"x": {"default": {"value": )") +
                                           row.value + "}}}")),
                  row.error);
    }
    // Without a key the placeholder is empty.
    EXPECT_EQ(load_error(R"({"symbols": {"x": {"default": {}}}, "order": ["x"]})"),
              ": bad default");
}

TEST(DefaultValueFromText, ReadsDecimalsAndSpecialWords) {
    struct Row {
        const char* text;
        double value;
    };
    // Digits may be missing on one side of the point but not on both. The special words ignore
    // case, and a decimal that is too large becomes infinity instead of an error.
    const Row rows[] = {
        {"1.", 1.0},
        {".5", 0.5},
        {"-2e3", -2000.0},
        {"+1E-2", 0.01},
        {"Infinity", INFINITY},
        {"-INF", -INFINITY},
        {"1e400", INFINITY},
        {"-0", -0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        auto value = default_value_from_text(row.text);
        ASSERT_TRUE(value.has_value()) << value.error();
        // Comparing bits makes sure that "-0" keeps its sign, which == would not notice.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(row.value));
    }
    // NaN is unequal even to itself and has many bit patterns, so it cannot go in the table. The
    // fallback of 0.0 makes a refused parse fail the check.
    EXPECT_TRUE(std::isnan(default_value_from_text("nan").value_or(0.0)));
    // The whole text must be one number: a valid start, as in "1e", "1.2.3" or "1 2", is not
    // enough, and neither is part of a word, such as "infinit".
    for (const char* text : {".", "e5", "1e", "--1", "1.2.3", "in", "infinit", "1 2"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(default_value_from_text(text),
                  std::unexpected(std::string("invalid float literal")));
    }
}

TEST(LoadRelation, ReadsForms) {
    // The second form of x shows which members are lenient: an "alt" that is text and "variants"
    // that are a number read as absent, whereas "terms" and "bounded_terms" are given as lists
    // because they are required.
    auto relation = load(relation_with(R"("symbols": {}, "forms": {
        "x": [{"form": {"s": "f1"}, "alt": {"s": "a1"}, "variants": [{"s": "v1"}],
               "terms": [{"s": "t1"}, {"s": "t2"}], "bounded_terms": []},
              {"form": {"s": "f2"}, "alt": "text", "variants": 3, "terms": [], "bounded_terms": []}],
        "y": []})"));
    ASSERT_TRUE(relation.has_value()) << relation.error();
    ASSERT_EQ(relation->forms.size(), 2u);
    const std::vector<RelationForm>& x = relation->forms.at("x");
    ASSERT_EQ(x.size(), 2u);
    EXPECT_EQ(expr_text(x[0].form), "f1");
    ASSERT_TRUE(x[0].alt.has_value());
    EXPECT_EQ(expr_text(*x[0].alt), "a1");
    ASSERT_EQ(x[0].variants.size(), 1u);
    ASSERT_EQ(x[0].terms.size(), 2u);
    EXPECT_EQ(expr_text(x[0].terms[1]), "t2");
    EXPECT_FALSE(x[1].alt.has_value());
    EXPECT_TRUE(x[1].variants.empty());
    // An empty list still makes an entry for y, so at() finds it.
    EXPECT_TRUE(relation->forms.at("y").empty());
}

TEST(LoadRelation, RefusesFormsInReadingOrder) {
    struct Row {
        const char* form;
        const char* error;
    };
    // The rows with a bad "alt" or "variants" also lack both term lists, yet the reader's message
    // comes back, so those two are read before the lists. An "alt" that is an object does go to
    // the reader, and {} fails there. The 7 acts as a record without "form".
    const Row rows[] = {
        {R"({"terms": [], "bounded_terms": []})", "an expression node must be an object"},
        {R"({"form": {"s": "f"}, "bounded_terms": []})", "expected a list"},
        {R"({"form": {"s": "f"}, "terms": []})", "expected a list"},
        {R"({"form": {"s": "f"}, "terms": [], "bounded_terms": {}})", "expected a list"},
        {R"({"alt": {}, "form": {"s": "f"}})", "unknown expression node"},
        {R"({"variants": [5], "form": {"s": "f"}})", "an expression node must be an object"},
        {R"({"form": {"s": "f"}, "terms": [{}], "bounded_terms": []})", "unknown expression node"},
        {"7", "an expression node must be an object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.form);
        // The form is placed as the single element under "x", so the message can only come from
        // that form.
        EXPECT_EQ(load_error(relation_with(std::string(R"("symbols": {}, "forms": {"x": [)") +
                                           row.form + "]}")),
                  row.error);
    }
}

}  // namespace
}  // namespace ko::pack
