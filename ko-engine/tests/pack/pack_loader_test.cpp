#include "pack/pack_loader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "fake_expr.h"

namespace ko::pack {
namespace {

using testing::expr_text;
using testing::read_fake_expr;

// The reader is passed in as a function, so expression errors expected below are the strings of
// read_fake_expr, handed through by the loader.
std::expected<EnginePack, std::string> load(std::string_view document) {
    return load_pack(document, &read_fake_expr);
}

// Uses EXPECT because gtest's ASSERT macros need a void function. After a failure it returns an
// empty pack and the test goes on, so callers check a size with ASSERT or use at() before they
// index into a list.
EnginePack load_ok(std::string_view document) {
    auto pack = load(document);
    EXPECT_TRUE(pack.has_value()) << (pack ? "" : pack.error());
    return pack ? std::move(*pack) : EnginePack();
}

// The "(loaded)" text stands in when the load unexpectedly succeeds, since error() may not be read
// on an expected that holds a value. The caller's comparison then fails too and shows what
// happened.
std::string load_error(std::string_view document) {
    auto pack = load(document);
    EXPECT_FALSE(pack.has_value());
    return pack ? std::string("(loaded)") : pack.error();
}

// A document with the two required keys and one procedure whose text is given.
std::string with_procedure(std::string_view procedure) {
    // The text is pasted between the brackets unchanged, so it must be valid JSON by itself.
    return R"({"kinds": {}, "relations": [], "procedures": [)" + std::string(procedure) + "]}";
}

// Kinds are checked first: {} lacks both keys and yet reports "no kinds". A value of the wrong
// type counts as missing, so a list for kinds or an object for relations gives the same message as
// no key at all.
TEST(LoadPack, RequiresKindsThenRelations) {
    EXPECT_EQ(load_error(R"({"relations": []})"), "no kinds");
    EXPECT_EQ(load_error(R"({})"), "no kinds");
    EXPECT_EQ(load_error(R"({"kinds": [], "relations": []})"), "no kinds");
    EXPECT_EQ(load_error(R"({"kinds": {}})"), "no relations");
    EXPECT_EQ(load_error(R"({"kinds": {}, "relations": {}})"), "no relations");
    // A root that is not an object has no keys to find, so it ends at the first required one.
    EXPECT_EQ(load_error(R"([])"), "no kinds");
}

// Only tells the parse error apart from the loader's own message and leaves its wording open, so
// the JSON reader can rephrase it without breaking this test.
TEST(LoadPack, PassesOnTheJsonReadersError) {
    std::string error = load_error(R"({"kinds": {}, )");
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error, "no kinds");
}

TEST(LoadPack, MinimalDocumentGivesAnEmptyPack) {
    // The extra key shows that a member the pack has no use for does not stop the load.
    EnginePack pack = load_ok(R"({"kinds": {}, "relations": [], "skipped": 5})");
    EXPECT_EQ(pack.model, "");
    EXPECT_EQ(pack.distribution, "");
    EXPECT_EQ(pack.version, "");
    EXPECT_TRUE(pack.kinds.empty());
    EXPECT_TRUE(pack.relations.empty());
    EXPECT_TRUE(pack.procedures.empty());
    EXPECT_TRUE(pack.labels.empty());
    // Terms are kept as a raw JSON value, so absence shows as null and not as an empty object.
    EXPECT_TRUE(pack.terms.is_null());
    EXPECT_TRUE(pack.forms.empty());
    EXPECT_EQ(pack.native, nullptr);
}

TEST(LoadPack, ReadsTopLevelTextsTermsAndForms) {
    EnginePack pack = load_ok(R"({"model": "m", "distribution": "d", "version": "1.0.0",
        "kinds": {}, "relations": [], "terms": {"sign": ["minus"]},
        "forms": [{"q": "x?"}, 3, null]})");
    EXPECT_EQ(pack.model, "m");
    EXPECT_EQ(pack.distribution, "d");
    EXPECT_EQ(pack.version, "1.0.0");
    ASSERT_NE(pack.terms.as_object(), nullptr);
    EXPECT_NE(pack.terms.as_object()->find("sign"), nullptr);
    // Forms keep their elements as raw JSON whatever the type, so the number and the null still
    // count. The string lists of a procedure differ: they drop elements that are not strings.
    ASSERT_EQ(pack.forms.size(), 3u);
    EXPECT_TRUE(pack.forms[2].is_null());

