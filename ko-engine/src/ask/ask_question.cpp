#include "ask/ask_question.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/answer_builder.h"
#include "ask/asked_output.h"
#include "ask/capability_names.h"
#include "ask/counted_servers.h"
#include "ask/distinction_checks.h"
#include "ask/context_sentences.h"
#include "ask/form_matching.h"
#include "ask/index_cache.h"
#include "ask/input_whole_names.h"
#include "ask/number_words.h"
#include "ask/open_inputs.h"
#include "ask/name_tuples.h"
#include "ask/procedure_reader.h"
#include "ask/ranking.h"
#include "ask/set_aside_values.h"
#include "ask/relation_reader.h"
#include "ask/stated_values.h"
#include "ask/terms.h"
#include "ask/word_classes.h"
#include "ask/written_numbers.h"
#include "engine/native_solve.h"
#include "engine/relation_road.h"

namespace ko::ask {

const std::array<std::string_view, 27> NEGATION_WORDS = {
    "no",       "not",       "nor",      "cant",      "dont",     "isnt",
    "wont",     "omit",      "never",    "arent",     "except",   "ignore",
    "rather",   "cannot",    "doesnt",   "without",   "neither",  "instead",
    "neglect",  "ignoring",  "shouldnt", "omitting",  "excluding", "clockwise",
    "neglecting", "anticlockwise", "counterclockwise",
};

namespace {

constexpr float READING_THRESHOLD = 0.3f;
constexpr float COMPETITOR_RATIO = 1.2f;
constexpr float SAME_QUANTITY_RATIO = 2.0f;
constexpr float DOMINANCE_RATIO = 1.5f;

struct FormMatch {
    const DocumentedForm* form;
    std::vector<coerce::GivenInput> inputs;
};

json::Value& entry(json::Value& result, std::string key, json::Value value) {
    return result.as_object()->insert(std::move(key), std::move(value));
}

std::string match_key(const DocumentedForm& form) {
    return form.key.empty() ? "!" + form.outcome : form.key;
}

// The form is the question itself, token for token.
bool verbatim(const DocumentedForm& form, std::span<const QuestionToken> question) {
    if (form.tokens.size() != question.size()) return false;
    for (std::size_t i = 0; i < question.size(); ++i)
        if (form.tokens[i].text != question[i].text) return false;
    return true;
}

bool same_reading(const FormMatch& a, const FormMatch& b) {
    if (a.form->target != b.form->target) return false;
    if (a.inputs.size() != b.inputs.size()) return false;
    for (std::size_t i = 0; i < a.inputs.size(); ++i) {
        if (a.inputs[i].name != b.inputs[i].name) return false;
        if (!json_values_equal(given_value_to_json(a.inputs[i].value),
                               given_value_to_json(b.inputs[i].value)))
            return false;
    }
    return true;
}

// A number beyond every double ("1e400"), or a whole number no 64-bit
// integer holds read at a slot of an integer input:
// the form cannot give it, and the reader names it as typed instead of the
// engine refusing a value the user never wrote.
bool reads_beyond_integer(const pack::EnginePack& pack, const FormMatch& match) {
    const pack::ProcedureSpec* procedure =
        engine::find_capability(pack.procedures, match.form->key);
    if (!procedure) return false;
    return std::ranges::any_of(match.inputs, [&](const coerce::GivenInput& given) {
        const double* value = given.value.as_float();
        const auto input =
            std::ranges::find(procedure->inputs, given.name, &pack::InputSpec::symbol);
        if (value && !std::isfinite(*value)) return true;
        return value && input != procedure->inputs.end() && input->type == "integer" &&
               !fits_integer(*value);
    });
}

// The answer to a question that matches documented questions, or nothing.
std::optional<json::Value> answer_from_forms(const pack::EnginePack& pack,
                                             const ReaderIndex& index,
                                             const QuestionTokens& tokens,
                                             std::span<const QuestionToken> trimmed) {
    std::vector<FormMatch> matches;
    for (const DocumentedForm& form : index.forms) {
        if (auto inputs = match_documented_form(form, trimmed)) {
            FormMatch match{&form, std::move(*inputs)};
            if (!reads_beyond_integer(pack, match)) matches.push_back(std::move(match));
        }
        if (matches.size() == MAX_FORM_MATCHES) break;
    }
    if (matches.empty()) return std::nullopt;

    // A question typed exactly as documented ends as documented, even where an
    // unanswered example shares the wording of an answered one.
    if (std::any_of(matches.begin(), matches.end(),
                    [&](const FormMatch& m) { return verbatim(*m.form, trimmed); }))
        std::erase_if(matches, [&](const FormMatch& m) { return !verbatim(*m.form, trimmed); });

    std::vector<std::string> keys;
    for (const FormMatch& m : matches) keys.push_back(match_key(*m.form));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

    const FormMatch& first = matches.front();
    const bool agree = keys.size() == 1 &&
                       std::all_of(matches.begin(), matches.end(),
                                   [&](const FormMatch& m) { return same_reading(first, m); });
    if (!agree) {
        json::Value result = ask_result_base(
            "AMBIGUOUS",
            "This question matches documented questions of different capabilities, or reads its "
            "values differently: choose one.");
        std::erase_if(keys, [](const std::string& k) { return k.starts_with("!"); });
        entry(result, "alternatives", json::Value::array(build_alternatives(pack, keys)));
        entry(result, "reading", json::Value::string("form"));
        return result;
    }
    if (first.form->key.empty()) {
        json::Value result = ask_result_base(
            first.form->outcome.empty() ? "UNRECOGNIZED_FORMAT" : first.form->outcome,
            "This documented question is not answered by the package: see the capability's "
            "guide for what it computes.");
        entry(result, "reading", json::Value::string("form"));
        return result;
    }
    Reading reading;
    reading.key = first.form->key;
    reading.target = first.form->target;
    reading.inputs = clone_given_inputs(first.inputs);
    if (const pack::ProcedureSpec* procedure = engine::find_capability(pack.procedures, reading.key))
        reading.target = find_asked_output(*procedure, tokens, tokens.size());
    return build_answer(pack, reading, "form", {});
}

// The ranking terms: each new content word once, at most 60 words looked at.
std::vector<TermGroup> question_terms(std::span<const QuestionToken> trimmed) {
    std::vector<TermGroup> groups;
    TermSet seen;
    std::size_t budget = MAX_RANKING_TERMS;
    std::size_t at = 0;
    while (budget > 0) {
        --budget;
        std::optional<std::string> word;
        for (; at < trimmed.size() && !word; ++at) {
            if (trimmed[at].kind != TokenKind::Word) continue;
            std::string term = normalize_term(without_apostrophes(trimmed[at].lower));
            if (is_stop_word(term) || seen.contains(term)) continue;
            seen.insert(term);
            word = std::move(term);
        }
        if (!word) break;
        groups.push_back({TermExpansion{std::move(*word), 1.0f}});
    }
    return groups;
}

void sort_readings(std::vector<Reading>& readings) {
    std::stable_sort(readings.begin(), readings.end(), reads_before);
}

std::optional<std::string> first_negation(const QuestionTokens& tokens) {
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t].kind != TokenKind::Word) continue;
        // "no more than 6", "not less than 2": a bound, read as one, negates
        // nothing. Only a negation word can open one, so the phrase tables
        // are looked at there alone.
        if (in_table(NEGATION_WORDS, tokens[t].lower)) {
            std::size_t bound = 0;
            for (std::size_t n = 2; n <= 3 && bound == 0; ++n)
                if (t + n <= tokens.size() &&
                    (bound_before(tokens, t + n) == n || upper_bound_before(tokens, t + n) == n))
                    bound = n;
            if (bound != 0) {
                t += bound - 1;
                continue;
            }
        }
        // The token's words, split at hyphens as the question's words are.
        std::string_view rest = tokens[t].lower;
        while (true) {
            const std::size_t hyphen = rest.find('-');
            const std::string_view piece = rest.substr(0, hyphen);
            if (!piece.empty()) {
                std::string word = without_apostrophes(piece);
                if (in_table(NEGATION_WORDS, word)) return word;
            }
            if (hyphen == std::string_view::npos) break;
            rest.remove_prefix(hyphen + 1);
        }
    }
    return std::nullopt;
}

