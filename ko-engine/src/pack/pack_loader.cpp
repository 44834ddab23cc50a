/*
 * Parses the model document and builds the pack section by section, stopping at the first failure.
 * Small readers turn one record each into a struct through the lenient field rules, and load_list
 * applies them to whole arrays; errors travel up as std::expected texts, so a failed load hands
 * back no partial pack. Kinds are read before procedures because each procedure's plan is resolved
 * against the finished kind table. Expression nodes go to the caller's read_expr, which is passed
 * down to the readers that need it.
 */
#include "pack/pack_loader.h"

#include <algorithm>
#include <utility>

#include "json/reader.h"
#include "pack/field_rules.h"
#include "pack/input_bounds.h"
#include "pack/procedure_plan.h"
#include "pack/relation_loader.h"
#include "units/rational_text.h"

namespace ko::pack {

namespace {

template <class T>
using Loaded = std::expected<T, std::string>;

// Only the elements that are strings count as exponents, and they fill the slots from the front: a
// list of "1" and "-2" sets slots 0 and 1 and leaves the others at their default. A text that does
// not parse fails the load with the kind's name in the message.
Loaded<QuantityKind> load_kind(const std::string& name, const json::Value& record) {
    QuantityKind kind;
    kind.name = name;
    std::vector<std::string> dim = pack_text_list(record, "dim");
    // Exponents beyond the eighth are not read, so an unreadable ninth is harmless.
    std::size_t count = std::min(dim.size(), kind.dim.size());
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<units::Ratio> exponent = units::parse_rational(dim[i]);
        if (!exponent) return std::unexpected("bad dimension of " + name);
        kind.dim[i] = *exponent;
    }
    kind.unit = pack_text(record, "unit");
    kind.difference = pack_flag(record, "difference");
    return kind;
}

// Cannot fail: a bound or length that does not read is left empty, the same as in a document
// without that field.
InputSpec load_input(const json::Value& record) {
    InputSpec input;
    input.symbol = pack_text(record, "symbol");
    input.kind = pack_text(record, "kind");
    input.meaning = pack_text(record, "meaning");
    // The one field whose absent default is true: an input is required unless
    // the document says false.
    input.required = pack_field(record, "required").as_bool().value_or(true);
    input.type = pack_text(record, "type");
    input.choices = pack_text_list(record, "choices");
    input.min = input_bound(pack_field(record, "min"));
    input.max = input_bound(pack_field(record, "max"));
    input.min_length = input_length(pack_field(record, "min_length"));
    input.max_length = input_length(pack_field(record, "max_length"));
    return input;
}

// A missing or null "expr" leaves the optional empty and is not a failure; only a present
// expression that read_expr refuses ends the load.
Loaded<OutputSpec> load_output(const json::Value& record, ExprReader read_expr) {
    OutputSpec output;
    auto expr = pack_optional_expr(record, "expr", read_expr);
    if (!expr) return std::unexpected(std::move(expr.error()));
    output.expr = std::move(*expr);
    output.symbol = pack_text(record, "symbol");
    output.kind = pack_text(record, "kind");
    output.meaning = pack_text(record, "meaning");
    return output;
}

Loaded<ConditionSpec> load_condition(const json::Value& record, ExprReader read_expr) {
    ConditionSpec condition;
    condition.text = pack_text(record, "text");
    auto diff = pack_expr(record, "diff", read_expr);
    if (!diff) return std::unexpected(std::move(diff.error()));
    condition.diff = std::move(*diff);
    condition.op = pack_text(record, "op");
    return condition;
}

// Both sides are required, and lhs is read first, so when both are bad its message is the one
// reported.
Loaded<EquationSpec> load_equation(const json::Value& record, ExprReader read_expr) {
    EquationSpec equation;
    auto lhs = pack_expr(record, "lhs", read_expr);
    if (!lhs) return std::unexpected(std::move(lhs.error()));
    equation.lhs = std::move(*lhs);
    auto rhs = pack_expr(record, "rhs", read_expr);
    if (!rhs) return std::unexpected(std::move(rhs.error()));
    equation.rhs = std::move(*rhs);
    return equation;
}

// Each element of the record's array `key` read by `load`, in order; the first
// failure is the result.
template <class T, class Load>
Loaded<std::vector<T>> load_list(const json::Value& record, std::string_view key, Load load) {
    std::vector<T> items;
    const json::Array& array = pack_array(record, key);
    items.reserve(array.size());
    for (const json::Value& item : array) {
        Loaded<T> loaded = load(item);
        if (!loaded) return std::unexpected(std::move(loaded.error()));
        items.push_back(std::move(*loaded));
    }
    return items;
}

// Inputs cannot fail and are read directly; outputs, conditions and equations follow in that
// order, which decides the message when several are bad. The plan stays empty here because the
// kinds are not at hand; load_pack fills it.
Loaded<ProcedureSpec> load_procedure(const json::Value& record, ExprReader read_expr) {
    ProcedureSpec spec;
    for (const json::Value& item : pack_array(record, "inputs"))
        spec.inputs.push_back(load_input(item));
    auto outputs = load_list<OutputSpec>(
        record, "outputs", [&](const json::Value& item) { return load_output(item, read_expr); });
    if (!outputs) return std::unexpected(std::move(outputs.error()));
    spec.outputs = std::move(*outputs);
    auto conditions = load_list<ConditionSpec>(record, "conditions", [&](const json::Value& item) {
        return load_condition(item, read_expr);
    });
    if (!conditions) return std::unexpected(std::move(conditions.error()));
    spec.conditions = std::move(*conditions);
    auto equations = load_list<EquationSpec>(record, "equations", [&](const json::Value& item) {
        return load_equation(item, read_expr);
    });
    if (!equations) return std::unexpected(std::move(equations.error()));
    spec.equations = std::move(*equations);
    spec.key = pack_text(record, "key");
    spec.name = pack_text(record, "name");
    spec.method = pack_text(record, "method");
    spec.primary = pack_text(record, "primary");
    spec.assumptions = pack_text_list(record, "assumptions");
    spec.structured_example = pack_text(record, "structured_example");
    spec.native = pack_flag(record, "native");
    spec.topic = pack_text(record, "topic");
    spec.keywords = pack_text_list(record, "keywords");
    spec.templates = pack_text_list(record, "templates");
    spec.questions = pack_text_list(record, "questions");
    return spec;
}

std::string label_text(const json::Value& value) {
    const std::string* text = value.as_string();
    return text ? *text : std::string();
}

}  // namespace

