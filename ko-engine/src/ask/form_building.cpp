/*
 * Turns one example entry into a form by finding where each stated input value stands in the
 * question and how it is read there. An entry whose outcome is not SOLVED keeps just its tokens
 * and outcome. For a solved one, FormBuilder lists the tokens that could give each input, drops
 * the ambiguous ones, lets the entry's checks reject others and writes the slots into the form it
 * shares with its caller. Whether the key names a relation of the pack decides the path: formula
 * inputs are compared by their "si" number, other inputs by their plain JSON value.
 */
#include "ask/form_building.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ask/form_check.h"
#include "ask/form_matching.h"
#include "ask/neighbour_words.h"
#include "ask/question_numbers.h"
#include "ask/value_kinds.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"

namespace ko::ask {

namespace {

constexpr double BUILD_TOLERANCE = 1e-9;

bool agree(double a, double b) {
    return numbers_close(a, b, BUILD_TOLERANCE);
}

std::optional<double> number_of(const json::Value& v) {
    const json::Number* n = v.as_number();
    if (!n || !json::is_number_text(n->text())) return std::nullopt;
    return n->to_double();
}

// An integer literal of at most 64 bits, signed or unsigned ("1200.0" is none).
bool integer_literal(const json::Value& v) {
    const json::Number* n = v.as_number();
    if (!n) return false;
    std::string_view digits = n->text();
    if (digits.starts_with('-')) digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    if (n->to_int64()) return true;
    // Beyond the signed range: an unsigned 64-bit literal still counts.
    if (n->text().starts_with('-')) return false;
    // Digits are compared as text, since the value may not fit a signed integer. With leading
    // zeros gone, a shorter text is a smaller number, and at 20 digits the character order is the
    // number order: 18446744073709551616 is refused at its last digit. An all-zero text is cut to
    // nothing and counts as shorter.
    constexpr std::string_view MAX_U64 = "18446744073709551615";
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    digits.remove_prefix(first);
    return digits.size() < MAX_U64.size() ||
           (digits.size() == MAX_U64.size() && digits <= MAX_U64);
}

// Two values agree as lists: arrays item by item, numbers by value; nothing else.
bool lists_agree(const json::Value& a, const json::Value& b) {
    if (a.as_number() && b.as_number()) {
        const double x = a.as_number()->to_double();
        const double y = b.as_number()->to_double();
        return agree(x, y);
    }
    const json::Array* xs = a.as_array();
    const json::Array* ys = b.as_array();
    if (!xs || !ys || xs->size() != ys->size()) return false;
    for (std::size_t i = 0; i < xs->size(); ++i)
        if (!lists_agree((*xs)[i], (*ys)[i])) return false;
    return true;
}

// One possible reading of one input at one token. `element` is set only for a single number of a
// list token, which lets several inputs share that token when their indexes differ.
struct Candidate {
    std::string name;
    std::size_t position = 0;
    std::optional<std::size_t> element;
    SlotReading reading;
};

// A number after "^" is an exponent, so the 6 of "10^6" is neither offered as an input's place nor
// counted as a repeat of another 6.
bool after_caret(const QuestionTokens& tokens, std::size_t i) {
    return i > 0 && tokens[i - 1].text == "^";
}

// Holds references to the inputs, the pack, the key and the form, so all four must outlive it. The
// key is a member of that same form, which therefore must not be moved while the builder is in
// use.
class FormBuilder {
  public:
    FormBuilder(const json::Object& inputs, const pack::EnginePack& pack, const std::string& key,
                DocumentedForm& form)
        : inputs_(inputs), pack_(pack), key_(key), form_(form),
          relation_(find_relation(pack, key)) {}