// The words of the output a procedure reading asks for, or nothing.
std::optional<std::vector<std::string>> asked_quantity_words(const pack::EnginePack& pack,
                                                             const Reading& reading) {
    const pack::ProcedureSpec* procedure = engine::find_capability(pack.procedures, reading.key);
    if (!procedure || procedure->outputs.empty() || !reading.target) return std::nullopt;
    for (const pack::OutputSpec& output : procedure->outputs) {
        if (output.symbol != *reading.target) continue;
        const QuestionTokens meaning = tokenize_question(output.meaning.view());
        std::vector<std::string> words;
        for (const std::string& word : asked_phrase(meaning, 0, meaning.size()).words)
            words.push_back(normalize_term(word));
        if (words.empty()) return std::nullopt;
        return words;
    }
    return std::nullopt;
}

bool same_quantity(const pack::EnginePack& pack, const Reading& a, const Reading& b) {
    if (a.target && b.target && *a.target == *b.target) return true;
    const auto wa = asked_quantity_words(pack, a);
    const auto wb = asked_quantity_words(pack, b);
    return wa && wb && *wa == *wb;
}

bool competes(const pack::EnginePack& pack, const Reading& p, const Reading& r) {
    return COMPETITOR_RATIO * r.score >= p.score ||
           (same_quantity(pack, r, p) && SAME_QUANTITY_RATIO * r.score >= p.score);
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char code[12];
            std::snprintf(code, sizeof code, "\\u{%x}", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string quoted_list(const std::vector<std::string>& texts) {
    std::vector<std::string> items;
    for (const std::string& text : texts) items.push_back(quoted(text));
    return fmt::format("[{}]", fmt::join(items, ", "));
}

void trace_readings(const std::vector<Reading>& readings) {
    const char* debug = std::getenv("KO_ASK_DEBUG");
    if (!debug || std::strcmp(debug, "1") != 0) return;
    const std::size_t lines = std::min(readings.size(), MAX_TRACE_LINES);
    for (std::size_t i = 0; i < lines; ++i) {
        const Reading& r = readings[i];
        std::string key = r.key;
        if (key.size() < 40) key.append(40 - key.size(), ' ');
        char score[64];
        std::snprintf(score, sizeof score, "%7.3f", static_cast<double>(r.score));
        std::cerr << key << " score " << score << " complete " << (r.complete() ? "true" : "false")
                  << " needs " << quoted_list(r.needs) << " unread " << r.unread << " doubt "
                  << quoted_list(r.doubts) << " target "
                  << (r.target ? "Some(" + quoted(*r.target) + ")" : std::string("None")) << "\n";
    }
}

std::vector<std::string> top_ranked_keys(const ReaderIndex& index,
                                         const std::vector<RankedCapability>& ranked,
                                         std::size_t limit) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < std::min(limit, ranked.size()); ++i)
        keys.push_back(index.capabilities[ranked[i].capability].key);
    return keys;
}

// The ranking score of a capability, 0 where its words rank it nowhere.
float ranked_score(const ReaderIndex& index, const std::vector<RankedCapability>& ranked,
                   const std::string& key) {
    const auto found = std::ranges::find_if(ranked, [&](const RankedCapability& r) {
        return index.capabilities[r.capability].key == key;
    });
    return found == ranked.end() ? 0.0f : found->score;
}

// Where the other leaves stated values unplaced, the reading places every
// value the other places and more, leaving no more values unplaced and no
// more inputs open.
bool places_more(const Reading& reading, const Reading& other) {
    const auto placed = [](const Reading& r, const std::string& name) {
        return std::ranges::any_of(r.inputs,
                                   [&](const coerce::GivenInput& g) { return g.name == name; });
    };
    return other.unread > 0 && reading.unread <= other.unread &&
           reading.needs.size() <= other.needs.size() &&
           reading.inputs.size() > other.inputs.size() &&
           std::ranges::all_of(other.inputs, [&](const coerce::GivenInput& g) {
               return placed(reading, g.name);
           });
}

// The whole names a capability's input is called by, as the index holds
// them; those of an input it does not hold are made in `made`.
const WholeNames& names_of_input(const ReaderIndex& index, const pack::ProcedureSpec& spec,
                                 const std::string& input, WholeNames& made) {
    if (const auto held = index.whole_names.find(spec.key); held != index.whole_names.end())
        if (const auto own = std::ranges::find(spec.inputs, input, &pack::InputSpec::symbol);
            own != spec.inputs.end())
            return held->second[static_cast<std::size_t>(own - spec.inputs.begin())];
    const std::vector<SlotPhrase> none;
    const auto phrases = index.slot_phrases.find(spec.key);
    made = input_whole_names(spec, input,
                             phrases == index.slot_phrases.end() ? none : phrases->second);
    return made;
}

// The tokens right after which a written name states a value ("=", ":",
// "is", "of", a number or a list): a name is looked for only before them.
std::vector<std::size_t> value_openings(const QuestionTokens& tokens) {
    std::vector<std::size_t> openings;
    for (std::size_t at = 1; at < tokens.size(); ++at) {
        const std::string_view text = tokens[at].text;
        const std::string_view lower = tokens[at].lower;
        const TokenKind kind = tokens[at].kind;
        if (text == "=" || text == ":" || lower == "is" || lower == "of" ||
            kind == TokenKind::Number || kind == TokenKind::List || text == "[")
            openings.push_back(at);
    }
    return openings;
}

// Whether the question writes `name` right before a value it states
// ("order quantity = 300", "production rate is 48000").
bool written_before_value(const QuestionTokens& tokens, const std::vector<std::size_t>& openings,
                          const std::vector<std::string>& name) {
    return std::ranges::any_of(openings, [&](std::size_t end) {
        if (end < name.size()) return false;
        const std::size_t at = end - name.size();
        for (std::size_t k = 0; k < name.size(); ++k)
            if (tokens[at + k].kind != TokenKind::Word || tokens[at + k].lower != name[k])
                return false;
        return true;
    });
}

// Whether the question writes a bound's name around its value, the bound
// for its first word ("at most 4 customers" of "maximum customers").
bool written_as_bound(const QuestionTokens& tokens, const std::vector<std::string>& name) {
    if (name.size() < 2 || (name.front() != "maximum" && name.front() != "largest")) return false;
    for (std::size_t at = 0; at + name.size() <= tokens.size(); ++at) {
        if (tokens[at].kind != TokenKind::Number || upper_bound_before(tokens, at) == 0) continue;
        // "up to 4 customers per hour": a bound on a rate, not on how many
        // there are at once.
        if (!rate_unit_after(tokens, at).empty()) continue;
        std::size_t k = 1;
        while (k < name.size() && tokens[at + k].kind == TokenKind::Word &&
               tokens[at + k].lower == name[k])
            ++k;
        if (k == name.size()) return true;
    }
    return false;
}