    // Optional members are forgiving: a number for model and an object for forms read as empty,
    // where the same kind of mismatch in kinds or relations would refuse the document.
    EnginePack odd = load_ok(R"({"model": 5, "kinds": {}, "relations": [], "forms": {}})");
    EXPECT_EQ(odd.model, "");
    EXPECT_TRUE(odd.forms.empty());
}

TEST(LoadPack, ReadsKindDimensions) {
    // The four kinds cover skipping, surplus, spelling and absence. Only strings count as
    // exponents, and there are eight slots.
    EnginePack pack = load_ok(R"({"relations": [], "kinds": {
        "odd": {"dim": ["1", 2, "3"], "unit": "u"},
        "long": {"dim": ["0", "1", "-1", "0", "0", "0", "0", "1/2", "x"]},
        "half": {"dim": [" 1/2 ", "-0.5", "+2"], "difference": true},
        "plain": 7}})");
    ASSERT_EQ(pack.kinds.size(), 4u);
    const QuantityKind& odd = pack.kinds.at("odd");
    EXPECT_EQ(odd.name, "odd");
    EXPECT_EQ(odd.unit, "u");
    EXPECT_FALSE(odd.difference);
    // The number 2 is skipped without leaving a gap, so "3" moves up: ["1", 2, "3"] fills slot 0
    // with 1 and slot 1 with 3.
    EXPECT_EQ(odd.dim[0], (units::Ratio{1, 1}));
    EXPECT_EQ(odd.dim[1], (units::Ratio{3, 1}));
    // Slots the document does not fill must hold 0/1, a proper zero, and not a ratio with a zero
    // denominator.
    for (std::size_t i = 2; i < 8; ++i)
        EXPECT_EQ(odd.dim[i], (units::Ratio{0, 1}));

    // This list has nine elements. "1/2" takes the last slot, index 7, and the ninth, "x", is
    // ignored; within the first eight it would have failed the load.
    const QuantityKind& longer = pack.kinds.at("long");
    EXPECT_EQ(longer.dim[2], (units::Ratio{-1, 1}));
    EXPECT_EQ(longer.dim[7], (units::Ratio{1, 2}));

    // Exponents may have spaces around them, a leading plus or a decimal point, and they are
    // stored in lowest terms: "-0.5" becomes -1/2.
    const QuantityKind& half = pack.kinds.at("half");
    EXPECT_EQ(half.dim[0], (units::Ratio{1, 2}));
    EXPECT_EQ(half.dim[1], (units::Ratio{-1, 2}));
    EXPECT_EQ(half.dim[2], (units::Ratio{2, 1}));
    EXPECT_TRUE(half.difference);

    // A kind whose record is not an object still gets its entry in the table, with default fields.
    const QuantityKind& plain = pack.kinds.at("plain");
    EXPECT_EQ(plain.unit, "");
    EXPECT_FALSE(plain.difference);
    for (const units::Ratio& exponent : plain.dim)
        EXPECT_EQ(exponent, (units::Ratio{0, 1}));
}

// The message names the kind at fault, so in the second document "a" reads well and "b" is
// reported. A zero denominator and an exponent such as "1e3" are refused like plain words.
TEST(LoadPack, RefusesAnUnreadableDimension) {
    EXPECT_EQ(load_error(R"({"relations": [], "kinds": {"speed": {"dim": ["x"]}}})"),
              "bad dimension of speed");
    EXPECT_EQ(
        load_error(R"({"relations": [], "kinds": {"a": {"dim": ["1"]}, "b": {"dim": ["1/0"]}}})"),
        "bad dimension of b");
    // The kinds come before the relations.
    EXPECT_EQ(load_error(R"({"kinds": {"speed": {"dim": ["1e3"]}}})"), "bad dimension of speed");
}