    // Steps 7 and 8: the candidates that stand alone, by name.
    SlotMap unique_candidates() {
        std::vector<Candidate> candidates;
        const QuestionTokens& tokens = form_.tokens;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const TokenKind kind = tokens[i].kind;
            if ((kind != TokenKind::Number && kind != TokenKind::List) || after_caret(tokens, i))
                continue;
            for (const json::Member& input : inputs_)
                add_readings(candidates, i, input.key, input.value);
        }
        // Judged only once the list is complete, because a later token can make an earlier
        // candidate ambiguous. No two survivors share a name, so emplace never meets a taken key.
        SlotMap map;
        for (const Candidate& c : candidates)
            if (stands_alone(c, candidates)) map.emplace(c.name, TokenPlace{c.reading, c.position});
        return map;
    }

    // Step 9: only the slots a check confirmed and none failed.
    void confirm(SlotMap& slots, const json::Array& checks) {
        // Each usable check puts the names at its changed token into one of these sets. A single
        // failure outweighs any number of passes, and a slot no check reached is removed too, so
        // an empty "checks" array leaves every input fixed.
        std::set<std::string> confirmed, failed;
        const std::size_t n = std::min(checks.size(), MAX_FORM_CHECKS);
        for (std::size_t c = 0; c < n; ++c) {
            const json::Object* check = checks[c].as_object();
            if (!check) continue;
            const json::Value* q = check->find("q");
            const json::Value* stated_value = check->find("inputs");
            if (!q || !q->as_string() || !stated_value || !stated_value->as_object()) continue;
            const json::Object& stated = *stated_value->as_object();
            const QuestionTokens check_tokens = trimmed_tokens(*q->as_string());
            if (check_tokens.size() != form_.tokens.size()) continue;
            std::optional<std::size_t> differs;
            bool more = false;
            for (std::size_t i = 0; i < check_tokens.size(); ++i) {
                if (check_tokens[i].text == form_.tokens[i].text) continue;
                more = more || differs.has_value();
                differs = i;
            }
            if (!differs || more) continue;
            // Several slots can share one token as elements of a list. With a = 3 and b = 6 read
            // from "[3, 6]", a check with "[4, 7]" must change both; one with "[4, 6]" changes
            // only a, so two names meet one changed input and both fail.
            std::vector<std::string> names;
            for (const auto& [name, place] : slots)
                if (place.position == *differs) names.push_back(name);
            if (names.empty()) continue;
            const std::set<std::string> changed = changed_inputs(stated);
            const CheckStep step{check_tokens, changed, slots, stated, key_, formula(), pack_};
            // Equal counts, together with the test in check_documented_form that each name is
            // among the changed inputs, make the two sets the same. A check that also changes an
            // unrelated input therefore fails.
            const bool passes = names.size() == changed.size() && check_documented_form(names, step);
            (passes ? confirmed : failed).insert(names.begin(), names.end());
        }
        std::erase_if(slots, [&](const auto& slot) {
            return !confirmed.contains(slot.first) || failed.contains(slot.first);
        });
    }

    // Step 10: one slot per stated input; false when a fixed formula input has
    // no base-unit value.
    bool make_slots(const SlotMap& slots) {
        for (const json::Member& input : inputs_) {
            if (const auto found = slots.find(input.key); found != slots.end()) {
                mark_unit_words(found->second);
                form_.slots.push_back(FormSlot{input.key, found->second});
                continue;
            }
            if (!formula()) {
                form_.slots.push_back(FormSlot{input.key, FixedPlace{input.value}});
                continue;
            }
            const json::Object* object = input.value.as_object();
            const json::Value* si = object ? object->find("si") : nullptr;
            const std::optional<double> s = si ? number_of(*si) : std::nullopt;
            if (!s || !std::isfinite(*s)) return false;
            form_.slots.push_back(FormSlot{input.key, FixedPlace{*si}});
        }
        return true;
    }

    // Used for the example and its checks alike, so that their tokens can be compared index by
    // index. It is static because the form's tokens are filled before a builder exists.
    static QuestionTokens trimmed_tokens(const std::string& text) {
        QuestionTokens tokens = tokenize_question(text);
        const auto [start, end] = trim_question(tokens);
        return QuestionTokens(std::make_move_iterator(tokens.begin() + start),
                              std::make_move_iterator(tokens.begin() + end));
    }