// Whether the question writes, before a value, the own name of one of
// `inputs` (an input the named capability lacks), a name that calls no input
// of the named one: a bare "order 300" or a second demand says nothing of an
// order quantity or a production rate, and "sample size" is the p chart's own.
bool names_an_input_of_its_own(const ReaderIndex& index, const pack::ProcedureSpec& named,
                               const pack::ProcedureSpec& wider,
                               const std::vector<std::string>& inputs,
                               const QuestionTokens& tokens,
                               const std::vector<std::size_t>& openings) {
    // Looked at only once a name of the wider one is found written: most
    // questions write none.
    const auto own_name = [&](const std::vector<std::string>& name) {
        return std::ranges::any_of(named.inputs, [&](const pack::InputSpec& input) {
            WholeNames made;
            const WholeNames& own = names_of_input(index, named, input.symbol, made);
            return std::ranges::find(own, name) != own.end();
        });
    };
    return std::ranges::any_of(inputs, [&](const std::string& input) {
        if (std::ranges::find(named.inputs, input, &pack::InputSpec::symbol) != named.inputs.end())
            return false;
        WholeNames made;
        return std::ranges::any_of(
            names_of_input(index, wider, input, made), [&](const std::vector<std::string>& name) {
                return !name.empty() &&
                       (written_before_value(tokens, openings, name) ||
                        written_as_bound(tokens, name)) &&
                       !own_name(name);
            });
    });
}

// The number of servers a reading places on an input counting them, where it
// places one.
std::optional<double> placed_servers(const Reading& reading, const pack::ProcedureSpec& spec) {
    for (const coerce::GivenInput& given : reading.inputs) {
        const auto input = std::ranges::find(spec.inputs, given.name, &pack::InputSpec::symbol);
        if (input == spec.inputs.end() || !counts_servers(*input)) continue;
        if (const double* value = given.value.as_float()) return *value;
        if (const std::int64_t* value = given.value.as_int()) return static_cast<double>(*value);
    }
    return std::nullopt;
}

// Whether `reading` places every input `other` places.
bool holds_inputs(const Reading& reading, const Reading& other) {
    return std::ranges::all_of(other.inputs, [&](const coerce::GivenInput& g) {
        return std::ranges::any_of(reading.inputs,
                                   [&](const coerce::GivenInput& h) { return h.name == g.name; });
    });
}

// Whether the question writes, as a bound, a name of an input of `wider` that
// the named capability lacks ("up to 4 customers" of the most customers in
// the system).
bool writes_a_bound_of_its_own(const ReaderIndex& index, const pack::ProcedureSpec& named,
                               const pack::ProcedureSpec& wider, const QuestionTokens& tokens) {
    return std::ranges::any_of(wider.inputs, [&](const pack::InputSpec& input) {
        if (std::ranges::find(named.inputs, input.symbol, &pack::InputSpec::symbol) !=
            named.inputs.end())
            return false;
        WholeNames made;
        return std::ranges::any_of(names_of_input(index, wider, input.symbol, made),
                                   [&](const std::vector<std::string>& name) {
                                       return written_as_bound(tokens, name);
                                   });
    });
}

// The texts a reading's doubts quote before `tail`.
std::vector<std::string_view> quoted_before(const Reading& reading, std::string_view tail) {
    std::vector<std::string_view> values;
    for (const std::string& doubt : reading.doubts)
        if (doubt.size() > tail.size() + 1 && doubt.front() == '\'' && doubt.ends_with(tail))
            values.push_back(std::string_view(doubt).substr(1, doubt.size() - 1 - tail.size()));
    return values;
}

// The values a reading took for a second value of a placed input, as its
// doubts quote them.
std::vector<std::string_view> second_values(const Reading& reading) {
    constexpr std::string_view second = "' is a second value of ";
    std::vector<std::string_view> values;
    for (const std::string& doubt : reading.doubts)
        if (const std::size_t at = doubt.find(second);
            !doubt.empty() && doubt.front() == '\'' && at != std::string::npos && at > 1)
            values.push_back(std::string_view(doubt).substr(1, at - 1));
    return values;
}

// The writings a reading leaves unread, as its doubts quote them.
std::vector<std::string_view> unread_writings(const Reading& r) {
    std::vector<std::string_view> all = quoted_before(r, "' could not be placed");
    std::ranges::copy(quoted_before(r, "' is not read as a number"), std::back_inserter(all));
    std::ranges::sort(all);
    return all;
}

// Whether both readings leave the same writings unread.
bool same_unread(const Reading& by, const Reading& reading) {
    return unread_writings(by) == unread_writings(reading);
}

// Whether `reading` leaves unread every number `by` leaves unread, however
// much of the words beside it each quotes ("agent $19", "19 per hour").
bool leaves_unread_too(const Reading& by, const Reading& reading) {
    const auto numbers = [](const Reading& r) {
        std::vector<std::string_view> found;
        for (std::string_view writing : unread_writings(r)) {
            const std::size_t first = writing.find_first_of("0123456789");
            if (first == std::string_view::npos) continue;
            const std::size_t end = writing.find_first_not_of("0123456789.,", first);
            found.push_back(writing.substr(first, end == std::string_view::npos ? end : end - first));
        }
        std::ranges::sort(found);
        return found;
    };
    return std::ranges::includes(numbers(reading), numbers(by));
}

// Whether `by` places every value `reading` placed, on the same input.
bool keeps_every_value(const Reading& by, const Reading& reading) {
    return std::ranges::all_of(reading.inputs, [&](const coerce::GivenInput& g) {
        return std::ranges::any_of(by.inputs, [&](const coerce::GivenInput& h) {
            return h.name == g.name &&
                   json_values_equal(given_value_to_json(h.value), given_value_to_json(g.value));
        });
    });
}

// Whether `by` leaves unplaced only values `reading` leaves unplaced too, and
// fewer of them. A writing neither reads at all is no value of either; one
// that only `reading` cannot read ("2 servers" beside words it does not
// know, "between 50 and 150" where it has no lowest and highest) is a value
// `by` read and `reading` left, where `by` reads every value the question
// states. A value `reading` took for a second value of a placed input
// ("number of servers of 3" beside "service rate of 4" on a page with no
// server count) is left unplaced as well where `by` reads every value
// `reading` placed as it does; where `by` moves one ("smoothing constant =
// 0.4. Separately: alpha = 9095." read as two smoothing constants), the
// question wrote that input twice. A list only `reading` cannot read ("4,
// 7, 8 and 0 defective units" where it takes no list) is a value `by` read
// whatever else `by` leaves, and a writing only `by` cannot read is one it
// left; but not where `by` has a twin reading the list alike (`twin_alike`:
// "series" or "parallel" unsaid where the reliabilities fit both).
bool leaves_fewer_of_the_same(const Reading& by, const Reading& reading, bool twin_alike) {
    std::vector<std::string_view> left = quoted_before(reading, "' could not be placed");
    std::vector<std::string_view> left_by = quoted_before(by, "' could not be placed");
    if (keeps_every_value(by, reading)) std::ranges::copy(second_values(reading), std::back_inserter(left));
    std::ranges::copy(second_values(by), std::back_inserter(left_by));
    const auto only_in = [](const std::vector<std::string_view>& of,
                            const std::vector<std::string_view>& other,
                            std::vector<std::string_view>& into) {
        for (const std::string_view writing : of)
            if (std::ranges::find(other, writing) == other.end()) into.push_back(writing);
    };
    if (by.unread == 0)
        for (const std::string_view unread : {"' is not read as a number", "' is not read as a value"})
            only_in(quoted_before(reading, unread), quoted_before(by, unread), left);
    // "Demand is anywhere from 110 to 160" beside "unsold units go for $5":
    // where `by` places every value `reading` places alike and leaves unread
    // only writings `reading` leaves unread too, a writing only `reading`
    // leaves is a value `by` read.
    if (!twin_alike && by.unread > 0 && !reading.inputs.empty() && keeps_every_value(by, reading)) {
        std::vector<std::string_view> unread_by;
        std::vector<std::string_view> unread_reading;
        for (const std::string_view unread : {"' is not read as a number", "' is not read as a value"}) {
            std::ranges::copy(quoted_before(by, unread), std::back_inserter(unread_by));
            std::ranges::copy(quoted_before(reading, unread), std::back_inserter(unread_reading));
        }
        if (!unread_by.empty() && std::ranges::all_of(unread_by, [&](std::string_view writing) {
                return std::ranges::find(unread_reading, writing) != unread_reading.end();
            }))
            only_in(unread_reading, unread_by, left);
    }
    constexpr std::string_view unread_list = "' is not read as a list";
    const std::vector<std::string_view> lists = quoted_before(reading, unread_list);
    const std::vector<std::string_view> lists_by = quoted_before(by, unread_list);
    if (!twin_alike && by.unread > 0 && !lists.empty() && lists_by.size() < lists.size()) {
        only_in(lists, lists_by, left);
        only_in(lists_by, lists, left_by);
        for (const std::string_view unread : {"' is not read as a number", "' is not read as a value"})
            only_in(quoted_before(by, unread), quoted_before(reading, unread), left_by);
    } else if (!twin_alike && by.unread == 0) {
        only_in(lists, lists_by, left);
    }
    return left_by.size() < left.size() &&
           std::ranges::all_of(left_by, [&](std::string_view v) {
               return std::ranges::find(left, v) != left.end();
           });
}

