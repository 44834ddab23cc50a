#include "ask/cost_questions.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ask/neighbour_words.h"
#include "ask/terms.h"
#include "ask/word_classes.h"

namespace ko::ask {

namespace {

// Whether the main result's symbol or meaning names a cost ("total_cost",
// "annual total cost DS/Q + HQ/2 + Dc").
bool main_result_is_a_cost(const pack::ProcedureSpec& spec) {
    const auto primary = std::ranges::find(spec.outputs, spec.primary, &pack::OutputSpec::symbol);
    if (primary == spec.outputs.end()) return false;
    const std::string cost = normalize_term("cost");
    const std::vector<std::string> terms = text_terms(primary->meaning.view());
    const std::string_view symbol = primary->symbol;
    return std::ranges::find(terms, cost) != terms.end() || symbol == "cost" ||
           symbol.ends_with("_cost") || symbol.find("_cost_") != std::string_view::npos;
}

bool names_a_cost(const pack::OutputSpec& output) {
    const std::vector<std::string> terms = text_terms(output.meaning.view());
    return std::ranges::find(terms, normalize_term("cost")) != terms.end();
}

// The result that is the whole of the capability's costs where its main
// result is none ("annual ordering plus holding cost" beside "annual
// ordering cost" and "annual holding cost"): the one cost whose meaning
// writes a word of each other cost's own, beyond the words all of them
// share. None where no one cost is that whole.
std::optional<std::string> whole_of_the_costs(const pack::ProcedureSpec& spec) {
    std::vector<const pack::OutputSpec*> costs;
    for (const pack::OutputSpec& output : spec.outputs)
        if (names_a_cost(output)) costs.push_back(&output);
    if (costs.size() < 3) return std::nullopt;
    std::vector<std::vector<std::string>> own(costs.size());
    for (std::size_t i = 0; i < costs.size(); ++i)
        own[i] = text_terms(costs[i]->meaning.view());
    const auto in = [](const std::vector<std::string>& terms, const std::string& t) {
        return std::ranges::find(terms, t) != terms.end();
    };
    const auto shared = [&](const std::string& t) {
        return std::ranges::all_of(own, [&](const std::vector<std::string>& terms) { return in(terms, t); });
    };
    std::optional<std::string> whole;
    for (std::size_t w = 0; w < costs.size(); ++w) {
        bool names_each = true;
        for (std::size_t o = 0; o < costs.size() && names_each; ++o)
            names_each = o == w || std::ranges::any_of(own[o], [&](const std::string& t) {
                             return !shared(t) && in(own[w], t);
                         });
        if (!names_each) continue;
        if (whole) return std::nullopt;
        whole = costs[w]->symbol;
    }
    return whole;
}

// The result a question asking what something costs asks: the main result
// where it is a cost, else the whole of the capability's costs.
std::optional<std::string> costed_result(const pack::ProcedureSpec& spec) {
    if (main_result_is_a_cost(spec)) return spec.primary;
    return whole_of_the_costs(spec);
}

bool word_at(const QuestionTokens& tokens, std::size_t k) {
    return k < tokens.size() && tokens[k].kind == TokenKind::Word;
}

// The token after the time a cost is counted in ("per year", "annually")
// written at `k`, or `k` where none is.
std::size_t past_time_counted(const QuestionTokens& tokens, std::size_t k) {
    static constexpr std::array<std::string_view, 4> PER = {"per", "a", "each", "every"};
    if (k < tokens.size() && word_at(tokens, k) && in_table(PER, tokens[k].lower) &&
        word_at(tokens, k + 1) && !time_basis(tokens[k + 1].lower).empty())
        return k + 2;
    if (word_at(tokens, k) && tokens[k].lower.ends_with("ly") && !time_basis(tokens[k].lower).empty())
        return k + 1;
    return k;
}

// Where the words after "cost" leave it a verb whose object is the asked
// amount: the sentence ends, or a time it is counted in ("per year",
// "annually"), a clause of purpose or condition or a comma follows.
bool closes_asked_cost(const QuestionTokens& tokens, std::size_t k) {
    static constexpr std::array<std::string_view, 8> OPENERS = {"to", "when", "if", "with",
                                                                "for", "at", "in", "us"};
    k = past_time_counted(tokens, k);
    if (k >= tokens.size()) return true;
    const QuestionToken& next = tokens[k];
    if (next.kind == TokenKind::Symbol) return is_sentence_end(next) || next.text == ",";
    return next.kind == TokenKind::Word && in_table(OPENERS, next.lower);
}

// "What does it cost per year to hold inventory?": a clause of purpose
// stating no value of the policy ("to order 200 units each time" states
// one) whose words say what just one other of the capability's costs is of
// ("hold" of "annual holding cost", "orders" of "annual ordering cost") asks
// that part, not the whole; naming two ("to order and hold stock") asks the
// whole again.
bool purpose_names_a_part(const pack::ProcedureSpec& spec, const std::string& whole,
                          const QuestionTokens& tokens, std::size_t k) {
    if (!word_at(tokens, k) || tokens[k].lower != "to" || !word_at(tokens, k + 1)) return false;
    std::vector<std::string> said;
    for (std::size_t t = k + 1; t < tokens.size() && !is_sentence_end(tokens[t]); ++t) {
        if (tokens[t].kind == TokenKind::Number || tokens[t].kind == TokenKind::List) return false;
        if (tokens[t].kind != TokenKind::Word || is_stop_word(tokens[t].lower)) continue;
        const std::string word = normalize_term(tokens[t].lower);
        said.push_back(word);
        said.push_back((word.ends_with('e') ? word.substr(0, word.size() - 1) : word) + "ing");
    }
    const std::string cost = normalize_term("cost");
    return std::ranges::count_if(spec.outputs, [&](const pack::OutputSpec& output) {
               if (output.symbol == whole) return false;
               const std::vector<std::string> terms = text_terms(output.meaning.view());
               return std::ranges::find(terms, cost) != terms.end() &&
                      std::ranges::any_of(terms, [&](const std::string& t) {
                          return t != cost && std::ranges::find(said, t) != said.end();
                      });
           }) == 1;
}

}  // namespace

std::optional<CostAsked> asks_what_it_costs(const pack::ProcedureSpec& spec,
                                            const QuestionTokens& tokens) {
    static constexpr std::array<std::string_view, 6> AUXILIARIES = {"does", "do",    "did",
                                                                    "will", "would", "should"};
    // The subject of "does ... cost": a few words, no value among them.
    constexpr std::size_t SUBJECT_WORDS = 3;
    for (std::size_t q = 0; q + 2 < tokens.size(); ++q) {
        const bool opens = q == 0 || is_sentence_end(tokens[q - 1]);
        std::size_t aux = q + 1;
        if (!opens || tokens[q].kind != TokenKind::Word) continue;
        if (tokens[q].lower == "how" && tokens[q + 1].lower == "much") ++aux;
        else if (tokens[q].lower != "what") continue;
        if (!word_at(tokens, aux) || !in_table(AUXILIARIES, tokens[aux].lower)) continue;
        for (std::size_t k = aux + 1; k <= aux + SUBJECT_WORDS + 1 && word_at(tokens, k); ++k) {
            if (tokens[k].lower != "cost") continue;
            if (k == aux + 1 || !closes_asked_cost(tokens, k + 1)) return std::nullopt;
            std::optional<std::string> result = costed_result(spec);
            if (!result || purpose_names_a_part(spec, *result, tokens, past_time_counted(tokens, k + 1)))
                return std::nullopt;
            return CostAsked{aux, k, std::move(*result)};
        }
    }
    return std::nullopt;
}

}  // namespace ko::ask