TEST(LoadPack, ReadsAProcedureRecord) {
    // The raw string needs the json delimiter because the structured_example text contains a
    // parenthesis followed by a quote, which would end a plain R"( literal early.
    EnginePack pack = load_ok(with_procedure(R"json({
        "key": "ie_x", "name": "X", "method": "m", "primary": "y",
        "inputs": [{"symbol": "a", "kind": "number", "meaning": "the a", "type": "number"},
                   {"symbol": "b", "type": "choice", "choices": ["p", 1, "q"], "required": false}],
        "outputs": [{"symbol": "y", "kind": "length", "meaning": "the y", "expr": null},
                    {"symbol": "z", "expr": {"s": "a"}}],
        "conditions": [{"text": "a > 0", "diff": {"s": "a"}, "op": ">"}],
        "equations": [{"lhs": {"s": "y"}, "rhs": {"n": 2.0}}],
        "assumptions": ["one", 2], "structured_example": "solve('ie_x', a=1)",
        "topic": "t / u", "keywords": ["k"], "templates": ["q1"], "questions": ["q1", "q2"],
        "native": true})json"));
    ASSERT_EQ(pack.procedures.size(), 1u);
    const ProcedureSpec& spec = pack.procedures[0];
    EXPECT_EQ(spec.key, "ie_x");
    EXPECT_EQ(spec.name, "X");
    EXPECT_EQ(spec.method, "m");
    EXPECT_EQ(spec.primary, "y");
    ASSERT_EQ(spec.inputs.size(), 2u);
    EXPECT_EQ(spec.inputs[0].symbol, "a");
    EXPECT_EQ(spec.inputs[0].meaning, "the a");
    EXPECT_TRUE(spec.inputs[0].required);
    EXPECT_EQ(spec.inputs[1].type, "choice");
    // The number 1 among the choices is dropped, and the strings around it keep their order.
    EXPECT_EQ(spec.inputs[1].choices, (std::vector<std::string>{"p", "q"}));
    EXPECT_FALSE(spec.inputs[1].required);
    ASSERT_EQ(spec.outputs.size(), 2u);
    EXPECT_EQ(spec.outputs[0].kind, "length");
    // An explicit null means the same as no "expr". It must not reach the reader, which would
    // refuse it as not being an object.
    EXPECT_FALSE(spec.outputs[0].expr.has_value());
    ASSERT_TRUE(spec.outputs[1].expr.has_value());
    EXPECT_EQ(expr_text(*spec.outputs[1].expr), "a");
    ASSERT_EQ(spec.conditions.size(), 1u);
    EXPECT_EQ(spec.conditions[0].text, "a > 0");
    EXPECT_EQ(spec.conditions[0].op, ">");
    EXPECT_EQ(expr_text(spec.conditions[0].diff), "a");
    ASSERT_EQ(spec.equations.size(), 1u);
    // The number's text keeps its fraction, "2.0" and not "2", so an expression can still tell a
    // float from an integer.
    EXPECT_EQ(expr_text(spec.equations[0].rhs), "2.0");
    EXPECT_EQ(spec.assumptions, (std::vector<std::string>{"one"}));
    EXPECT_EQ(spec.structured_example, "solve('ie_x', a=1)");
    EXPECT_EQ(spec.topic, "t / u");
    EXPECT_EQ(spec.keywords, (std::vector<std::string>{"k"}));
    EXPECT_EQ(spec.templates, (std::vector<std::string>{"q1"}));
    EXPECT_EQ(spec.questions, (std::vector<std::string>{"q1", "q2"}));
    EXPECT_TRUE(spec.native);
}

// Procedures keep their document positions, duplicates included, while the index maps a key to its
// first position. Here four records give three index entries: the second "b", at position 2, is
// reachable only by position, and the record without a key is indexed under the empty string at 3.
TEST(LoadPack, IndexesTheFirstProcedureOfEachKey) {
    EnginePack pack = load_ok(R"({"kinds": {}, "relations": [], "procedures": [
        {"key": "a"}, {"key": "b", "name": "first b"}, {"key": "b"}, {}]})");
    ASSERT_EQ(pack.procedures.size(), 4u);
    EXPECT_EQ(pack.procedure_index.size(), 3u);
    EXPECT_EQ(pack.procedure_index.at("a"), 0u);
    EXPECT_EQ(pack.procedure_index.at("b"), 1u);
    EXPECT_EQ(pack.procedure_index.at(""), 3u);
}

