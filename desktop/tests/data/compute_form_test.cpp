/*
 * Checks how a capability key becomes an input form. The first tests call build_form, which needs
 * only a key and answers from the bundled data. The later ones call build_form_from with a pack
 * and display data made in the test, so relations, symbol kinds and target choices can be set
 * freely. formula_pack returns a fresh pack on each call, so a test can add to its copy without
 * touching another test.
 */
#include "data/compute_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvel::desktop {
namespace {

// Expected fields of one form input. The three strings sit side by side, so swapping name, value
// and type in a row still compiles and shows up only as a failed comparison.
struct Row {
    std::string name, value, type;
    bool required;
};

TEST(BuildForm, CarriedProceduresTakeTheirWorkedExample) {
    struct Case {
        const char* key;
        std::vector<Row> rows;
    };
    // Rows stand in the order the form must list its inputs, since they are compared by position.
    // target_profit shows that an optional input without an example value still gets a row, with
    // an empty value.
    const Case cases[] = {
        {"ie_break_even",
         {{"fixed_cost", "10000", "number", true},
          {"price", "25", "number", true},
          {"variable_cost", "15", "number", true},
          {"target_profit", "", "number", false}}},
        {"ie_factor_rating", {{"weights", "0.25, 0.45, 0.3", "vector", true}, {"scores", "70 60 90; 85 80 60", "matrix", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::optional<ComputeForm> form = build_form(c.key);
        ASSERT_TRUE(form.has_value());
        EXPECT_EQ(form->key, c.key);
        EXPECT_EQ(form->model_id, "industrial_engineering");
        EXPECT_FALSE(form->is_formula);
        EXPECT_FALSE(form->target.has_value());
        EXPECT_FALSE(form->example_target.has_value());
        // Has to stop the test on a mismatch: the loop below indexes form->inputs by the expected
        // row count and would read past the end of a shorter form.
        ASSERT_EQ(form->inputs.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const FormInput& input = form->inputs[i];
            SCOPED_TRACE(input.name);
            EXPECT_EQ(input.name, c.rows[i].name);
            EXPECT_EQ(input.value, c.rows[i].value);
            // The same expected text serves value and example_value, because a new form starts out
            // filled with its example.
            EXPECT_EQ(input.example_value, c.rows[i].value);
            EXPECT_EQ(input.input_type, c.rows[i].type);
            EXPECT_EQ(input.required, c.rows[i].required);
            EXPECT_EQ(input.unit, "");
            EXPECT_EQ(input.default_unit, "");
            // Only presence is checked, so the wording of a meaning can change without touching
            // this test.
            EXPECT_FALSE(input.meaning.empty());
        }
    }
}

TEST(BuildForm, ChoiceInputCarriesItsChoices) {
    std::optional<ComputeForm> form = build_form("ie_dispatching_rule");
    ASSERT_TRUE(form.has_value());
    // Looked up by name, so this test doesn't depend on where the input stands. The check against
    // end() must come before the iterator is dereferenced.
    auto rule = std::ranges::find(form->inputs, std::string("rule"), &FormInput::name);
    ASSERT_NE(rule, form->inputs.end());
    EXPECT_EQ(rule->input_type, "choice");
    // Vector equality compares element by element, so the order of the choices is fixed here as
    // well as their set.
    EXPECT_EQ(rule->choices, (std::vector<std::string>{"fcfs", "spt", "lpt", "edd", "cr"}));
    EXPECT_EQ(rule->value, "fcfs");
}

TEST(BuildForm, UndeclaredKeyGivesNoForm) {
    EXPECT_FALSE(build_form("ie_no_such_capability").has_value());
    EXPECT_FALSE(build_form("").has_value());
    // Differs from ie_eoq only by the trailing space: keys are matched whole, without trimming.
    EXPECT_FALSE(build_form("ie_eoq ").has_value());
}

// A pack with one relation, one procedure of the same key behind it and one
// quantity kind, built by hand: the formula road the carried model never takes.
ko::pack::RelationSymbol symbol(std::string name, std::string kind, std::string desc, bool has_default) {
    ko::pack::RelationSymbol made;
    made.name = std::move(name);
    made.kind = std::move(kind);
    made.desc = std::move(desc);
    // An empty SymbolDefault is enough, as the tests only ask whether a default is present. That
    // presence is what makes "a" optional in the form.
    if (has_default) made.default_value = ko::pack::SymbolDefault{};
    return made;
}

CapData cap_named(std::string name) {
    CapData cap;
    cap.name = std::move(name);
    return cap;
}

ko::pack::EnginePack formula_pack() {
    ko::pack::EnginePack pack;
    // The only kind given an entry. "force" and "inertial_mass" stay undefined on purpose of the
    // unit checks, where "m" ends with an empty default unit.
    pack.kinds["acceleration"].unit = "m/s^2";
    ko::pack::Relation relation;
    relation.key = "newton";
    relation.lhs = "F";
    relation.symbols = {
        symbol("F", "force", "net force", false),
        symbol("m", "inertial_mass", "", false),
        symbol("a", "acceleration", "", true),
    };
    pack.relations.push_back(relation);
    // Has the relation's key but no inputs. Were it chosen before the relation, the form would
    // have no inputs instead of three and would not be a formula.
    ko::pack::ProcedureSpec shadowed;
    shadowed.key = "newton";
    pack.procedures.push_back(shadowed);
    return pack;
}

TEST(BuildFormFrom, FormulaRelationComesFirstWithItsSymbols) {
    ko::pack::EnginePack pack = formula_pack();
    PackData display;
    display.caps["newton"] = cap_named("Newton");
    // "F" is left out and so gets an empty value, while "a" has a value with an empty unit, which
    // exercises the fallback to the unit of its kind.
    display.caps["newton"].example = {{"m", {"2", "kg"}}, {"a", {"3", ""}}};
    std::optional<ComputeForm> form = build_form_from(pack, display, "newton");
    ASSERT_TRUE(form.has_value());
    EXPECT_TRUE(form->is_formula);
    EXPECT_EQ(form->target, "F");
    EXPECT_EQ(form->example_target, "F");
    ASSERT_EQ(form->inputs.size(), 3u);
    const FormInput &f = form->inputs[0], &m = form->inputs[1], &a = form->inputs[2];
    EXPECT_EQ(f.meaning, "net force");
    EXPECT_EQ(m.meaning, "inertial mass");  // no desc: the kind, "_" as a space
    EXPECT_EQ(f.value, "");
    EXPECT_EQ(m.value, "2");
    EXPECT_EQ(m.unit, "kg");
    EXPECT_EQ(m.default_unit, "");  // a kind the pack does not define
    EXPECT_EQ(a.default_unit, "m/s^2");
    EXPECT_EQ(a.unit, "m/s^2");  // an empty example unit takes the default
    EXPECT_EQ(a.example_unit, "m/s^2");
    EXPECT_TRUE(f.required);
    EXPECT_FALSE(a.required);  // has a default
    for (const FormInput& input : form->inputs) {
        EXPECT_EQ(input.input_type, "number");
        EXPECT_TRUE(input.choices.empty());
    }
}

TEST(BuildFormFrom, FormulaTargetMustNameOneOfItsSymbols) {
    ko::pack::EnginePack pack = formula_pack();
    struct Case {
        std::optional<std::string> target;
        const char* expected;
    };
    // A target is kept only if it equals a symbol name, as "m" does. An unknown name, no target
    // and an empty one all give "F", the relation's lhs.
    const Case cases[] = {{"m", "m"}, {"speed", "F"}, {std::nullopt, "F"}, {"", "F"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.value_or("(none)"));
        PackData display;
        display.caps["newton"] = cap_named("Newton");
        display.caps["newton"].target = c.target;
        std::optional<ComputeForm> form = build_form_from(pack, display, "newton");
        ASSERT_TRUE(form.has_value());
        EXPECT_EQ(form->target, c.expected);
        EXPECT_EQ(form->example_target, c.expected);
    }
}

TEST(BuildFormFrom, DeclaredKeyWithoutDisplayDataHasNoExampleValues) {
    ko::pack::EnginePack pack = formula_pack();
    ko::pack::ProcedureSpec procedure;
    // No relation has this key, so the lookup goes on to the procedures and the form has no
    // target.
    procedure.key = "plain";
    ko::pack::InputSpec input;
    input.symbol = "x";
    input.kind = "acceleration";
    input.meaning = "x";
    procedure.inputs = {input};
    pack.procedures.push_back(procedure);
    // The empty PackData shows that the pack alone decides whether a key has a form. Without an
    // example, the value stays empty and the unit comes from the kind, here m/s^2.
    std::optional<ComputeForm> form = build_form_from(pack, PackData{}, "plain");
    ASSERT_TRUE(form.has_value());
    ASSERT_EQ(form->inputs.size(), 1u);
    EXPECT_EQ(form->inputs[0].input_type, "number");
    EXPECT_EQ(form->inputs[0].value, "");
    EXPECT_EQ(form->inputs[0].unit, "m/s^2");
    EXPECT_FALSE(form->is_formula);
    EXPECT_FALSE(form->target.has_value());
}

}  // namespace
}  // namespace korvel::desktop
