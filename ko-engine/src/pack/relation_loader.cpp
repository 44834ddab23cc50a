/*
 * Builds a Relation from its JSON record, checking the two required objects, "symbols" and
 * "forms", as it reaches them and returning the first failure. load_relation walks "order" for the
 * symbols, then each list of solving forms, then the plain fields and residual lists; load_symbol,
 * load_default and load_form handle one nested record each. Defaults written as text go through
 * default_value_from_text, which checks the spelling with the character helpers before the decimal
 * reader converts it.
 */
#include "pack/relation_loader.h"

#include <cmath>

#include "num/decimal_text.h"
#include "pack/field_rules.h"
#include "unicode/trim.h"

namespace ko::pack {

namespace {

// A shared value that outlives the calls taking it by reference; being no object, it makes every
// field read as absent.
const json::Value NO_RECORD;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

char ascii_lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The whole body must match, ignoring ASCII case: "NaN" and "INF" pass, "infin" does not. The
// caller has already taken off the sign.
bool is_special_word(std::string_view body) {
    for (std::string_view word : {"inf", "infinity", "nan"}) {
        if (body.size() != word.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < body.size(); ++i)
            same = same && ascii_lower(body[i]) == word[i];
        if (same) return true;
    }
    return false;
}

// digits ("." digits?)? | "." digits, with at least one digit, then an
// optional exponent; nothing else.
bool is_decimal_body(std::string_view body) {
    // In "12.5e-3" the mantissa gives three digits and the exponent one, and i ends at 7, the
    // length. "5." and ".5" pass; "." fails for want of a digit, "1e+" for an empty exponent, and
    // "1x" because i stops at 1.
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < body.size() && is_digit(body[i]))
        ++i, ++digits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && is_digit(body[i]))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < body.size() && is_digit(body[i]))
            ++i, ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    return i == body.size();
}

std::expected<SymbolDefault, std::string> load_default(const json::Value& record,
                                                       const std::string& relation_key) {
    SymbolDefault result;
    const json::Value& value = pack_field(record, "value");
    if (const json::Number* number = value.as_number()) {
        double x = number->to_double();
        // A number whose double is not finite is stored as 0.0 instead of failing the load.
        result.value = std::isfinite(x) ? x : 0.0;
    } else if (const std::string* text = value.as_string()) {
        auto x = default_value_from_text(*text);
        if (!x) return std::unexpected(std::move(x.error()));
        result.value = *x;
    } else {
        return std::unexpected(relation_key + ": bad default");
    }
    result.unit = pack_text(record, "unit");
    // Read without pack_text, which would turn a missing text into an empty one; here an empty
    // text sets the optional and a missing one leaves it unset.
    if (const std::string* assumption = pack_field(record, "assumption").as_string())
        result.assumption = *assumption;
    result.unless = pack_text_list(record, "unless");
    return result;
}

std::expected<RelationSymbol, std::string> load_symbol(std::string name, const json::Value& record,
                                                       const std::string& relation_key) {
    RelationSymbol symbol;
    symbol.name = std::move(name);
    const json::Value& default_record = pack_field(record, "default");
    // Anything but an object, such as null or a bare number, means the symbol has no default and
    // is not an error.
    if (default_record.as_object()) {
        auto default_value = load_default(default_record, relation_key);
        if (!default_value) return std::unexpected(std::move(default_value.error()));
        symbol.default_value = std::move(*default_value);
    }
    symbol.role = pack_text(record, "role");
    // pack_text gives the same empty text for a missing, mistyped or empty field, so all three
    // become "plain"; the sign is treated likewise.
    if (symbol.role.empty()) symbol.role = "plain";
    symbol.sign = pack_text(record, "sign");
    if (symbol.sign.empty()) symbol.sign = "any";
    symbol.kind = pack_text(record, "kind");
    symbol.desc = pack_text(record, "desc");
    return symbol;
}