// Required defaults to true and only the JSON literal false clears it. "no" and 0 are not
// booleans, so they leave the default standing.
TEST(LoadPack, AnInputIsRequiredUnlessTheDocumentSaysFalse) {
    EnginePack pack = load_ok(with_procedure(R"({"inputs": [
        {"symbol": "a"}, {"symbol": "b", "required": "no"}, {"symbol": "c", "required": false},
        {"symbol": "d", "required": true}, {"symbol": "e", "required": 0}]})"));
    const std::vector<InputSpec>& inputs = pack.procedures.at(0).inputs;
    ASSERT_EQ(inputs.size(), 5u);
    EXPECT_TRUE(inputs[0].required);
    EXPECT_TRUE(inputs[1].required);
    EXPECT_FALSE(inputs[2].required);
    EXPECT_TRUE(inputs[3].required);
    EXPECT_TRUE(inputs[4].required);
}

TEST(LoadPack, ReadsInputBoundsAndLengths) {
    // One JSON literal is used for both min and max. When present is false, value and text are
    // placeholders that are not compared.
    struct Row {
        const char* json;
        bool present;
        double value;
        const char* text;
    };
    // The text follows the literal's type. "-0" is an integer and loses its sign, while "-0.0" is
    // a float and keeps it. 9007199254740993 is 2^53 + 1: the double rounds to ...992 but the text
    // keeps the exact digits. 9223372036854775808 is 2^63, one past the signed 64-bit range, so
    // its text takes the float form. 1e400 overflows a double and gives no bound.
    const Row rows[] = {
        {"5", true, 5.0, "5"},
        {"-0", true, 0.0, "0"},
        {"2.50", true, 2.5, "2.5"},
        {"1e2", true, 100.0, "100.0"},
        {"1e20", true, 1e20, "1e+20"},
        {"-0.0", true, -0.0, "-0.0"},
        {"9007199254740993", true, 9007199254740992.0, "9007199254740993"},
        {"9223372036854775808", true, 9223372036854775808.0, "9.223372036854776e+18"},
        {"1e400", false, 0, ""},
        {R"("5")", false, 0, ""},
        {"null", false, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        EnginePack pack = load_ok(with_procedure(std::string(R"({"inputs": [{"min": )") + row.json +
                                                 ", \"max\": " + row.json + "}]}"));
        const InputSpec& input = pack.procedures.at(0).inputs.at(0);
        ASSERT_EQ(input.min.has_value(), row.present);
        ASSERT_EQ(input.max.has_value(), row.present);
        // An absent bound must not be dereferenced below.
        if (!row.present) continue;
        // Bits are compared because == treats 0.0 and -0.0 as equal, which would hide the
        // difference between the "-0" and "-0.0" rows.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(input.min->value),
                  std::bit_cast<std::uint64_t>(row.value));
        EXPECT_EQ(input.min->text, row.text);
        EXPECT_EQ(input.max->text, row.text);
    }

    struct LengthRow {
        const char* json;
        std::optional<std::uint64_t> count;
    };
    // A length must be spelled as a plain unsigned integer that fits 64 bits. UINT64_MAX is
    // accepted and one more is not; "3.0" and "3e0" are refused for their spelling although their
    // value is whole. A refused length is left absent and the load goes on.
    const LengthRow lengths[] = {
        {"3", 3},
        {"0", 0},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", std::nullopt},
        {"3.0", std::nullopt},
        {"-1", std::nullopt},
        {"-0", std::nullopt},
        {"3e0", std::nullopt},
        {R"("3")", std::nullopt},
    };
    for (const LengthRow& row : lengths) {
        SCOPED_TRACE(row.json);
        EnginePack pack =
            load_ok(with_procedure(std::string(R"({"inputs": [{"min_length": )") + row.json +
                                   ", \"max_length\": " + row.json + "}]}"));
        const InputSpec& input = pack.procedures.at(0).inputs.at(0);
        EXPECT_EQ(input.min_length, row.count);
        EXPECT_EQ(input.max_length, row.count);
    }
}

