#include "ask/form_matching.h"

#include <algorithm>
#include <cmath>

#include "ask/decimal_marks.h"
#include "ask/question_numbers.h"
#include "ask/terms.h"
#include "ask/written_numbers.h"
#include "pyfmt/float_repr.h"
#include "unicode/char_properties.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"
#include "units/unit_reader.h"

namespace ko::ask {

namespace {

using coerce::GivenInput;
using coerce::GivenValue;

constexpr double FORM_TOLERANCE = 1e-9;

std::optional<double> finite_number(const json::Value& v) {
    const json::Number* n = v.as_number();
    if (!n) return std::nullopt;
    const double x = n->to_double();
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

// Items of the form's list and the question's list that are not read by a slot
// are part of the wording.
bool close(const json::Value& a, const json::Value& b) {
    if (const std::optional<double> x = finite_number(a)) {
        const std::optional<double> y = finite_number(b);
        return y && numbers_close(*x, *y, FORM_TOLERANCE);
    }
    const json::Array* xs = a.as_array();
    const json::Array* ys = b.as_array();
    if (!xs || !ys || xs->size() != ys->size()) return false;
    for (std::size_t i = 0; i < xs->size(); ++i)
        if (!close((*xs)[i], (*ys)[i])) return false;
    return true;
}

bool list_items_match(const QuestionToken& f, const QuestionToken& q,
                      const std::vector<std::size_t>& read_indexes) {
    if (!list_marks_settled(q)) return false;
    const std::optional<json::Value> fl = parse_number_list(f.text);
    const std::optional<json::Value> ql = parse_number_list(q.text);
    if (!fl || !ql) return false;
    const json::Array& fa = *fl->as_array();
    const json::Array& qa = *ql->as_array();
    if (fa.size() != qa.size()) return false;
    for (std::size_t j = 0; j < qa.size(); ++j) {
        if (!qa[j].as_number()) return false;
        if (std::ranges::find(read_indexes, j) != read_indexes.end()) continue;
        if (!close(fa[j], qa[j])) return false;
    }
    return true;
}

bool words_match(const DocumentedForm& form, std::size_t i, const QuestionToken& q) {
    const QuestionToken& f = form.tokens[i];
    const bool by_text = form.exact[i] || case_sensitive_word(f) || case_sensitive_word(q);
    if (by_text ? f.text == q.text : (f.kind == q.kind && f.lower == q.lower)) return true;
    return f.kind == TokenKind::List && q.kind == TokenKind::List &&
           strip_white_space(f.lower) == strip_white_space(q.lower);
}

std::optional<GivenValue> read_number(double v, bool integer) {
    if (!std::isfinite(v)) return std::nullopt;
    if (!integer) return GivenValue::real(v);
    if (v != std::trunc(v) || std::fabs(v) > MAX_SLOT_INTEGER) return std::nullopt;
    return GivenValue::integer(static_cast<std::int64_t>(v));
}

// The question's list at a List or ListText slot, when both it and the form's
// list read with the same nesting depth.
std::optional<json::Value> same_depth_list(const QuestionToken& f, const QuestionToken& q) {
    // "[1,200, 1,500]": the general reader, which sees the whole question,
    // reads a list whose marks the question's other numbers settle.
    if (!list_marks_settled(q)) return std::nullopt;
    std::optional<json::Value> ql = parse_number_list(q.text);
    if (!ql || f.kind != TokenKind::List) return std::nullopt;
    const std::optional<json::Value> fl = parse_number_list(f.text);
    if (!fl || list_depth(*fl) != list_depth(*ql)) return std::nullopt;
    return ql;
}

struct SlotReader {
    const QuestionToken& f;
    const QuestionToken& q;

    std::optional<GivenValue> operator()(const slot_reading::Number& r) const {
        return read_number(q.value, r.integer);
    }
    std::optional<GivenValue> operator()(const slot_reading::Percent&) const {
        return GivenValue::real(q.value / 100);
    }
    std::optional<GivenValue> operator()(const slot_reading::Text& r) const {
        std::string text = q.text;
        if (r.negative) {
            const std::size_t plus = text.find_first_not_of('+');
            text = "-" + text.substr(plus == std::string::npos ? text.size() : plus);
        }
        for (std::size_t at; (at = text.find("--")) != std::string::npos;)
            text.erase(at, 2);
        if (!r.suffix.empty()) text += " " + r.suffix;
        return GivenValue::text(std::move(text));
    }
    std::optional<GivenValue> operator()(const slot_reading::Converted& r) const {
        const units::UnitResult unit = units::parse_unit(r.unit);
        if (!unit) return std::nullopt;
        return GivenValue::real(q.value * unit->scale + unit->offset);
    }
    std::optional<GivenValue> operator()(const slot_reading::ListItem& r) const {
        if (!list_marks_settled(q)) return std::nullopt;
        const std::optional<json::Value> list = parse_number_list(q.text);
        if (!list || r.index >= list->as_array()->size()) return std::nullopt;
        const std::optional<double> x = finite_number((*list->as_array())[r.index]);
        if (!x) return std::nullopt;
        return read_number(*x, r.integer);
    }
    std::optional<GivenValue> operator()(const slot_reading::List&) const {
        std::optional<json::Value> list = same_depth_list(f, q);
        if (!list) return std::nullopt;
        return GivenValue::json(std::move(*list));
    }
    std::optional<GivenValue> operator()(const slot_reading::ListText& r) const {
        if (!same_depth_list(f, q)) return std::nullopt;
        const std::string_view text = unicode::trim_white_space(q.text);
        std::string inner(text.substr(1, text.size() - 2));
        return GivenValue::text(r.bracketed ? "[" + inner + "]" : inner);
    }
};

// A number at a slot, as the question writes it from the token at `at`: one
// value whatever tokens it spans. At a slot read as a plain number, a currency
// sign before or after it and a "%" after it (a hundredth) are taken along as
// the general reader takes them, unless the form's wording goes on with the
// same token; a word after it stays wording. None when the number does not
// read whole. The words around it are the documented wording's, matched word
// for word, so every one of them is known.
struct SlotNumber {
    QuestionToken token;
    std::size_t last = 0;  // the last question token it takes
};

std::optional<SlotNumber> slot_number(std::span<const QuestionToken> question, std::size_t at,
                                      const QuestionToken* form_next, bool plain, bool share, bool no_money) {
    const auto wording = [&](std::size_t k) {
        return form_next && k < question.size() && question[k].text == form_next->text;
    };
    // "MTBF = $500": money at a slot holding none is not the form's value.
    if (plain && at < question.size() && is_currency_sign(question[at])) {
        if (no_money) return std::nullopt;
        ++at;
    }
    if (at >= question.size() || question[at].kind != TokenKind::Number) return std::nullopt;
    const WrittenNumber number = written_number(question, question.size(), at, NeighbourWords{});
    if (!reads_as_number(number)) return std::nullopt;
    SlotNumber slot{question[at], number.last};
    if (number.last != at || number.writing == NumberWriting::Whole) {
        slot.token.text = number.text;
        slot.token.lower = number.text;
        slot.token.value = number.value;
    }
    const std::size_t after = number.last + 1;
    if (!plain || after >= question.size() || wording(after)) return slot;
    // "%" stands only on a share; on any other input it is wording the form
    // does not hold.
    if (question[after].text == "%" && share) {
        slot.token.value /= 100;
        slot.last = after;
    } else if (is_currency_sign(question[after])) {
        if (no_money) return std::nullopt;
        slot.last = after;
    }
    return slot;
}

}  // namespace

bool numbers_close(double a, double b, double tolerance) {
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    return std::fabs(a - b) <= tolerance * std::max({std::fabs(a), std::fabs(b), 1e-300});
}

std::size_t list_depth(const json::Value& list) {
    const json::Array* items = list.as_array();
    if (!items || items->empty() || !items->front().as_array()) return 1;
    return 1 + list_depth(items->front());
}

bool case_sensitive_word(const QuestionToken& token) {
    if (token.kind != TokenKind::Word || is_stop_word(token.lower)) return false;
    std::size_t n = 0;
    bool upper_after_first = false;
    for (char32_t c : unicode::code_points(token.text)) {
        if (n++ > 0 && ((c >= U'A' && c <= U'Z') || unicode::is_uppercase(c)))
            upper_after_first = true;
    }
    return n < 3 || upper_after_first;
}

std::string strip_white_space(std::string_view text) {
    std::string out;
    for (auto it = unicode::code_points(text).begin(); it != std::default_sentinel; ++it)
        if (!unicode::is_white_space(*it)) out.append(text.substr(it.offset(), it.length()));
    return out;
}

json::Value given_value_to_json(const GivenValue& value) {
    if (const json::Value* v = value.as_json()) return *v;
    if (const std::string* t = value.as_text()) return json::Value::string(*t);
    if (const std::int64_t* i = value.as_int()) return json::Value::integer(*i);
    const double x = *value.as_float();
    if (!std::isfinite(x)) return json::Value();
    return json::Value::own_number(pyfmt::float_repr(x));
}

bool json_values_equal(const json::Value& a, const json::Value& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case json::Kind::Null:
            return true;
        case json::Kind::Bool:
            return a.as_bool() == b.as_bool();
        case json::Kind::Number:
            return a.as_number()->text() == b.as_number()->text();
        case json::Kind::String:
            return *a.as_string() == *b.as_string();
        case json::Kind::Array: {
            const json::Array& xs = *a.as_array();
            const json::Array& ys = *b.as_array();
            if (xs.size() != ys.size()) return false;
            for (std::size_t i = 0; i < xs.size(); ++i)
                if (!json_values_equal(xs[i], ys[i])) return false;
            return true;
        }
        case json::Kind::Object: {
            const json::Object& xs = *a.as_object();
            const json::Object& ys = *b.as_object();
            if (xs.size() != ys.size()) return false;
            for (const json::Member& m : xs) {
                const json::Value* other = ys.find(m.key);
                if (!other || !json_values_equal(m.value, *other)) return false;
            }
            return true;
        }
    }
    return false;
}

std::optional<std::vector<GivenInput>> match_documented_form(
    const DocumentedForm& form, std::span<const QuestionToken> question) {
    // A number written in several tokens (1,200 or 10^3) makes the question
    // longer than the form, never shorter.
    if (question.size() < form.tokens.size()) return std::nullopt;

    // For each position some slot reads: whether any does, and the list
    // indexes read there.
    std::vector<bool> slot_at(form.tokens.size(), false);
    std::vector<bool> plain_at(form.tokens.size(), true);  // read as a plain number only
    std::vector<bool> share_at(form.tokens.size(), false);  // a share, which "%" may follow
    std::vector<bool> no_money_at(form.tokens.size(), false);  // no money, which no currency sign stands on
    std::vector<std::vector<std::size_t>> items_at(form.tokens.size());
    for (const FormSlot& slot : form.slots) {
        const TokenPlace* place = std::get_if<TokenPlace>(&slot.place);
        if (!place) continue;
        slot_at[place->position] = true;
        const auto* number = std::get_if<slot_reading::Number>(&place->reading);
        if (!number || number->integer) plain_at[place->position] = false;
        if (number && number->share) share_at[place->position] = true;
        if (number && number->no_money) no_money_at[place->position] = true;
        if (const auto* item = std::get_if<slot_reading::ListItem>(&place->reading))
            items_at[place->position].push_back(item->index);
    }

    // The question's token read at each slot position: a number as one token
    // whatever it spans.
    std::vector<std::pair<std::size_t, QuestionToken>> read_at;
    std::size_t j = 0;
    for (std::size_t i = 0; i < form.tokens.size(); ++i, ++j) {
        if (j >= question.size()) return std::nullopt;
        const QuestionToken& f = form.tokens[i];
        if (!slot_at[i]) {
            if (!words_match(form, i, question[j])) return std::nullopt;
            continue;
        }
        if (f.kind == TokenKind::Number) {
            const QuestionToken* next = i + 1 < form.tokens.size() ? &form.tokens[i + 1] : nullptr;
            std::optional<SlotNumber> number = slot_number(question, j, next, plain_at[i], share_at[i], no_money_at[i]);
            if (!number) return std::nullopt;
            read_at.emplace_back(i, std::move(number->token));
            j = number->last;
            continue;
        }
        const QuestionToken& q = question[j];
        if (f.kind != q.kind) return std::nullopt;
        if (!items_at[i].empty() && !list_items_match(f, q, items_at[i])) return std::nullopt;
        read_at.emplace_back(i, q);
    }
    if (j != question.size()) return std::nullopt;

    std::vector<GivenInput> inputs;
    inputs.reserve(form.slots.size());
    for (const FormSlot& slot : form.slots) {
        std::optional<GivenValue> value;
        if (const FixedPlace* fixed = std::get_if<FixedPlace>(&slot.place)) {
            value = coerce::json_to_input(fixed->value);
        } else {
            const TokenPlace& place = std::get<TokenPlace>(slot.place);
            const auto read = std::ranges::find(read_at, place.position,
                                                &std::pair<std::size_t, QuestionToken>::first);
            value =
                std::visit(SlotReader{form.tokens[place.position], read->second}, place.reading);
        }
        if (!value) return std::nullopt;
        inputs.push_back(GivenInput{slot.name, std::move(*value)});
    }
    return inputs;
}

}  // namespace ko::ask