  private:
    [[nodiscard]] bool formula() const { return relation_ != nullptr; }

    void add_readings(std::vector<Candidate>& out, std::size_t i, const std::string& name,
                      const json::Value& value) {
        const QuestionToken& token = form_.tokens[i];
        const auto add = [&](SlotReading reading, std::optional<std::size_t> element = {}) {
            out.push_back(Candidate{name, i, element, std::move(reading)});
        };
        if (formula()) {
            if (token.kind == TokenKind::Number)
                if (std::optional<SlotReading> r = formula_reading(i, name, value)) add(*r);
            return;
        }
        if (token.kind == TokenKind::Number) {
            if (value.as_number()) {
                if (std::optional<SlotReading> r = number_reading(i, name, value)) add(*r);
            } else if (const std::string* text = value.as_string()) {
                if (std::optional<SlotReading> r = text_reading(i, *text)) add(*r);
            }
            return;
        }
        const std::optional<json::Value> list = parse_number_list(token.text);
        if (!list) return;
        if (const std::string* text = value.as_string()) {
            const std::string_view stated = unicode::trim_white_space(*text);
            // A text stated without brackets, such as "3, 6, 2", is wrapped before parsing. The
            // flag remembers which style the example used, so that a value read later comes back
            // in the same one.
            const bool bracketed = stated.starts_with('[');
            const std::optional<json::Value> read = parse_number_list(
                bracketed ? std::string(stated) : "[" + std::string(stated) + "]");
            if (read && lists_agree(*list, *read)) add(slot_reading::ListText{bracketed});
        } else if (value.as_array()) {
            if (lists_agree(*list, value)) add(slot_reading::List{});
        } else if (const std::optional<double> x = number_of(value)) {
            // Every equal element becomes a candidate of its own. For 3 in "[3, 6, 3]" that gives
            // indexes 0 and 2, and stands_alone then drops both because the name occurs twice.
            const json::Array& items = *list->as_array();
            for (std::size_t j = 0; j < items.size(); ++j)
                if (items[j].as_number() && agree(items[j].as_number()->to_double(), *x))
                    add(slot_reading::ListItem{j, integer_literal(value)}, j);
        }
    }

    // Brings the token's number to base units and compares it with the input's "si" number, with
    // its sign kept or flipped. An unknown symbol or kind, or a missing or infinite "si", gives no
    // reading.
    std::optional<SlotReading> formula_reading(std::size_t i, const std::string& name,
                                               const json::Value& value) const {
        const pack::RelationSymbol* symbol = nullptr;
        for (const pack::RelationSymbol& s : relation_->symbols)
            if (s.name == name) symbol = &s;
        if (!symbol) return std::nullopt;
        const auto kind = pack_.kinds.find(symbol->kind);
        if (kind == pack_.kinds.end()) return std::nullopt;
        const json::Object* object = value.as_object();
        const json::Value* si_value = object ? object->find("si") : nullptr;
        const std::optional<double> s = si_value ? number_of(*si_value) : std::nullopt;
        if (!s || !std::isfinite(*s)) return std::nullopt;
        const double t = form_.tokens[i].value;
        double v;
        std::string suffix;
        const std::optional<UnitReading> unit =
            read_unit_after(form_.tokens, form_.tokens.size(), i);
        const bool dimensionless =
            std::ranges::all_of(kind->second.dim, [](const units::Ratio& r) { return r.numerator == 0; });
        // The offset is left out for a difference: with scale 1 and offset 273.15, 20 becomes
        // 293.15 as a temperature but stays 20 as a temperature difference. A unit of another
        // dimension is not applied.
        if (unit && unit->unit.dim == kind->second.dim) {
            v = t * unit->unit.scale + (kind->second.difference ? 0.0 : unit->unit.offset);
            suffix = unit->unit_text;
        } else if (dimensionless) {
            // A dimensionless kind takes the bare number, and the suffix stays empty even when an
            // unrelated unit follows.
            v = t;
        } else {
            return std::nullopt;
        }
        if (agree(v, *s)) return slot_reading::Text{suffix, false};
        // The question may state a size whose input is negative: 5 against an "si" of -5 is read
        // as text and negated. The plain sign is tried first, so zero is not negated.
        if (agree(-v, *s)) return slot_reading::Text{suffix, true};
        return std::nullopt;
    }

