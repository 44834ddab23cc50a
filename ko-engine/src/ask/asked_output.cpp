#include "ask/asked_output.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>
#include <iterator>

#include "ask/word_classes.h"
#include "ask/written_numbers.h"
#include "unicode/case_mapping.h"

namespace ko::ask {

namespace {

// What the usual symbols of queueing results stand for, in words a question
// uses for them ("queue length", "waiting time", "idle").
// A queue is a waiting line in the plainest writings ("the average wait in
// line").
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> SYMBOL_WORDS = {{
    {"l", "average number of customers in the system"},
    {"lq", "average number of customers in the queue, queue length, in line"},
    {"w", "average time a customer spends in the system"},
    {"wq", "average time a customer spends waiting in the queue, waiting time, wait, in line"},
    {"p0", "probability the system is empty, idle"},
    {"p_wait", "probability a customer waits"},
}};

bool has_conventional_words(std::string_view symbol) {
    const std::string lower = unicode::to_lower(symbol);
    return std::ranges::any_of(SYMBOL_WORDS, [&](const auto& entry) { return entry.first == lower; });
}

bool counts_as_asked(const std::string& term) {
    return !is_stop_word(term) && !in_table(DATASET_WORDS, term);
}

// The words of a text read as an asked phrase from its first token.
std::vector<std::string> phrase_of(std::string_view text) {
    const QuestionTokens tokens = tokenize_question(text);
    return asked_phrase(tokens, 0, tokens.size()).words;
}

bool symbol_piece_is(std::string_view symbol, std::string_view head) {
    for (const std::string& piece : split_texts(unicode::to_lower(symbol), '_'))
        if (!piece.empty() && normalize_term(piece) == head) return true;
    return false;
}

TermSet output_word_set(const pack::OutputSpec& output) {
    TermSet words = collect_term_set(text_terms(output.meaning.view()));
    extend_symbol_words(words, output.symbol);
    return words;
}

std::optional<std::string> head_term(const std::vector<std::string>& terms) {
    if (terms.size() == 1) return terms.front();
    for (std::size_t i = terms.size(); i-- > 0;)
        if (char_count(terms[i]) >= 2) return terms[i];
    return std::nullopt;
}

// The capability's own name read as an asked phrase names the head: its
// primary output, or its only one.
std::optional<std::string> named_by_capability(const pack::ProcedureSpec& spec,
                                               std::string_view head) {
    const std::vector<std::string> words = phrase_of(spec.name.view());
    if (words.empty() || normalize_term(words.back()) != head || spec.outputs.empty())
        return std::nullopt;
    if (std::ranges::any_of(spec.outputs,
                            [&](const pack::OutputSpec& o) { return o.symbol == spec.primary; }))
        return spec.primary;
    if (spec.outputs.size() == 1) return spec.outputs.front().symbol;
    return std::nullopt;
}

// Without a head: the words after the question word against each output.
std::optional<std::string> fallback(const pack::ProcedureSpec& spec, const QuestionTokens& tokens) {
    const auto [q, end] = question_word_span(tokens);
    TermSet question;
    for (std::size_t i = q; i < end; ++i) {
        if (tokens[i].kind != TokenKind::Word) continue;
        std::string term = normalize_term(without_apostrophes(tokens[i].lower));
        if (counts_as_asked(term)) insert_term(question, std::move(term));
    }
    std::vector<std::pair<std::size_t, std::size_t>> scored;  // (score, output)
    for (std::size_t o = 0; o < spec.outputs.size(); ++o) {
        TermSet words = collect_term_set(text_terms(spec.outputs[o].meaning.view()));
        insert_term(words, normalize_term(unicode::to_lower(spec.outputs[o].symbol)));
        scored.emplace_back(count_shared_words(words, question), o);
    }
    if (scored.empty()) return std::nullopt;
    if (scored.size() == 1)
        return scored[0].first > 0 ? std::optional(spec.outputs[0].symbol) : std::nullopt;
    std::ranges::stable_sort(scored, [](const auto& a, const auto& b) { return a.first > b.first; });
    if (scored[0].first == 0 || scored[0].first == scored[1].first) return std::nullopt;
    return spec.outputs[scored[0].second].symbol;
}

// Outputs tied at the top: the one whose words also hold a word the asked
// phrase passed over ("total" of "the total cost"), when exactly one does.
std::optional<std::string> told_apart_by_passed_words(const pack::ProcedureSpec& spec,
                                                      const std::vector<TermSet>& output_words,
                                                      const std::vector<const OutputScore*>& tied,
                                                      const std::vector<std::string>& passed) {
    std::optional<std::string> chosen;
    for (const OutputScore* r : tied) {
        const auto output = std::ranges::find(spec.outputs, r->symbol, &pack::OutputSpec::symbol);
        const TermSet& words = output_words[static_cast<std::size_t>(output - spec.outputs.begin())];
        if (std::ranges::none_of(passed, [&](const std::string& t) { return words.contains(t); }))
            continue;
        if (chosen) return std::nullopt;
        chosen = r->symbol;
    }
    return chosen;
}

// Of outputs tied at the top, the one whose meaning defines the head as its
// letter ("rho = lambda/mu" of "What is rho?"), where the others only use it
// in their formulas ("mean number in system rho/(1 - rho)").
std::optional<std::string> defined_by_head(const pack::ProcedureSpec& spec,
                                           const std::vector<const OutputScore*>& tied,
                                           std::string_view head) {
    std::optional<std::string> chosen;
    for (const OutputScore* r : tied) {
        const auto output = std::ranges::find(spec.outputs, r->symbol, &pack::OutputSpec::symbol);
        const QuestionTokens words = tokenize_question(output->meaning.view());
        if (words.size() < 2 || words[0].kind != TokenKind::Word || words[1].text != "=" ||
            normalize_term(words[0].lower) != head)
            continue;
        if (chosen) return std::nullopt;
        chosen = r->symbol;
    }
    return chosen;
}

}  // namespace

std::optional<std::size_t> judging_word(const pack::ProcedureSpec& spec,
                                        const QuestionTokens& tokens) {
    // Words that say how good a thing is, not which quantity measures it.
    static constexpr std::array<std::string_view, 10> JUDGING = {
        "good", "well", "accurate", "bad", "badly", "poor", "reliable", "precise", "close",
        "right"};
    // Verbs that only carry the judgement ("How well did it do?").
    static constexpr std::array<std::string_view, 3> CARRYING = {"did", "doing", "done"};
    const auto [q, end] = question_word_span(tokens);
    if (q + 1 >= end || tokens[q].lower != "how" || tokens[q + 1].kind != TokenKind::Word ||
        !in_table(JUDGING, tokens[q + 1].lower))
        return std::nullopt;
    TermSet own = collect_term_set(text_terms(spec.name.view()));
    extend_terms(own, text_terms(spec.topic));
    for (const std::string& keyword : spec.keywords)
        extend_terms(own, text_terms(keyword));
    for (const pack::InputSpec& input : spec.inputs)
        extend_terms(own, text_terms(input.meaning));
    for (std::size_t t = q + 2; t < end; ++t) {
        const QuestionToken& token = tokens[t];
        if (token.kind == TokenKind::Symbol && is_sentence_end(token)) continue;
        if (token.kind != TokenKind::Word) return std::nullopt;
        const std::string word = without_apostrophes(token.lower);
        if (is_stop_word(word) || in_table(CARRYING, word) || in_table(DATASET_WORDS, word) ||
            own.contains(normalize_term(word)))
            continue;
        return std::nullopt;
    }
    return q + 1;
}

std::optional<std::string> judged_result(const pack::ProcedureSpec& spec, std::string_view judging) {
    // The nouns English makes of such adjectives: "reliable", "accurate",
    // "precise".
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> NOUNS = {
        {{"able", "ability"}, {"ate", "acy"}, {"ise", "ision"}}};
    for (const auto& [ending, noun_ending] : NOUNS) {
        if (!judging.ends_with(ending)) continue;
        const std::string noun =
            std::string(judging.substr(0, judging.size() - ending.size())) + std::string(noun_ending);
        for (const pack::OutputSpec& output : spec.outputs)
            if (unicode::to_lower(output.symbol) == noun) return output.symbol;
    }
    return std::nullopt;
}

void extend_symbol_words(TermSet& words, std::string_view symbol) {
    const std::string lower = unicode::to_lower(symbol);
    for (const std::string& piece : split_texts(lower, '_'))
        if (!piece.empty()) insert_term(words, normalize_term(piece));
    insert_term(words, normalize_term(lower));
}

void extend_conventional_words(TermSet& words, std::string_view symbol) {
    const std::string lower = unicode::to_lower(symbol);
    for (const auto& [conventional, meaning] : SYMBOL_WORDS) {
        if (lower != conventional) continue;
        extend_terms(words, text_terms(meaning));
        // As written too: a qualifier's words are compared unchanged ("customers").
        for (const QuestionToken& token : tokenize_question(meaning))
            if (token.kind == TokenKind::Word) insert_term(words, token.lower);
    }
}

std::optional<std::string> find_named_output(const pack::ProcedureSpec& spec,
                                             const QuestionTokens& tokens) {
    const AskedPhrase phrase = question_asked_phrase(tokens);
    std::vector<std::string> written = phrase.words;
    written.insert(written.end(), phrase.qualifier.begin(), phrase.qualifier.end());
    std::optional<std::string> chosen;
    for (const pack::OutputSpec& output : spec.outputs) {
        const std::string symbol = unicode::to_lower(output.symbol);
        if (std::ranges::find(written, symbol) == written.end()) continue;
        if (chosen) return std::nullopt;
        chosen = output.symbol;
    }
    if (chosen) return chosen;

    // "number" says nothing of a result elsewhere; here it tells L from W.
    const auto terms = [](const std::vector<std::string>& words) {
        std::vector<std::string> out;
        for (const std::string& word : words)
            if (std::string term = normalize_term(word); !is_stop_word(term))
                out.push_back(std::move(term));
        return out;
    };
    // The asked words first; the qualifier ("in the system") only tells
    // apart results they hold alike.
    std::vector<std::string> asked = terms(phrase.words);
    std::vector<std::string> qualifier = terms(phrase.qualifier);
    // Then the asked part's words past them ("... of customers in the queue").
    std::vector<std::string> rest;
    const auto [q, end] = asked_sentence_span(tokens);
    for (std::size_t t = q; t < end; ++t)
        if (tokens[t].kind == TokenKind::Word) rest.push_back(tokens[t].lower);
    rest = terms(rest);
    // "Customers arrive at a bank ... in the bank?": the place the story
    // before the asked part says its customers come to is the system they
    // are in, unless the asked part writes it before a result's own word,
    // which it only qualifies ("in the bank queue").
    const auto qualifies_result_word = [&](const std::string& place) {
        for (std::size_t t = q; t + 1 < end; ++t) {
            if (normalize_term(tokens[t].lower) != place ||
                tokens[t + 1].kind != TokenKind::Word)
                continue;
            const std::string next = normalize_term(tokens[t + 1].lower);
            if (std::ranges::any_of(spec.outputs, [&](const pack::OutputSpec& output) {
                    return output_word_set(output).contains(next);
                }))
                return true;
        }
        return false;
    };
    for (std::size_t t = 0; t < q; ++t) {
        if (tokens[t].kind != TokenKind::Word || !names_place_of_verb(tokens, t)) continue;
        const std::string place = normalize_term(tokens[t].lower);
        if (qualifies_result_word(place)) continue;
        for (std::vector<std::string>* words : {&asked, &qualifier, &rest})
            std::ranges::replace(*words, place, std::string("system"));
    }
    std::tuple<std::size_t, std::size_t, std::size_t> most{0, 0, 0};
    for (const pack::OutputSpec& output : spec.outputs) {
        TermSet words = output_word_set(output);
        extend_conventional_words(words, output.symbol);
        const auto held = [&](const std::vector<std::string>& list) {
            return static_cast<std::size_t>(std::ranges::count_if(
                list, [&](const std::string& t) { return words.contains(t); }));
        };
        // The rest only tells apart results the asked words name.
        const std::size_t named = held(asked), qualified = held(qualifier);
        const std::tuple<std::size_t, std::size_t, std::size_t> score{
            named, qualified, named + qualified > 0 ? held(rest) : 0};
        if (score > most) {
            most = score;
            chosen = output.symbol;
        } else if (score == most) {
            chosen.reset();
        }
    }
    // Words of a result's own meaning are judged as on any capability, with
    // every check of the words the question adds ("monthly total cost").
    if (chosen && !has_conventional_words(*chosen)) return std::nullopt;
    return chosen;
}

bool names_by_symbol(const pack::ProcedureSpec& spec, std::string_view symbol,
                     const QuestionTokens& tokens) {
    const auto target = std::ranges::find(spec.outputs, symbol, &pack::OutputSpec::symbol);
    if (target == spec.outputs.end()) return false;
    TermSet own;
    extend_symbol_words(own, target->symbol);
    const AskedPhrase phrase = question_asked_phrase(tokens);
    std::vector<std::string> terms = asked_terms(phrase.words);
    // A head such as "cost" only says which results compete; the words before
    // it qualify. A head written as the whole symbol names the result itself.
    const std::string whole = normalize_term(unicode::to_lower(target->symbol));
    if (const std::optional<std::string> head = head_term(terms); head && *head != whole)
        std::erase(terms, *head);
    std::ranges::move(asked_terms(phrase.passed), std::back_inserter(terms));
    std::erase_if(terms, [&](const std::string& t) { return !own.contains(t); });
    for (const pack::OutputSpec& other : spec.outputs) {
        if (terms.empty()) break;
        if (other.symbol == target->symbol) continue;
        const TermSet words = output_word_set(other);
        std::erase_if(terms, [&](const std::string& t) { return words.contains(t); });
    }
    return !terms.empty();
}

std::vector<std::string> asked_terms(const std::vector<std::string>& words) {
    std::vector<std::string> terms;
    auto keep = [&](std::string term) {
        if (counts_as_asked(term)) terms.push_back(std::move(term));
    };
    for (const std::string& word : words) {
        keep(normalize_term(word));
        if (word.find('-') == std::string::npos) continue;
        for (const std::string& piece : split_texts(word, '-'))
            if (!piece.empty()) keep(normalize_term(piece));
    }
    return terms;
}

std::vector<std::size_t> head_outputs(const pack::ProcedureSpec& spec, std::string_view head) {
    std::vector<std::size_t> named;
    for (std::size_t o = 0; o < spec.outputs.size(); ++o) {
        const std::vector<std::string> words = phrase_of(spec.outputs[o].meaning.view());
        const bool by_meaning = !words.empty() && normalize_term(words.back()) == head;
        if (by_meaning || symbol_piece_is(spec.outputs[o].symbol, head)) named.push_back(o);
    }
    return named;
}

std::vector<OutputScore> score_outputs(const std::vector<std::size_t>& candidates,
                                       const std::vector<TermSet>& output_words,
                                       const pack::ProcedureSpec& spec, std::string_view head,
                                       const std::vector<std::string>& terms) {
    std::vector<OutputScore> records;
    for (std::size_t o : candidates) {
        const TermSet& words = output_words[o];
        if (!words.contains(std::string(head))) continue;
        const auto held = std::ranges::count_if(
            terms, [&](const std::string& t) { return words.contains(t); });
        records.push_back({static_cast<std::size_t>(held), spec.outputs[o].symbol});
    }
    return records;
}

std::optional<std::string> find_asked_output(const pack::ProcedureSpec& spec,
                                             const QuestionTokens& tokens, std::size_t count) {
    // Only a shorter count needs a copy of the tokens it keeps.
    QuestionTokens kept;
    if (count < tokens.size())
        kept.assign(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(count));
    const QuestionTokens& read = count < tokens.size() ? kept : tokens;
    const AskedPhrase phrase = question_asked_phrase(read);
    const std::vector<std::string> terms = asked_terms(phrase.words);
    std::vector<TermSet> output_words;
    for (const pack::OutputSpec& output : spec.outputs)
        output_words.push_back(output_word_set(output));
    const std::optional<std::string> head = head_term(terms);
    if (!head) return fallback(spec, read);

    std::vector<std::size_t> candidates = head_outputs(spec, *head);
    if (candidates.empty())
        for (std::size_t o = 0; o < spec.outputs.size(); ++o)
            candidates.push_back(o);
    const std::vector<OutputScore> records =
        score_outputs(candidates, output_words, spec, *head, terms);
    if (records.empty()) return named_by_capability(spec, *head);
    std::size_t most = 0;
    for (const OutputScore& r : records)
        most = std::max(most, r.count);
    std::vector<const OutputScore*> top;
    for (const OutputScore& r : records)
        if (r.count == most) top.push_back(&r);
    if (top.size() == 1) return top.front()->symbol;
    if (std::optional<std::string> defined = defined_by_head(spec, top, *head)) return defined;
    return told_apart_by_passed_words(spec, output_words, top, asked_terms(phrase.passed));
}

}  // namespace ko::ask