// Whether both are one number, read whole or not ("10" of a count, "10.0").
bool same_number(const coerce::GivenValue& a, const coerce::GivenValue& b) {
    const auto number = [](const coerce::GivenValue& v) -> std::optional<double> {
        if (const double* f = v.as_float()) return *f;
        if (const std::int64_t* i = v.as_int()) return static_cast<double>(*i);
        return std::nullopt;
    };
    const std::optional<double> x = number(a), y = number(b);
    return x && y && *x == *y;
}

// How many words the question asks about that the page never mentions.
std::ptrdiff_t unknown_asked(const Reading& r) {
    return std::ranges::count_if(r.doubts, [](const std::string& doubt) {
        return doubt.ends_with("which this capability does not mention");
    });
}

// The doubt of a page the question asks no result of.
constexpr std::string_view NO_RESULT_NAMED = "the question does not name a result this capability gives";

// The label words of the heading the question opens with, the words before
// a colon closing them ("Exponential:"); empty where it opens with none.
TermSet opening_heading(std::span<const QuestionToken> tokens) {
    constexpr std::size_t MOST_WORDS = 5;
    std::string heading;
    for (std::size_t k = 0; k < tokens.size() && k <= MOST_WORDS; ++k) {
        if (tokens[k].text == ":") return k > 0 && closes_opening_heading(tokens, k) ? label_word_set(heading) : TermSet{};
        if (tokens[k].kind != TokenKind::Word) break;
        heading += tokens[k].lower + " ";
    }
    return {};
}

// The words of the heading the capability's name or keywords write.
std::vector<std::string> heading_words_named(const TermSet& heading, const pack::ProcedureSpec& procedure) {
    if (heading.empty()) return {};
    TermSet own = label_word_set(procedure.name.view());
    for (const std::string& keyword : procedure.keywords)
        for (const std::string& word : label_word_set(keyword)) insert_term(own, word);
    std::vector<std::string> named;
    std::ranges::copy_if(heading, std::back_inserter(named), [&](const std::string& word) { return own.contains(word); });
    return named;
}

// The doubt of a page that placed lists only in the order they are written.
constexpr std::string_view LISTS_BY_ORDER = "which list is which is not clear from the words before them";

// Among readings none of which is complete, the one capability whose own
// name or keyword the question writes that stands as well as `first` (no
// more inputs open, no more values unplaced, every value it places placed
// too, however its inputs are called, no more words asked it does not
// mention) and scores near it is meant
// before it, as a complete rival would be: "What is the tracking signal?"
// over a list the reader leaves unread asks the tracking signal over time,
// not the accuracy measures that only give one of that name. The values
// decide before the name: a page whose open inputs could not take the
// values left unread (a list of counts, where it takes no list) stands
// below the first where the first's could.
const Reading& named_as_well(const pack::EnginePack& pack, const std::vector<Reading>& readings,
                             const Reading& first) {
    const auto holds_unread = [&](const Reading& r) {
        const pack::ProcedureSpec* spec = engine::find_capability(pack.procedures, r.key);
        return !spec || open_inputs_hold_unread(*spec, r);
    };
    const bool first_holds = holds_unread(first);
    // Lists placed only by their order stand no better than lists placed by
    // their names ("machine 1 times of ..., machine 2 times of ..."), whatever
    // names the page.
    const auto by_order = [](const Reading& r) {
        return std::ranges::find(r.doubts, LISTS_BY_ORDER) != r.doubts.end();
    };
    const Reading* meant = nullptr;
    for (const Reading& r : readings) {
        if (!r.named || r.needs.size() > first.needs.size() || r.unread > first.unread ||
            COMPETITOR_RATIO * r.score < first.score || unknown_asked(r) > unknown_asked(first) ||
            (first_holds && !holds_unread(r)) || (by_order(r) && !by_order(first)))
            continue;
        const bool holds_all = std::ranges::all_of(first.inputs, [&](const coerce::GivenInput& g) {
            return std::ranges::any_of(r.inputs, [&](const coerce::GivenInput& h) {
                return same_number(h.value, g.value) ||
                       json_values_equal(given_value_to_json(h.value), given_value_to_json(g.value));
            });
        });
        if (!holds_all) continue;
        if (meant) return first;
        meant = &r;
    }
    return meant ? *meant : first;
}

// Whether `by` reads every value `reading` places alike and a choice more,
// leaving no more inputs open, values unread or doubts raised.
bool reads_choice_beyond(const pack::EnginePack& pack, const Reading& by, const Reading& reading) {
    if (by.inputs.size() != reading.inputs.size() + 1 || by.needs.size() > reading.needs.size() ||
        by.unread > reading.unread)
        return false;
    const bool alike = std::ranges::all_of(reading.inputs, [&](const coerce::GivenInput& g) {
        return std::ranges::any_of(by.inputs, [&](const coerce::GivenInput& h) {
            return h.name == g.name &&
                   json_values_equal(given_value_to_json(h.value), given_value_to_json(g.value));
        });
    });
    if (!alike) return false;
    const pack::ProcedureSpec* spec = engine::find_capability(pack.procedures, by.key);
    if (!spec) return false;
    const bool chosen = std::ranges::any_of(spec->inputs, [&](const pack::InputSpec& input) {
        return input.type == "choice" && std::ranges::any_of(by.inputs, [&](const coerce::GivenInput& g) {
                   return g.name == input.symbol;
               }) && std::ranges::none_of(reading.inputs, [&](const coerce::GivenInput& g) {
                   return g.name == input.symbol;
               });
    });
    return chosen && std::ranges::all_of(by.doubts, [&](const std::string& doubt) {
        return std::ranges::find(reading.doubts, doubt) != reading.doubts.end();
    });
}

// Two capabilities called by their own names apart ("M/M/1 or M/D/1"): the
// question does not say which, so neither is computed.
json::Value names_several(const pack::EnginePack& pack, const std::vector<Reading>& readings,
                          const std::vector<std::string>& named) {
    const Reading& best = readings.front();
    std::vector<std::string> others;
    for (const std::string& key : named)
        if (key != best.key) others.push_back(key);
    json::Value result = build_answer(pack, best, "reader", build_alternatives(pack, others));
    entry(result, "outcome", json::Value::string("AMBIGUOUS"));
    remove_answer_entry(result);
    std::vector<std::string> titles;
    for (const std::string& key : named) titles.push_back(capability_name_kind(pack, key).first);
    entry(result, "message",
          json::Value::string(fmt::format("This question names several capabilities ({}): "
                                          "choose one.",
                                          fmt::join(titles, ", "))));
    return result;
}

}  // namespace

