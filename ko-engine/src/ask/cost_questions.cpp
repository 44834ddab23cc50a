#include "ask/cost_questions.h"

#include <algorithm>
#include <array>
#include <string_view>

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

bool word_at(const QuestionTokens& tokens, std::size_t k) {
    return k < tokens.size() && tokens[k].kind == TokenKind::Word;
}

// Where the words after "cost" leave it a verb whose object is the asked
// amount: the sentence ends, or a time it is counted in ("per year",
// "annually"), a clause of purpose or condition or a comma follows.
bool closes_asked_cost(const QuestionTokens& tokens, std::size_t k) {
    static constexpr std::array<std::string_view, 8> OPENERS = {"to", "when", "if", "with",
                                                                "for", "at", "in", "us"};
    static constexpr std::array<std::string_view, 4> PER = {"per", "a", "each", "every"};
    if (k < tokens.size() && word_at(tokens, k) && in_table(PER, tokens[k].lower) &&
        word_at(tokens, k + 1) && !time_basis(tokens[k + 1].lower).empty())
        k += 2;
    else if (word_at(tokens, k) && tokens[k].lower.ends_with("ly") && !time_basis(tokens[k].lower).empty())
        ++k;
    if (k >= tokens.size()) return true;
    const QuestionToken& next = tokens[k];
    if (next.kind == TokenKind::Symbol) return is_sentence_end(next) || next.text == ",";
    return next.kind == TokenKind::Word && in_table(OPENERS, next.lower);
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
            if (k == aux + 1 || !closes_asked_cost(tokens, k + 1) || !main_result_is_a_cost(spec))
                return std::nullopt;
            return CostAsked{aux, k};
        }
    }
    return std::nullopt;
}

}  // namespace ko::ask