std::expected<RelationForm, std::string> load_form(const json::Value& record,
                                                   ExprReader read_expr) {
    RelationForm form;
    const json::Value& alt = pack_field(record, "alt");
    // The optional parts are read only when their JSON type fits: an "alt" that is no object or a
    // "variants" that is no array is ignored. Once the type fits, a refused expression inside
    // fails the load.
    if (alt.as_object()) {
        auto expr = read_expr(alt);
        if (!expr) return std::unexpected(std::move(expr.error()));
        form.alt = std::move(*expr);
    }
    const json::Value& variants = pack_field(record, "variants");
    if (variants.as_array()) {
        auto exprs = pack_expr_list(variants, read_expr);
        if (!exprs) return std::unexpected(std::move(exprs.error()));
        form.variants = std::move(*exprs);
    }
    auto main = pack_expr(record, "form", read_expr);
    if (!main) return std::unexpected(std::move(main.error()));
    form.form = std::move(*main);
    // Unlike "variants", these two lists are required: a missing field reads as null, which
    // pack_expr_list refuses. An empty array is accepted.
    auto terms = pack_expr_list(pack_field(record, "terms"), read_expr);
    if (!terms) return std::unexpected(std::move(terms.error()));
    form.terms = std::move(*terms);
    auto bounded = pack_expr_list(pack_field(record, "bounded_terms"), read_expr);
    if (!bounded) return std::unexpected(std::move(bounded.error()));
    form.bounded_terms = std::move(*bounded);
    return form;
}

}  // namespace

// For " -2.5 " the trimmed body is "-2.5", the spelling check sees "2.5", and the reader then gets
// the body with its sign. Only one sign comes off, so "+-1" fails.
std::expected<double, std::string> default_value_from_text(std::string_view text) {
    std::string_view body = unicode::trim_white_space(text);
    if (body.empty()) return std::unexpected(std::string("cannot parse float from empty string"));
    std::string_view unsigned_body = body;
    if (unsigned_body.front() == '+' || unsigned_body.front() == '-')
        unsigned_body.remove_prefix(1);
    if (!is_special_word(unsigned_body) && !is_decimal_body(unsigned_body))
        return std::unexpected(std::string("invalid float literal"));
    std::optional<double> value = num::read_decimal(body);
    if (!value) return std::unexpected(std::string("invalid float literal"));
    return *value;
}

std::expected<Relation, std::string> load_relation(const json::Value& record,
                                                   ExprReader read_expr) {
    Relation relation;
    const json::Object* symbols = pack_field(record, "symbols").as_object();
    if (!symbols) return std::unexpected(std::string("no symbols"));
    // The key names the relation in its "bad default" message, so it is known
    // before the symbols are read.
    const std::string key = pack_text(record, "key");
    // "order" decides which symbols load and in what sequence: a symbol missing from it is left
    // out, and a name listed twice gives two entries.
    for (std::string& name : pack_text_list(record, "order")) {
        // A name that "symbols" lacks is read like a symbol object that is not
        // an object: every field takes its default.
        const json::Value* symbol_record = symbols->find(name);
        // The name is moved away here, so the lookup above has to come first.
        auto symbol = load_symbol(std::move(name), symbol_record ? *symbol_record : NO_RECORD, key);
        if (!symbol) return std::unexpected(std::move(symbol.error()));
        relation.symbols.push_back(std::move(*symbol));
    }

    const json::Object* forms = pack_field(record, "forms").as_object();
    if (!forms) return std::unexpected(std::string("no forms"));
    for (const json::Member& entry : *forms) {
        const json::Array* list = entry.value.as_array();
        if (!list) return std::unexpected(std::string("bad forms"));
        std::vector<RelationForm> symbol_forms;
        symbol_forms.reserve(list->size());
        for (const json::Value& form_record : *list) {
            auto form = load_form(form_record, read_expr);
            if (!form) return std::unexpected(std::move(form.error()));
            symbol_forms.push_back(std::move(*form));
        }
        // A symbol written twice keeps its later list of forms, though both lists must load.
        relation.forms.insert_or_assign(entry.key, std::move(symbol_forms));
    }

    relation.key = key;
    relation.name = pack_text(record, "name");
    relation.equation = pack_text(record, "equation");
    relation.lhs = pack_text(record, "lhs");
    relation.assumptions = pack_text_list(record, "assumptions");
    relation.requires_ = pack_text_list(record, "requires");
    relation.excludes = pack_text_list(record, "excludes");
    relation.dimensions_consistent = pack_flag(record, "dimensions_consistent");
    // Both residual lists must be arrays, so a relation without one is refused with "expected a
    // list"; an empty array is enough.
    auto residual_terms = pack_expr_list(pack_field(record, "residual_terms"), read_expr);
    if (!residual_terms) return std::unexpected(std::move(residual_terms.error()));
    relation.residual_terms = std::move(*residual_terms);
    auto residual_bounded = pack_expr_list(pack_field(record, "residual_bounded"), read_expr);
    if (!residual_bounded) return std::unexpected(std::move(residual_bounded.error()));
    relation.residual_bounded = std::move(*residual_bounded);
    relation.family = pack_text(record, "family");
    relation.examples = pack_text_list(record, "examples");
    return relation;
}

}  // namespace ko::pack