    std::optional<SlotReading> number_reading(std::size_t i, const std::string& name,
                                              const json::Value& value) const {
        const std::optional<double> x = number_of(value);
        if (!x) return std::nullopt;
        const QuestionTokens& tokens = form_.tokens;
        const double t = tokens[i].value;
        // The order of these tests settles overlaps. "50 %" stated as 50 is a plain number; stated
        // as 0.5 it is a percent, because 50 / 100 agrees. Only then is a unit tried, so "2 km"
        // stated as 2000 is a conversion by 2 * 1000 + 0.
        if (agree(t, *x))
            return slot_reading::Number{integer_literal(value), is_share(name), holds_no_money_named(name)};
        if (i + 1 < tokens.size() && tokens[i + 1].text == "%" && agree(t / 100, *x))
            return slot_reading::Percent{};
        const std::optional<UnitReading> unit = read_unit_after(tokens, tokens.size(), i);
        if (unit && agree(t * unit->unit.scale + unit->unit.offset, *x))
            return slot_reading::Converted{unit->unit_text};
        return std::nullopt;
    }

    // Whether the capability's input of this name is a share, on which a
    // "%" may stand.
    [[nodiscard]] bool is_share(const std::string& name) const {
        const auto at = pack_.procedure_index.find(key_);
        if (at == pack_.procedure_index.end()) return false;
        const std::vector<pack::InputSpec>& inputs = pack_.procedures[at->second].inputs;
        const auto input = std::ranges::find(inputs, name, &pack::InputSpec::symbol);
        return input != inputs.end() && takes_percent(*input);
    }

    // Whether the capability's input of this name holds no money ("MTBF",
    // "safety factor"), beside which a currency sign is no wording of it.
    [[nodiscard]] bool holds_no_money_named(const std::string& name) const {
        const auto at = pack_.procedure_index.find(key_);
        if (at == pack_.procedure_index.end()) return false;
        const std::vector<pack::InputSpec>& inputs = pack_.procedures[at->second].inputs;
        const auto input = std::ranges::find(inputs, name, &pack::InputSpec::symbol);
        return input != inputs.end() && holds_no_money(*input);
    }

    // A stated text such as "20 °C": its number agrees with the token and the
    // rest is exactly the unit written after the token.
    std::optional<SlotReading> text_reading(std::size_t i, const std::string& text) const {
        const QuestionTokens stated = tokenize_question(text);
        if (stated.empty() || stated[0].kind != TokenKind::Number ||
            !agree(stated[0].value, form_.tokens[i].value))
            return std::nullopt;
        // The number's characters map one to one onto the text's (folding
        // changes no character of a number but its sign's form).
        const std::string_view from = unicode::trim_white_space_start(text);
        // The token's length is taken in code points and turned into a byte offset in the original
        // text, since the folded sign may take a different number of bytes. For "20 °C" two code
        // points are skipped and "°C" remains after trimming.
        const std::optional<std::size_t> after =
            unicode::code_point_offset(from, unicode::count_code_points(stated[0].text));
        if (!after) return std::nullopt;
        const std::string_view rest = unicode::trim_white_space(from.substr(*after));
        const std::optional<UnitReading> unit =
            read_unit_after(form_.tokens, form_.tokens.size(), i);
        // A text that is a bare number, such as "20", has nothing left here and gets no reading.
        // The units are compared as exact strings, so "kW" does not stand for "kw".
        if (rest.empty() || !unit || unit->unit_text != rest) return std::nullopt;
        return slot_reading::Text{std::string(rest), false};
    }

