/*
 * Tests whether slots read from a check question the values that the check states, and holds the
 * value comparisons that the form builder uses as well. For each name a form with one slot is
 * matched, the value read is brought into the shape of a stated one, and values_agree decides. For
 * a key that names a relation that shape is an object with an "si" number; for other keys it is
 * the plain JSON value.
 */
#include "ask/form_check.h"

#include <cmath>
#include <optional>

#include "ask/form_matching.h"
#include "ask/question_numbers.h"

namespace ko::ask {

namespace {

constexpr double CHECK_TOLERANCE = 1e-6;

std::optional<double> finite_text_number(const json::Value& v) {
    const json::Number* n = v.as_number();
    if (!n) return std::nullopt;
    // A number that is infinite as a double gives nothing, and values_agree takes nothing as no
    // agreement, so two such numbers do not match each other.
    const double x = n->to_double();
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

std::optional<double> si_of(const json::Value& v) {
    const json::Object* object = v.as_object();
    if (!object) return std::nullopt;
    const json::Value* si = object->find("si");
    return si ? finite_text_number(*si) : std::nullopt;
}

// A stated list text, read as it is or, failing that, inside brackets ("3, 6, 2").
std::optional<json::Value> list_of_text(const std::string& text) {
    if (std::optional<json::Value> list = parse_number_list(text)) return list;
    return parse_number_list("[" + text + "]");
}

const pack::RelationSymbol* find_symbol(const pack::Relation& relation, std::string_view name) {
    for (const pack::RelationSymbol& symbol : relation.symbols)
        if (symbol.name == name) return &symbol;
    return nullptr;
}

// The value read at a slot in the form values_agree compares: for a formula
// the {"si": v} of its text's number and unit.
std::optional<json::Value> comparable(const coerce::GivenValue& read, const std::string& name,
                                      const CheckStep& step) {
    const pack::Relation* relation = find_relation(step.pack, step.key);
    if (!relation) return given_value_to_json(read);
    const pack::RelationSymbol* symbol = find_symbol(*relation, name);
    if (!symbol) return std::nullopt;
    const auto kind = step.pack.kinds.find(symbol->kind);
    const std::string* text = read.as_text();
    if (kind == step.pack.kinds.end() || !text) return std::nullopt;
    const QuestionTokens tokens = tokenize_question(*text);
    if (tokens.empty() || tokens[0].kind != TokenKind::Number) return std::nullopt;
    double v = tokens[0].value;
    // The offset is left out for a difference, as it was when the slot was found, so both stages
    // arrive at the same base value.
    if (const std::optional<UnitReading> unit = read_unit_after(tokens, tokens.size(), 0))
        v = v * unit->unit.scale + (kind->second.difference ? 0.0 : unit->unit.offset);
    json::Object si;
    // A value that overflowed is stored as null, which si_of reads as no number, so the check
    // fails instead of comparing infinities.
    si.insert("si", std::isfinite(v) ? json::Value::from_double(v) : json::Value());
    return json::Value::object(std::move(si));
}

}  // namespace

const pack::Relation* find_relation(const pack::EnginePack& pack, std::string_view key) {
    for (const pack::Relation& relation : pack.relations)
        if (relation.key == key) return &relation;
    return nullptr;
}

// Every name must pass, and the first failure ends the test. Each name needs an entry in
// `slot_of`, or at() throws; the builder takes the names from that same map.
bool check_documented_form(const std::vector<std::string>& names, const CheckStep& step) {
    for (const std::string& name : names) {
        if (!step.changed.contains(name)) return false;
        const TokenPlace& place = step.slot_of.at(name);
        // The form is made of the check's own tokens and matched against them, so the wording
        // agrees with itself and the result rests on the reading of one slot. No exact flags are
        // set, as the builder marks unit words only after the checks. The single slot is also why
        // front() is the value of this name.
        DocumentedForm one_slot{step.check_tokens,
                                std::vector<bool>(step.check_tokens.size(), false),
                                "SOLVED",
                                step.key,
                                {FormSlot{name, place}},
                                std::nullopt};
        const std::optional<std::vector<coerce::GivenInput>> read =
            match_documented_form(one_slot, step.check_tokens);
        if (!read) return false;
        const std::optional<json::Value> value = comparable(read->front().value, name, step);
        const json::Value* stated = step.stated.find(name);
        if (!value || !stated || !values_agree(*value, *stated, step.formula)) return false;
    }
    return true;
}

bool values_agree(const json::Value& a, const json::Value& b, bool formula) {
    if (formula) {
        // Only the "si" numbers count for a formula, so an input without one agrees with nothing,
        // not even with an identical input.
        const std::optional<double> x = si_of(a);
        const std::optional<double> y = si_of(b);
        return x && y && numbers_close(*x, *y, CHECK_TOLERANCE);
    }
    const json::Kind ka = a.kind();
    const json::Kind kb = b.kind();
    if (ka == json::Kind::Number && kb == json::Kind::Number) {
        const std::optional<double> x = finite_text_number(a);
        const std::optional<double> y = finite_text_number(b);
        return x && y && numbers_close(*x, *y, CHECK_TOLERANCE);
    }
    if (ka == json::Kind::String && kb == json::Kind::String) {
        const std::optional<json::Value> x = list_of_text(*a.as_string());
        const std::optional<json::Value> y = list_of_text(*b.as_string());
        // Lists come first, so "3, 6" and "[3, 6]" agree. If either text is no list, both are
        // compared as tokens, and their counts must be tested here because tokens_differ looks
        // only at the length they share.
        if (x && y) return values_agree(*x, *y, false);
        const QuestionTokens tx = tokenize_question(*a.as_string());
        const QuestionTokens ty = tokenize_question(*b.as_string());
        return tx.size() == ty.size() && !tokens_differ(tx, ty);
    }
    if (ka == json::Kind::String && kb == json::Kind::Array) {
        const std::optional<json::Value> x = list_of_text(*a.as_string());
        return x && values_agree(*x, b, false);
    }
    if (ka == json::Kind::Array && kb == json::Kind::String) {
        const std::optional<json::Value> y = list_of_text(*b.as_string());
        return y && values_agree(a, *y, false);
    }
    if (ka == json::Kind::Array && kb == json::Kind::Array) {
        const json::Array& xs = *a.as_array();
        const json::Array& ys = *b.as_array();
        if (xs.size() != ys.size()) return false;
        for (std::size_t i = 0; i < xs.size(); ++i)
            if (!values_agree(xs[i], ys[i], false)) return false;
        return true;
    }
    return json_values_equal(a, b);
}

bool tokens_differ(const QuestionTokens& a, const QuestionTokens& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        // Two numbers are compared by value, so "1200" and "1200.0" do not differ; any other pair
        // must have identical text.
        const bool numbers = a[i].kind == TokenKind::Number && b[i].kind == TokenKind::Number;
        const bool equal = numbers ? numbers_close(a[i].value, b[i].value, 1e-9)
                                   : a[i].text == b[i].text;
        if (!equal) return true;
    }
    return false;
}

}  // namespace ko::ask