// The reader's text arrives unchanged, with no procedure key in front. A missing expression that
// is required, such as "diff" or "rhs", gives the same message as a value that is not an object.
TEST(LoadPack, ExpressionFieldsFailTheLoadWithTheReadersText) {
    EXPECT_EQ(load_error(with_procedure(R"({"outputs": [{"symbol": "y", "expr": {}}]})")),
              "unknown expression node");
    EXPECT_EQ(load_error(with_procedure(R"({"outputs": [{"expr": 3}]})")),
              "an expression node must be an object");
    EXPECT_EQ(load_error(with_procedure(R"({"conditions": [{"text": "t", "op": ">"}]})")),
              "an expression node must be an object");
    EXPECT_EQ(load_error(with_procedure(R"({"conditions": [5]})")),
              "an expression node must be an object");
    EXPECT_EQ(load_error(with_procedure(R"({"equations": [{"lhs": {"s": "x"}}]})")),
              "an expression node must be an object");
    // Both sides are wrong in different ways: lhs has an unknown node and rhs is a number. The
    // message belongs to lhs, so lhs is read first.
    EXPECT_EQ(load_error(with_procedure(R"({"equations": [{"lhs": {"k": 1}, "rhs": 3}]})")),
              "unknown expression node");
    // Outputs are read before conditions, conditions before equations.
    EXPECT_EQ(
        load_error(with_procedure(
            R"({"equations": [{}], "conditions": [{"diff": {"s": 1}}], "outputs": [{"expr": {"n": "x"}}]})")),
        "bad number");
    // An output without "expr" has none; an element that is not an object is an
    // output with empty fields.
    EnginePack pack = load_ok(with_procedure(R"({"outputs": [{"symbol": "y"}, 4]})"));
    ASSERT_EQ(pack.procedures.at(0).outputs.size(), 2u);
    EXPECT_FALSE(pack.procedures[0].outputs[0].expr.has_value());
    EXPECT_EQ(pack.procedures[0].outputs[1].symbol, "");
}

TEST(LoadPack, OddRecordsAndListsReadAsDefaults) {
    // The 7 still takes a place in the list, so later procedures keep their document positions.
    // Native is the reverse of required: it defaults to false, and "yes" does not turn it on.
    EnginePack pack = load_ok(R"({"kinds": {}, "relations": [], "procedures": [7, {"inputs": 3,
        "outputs": {}, "keywords": "k", "native": "yes"}]})");
    ASSERT_EQ(pack.procedures.size(), 2u);
    EXPECT_EQ(pack.procedures[0].key, "");
    EXPECT_TRUE(pack.procedures[1].inputs.empty());
    EXPECT_TRUE(pack.procedures[1].outputs.empty());
    EXPECT_TRUE(pack.procedures[1].keywords.empty());
    EXPECT_FALSE(pack.procedures[1].native);
    // Procedures are optional, so an object in place of the list gives none, where relations would
    // refuse it.
    EXPECT_TRUE(load_ok(R"({"kinds": {}, "relations": [], "procedures": {}})").procedures.empty());
}

// A label needs exactly two elements: lists of one or three and the bare string are left out, so
// five entries give two. Inside a pair a wrong type is tolerated, and 7 becomes an empty kind
// beside the role "plain".
TEST(LoadPack, ReadsLabelsOfTwoElements) {
    EnginePack pack = load_ok(R"({"kinds": {}, "relations": [], "labels": {
        "Average Force": ["force", "net"], "three": ["a", "b", "c"], "odd": [7, "plain"],
        "text": "length", "one": ["x"]}})");
    ASSERT_EQ(pack.labels.size(), 2u);
    EXPECT_EQ(pack.labels.at("Average Force").kind, "force");
    EXPECT_EQ(pack.labels.at("Average Force").role, "net");
    EXPECT_EQ(pack.labels.at("odd").kind, "");
    EXPECT_EQ(pack.labels.at("odd").role, "plain");
    EXPECT_TRUE(load_ok(R"({"kinds": {}, "relations": [], "labels": []})").labels.empty());
}

TEST(LoadPack, ReadsRelationsInOrderAndStopsAtTheFirstFailure) {
    EnginePack pack = load_ok(R"({"kinds": {}, "relations": [
        {"key": "r1", "symbols": {}, "forms": {}, "residual_terms": [], "residual_bounded": []},
        {"key": "r2", "symbols": {}, "forms": {}, "residual_terms": [], "residual_bounded": []}]})");
    ASSERT_EQ(pack.relations.size(), 2u);
    EXPECT_EQ(pack.relations[0].key, "r1");
    EXPECT_EQ(pack.relations[1].key, "r2");
    // The first relation is complete and the second is empty. One bad relation fails the whole
    // document, so the caller gets the error and no partial pack.
    EXPECT_EQ(load_error(R"({"kinds": {}, "relations": [
        {"symbols": {}, "forms": {}, "residual_terms": [], "residual_bounded": []}, {}]})"),
              "no symbols");
}

}  // namespace
}  // namespace ko::pack