    // Unique: alone at its place (list items apart by index), the only
    // candidate of its input, and its token's word not found elsewhere.
    bool stands_alone(const Candidate& c, const std::vector<Candidate>& all) const {
        for (const Candidate& other : all) {
            if (&other == &c) continue;
            if (other.name == c.name) return false;
            // Two readings of one token clash unless both are list elements with different
            // indexes; a reading of the whole list clashes with that of any element.
            const bool compatible =
                !c.element || !other.element || *c.element == *other.element;
            if (other.position == c.position && compatible) return false;
        }
        // A number written twice is dropped even if only one of its places was a candidate, for
        // instance when the units ruled out the other. Exponents and tokens of another kind do not
        // count as repeats.
        const QuestionTokens& tokens = form_.tokens;
        const QuestionToken& mine = tokens[c.position];
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (i == c.position || after_caret(tokens, i)) continue;
            if (tokens[i].kind == mine.kind && tokens[i].lower == mine.lower) return false;
        }
        return true;
    }

    // An input missing on either side counts as changed. A name found only in the check can never
    // be a slot of this form, so a check that adds an input cannot confirm anything.
    std::set<std::string> changed_inputs(const json::Object& stated) const {
        std::set<std::string> changed;
        for (const json::Member& input : inputs_) {
            const json::Value* other = stated.find(input.key);
            if (!other || !values_agree(input.value, *other, formula())) changed.insert(input.key);
        }
        for (const json::Member& input : stated)
            if (!inputs_.find(input.key)) changed.insert(input.key);
        return changed;
    }

    // The words of a slot's unit must match exactly: MW is not mW.
    void mark_unit_words(const TokenPlace& place) {
        const auto* text = std::get_if<slot_reading::Text>(&place.reading);
        const auto* converted = std::get_if<slot_reading::Converted>(&place.reading);
        if (!(text && !text->suffix.empty()) && !(converted && !converted->unit.empty())) return;
        const std::optional<UnitReading> unit =
            read_unit_after(form_.tokens, form_.tokens.size(), place.position);
        if (!unit) return;
        // Starts at 1 so that the number itself stays open to other values. For a number at
        // position 3 followed by a unit of one token, only flag 4 is set.
        for (std::size_t k = 1; k <= unit->used && place.position + k < form_.exact.size(); ++k)
            form_.exact[place.position + k] = true;
    }

    const json::Object& inputs_;
    const pack::EnginePack& pack_;
    const std::string& key_;
    DocumentedForm& form_;
    const pack::Relation* relation_;
};

std::string string_member(const json::Object& entry, std::string_view name) {
    const json::Value* v = entry.find(name);
    return v && v->as_string() ? *v->as_string() : std::string();
}

}  // namespace

std::optional<DocumentedForm> build_documented_form(const json::Value& entry,
                                                    const pack::EnginePack& pack) {
    const json::Object* object = entry.as_object();
    const json::Value* q = object ? object->find("q") : nullptr;
    if (!q || !q->as_string()) return std::nullopt;

    DocumentedForm form;
    form.tokens = FormBuilder::trimmed_tokens(*q->as_string());
    // Sized before the builder runs, because mark_unit_words writes by index and stops at the end
    // of this vector.
    form.exact.assign(form.tokens.size(), false);
    form.outcome = string_member(*object, "outcome");
    // Key and slots stay empty on this path, and a missing "inputs" object is no failure.
    if (form.outcome != "SOLVED") return form;

    form.key = string_member(*object, "key");
    const json::Value* inputs = object->find("inputs");
    if (form.key.empty() || !inputs || !inputs->as_object()) return std::nullopt;

    FormBuilder builder(*inputs->as_object(), pack, form.key, form);
    SlotMap slots = builder.unique_candidates();
    if (const json::Value* checks = object->find("checks"); checks && checks->as_array())
        builder.confirm(slots, *checks->as_array());
    if (!builder.make_slots(slots)) return std::nullopt;
    if (const json::Value* target = object->find("target"); target && target->as_string())
        form.target = *target->as_string();
    return form;
}

}  // namespace ko::ask
