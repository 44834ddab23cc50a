#include "ask/procedure_reader.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "ask/asked_output.h"
#include "ask/cost_questions.h"
#include "ask/count_questions.h"
#include "ask/beside_number.h"
#include "ask/capability_names.h"
#include "ask/distinction_checks.h"
#include "ask/list_values.h"
#include "ask/number_words.h"
#include "ask/reader_state.h"
#include "ask/share_values.h"
#include "ask/stated_values.h"
#include "unicode/case_mapping.h"

namespace ko::ask {

namespace {

bool is_general_word(const std::string& word) {
    return is_stop_word(word) || in_table(DATASET_WORDS, word);
}

const pack::OutputSpec* output_named(const pack::ProcedureSpec& spec, const std::string& symbol) {
    const auto found = std::ranges::find_if(
        spec.outputs, [&](const pack::OutputSpec& o) { return o.symbol == symbol; });
    return found == spec.outputs.end() ? nullptr : &*found;
}

void add_terms(TermSet& set, std::string_view text) { extend_terms(set, text_terms(text)); }

std::string lower_term(std::string_view symbol) {
    return normalize_term(unicode::to_lower(symbol));
}

// The words the capability's name, its keywords and every input but `own`
// give: a question writing one of them names those, never `own` alone.
TermSet words_beside(const pack::ProcedureSpec& spec, const pack::InputSpec& own) {
    TermSet words;
    add_terms(words, spec.name.view());
    for (const std::string& keyword : spec.keywords)
        add_terms(words, keyword);
    for (const pack::InputSpec& input : spec.inputs)
        if (&input != &own) add_terms(words, input.meaning);
    return words;
}

// Required inputs without a value are needs; an optional one the question
// mentions by a distinctive word of its meaning is a doubt, unless that word
// is also the capability's or another input's ("forecast" of the smoothing
// forecast's first forecast, "specification" of both limits).
void collect_inputs(ReaderState& state, const ReaderIndex& index,
                    const pack::ProcedureSpec& spec) {
    Reading& reading = state.reading;
    for (const pack::InputSpec& input : spec.inputs) {
        if (std::optional<coerce::GivenValue> value = take_given_value(state.placed, input.symbol)) {
            reading.inputs.push_back({input.symbol, std::move(*value)});
        } else if (input.required) {
            reading.needs.push_back(input.symbol);
        } else if (input.type != "choice") {
            const TermSet shared = words_beside(spec, input);
            for (const std::string& word : text_terms(input.meaning)) {
                if (in_table(DATASET_WORDS, word) || shared.contains(word)) continue;
                if (state.question_terms.contains(word) &&
                    is_distinctive(index, state.threshold, word)) {
                    reading.doubts.push_back("the question mentions '" + word +
                                             "' of the optional input " + input.symbol +
                                             ", which is not read");
                    break;
                }
            }
        }
    }
}

// A qualifying word of the target's meaning ("ordering" of "ordering cost")
// the question does not say; a question that names the target by a word of
// its symbol no other result holds ("total" of total_cost) has told it apart.
void check_target_head(ReaderState& state, const pack::ProcedureSpec& spec,
                       const pack::OutputSpec& target) {
    if (names_by_symbol(spec, target.symbol, state.tokens)) return;
    const QuestionTokens meaning = tokenize_question(target.meaning.view());
    const std::vector<std::string> words = asked_phrase(meaning, 0, meaning.size()).words;
    if (words.size() < 2) return;
    for (std::size_t w = 0; w + 1 < words.size(); ++w) {
        const std::vector<std::string> pieces = split_texts(words[w], '-');
        std::size_t at = 0;
        if (std::optional<std::string> piece = next_label_word(pieces, at, state.question_terms)) {
            state.reading.doubts.push_back("the result is the '" + *piece +
                                           "' one, which the question does not say");
            return;
        }
    }
}

bool same_number(const coerce::GivenValue& given, double value) {
    if (const double* real = given.as_float()) return *real == value;
    if (const std::int64_t* whole = given.as_int()) return static_cast<double>(*whole) == value;
    return false;
}

// "M/M/2" gives the M/M/c queue two servers, unless the question gives them
// another number too.
void place_notation_numbers(ReaderState& state, const NamedCapability& named) {
    for (const NotationFill& fill : named.fills) {
        const auto placed = state.placed.find(fill.input);
        if (placed == state.placed.end()) {
            state.placed.emplace(fill.input, coerce::GivenValue::real(fill.value));
        } else if (!same_number(placed->second, fill.value)) {
            state.reading.doubts.push_back(fill.input + " is given twice");
        }
    }
}

// The capability's own words: name, topic, keywords and the target's words.
TermSet capability_words(const pack::ProcedureSpec& spec, const pack::OutputSpec* target) {
    TermSet words;
    add_terms(words, spec.name.view());
    add_terms(words, spec.topic);
    for (const std::string& keyword : spec.keywords)
        add_terms(words, keyword);
    if (target) {
        add_terms(words, target->meaning.view());
        extend_symbol_words(words, target->symbol);
    }
    return words;
}

// Every word the capability's texts give its results and inputs.
TermSet described_words(const pack::ProcedureSpec& spec) {
    TermSet words;
    add_terms(words, spec.name.view());
    for (const pack::OutputSpec& output : spec.outputs) {
        add_terms(words, output.meaning.view());
        insert_term(words, lower_term(output.symbol));
    }
    for (const pack::InputSpec& input : spec.inputs)
        add_terms(words, input.meaning);
    for (const std::string& keyword : spec.keywords)
        add_terms(words, keyword);
    return words;
}

// The terms of every word a text writes, hyphenated ones also by their pieces.
std::vector<std::string> written_terms(const QuestionTokens& tokens, std::size_t first,
                                       std::size_t last) {
    std::vector<std::string> words;
    for (std::size_t t = first; t <= last && t < tokens.size(); ++t)
        if (tokens[t].kind == TokenKind::Word) words.push_back(without_apostrophes(tokens[t].lower));
    return asked_terms(words);
}

std::vector<std::string> text_written_terms(std::string_view text) {
    const QuestionTokens tokens = tokenize_question(text);
    return tokens.empty() ? std::vector<std::string>{} : written_terms(tokens, 0, tokens.size() - 1);
}

// Whether the asked part, with its qualifier where `qualified`, is the
// capability's own name or one of its keywords ("Break-even point", "Number
// of kanbans", "Series system of parallel stages", "Weber problem
// location"): a title asks for the capability as a whole, so its words
// neither pick one result out nor stand as symbols, unless they are a
// result's own words. A digit-bearing name written in the question must be
// its own.
// `short_names` are the names written of a capability this one extends
// ("Economic order quantity" read as EOQ with backorders): its own name
// written short.
bool asks_for_itself(const ReaderState& state, const pack::ProcedureSpec& spec, bool qualified,
                     const std::vector<NotationSpan>& short_names) {
    if (!state.notations.empty() && !state.names_itself) return false;
    const AskedPhrase phrase = question_asked_phrase(state.tokens);
    std::vector<std::string> asked = asked_terms(phrase.words);
    if (qualified) std::ranges::move(asked_terms(phrase.qualifier), std::back_inserter(asked));
    if (asked.empty()) return false;
    const auto all_in = [&](const std::vector<std::string>& own) {
        return std::ranges::all_of(asked, [&](const std::string& t) {
            return std::ranges::find(own, t) != own.end();
        });
    };
    // Initials or a keyword of its own asked for ("What is the SS?").
    std::vector<std::string> own_written;
    for (const NotationSpan& span : state.name_spans)
        if (span.glued == spec.key)
            std::ranges::move(written_terms(state.tokens, span.first, span.last),
                              std::back_inserter(own_written));
    for (const NotationSpan& span : short_names)
        std::ranges::move(written_terms(state.tokens, span.first, span.last),
                          std::back_inserter(own_written));
    // A keyword other names hold too ("tracking signal") is still its own.
    const std::vector<std::string> words = question_words(state.tokens);
    for (const std::string& keyword : spec.keywords)
        if (writes_phrase(words, keyword))
            std::ranges::move(text_written_terms(keyword), std::back_inserter(own_written));
    if (all_in(own_written)) return true;
    // "order quantity" of "economic order quantity" names a result, even
    // where the capability shares its name.
    if (std::ranges::any_of(spec.outputs, [&](const pack::OutputSpec& o) {
            return all_in(text_written_terms(o.meaning.view()));
        }))
        return false;
    if (all_in(text_written_terms(spec.name.view()))) return true;
    return std::ranges::any_of(spec.keywords,
                               [&](const std::string& k) { return all_in(text_written_terms(k)); });
}

// Whether an asked word is a word of the result's own: of its symbol
// ("turnover") or of the words its meaning opens with, before any formula
// ("seasonal index of each season", not the "SS" of "reorder point d L + SS").
bool asks_by_own_words(const pack::OutputSpec& output, const QuestionTokens& tokens) {
    TermSet own;
    extend_symbol_words(own, output.symbol);
    for (const QuestionToken& token : tokenize_question(output.meaning.view())) {
        if (token.kind != TokenKind::Word) break;
        insert_term(own, normalize_term(token.lower));
    }
    return std::ranges::any_of(asked_terms(question_asked_phrase(tokens).words),
                               [&](const std::string& t) { return own.contains(t); });
}

// The first asked word that is a bare symbol or no word of this capability.
// A word of one of its inputs ("what if the ordering cost were 80?") is its
// word all the same: the asked quantity is that input, unless a doubt
// already says what is amiss ("the question does not name a result").
void check_asked_words(Reading& reading, const std::vector<std::string>& phrase,
                       const TermSet& own, const pack::ProcedureSpec& spec,
                       const InputNames& names) {
    for (const std::string& word : phrase) {
        const std::string w = normalize_term(word);
        if (is_general_word(w)) continue;
        if (char_count(w) < 3) {
            reading.doubts.push_back("the asked quantity is written as the symbol '" + word + "'");
            return;
        }
        if (own.contains(w)) continue;
        if (w.find('-') != std::string::npos) {
            const std::vector<std::string> pieces = split_texts(w, '-');
            const bool harmless = std::ranges::all_of(pieces, [&](const std::string& piece) {
                const std::string p = normalize_term(piece);
                return char_count(p) < 3 || is_general_word(p) || own.contains(p);
            });
            if (harmless) continue;
        }
        // Its words and those of every name its documented questions write.
        const auto input = std::ranges::find_if(spec.inputs, [&](const pack::InputSpec& i) {
            const std::size_t k = static_cast<std::size_t>(&i - spec.inputs.data());
            return input_words(i).contains(w) ||
                   (k < names.inputs.size() &&
                    std::ranges::any_of(names.inputs[k].wholes,
                                        [&](const TermSet& whole) { return whole.contains(w); }));
        });
        if (input != spec.inputs.end()) {
            if (reading.doubts.empty())
                reading.doubts.push_back("the asked quantity is the input " + input->symbol);
            return;
        }
        reading.doubts.push_back("the asked '" + word + "' is not a word of this capability");
        return;
    }
}

// A result asked at an input written as a letter ("the UCL at sample i.")
// is asked at a value the question does not state, whatever it gives that
// input elsewhere.
void check_letter_qualifier(Reading& reading, const pack::ProcedureSpec& spec,
                            const QuestionTokens& tokens) {
    for (std::size_t k = 1; k + 1 < tokens.size(); ++k) {
        const QuestionToken& letter = tokens[k + 1];
        const bool closes = k + 2 == tokens.size() || is_sentence_end(tokens[k + 2]);
        if (tokens[k - 1].lower != "at" || tokens[k].kind != TokenKind::Word ||
            letter.kind != TokenKind::Word || char_count(letter.lower) != 1 || !closes)
            continue;
        const bool names_input = std::ranges::any_of(spec.inputs, [&](const pack::InputSpec& i) {
            const std::vector<std::string> pieces = split_texts(i.symbol, '_');
            return std::ranges::find(pieces, tokens[k].lower) != pieces.end();
        });
        if (!names_input) continue;
        reading.doubts.push_back("the question asks for the result at '" + tokens[k].text + " " +
                                 letter.text + "', a value it does not state");
        return;
    }
}

void check_qualifier(Reading& reading, const std::vector<std::string>& qualifier,
                     const TermSet& described) {
    for (const std::string& word : qualifier)
        for (const std::string& piece : split_texts(word, '-')) {
            // "components" of a capability that describes each component.
            if (piece.empty() || is_general_word(piece) || described.contains(piece) ||
                described.contains(normalize_term(piece)))
                continue;
            // "of five components": a number in words counts the things.
            QuestionToken counted;
            counted.kind = TokenKind::Word;
            counted.lower = piece;
            if (is_number_word(counted)) continue;
            reading.doubts.push_back("the question asks about a result of '" + piece +
                                     "', which this capability does not name");
            return;
        }
}

// The asked phrase against the target, the inputs and the capability's words.
void score_asked_phrase(ReaderState& state, const ReaderIndex& index,
                        const pack::ProcedureSpec& spec) {
    const QuestionTokens& tokens = state.tokens;
    Reading& reading = state.reading;
    const AskedPhrase phrase = question_asked_phrase(tokens);
    // "How many are needed?" says it asks the count, in no word of its own.
    if (phrase.words.empty() && !state.count_asked)
        reading.doubts.push_back("the question does not say which quantity it asks for");

    TermSet asked;
    for (const std::string& word : phrase.words)
        insert_label_word(asked, word);
    // A qualifier that names the capability ("of the economic order quantity")
    // says which capability is asked, not which of its inputs.
    TermSet for_inputs = asked;
    const TermSet name = label_word_set(spec.name.view());
    for (const std::string& word : phrase.qualifier) {
        insert_label_word(asked, word);
        if (!name.contains(normalize_term(word))) insert_label_word(for_inputs, word);
    }

    const pack::OutputSpec* target =
        state.scored_target ? output_named(spec, *state.scored_target) : nullptr;
    if (state.scored_target) {
        TermSet target_words;
        if (target) {
            add_terms(target_words, target->meaning.view());
            insert_term(target_words, lower_term(target->symbol));
            if (state.target_named) extend_conventional_words(target_words, target->symbol);
        }
        const std::size_t shared = count_shared_words(asked, target_words);
        reading.own_score = static_cast<float>(shared);
        if (*state.scored_target == spec.primary) reading.own_score += 1.5f;
        // An input the question gives a value is stated, not asked, however
        // many of the asked words its name holds ("first unit time = 100").
        const auto given = [&](const pack::InputSpec& input) {
            return std::ranges::any_of(reading.inputs, [&](const coerce::GivenInput& g) {
                return g.name == input.symbol;
            });
        };
        for (const pack::InputSpec& input : spec.inputs)
            if (!state.result_writing && !given(input) &&
                count_shared_words(for_inputs, input_words(input)) > shared) {
                reading.doubts.push_back("the asked quantity is the input " + input.symbol);
                break;
            }
    }
    if (!state.title_asked && !state.target_named) {
        TermSet own = capability_words(spec, spec.outputs.empty() ? nullptr : target);
        own.insert(state.own_name_words.begin(), state.own_name_words.end());
        // "P.S. what if demand were 2000?" names the input of a second
        // value, whose doubt says so; it asks nothing about that input.
        for (const pack::InputSpec& input : spec.inputs)
            if (state.second_values.contains(input.symbol)) own.merge(input_words(input));
        check_asked_words(reading, phrase.words, own, spec, input_names(index, spec));
    }
    if (!phrase.qualifier.empty() && !state.title_asked && !state.result_writing) {
        TermSet described = described_words(spec);
        described.insert(state.own_name_words.begin(), state.own_name_words.end());
        if (state.target_named && reading.target)
            extend_conventional_words(described, *reading.target);
        check_qualifier(reading, phrase.qualifier, described);
    }
}

}  // namespace

Reading read_procedure(const ReaderIndex& index, const pack::EnginePack& pack,
                       const pack::ProcedureSpec& spec, const QuestionTokens& tokens) {
    ReaderState state(pack, tokens, spec.key);
    state.neighbours = neighbours_of(index, spec.key);
    const std::vector<NamedCapability> written = named_capabilities(index.capability_names, tokens);
    std::vector<NamedCapability> named;
    // The number of a notation ("2" of "M/M/2") is part of a name, never a
    // stated value, whichever capability is read. A name only mentioned is
    // no word the question asks about.
    // A name this capability extends ("M/M/1" read as M/M/1/K, "EOQ" as
    // EOQ with backorders) is part of its own name written short.
    const auto extended = [&](const NamedCapability& n) {
        const auto wider = index.capability_names.wider.find(n.key);
        return wider != index.capability_names.wider.end() &&
               std::ranges::find(wider->second, spec.key) != wider->second.end();
    };
    for (const NamedCapability& n : written) {
        state.name_spans.push_back({n.first, n.last, n.key});
        if (n.context || extended(n)) state.context_spans.push_back({n.first, n.last, n.key});
        for (std::size_t t = n.first; t <= n.last; ++t)
            if (tokens[t].kind == TokenKind::Number) state.used[t] = true;
        for (const NotationFill& fill : n.fills)
            state.used[fill.token] = true;
        if (n.context) continue;
        named.push_back(n);
        if (n.key == spec.key || extended(n))
            for (std::size_t t = n.first; t <= n.last; ++t)
                if (tokens[t].kind == TokenKind::Word)
                    insert_term(state.own_name_words, normalize_term(tokens[t].lower));
    }
    state.notations = written_name_notations(tokens, index.name_notations);
    // "M/M/1" inside "M/M/1/4" is part of the longer name.
    std::erase_if(state.notations, [&](const NotationSpan& n) {
        return std::ranges::any_of(written, [&](const NamedCapability& s) {
            return s.first <= n.first && n.last <= s.last && s.last - s.first > n.last - n.first;
        });
    });
    if (!state.notations.empty()) {
        std::unordered_set<std::string> own;
        add_name_notations(own, spec);
        state.names_itself = std::ranges::any_of(state.notations, [&](const NotationSpan& n) {
            return own.contains(n.glued) ||
                   std::ranges::any_of(written, [&](const NamedCapability& s) {
                       return !s.context && extended(s) && s.first <= n.first && n.last <= s.last;
                   });
        });
    }
    // Only a shorter capability with the same main result is this one's own
    // name written short ("Economic order quantity" of EOQ with backorders,
    // not of the annual cost of an order quantity).
    std::vector<NotationSpan> short_names;
    for (const NamedCapability& n : written) {
        const auto shorter = std::ranges::find(pack.procedures, n.key, &pack::ProcedureSpec::key);
        if (!n.context && extended(n) && shorter != pack.procedures.end() &&
            shorter->primary == spec.primary)
            short_names.push_back({n.first, n.last, n.key});
    }
    state.asks_for_itself = asks_for_itself(state, spec, false, short_names);
    state.title_asked = state.asks_for_itself || asks_for_itself(state, spec, true, short_names);
    const auto own = std::ranges::find(named, spec.key, &NamedCapability::key);
    state.named = own != named.end();
    if (state.named)
        for (const auto& [letter, input] : own->letters)
            state.notation_letters.emplace(letter, input);
    state.reading.named = state.named || writes_capability_name(question_words(tokens), spec);
    state.reading.titled = heading_names(tokens, spec);
    read_shares_of_bases(state, index, spec);
    read_shares_of_bases_stated_apart(state, index, spec);
    read_shares_of_named_bases(state, index, spec);
    // The numbers of a result's written description are part of its name.
    state.result_writing = written_result(spec, tokens);
    if (state.result_writing && twin_writes_result(state, index, spec)) state.result_writing.reset();
    state.reading.result_written = state.result_writing.has_value();
    if (state.result_writing)
        for (std::size_t t = state.result_writing->first; t <= state.result_writing->last; ++t)
            state.used[t] = true;
    read_named_values(state, index, spec);
    read_slot_named_values(state, index, spec);
    read_lists(state, index, spec);
    assign_lists(state, index, spec);
    read_stated_numbers(state, index, spec);
    check_time_units(state);
    doubt_rates_without_unit(state);
    read_choices(state, spec);
    read_worded_values(state, index, spec);
    if (state.named) place_notation_numbers(state, *own);
    for (const std::string& word : question_words(tokens))
        insert_term(state.question_terms, normalize_term(word));
    state.threshold = distinctive_threshold(index);

    collect_inputs(state, index, spec);
    Reading& reading = state.reading;
    // Called by its own name, the capability reads the asked result among its
    // own, whatever words the question gives it; the name says which
    // capability is meant, so no sibling needs telling apart. Asked for by
    // that name alone, it gives its results as a whole.
    // A story that names no capability asks by the result alone ("the
    // average number of customers in the queue"), in the usual words.
    const bool names_none = written.empty() && state.notations.empty();
    if ((state.named || names_none) && !state.asks_for_itself)
        reading.target = find_named_output(spec, tokens);
    if (!reading.target && state.result_writing) reading.target = state.result_writing->symbol;
    state.target_named = reading.target.has_value();
    if (state.target_named)
        check_letter_qualifier(reading, spec, tokens);
    if (!state.target_named) reading.target = find_asked_output(spec, tokens, tokens.size());
    // "How good were our forecasts?" judges the capability's subject as a
    // whole: its main result answers.
    // "How reliable is the system?" asks the result its adjective is made
    // from, where the capability gives one.
    if (const std::optional<std::size_t> judging = judging_word(spec, tokens);
        judging && std::ranges::any_of(spec.outputs,
                                       [&](const pack::OutputSpec& o) { return o.symbol == spec.primary; })) {
        reading.target = judged_result(spec, tokens[*judging].lower).value_or(spec.primary);
        state.title_asked = true;
    }
    // "What does it cost per year?" asks for the amount of money that a
    // main result which is a cost gives, or the whole of the costs.
    if (const std::optional<CostAsked> costed = asks_what_it_costs(spec, tokens)) {
        reading.target = costed->result;
        state.title_asked = true;
    }
    // Asked for by a name of its own, it is asked for no result whose formula
    // only uses that name ("reorder point d L + SS" of "What is the SS?"):
    // an asked word must be one of the result's own.
    if (state.asks_for_itself && reading.target && *reading.target != spec.primary)
        if (const pack::OutputSpec* target = output_named(spec, *reading.target);
            target && !asks_by_own_words(*target, tokens))
            reading.target.reset();
    // "How many should we stock?" asks a count: the result the counted words
    // name, else the capability's one count; a result counting nothing is
    // never the answer.
    state.scored_target = reading.target;
    const std::optional<CountAsked> counted = asks_how_many(spec, tokens);
    if (counted) {
        if (counted->result) {
            reading.target = counted->result;
            state.title_asked = true;
            state.count_asked = true;
        } else if (counted->open ||
                   !answers_how_many(spec, tokens, *counted,
                                     reading.target ? output_named(spec, *reading.target)
                                                    : nullptr)) {
            // Nor does the capability's whole answer the count ("How many
            // are in the queue?" of a queue).
            reading.target.reset();
            state.title_asked = false;
        }
    }
    // "How many seconds is the takt time?" of minutes: the answer is in the
    // unit asked, converted where both are the clock's or the calendar's;
    // the number of another unit is no answer, so a result of hours asked in
    // days is left to be asked.
    if (const pack::OutputSpec* target = counted && reading.target ? output_named(spec, *reading.target) : nullptr) {
        std::vector<std::string_view> stated;
        for (const ReaderState::TimedValue& value : state.timed)
            stated.push_back(value.basis);
        const std::string_view own = other_time_unit(*counted, *target, reading.time_unit, stated);
        if (std::optional<TimeScale> scale = time_scale(own, counted->time_unit)) {
            reading.answer_unit = std::string(counted->time_unit);
            reading.answer_scale = scale->times;
            reading.answer_scale_basis = std::move(scale->basis);
        } else if (!own.empty()) {
            reading.doubts.push_back("the question asks for the time in " + std::string(counted->time_unit) +
                                     "s, and " + target->symbol + " is in " + std::string(own) + "s");
            reading.target.reset();
            state.title_asked = true;
        }
    }
    if (!reading.target) {
        if (!state.title_asked)
            reading.doubts.push_back("the question does not name a result this capability gives");
    } else if (const pack::OutputSpec* target = output_named(spec, *reading.target)) {
        if (!state.title_asked && !state.target_named) check_target_head(state, spec, *target);
    }
    check_foreign_words(state, index, spec);
    if (!state.named) check_sibling_capabilities(state, index, spec);
    check_single_count(state, spec);
    score_asked_phrase(state, index, spec);
    return std::move(state.reading);
}

}  // namespace ko::ask