std::expected<EnginePack, std::string> load_pack(std::string_view document, ExprReader read_expr) {
    auto parsed = json::parse(document);
    if (!parsed) return std::unexpected(std::move(parsed.error()));
    const json::Value& root = *parsed;
    EnginePack pack;

    const json::Object* kinds = pack_field(root, "kinds").as_object();
    if (!kinds) return std::unexpected(std::string("no kinds"));
    for (const json::Member& entry : *kinds) {
        Loaded<QuantityKind> kind = load_kind(entry.key, entry.value);
        if (!kind) return std::unexpected(std::move(kind.error()));
        // A later entry of the same name replaces the earlier one, yet the dimension of each must
        // still parse.
        pack.kinds.insert_or_assign(entry.key, std::move(*kind));
    }

    const json::Array* relations = pack_field(root, "relations").as_array();
    if (!relations) return std::unexpected(std::string("no relations"));
    for (const json::Value& record : *relations) {
        auto relation = load_relation(record, read_expr);
        if (!relation) return std::unexpected(std::move(relation.error()));
        pack.relations.push_back(std::move(*relation));
    }

    auto procedures = load_list<ProcedureSpec>(root, "procedures", [&](const json::Value& item) {
        return load_procedure(item, read_expr);
    });
    if (!procedures) return std::unexpected(std::move(procedures.error()));
    pack.procedures = std::move(*procedures);
    // Runs after the whole list is stored, since the index holds positions in pack.procedures.
    // With keys "a", "b", "a", try_emplace keeps "a" at 0 and "b" at 1; the third procedure still
    // gets its plan but no index entry of its own.
    for (std::size_t i = 0; i < pack.procedures.size(); ++i) {
        ProcedureSpec& spec = pack.procedures[i];
        spec.plan = std::make_shared<const ProcedurePlan>(plan_procedure(spec, pack.kinds));
        pack.procedure_index.try_emplace(spec.key, i);
    }

    if (const json::Object* labels = pack_field(root, "labels").as_object()) {
        for (const json::Member& entry : *labels) {
            const json::Array* pair = entry.value.as_array();
            // Labels are lenient: an entry that is not a two-element array is skipped, while a
            // pair with a non-string element is kept with empty text in that place.
            if (!pair || pair->size() != 2) continue;
            pack.labels.insert_or_assign(entry.key,
                                         Label{label_text((*pair)[0]), label_text((*pair)[1])});
        }
    }

    pack.model = pack_text(root, "model");
    pack.distribution = pack_text(root, "distribution");
    pack.version = pack_text(root, "version");
    // Copied out of the parsed document, which ends with this call, so the pack has to own its
    // data; the forms below are copied for the same reason.
    pack.terms = pack_field(root, "terms");
    const json::Array& forms = pack_array(root, "forms");
    pack.forms.assign(forms.begin(), forms.end());
    return pack;
}

}  // namespace ko::pack