json::Value judge_readings(const pack::EnginePack& pack, const ReaderIndex& index,
                           const std::vector<RankedCapability>& ranked,
                           const std::vector<Reading>& readings,
                           const std::vector<std::string>& notes) {
    if (readings.empty()) {
        const std::string why = notes.empty() ? "" : fmt::format(" ({})", fmt::join(notes, "; "));
        json::Value result = ask_result_base(
            "OUT_OF_SCOPE", "No capability of this model reads this question" + why +
                                ". Search the capabilities, or use a documented example.");
        entry(result, "alternatives",
              json::Value::array(
                  build_alternatives(pack, top_ranked_keys(index, ranked, MAX_ALTERNATIVES))));
        return result;
    }
    const auto p = std::find_if(readings.begin(), readings.end(),
                                [](const Reading& r) { return r.complete(); });
    // Where none is complete, a reading that leaves stated values unplaced
    // never opens before one that places them, nor one that leaves the same
    // values unplaced and more inputs open before one placing all it places:
    // a value written unread weighs on both alike, and may stand for one
    // open input of either. Scores still rule where one reading outweighs the
    // other as a complete one would be outweighed.
    const auto open = [](const Reading& r) {
        return r.needs.size() > r.unread ? r.needs.size() - r.unread : 0;
    };
    // A page whose name holds no word the other's lacks ("M/M/1 queue" of
    // "M/D/1 queue (constant service time)") is the plainer of the two.
    const auto plainer = [&](const Reading& a, const Reading& b) {
        const pack::ProcedureSpec* pa = engine::find_capability(pack.procedures, a.key);
        const pack::ProcedureSpec* pb = engine::find_capability(pack.procedures, b.key);
        if (!pa || !pb) return false;
        const TermSet theirs = label_word_set(pb->name.view());
        return std::ranges::all_of(label_word_set(pa->name.view()),
                                   [&](const std::string& w) { return theirs.contains(w); });
    };
    // A page whose name adds a property in brackets to its twin's ("M/D/1
    // queue (constant service time)" beside "M/M/1 queue").
    const auto bracketed = [&](const Reading& r) {
        const pack::ProcedureSpec* spec = engine::find_capability(pack.procedures, r.key);
        return spec && spec->name.view().find('(') != std::string_view::npos;
    };
    const auto qualified_twin = [&](const Reading& plain, const Reading& qualified) {
        return bracketed(qualified) && !bracketed(plain) && plainer(plain, qualified);
    };
    // Whether an input `r` leaves open is named by a word of these writings
    // ("room for 4 customers in total" beside "maximum customers in the
    // system K"): it could still take their value.
    const auto open_input_named_in = [&](const Reading& r, const std::vector<std::string_view>& writings) {
        const pack::ProcedureSpec* spec = engine::find_capability(pack.procedures, r.key);
        if (!spec) return false;
        TermSet written;
        for (std::string_view writing : writings)
            for (const std::string& term : text_terms(writing))
                insert_term(written, term);
        return std::ranges::any_of(spec->inputs, [&](const pack::InputSpec& input) {
            if (std::ranges::find(r.needs, input.symbol) == r.needs.end()) return false;
            return std::ranges::any_of(text_terms(input.meaning),
                                       [&](const std::string& term) { return written.contains(term); });
        });
    };
    // A page the question writes none of the telling words of, beside the
    // page those words would tell it from reading the same values alike.
    const auto twin_alike = [&](const Reading& by) {
        if (!by.distinction_unsaid) return false;
        constexpr std::string_view from = "', which tells this capability from ";
        return std::ranges::any_of(by.doubts, [&](const std::string& doubt) {
            const std::size_t at = doubt.find(from);
            if (at == std::string::npos) return false;
            const std::string_view twin = std::string_view(doubt).substr(at + from.size());
            return std::ranges::any_of(readings, [&](const Reading& other) {
                return &other != &by && capability_name_kind(pack, other.key).first == twin &&
                       !other.inputs.empty() && keeps_every_value(other, by) &&
                       keeps_every_value(by, other);
            });
        });
    };
    const auto asked_under_heading = [&](const Reading& r, const Reading& by) {
        return r.target && !by.target && std::ranges::find(by.doubts, NO_RESULT_NAMED) != by.doubts.end() &&
               !r.heading_words.empty() && by.heading_words.empty();
    };
    const auto places_what_it_leaves = [&](const Reading& r, const Reading& by, bool telling) {
        const auto holds_all = [&] { return !r.inputs.empty() && holds_inputs(by, r); };
        // An input whose value a later sentence took back was read all
        // the same: the page placed it.
        const bool does_more =
            (by.unread < r.unread && by.inputs.size() + by.taken_back > r.inputs.size() &&
             leaves_fewer_of_the_same(by, r, twin_alike(by))) ||
            (by.unread == r.unread && open(by) < open(r) && holds_all());
        // The twin counting what `r` fixes at one, where the question does
        // not say one, opens before it with that count open.
        if (!r.gives_way_to.empty() && by.key == r.gives_way_to && holds_all()) return true;
        // A page that leaves unread the servers the story counts gives way to
        // one reading them with every value it places.
        if (by.reads_counted_servers && !r.reads_counted_servers && r.unread > 0 && holds_all())
            return true;
        if (r.reads_counted_servers && !by.reads_counted_servers) return false;
        // So does one leaving the count unread beside a page placing it, all
        // the other places and no fewer values ("A bank has 3 tellers and 20
        // chairs.", the chairs read by neither).
        if (by.places_counted_servers && !r.places_counted_servers && r.unread > 0 &&
            by.unread <= r.unread && open(by) <= open(r) && holds_inputs(by, r))
            return true;
        if (by.reads_said_server && !r.reads_said_server && r.unread > 0) return true;
        // A story saying its one server ("the clerk serves 9") and telling a
        // number no page reads ("The lobby has 30 doors."): the one-server
        // page reading all else stands before one that leaves that number
        // and more, unless the property its name adds ("constant service
        // time") goes unsaid.
        if (by.places_said_server && !(by.distinction_unsaid && bracketed(by)) && !r.places_said_server &&
            !r.reads_said_server && by.unread > 0 && !open_input_named_in(r, unread_writings(by)) &&
            r.unread >= by.unread && open(by) <= open(r) && holds_inputs(by, r) && leaves_unread_too(by, r))
            return true;
        if (by.gives_way_to == r.key) return false;
        // "Cars arrive at 6 per hour; the car wash uses 8 per hour. Lq?": a
        // page giving nothing the question asks gives way to one giving the
        // result it writes, placing as many values and leaving no more open.
        if (!r.target && by.target && by.result_written && by.unread <= r.unread && open(by) <= open(r) &&
            by.inputs.size() >= r.inputs.size() && !r.inputs.empty())
            return true;
        // A page the question names nothing of its own of ("constant",
        // "cost") gives way, whatever it scores, to a plainer one or one
        // leaving less open that places every value it places and all the
        // question states.
        // What a server does by a verb serving nobody ("the teller earns 25
        // per hour") is left by every page of the queue alike, and tells none.
        if (telling && r.distinction_unsaid && by.unread == by.unread_unserved && holds_all() &&
            (plainer(by, r) || open(by) < open(r)) && !(by.distinction_unsaid && plainer(r, by)))
            return true;
        // So it does beside its plainer twin leaving the very same writing
        // unread ("A store has 2 entrances and 1 cashier."): that writing
        // tells neither page, and the words the question leaves out tell the
        // plain page ("M/M/1 queue") before the one with a property
        // ("constant service time") nothing states.
        if (telling && r.distinction_unsaid && !by.distinction_unsaid && by.unread == r.unread &&
            open(by) <= open(r) && !r.inputs.empty() && qualified_twin(by, r) && keeps_every_value(by, r) &&
            keeps_every_value(r, by) && same_unread(by, r))
            return true;
        // Lists the question names one by one ("machine 1 times of ..., machine
        // 2 times of ...") go where their names say before where only their
        // order would put them, whatever the scores: a page placing the same
        // values, leaving no more open and no more unread, stands first.
        const auto by_order = [&](const Reading& x) {
            return std::ranges::find(x.doubts, LISTS_BY_ORDER) != x.doubts.end();
        };
        // A page the question asks words of that `by` never mentions
        // ("Johnson's rule. ... Times: L1 and L2" beside a dispatching rule
        // reading "Times" as its processing times) is not overruled so.
        if (by_order(r) && !by_order(by) && by.unread == r.unread && open(by) <= open(r) &&
            !by.distinction_unsaid && by.inputs.size() >= r.inputs.size() &&
            unknown_asked(by) <= unknown_asked(r) &&
            std::ranges::all_of(r.inputs, [&](const coerce::GivenInput& g) {
                return std::ranges::any_of(by.inputs, [&](const coerce::GivenInput& h) {
                    return json_values_equal(given_value_to_json(h.value), given_value_to_json(g.value));
                });
            }))
            return true;
        // "Use the critical ratio rule to schedule ...": a page reading a
        // choice from the question's words, beside every value another
        // places and with nothing more open, unread or doubted, is the page
        // those words ask, whatever the scores.
        if (reads_choice_beyond(pack, by, r)) return true;
        // "Is the process capable?": a page the question writes none of the
        // words telling it from `by` gives way to `by`, where the question
        // writes a word telling `by` from it and both read the same values
        // alike.
        if (telling && r.distinction_unsaid && !by.distinction_unsaid && by.unread == 0 && r.unread == 0 &&
            open(by) <= open(r) && !r.inputs.empty() && keeps_every_value(by, r) && keeps_every_value(r, by) &&
            std::ranges::find(by.told_from, capability_name_kind(pack, r.key).first) != by.told_from.end())
            return true;
        // "Regression: advertising 1, 2, 3, 4 and sales 10, 12, 15, 18; ...":
        // a page the question's heading names is not set aside for one that
        // never mentions a word of it and only reads more of its values
        // ("sales" as a sales mix), leaving values unread or inputs open
        // too; one reading every value and needing none still is ("Break-even
        // volume: fixed cost .., price .., variable cost ..").
        const auto open_too = [](const Reading& x) { return x.unread > 0; };
        if (r.titled && by.heading_foreign && open_too(by)) return false;
        // Such a page, left open, gives way to the page the heading names.
        if (by.titled && r.heading_foreign && open_too(r)) return true;
        // "Seasonal: quarterly data ... Indices?": nor is the page the
        // heading names, giving the result the question asks, set aside for
        // one whose name writes none of the heading, giving no asked result
        // and leaving an input open, whatever values that one reads; where
        // the heading is all the question asks ("Seasonal: demand 1200,
        // ordering cost 100, holding cost 6."), the heading's word is no
        // result asked.
        const auto asks_only_heading = [&] {
            return std::ranges::any_of(r.heading_words, [&](const std::string& word) {
                return std::ranges::find(by.doubts, "the asked '" + word + "' is not a word of this capability") !=
                       by.doubts.end();
            });
        };
        if (r.titled && r.target && by.heading_words.empty() && !by.target && !by.needs.empty() &&
            !asks_only_heading())
            return false;
        // "Weibull: failure rate 0.001, time 500.": the heading keeps no
        // page that cannot place a value beside one its name does not call,
        // placing every value it places and that one too with nothing left
        // open: the values say which page they are of where the heading's
        // cannot hold them.
        if (r.titled && by.heading_words.empty() && r.unread > 0 && by.unread == 0 && by.needs.empty() &&
            by.inputs.size() > r.inputs.size() && holds_all())
            return true;
        // "Exponential: MTBF = 100 hours. Reliability for 50 hours?": a page
        // whose result the question asks, and whose name's word the heading
        // writes where `by`'s name writes none of the heading, stands before
        // a page giving no asked result that places only one value more: a
        // value read on a page nobody asked of says less than the words of
        // both.
        if (does_more && asked_under_heading(r, by) && r.unread <= by.unread &&
            by.inputs.size() <= r.inputs.size() + 1)
            return false;
        return does_more && !(r.score >= DOMINANCE_RATIO * by.score);
    };
    const auto first_undominated = [&](bool telling) {
        return std::ranges::find_if(readings, [&](const Reading& r) {
            return std::ranges::none_of(
                readings, [&](const Reading& by) { return places_what_it_leaves(r, by, telling); });
        });
    };
    // Where giving way for unsaid telling words leaves no reading standing,
    // the readings are judged as if it did not hold.
    auto undominated = first_undominated(true);
    if (undominated == readings.end()) undominated = first_undominated(false);
    // The rules of giving way can go round, each reading giving way to
    // another ("Poisson: arrival rate 4, service rate 5."): the ranking
    // then decides.
    if (undominated == readings.end()) undominated = readings.begin();
    const Reading& best = p != readings.end()        ? readings.front()
                          : undominated->named       ? *undominated
                                                     : named_as_well(pack, readings, *undominated);
    if (p == readings.end()) {
        std::vector<std::string> keys;
        for (auto r = readings.begin(); r != readings.end() && keys.size() < MAX_ALTERNATIVES; ++r)
            if (r->key != best.key) keys.push_back(r->key);
        return build_answer(pack, best, "reader", build_alternatives(pack, keys));
    }
    // Among complete readings, a capability whose own name or keyword the
    // question writes is meant before those that only read those words as one
    // of their results ("Tracking signal with actual = [..], forecasts = [..]"
    // is the tracking signal over time, not one of the accuracy measures).
    std::vector<const Reading*> rivals;
    for (auto r = p + 1; r != readings.end(); ++r)
        if (r->complete() && competes(pack, *p, *r)) rivals.push_back(&*r);
    // Nor does one answer by the result its name's words call, where the
    // capability of that name reads the same values on the same inputs and
    // only doubts a word of what is asked ("the running tracking signal"
    // over forecasts and actual demand): the named page opens, unanswered.
    const auto called_by_result = [&](const Reading& r) {
        if (!p->target) return false;
        std::string words = *p->target;
        std::ranges::replace(words, '_', ' ');
        std::string name = capability_name_kind(pack, r.key).first;
        std::ranges::transform(name, name.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return name.starts_with(words);
    };
    if (!p->named)
        for (const Reading& r : readings)
            if (&r != &*p && r.named && !r.complete() && r.needs.empty() && r.unread == 0 &&
                !r.inputs.empty() && holds_inputs(r, *p) && holds_inputs(*p, r) &&
                keeps_every_value(r, *p) && called_by_result(r))
                return build_answer(pack, r, "reader", build_alternatives(pack, {p->key}));
    const Reading* chosen = &*p;
    if (!p->named) {
        std::vector<const Reading*> named;
        std::ranges::copy_if(rivals, std::back_inserter(named), &Reading::named);
        if (named.size() == 1) chosen = named.front();
    }
    std::vector<std::string> competitors;
    if (chosen->named) {
        for (const Reading* r : rivals)
            if (r != chosen && r->named) competitors.push_back(r->key);
    } else {
        for (const Reading* r : rivals) competitors.push_back(r->key);
    }
    if (chosen != &*p && competitors.empty()) return build_answer(pack, *chosen, "reader", {});
    if (!competitors.empty()) {
        json::Value result =
            build_answer(pack, *chosen, "reader", build_alternatives(pack, competitors));
        entry(result, "outcome", json::Value::string("AMBIGUOUS"));
        remove_answer_entry(result);
        std::vector<std::string> keys{chosen->key};
        keys.insert(keys.end(), competitors.begin(), competitors.end());
        entry(result, "message",
              json::Value::string(fmt::format(
                  "This question can be read by several capabilities ({}): choose one.",
                  fmt::join(keys, ", "))));
        return result;
    }
    // NaN counts as not less, so it never lets the complete reading answer.
    // A page whose telling words are absent stands against no complete
    // reading that places every value it places.
    const bool gives_way =
        best.distinction_unsaid &&
        std::ranges::all_of(best.inputs, [&](const coerce::GivenInput& g) {
            return std::ranges::any_of(p->inputs,
                                       [&](const coerce::GivenInput& h) { return h.name == g.name; });
        });
    // A complete reading whose result the question writes ("find Q* and the
    // total cost") is asked by it: a page that still needs a value the
    // question never states, and whose result it does not write, scores
    // higher only by words both results share.
    const bool asked_by_result = p->result_written && !best.result_written && !best.needs.empty();
    // Nor does a page reading none of the values stand against one placing
    // them all ("average queue length" of a story with tellers and rates
    // beside "average run length").
    const bool reads_none = best.inputs.empty() && !p->inputs.empty() && p->unread == 0;
    const bool dominated = !gives_way && !asked_by_result && !reads_none &&
                           !(best.score < DOMINANCE_RATIO * p->score);
    if (best.key == p->key || !dominated) return build_answer(pack, *p, "reader", {});
    json::Value result = build_answer(pack, best, "reader", build_alternatives(pack, {p->key}));
    entry(result, "outcome", json::Value::string("AMBIGUOUS"));
    remove_answer_entry(result);
    entry(result, "message",
          json::Value::string("This could be " + capability_name_kind(pack, best.key).first +
                              " or " + capability_name_kind(pack, p->key).first +
                              ": choose one."));
    return result;
}

json::Value ask_question(const pack::EnginePack& pack, std::string_view question) {
    if (char_count(question) > MAX_QUESTION_CHARS)
        return ask_result_base("INVALID_INPUT", "The question is longer than " +
                                                    std::to_string(MAX_QUESTION_CHARS) +
                                                    " characters.");
    const QuestionTokens typed = tokenize_question(question);
    if (typed.size() >= MAX_QUESTION_TOKENS)
        return ask_result_base("INVALID_INPUT", "The question is too long to read.");
    if (typed.empty())
        return ask_result_base("UNRECOGNIZED_FORMAT",
                               "Type a question, e.g. one of the documented examples.");

    const std::shared_ptr<const ReaderIndex> held = reader_index(pack);
    const ReaderIndex& index = *held;
    // A sentence that states nothing and asks nothing ("Hi.", "Our plant is
    // in Ohio.") changes no answer: the question is matched and read
    // without it.
    const QuestionTokens tokens = with_servers_counted_in_words(with_story_servers_named(
        without_set_aside_values(spread_name_tuples(
            without_context_sentences(typed, index.naming_words, named_capabilities(index.capability_names, typed)))),
        index.vocabulary));
    const auto [start, end] = trim_question(tokens);
    const std::span<const QuestionToken> trimmed(tokens.data() + start, end - start);

    if (auto documented = answer_from_forms(pack, index, tokens, trimmed)) return *documented;

    // A name set aside or only mentioned says nothing of what is asked: the
    // question is ranked and read without it and the word setting it aside.
    const std::vector<NamedCapability> written = named_capabilities(index.capability_names, tokens);
    const auto mentioned = [&](std::size_t t) {
        return std::ranges::any_of(written, [&](const NamedCapability& n) {
            if (!n.context || n.gives_way || n.names_changed) return false;
            const std::size_t first = n.aside == NamedCapability::NONE ? n.first : n.aside;
            const std::size_t last = n.until == NamedCapability::NONE ? n.last : n.until;
            // A sentence made of the clause alone goes with its end.
            const bool whole_sentence = first == 0 || is_sentence_end(tokens[first - 1]);
            const bool closing = n.aside != NamedCapability::NONE && t == last + 1 &&
                                 (tokens[t].text == "," || tokens[t].text == "-" ||
                                  tokens[t].text == ":" ||
                                  (whole_sentence && is_sentence_end(tokens[t])));
            // A clause within brackets or dashes of its own ("1200 (not the
            // EPQ), ...") goes with both, leaving the value before it as
            // it would stand without it.
            const bool enclosed =
                n.aside != NamedCapability::NONE && first > 0 && last + 1 < tokens.size() &&
                ((tokens[first - 1].text == "(" && tokens[last + 1].text == ")") ||
                 (tokens[first - 1].text == "-" && tokens[last + 1].text == "-"));
            return (first <= t && t <= last) || closing ||
                   (enclosed && (t == first - 1 || t == last + 1));
        });
    };
    // Most questions mention nothing in passing and are read as they are.
    const bool mentions = std::ranges::any_of(
        written, [](const NamedCapability& n) { return n.context && !n.gives_way; });
    QuestionTokens unmentioned;
    std::size_t ranked_first = start, ranked_end = end;
    if (mentions) {
        unmentioned.reserve(tokens.size());
        for (std::size_t t = 0; t < tokens.size(); ++t) {
            if (t == start) ranked_first = unmentioned.size();
            if (t == end) ranked_end = unmentioned.size();
            if (!mentioned(t)) unmentioned.push_back(tokens[t]);
        }
        if (end >= tokens.size()) ranked_end = unmentioned.size();
        ranked_first = std::min(ranked_first, ranked_end);
    }
    const QuestionTokens& read_words = mentions ? unmentioned : tokens;
    std::span<const QuestionToken> ranked_words(read_words.data() + ranked_first,
                                                ranked_end - ranked_first);
    // "The lead time has since gone up to 4.4.": a sentence telling a change
    // names again what the question named; its words count once, and never
    // call a capability that takes a second value of them.
    QuestionTokens once;
    if (const std::vector<bool> repeated = repeated_by_changes(read_words); !repeated.empty()) {
        for (std::size_t t = ranked_first; t < ranked_end; ++t)
            if (!repeated[t]) once.push_back(read_words[t]);
        ranked_words = once;
    }
    const std::vector<RankedCapability> ranked =
        rank_capabilities(index, question_terms(ranked_words));
    if (ranked.empty())
        return ask_result_base("UNRECOGNIZED_FORMAT",
                               "No capability of this model matches these words. Search the "
                               "capabilities or use one of the documented examples.");

    // The formula readings come first; the reader's notes on wordings it
    // declines also stand against every procedure reading.
    RelationReadings formula;
    if (!pack.relations.empty()) formula = read_relation(index, pack, read_words, ranked);
    std::vector<Reading> readings = std::move(formula.readings);
    const std::vector<std::string> notes = std::move(formula.notes);
    const bool story_counts_servers = question_counts_servers(read_words);
    const bool story_writes_servers = story_counts_servers || question_writes_servers(read_words);
    const bool story_says_one_server = says_one_server(read_words);
    const std::size_t story_pays = amounts_paid(read_words);
    const TermSet heading = opening_heading(read_words);
    const auto read = [&](const std::string& key, float rank_score) {
        const pack::ProcedureSpec* procedure = engine::find_capability(pack.procedures, key);
        if (!procedure) return;
        Reading reading = read_procedure(index, pack, *procedure, read_words);
        reading.heading_words = heading_words_named(heading, *procedure);
        reading.score = rank_score + reading.own_score;
        reading.reads_counted_servers =
            story_writes_servers && reads_counted_servers(reading, *procedure, story_counts_servers, story_pays);
        reading.places_counted_servers = story_counts_servers && places_servers(reading, *procedure);
        reading.reads_said_server = story_says_one_server && reading.unread == 0 &&
                                    reading.needs.empty() && has_one_server(pack, *procedure);
        reading.places_said_server = story_says_one_server && reading.needs.empty() &&
                                     !reading.inputs.empty() && has_one_server(pack, *procedure);
        for (const std::string& note : notes)
            if (note.starts_with("the wording")) reading.doubts.push_back(note);
        readings.push_back(std::move(reading));
    };
    // A capability the question calls by one of its names is the one it asks
    // about, however the others score, unless the question gives a value
    // only a capability extending it takes ("EOQ ... shortage cost = 18").
    std::vector<std::string> named = candidate_keys(written);
    const std::vector<std::size_t> openings =
        named.empty() ? std::vector<std::size_t>{} : value_openings(read_words);
    for (std::string& key : named) {
        read(key, ranked_score(index, ranked, key));
        const auto wider = index.capability_names.wider.find(key);
        // Only values the named capability leaves unplaced call for another.
        if (wider == index.capability_names.wider.end() || readings.back().unread == 0) continue;
        const std::size_t own = readings.size() - 1;
        std::optional<std::size_t> meant;
        const pack::ProcedureSpec* named_spec = engine::find_capability(pack.procedures, key);
        for (const std::string& other : wider->second) {
            if (std::ranges::find(named, other) != named.end()) continue;
            // Only a capability whose own input the question names can be
            // meant; the others are never read.
            const pack::ProcedureSpec* other_spec = engine::find_capability(pack.procedures, other);
            if (!named_spec || !other_spec) continue;
            std::vector<std::string> other_inputs;
            for (const pack::InputSpec& input : other_spec->inputs)
                other_inputs.push_back(input.symbol);
            if (!names_an_input_of_its_own(index, *named_spec, *other_spec, other_inputs,
                                           read_words, openings))
                continue;
            read(other, ranked_score(index, ranked, other));
            const Reading& r = readings.back();
            const Reading& best = meant ? readings[*meant] : readings[own];
            std::vector<std::string> placed;
            for (const coerce::GivenInput& given : r.inputs) placed.push_back(given.name);
            // A bound the question writes on what only the wider one bounds
            // ("waiting room holds up to 4 customers") says the system is the
            // bounded one, even where that bound is not its own input's value.
            const bool bounded =
                !meant && r.key == other && r.unread <= readings[own].unread &&
                holds_inputs(r, readings[own]) &&
                writes_a_bound_of_its_own(index, *named_spec, *other_spec, read_words);
            if (r.key == other &&
                (bounded ||
                 (places_more(r, best) && places_more(r, readings[own]) &&
                  names_an_input_of_its_own(index, *named_spec, *other_spec, placed, read_words,
                                            openings))))
                meant = readings.size() - 1;
        }
        // "M/M/1 queue ... servers = 2": the name says one server and the
        // values say two, so the question reads two ways and is answered in
        // neither; the count stays unread on the named page, which says why.
        if (meant && named_spec && has_one_server(pack, *named_spec))
            if (const pack::ProcedureSpec* meant_spec =
                    engine::find_capability(pack.procedures, readings[*meant].key)) {
                const std::optional<double> servers = placed_servers(readings[*meant], *meant_spec);
                if (servers && *servers != 1.0) {
                    readings[own].doubts.push_back(fmt::format(
                        "the question calls it {}, which has one server, and states {:g} servers",
                        named_spec->name.str(), *servers));
                    meant.reset();
                }
            }
        if (meant) {
            key = readings[*meant].key;
            readings[own] = std::move(readings[*meant]);
        }
        readings.resize(own + 1);
    }
    const float threshold = READING_THRESHOLD * ranked.front().score;
    for (std::size_t i = 0; named.empty() && i < std::min(ranked.size(), MAX_RANKED_READ); ++i) {
        if (ranked[i].score < threshold) break;
        read(index.capabilities[ranked[i].capability].key, ranked[i].score);
    }
    // A story read whole by a page whose telling words it does not write
    // ("the teller serves 25 per hour" on the constant-time queue) is read as well
    // by the capabilities taking no more than the values that page places,
    // and by the twin each of them gives way to.
    if (named.empty()) {
        const auto was_read = [&](const std::string& key) {
            return std::ranges::any_of(readings, [&](const Reading& r) { return r.key == key; });
        };
        for (std::size_t r = 0; r < readings.size(); ++r) {
            if (!readings[r].distinction_unsaid || readings[r].inputs.empty() || readings[r].unread != 0)
                continue;
            std::vector<std::string> placed;
            for (const coerce::GivenInput& given : readings[r].inputs) placed.push_back(given.name);
            for (const pack::ProcedureSpec& procedure : pack.procedures) {
                if (was_read(procedure.key)) continue;
                const bool within = std::ranges::all_of(procedure.inputs, [&](const pack::InputSpec& in) {
                    return !in.required || std::ranges::find(placed, in.symbol) != placed.end();
                });
                if (!within || std::ranges::none_of(procedure.inputs, &pack::InputSpec::required)) continue;
                const std::size_t before = readings.size();
                read(procedure.key, ranked_score(index, ranked, procedure.key));
                // Only one placing every value the page places stands against it.
                const bool holds = std::ranges::all_of(placed, [&](const std::string& name) {
                    return std::ranges::any_of(readings.back().inputs, [&](const coerce::GivenInput& g) {
                        return g.name == name;
                    });
                });
                if (!holds) {
                    readings.resize(before);
                    continue;
                }
                const std::string twin = readings.back().gives_way_to;
                if (!twin.empty() && !was_read(twin)) read(twin, ranked_score(index, ranked, twin));
            }
        }
    }
    // A story counting its servers ("A bank has 4 tellers.") is read by the
    // pages that take that count too, whatever they score; one saying there
    // is one server ("a single doctor") by the single-server pages.
    if (named.empty() && (story_writes_servers || story_says_one_server))
        for (const pack::ProcedureSpec& procedure : pack.procedures) {
            if (std::ranges::any_of(readings, [&](const Reading& r) { return r.key == procedure.key; }))
                continue;
            const bool takes_count = std::ranges::any_of(procedure.inputs, [](const pack::InputSpec& in) {
                return in.required && counts_servers(in);
            });
            if (story_writes_servers ? takes_count : has_one_server(pack, procedure))
                read(procedure.key, ranked_score(index, ranked, procedure.key));
        }
    if (const std::vector<std::string> heading = heading_words(tokens); !heading.empty())
        for (Reading& reading : readings)
            reading.heading_foreign = std::ranges::any_of(heading, [&](const std::string& word) {
                return std::ranges::any_of(std::array{word, normalize_term(word)}, [&](const std::string& w) {
                    return std::ranges::find(reading.doubts, "the question asks about '" + w +
                                                                 "', which this capability does not mention") !=
                           reading.doubts.end();
                });
            });
    sort_readings(readings);

    if (const auto negation = first_negation(read_words))
        for (Reading& reading : readings)
            reading.doubts.push_back("the wording '" + *negation + "' is not read by this reader");

    // A formula that reads the question completely is preferred to any procedure.
    const auto is_relation = [&](const Reading& r) {
        return engine::find_relation(pack, r.key) != nullptr;
    };
    if (!pack.relations.empty() &&
        std::any_of(readings.begin(), readings.end(),
                    [&](const Reading& r) { return r.complete() && is_relation(r); }))
        std::erase_if(readings, [&](const Reading& r) { return !is_relation(r); });

    if (!readings.empty()) trace_readings(readings);
    if (named.size() > 1 && !readings.empty()) return names_several(pack, readings, named);
    return judge_readings(pack, index, ranked, readings, notes);
}

}  // namespace ko::ask
