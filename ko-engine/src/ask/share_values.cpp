#include "ask/share_values.h"

#include <array>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "ask/beside_number.h"
#include "ask/neighbour_words.h"
#include "ask/word_classes.h"
#include "ask/written_numbers.h"

namespace ko::ask {

namespace {

bool is_article(const QuestionToken& token) {
    static constexpr std::array<std::string_view, 5> ARTICLES = {"the", "a", "an", "its", "their"};
    return token.kind == TokenKind::Word && in_table(ARTICLES, token.lower);
}

// The token of the base in "p% of [the] [$]b" whose share starts at `p`, or
// `p` where none follows.
std::size_t base_of_share(const QuestionTokens& tokens, std::size_t p) {
    std::size_t b = p + 3;
    if (b >= tokens.size() || tokens[p + 1].text != "%" || tokens[p + 2].lower != "of") return p;
    if (is_article(tokens[b])) ++b;
    if (b < tokens.size() && is_currency_sign(tokens[b])) ++b;
    return b < tokens.size() && tokens[b].kind == TokenKind::Number ? b : p;
}

}  // namespace

void read_shares_of_bases(ReaderState& state, const ReaderIndex& index,
                          const pack::ProcedureSpec& spec) {
    const QuestionTokens& tokens = state.tokens;
    const InputNames& names = input_names(index, spec);
    for (std::size_t p = 0; p + 3 < tokens.size(); ++p) {
        if (state.used[p] || tokens[p].kind != TokenKind::Number) continue;
        const std::size_t b = base_of_share(tokens, p);
        if (b == p || state.used[b]) continue;
        const WrittenNumber share = written_number(tokens, tokens.size(), p, state.neighbours);
        const WrittenNumber base = written_number(tokens, tokens.size(), b, state.neighbours);
        if (!reads_as_number(share) || !reads_as_number(base) || share.last != p) continue;
        std::vector<std::size_t> open;
        for (std::size_t i = next_number_input(spec.inputs, state.placed, 0); i < spec.inputs.size();
             i = next_number_input(spec.inputs, state.placed, i + 1))
            if (spec.inputs[i].type == "number") open.push_back(i);
        const std::optional<std::size_t> input = named_input(tokens, p, names, open);
        if (!input || holds_a_share(spec.inputs[*input].meaning) ||
            takes_percent(spec.inputs[*input]))
            continue;
        const double value = share.value * base.value / 100.0;
        const std::string& symbol = spec.inputs[*input].symbol;
        state.placed.insert_or_assign(symbol, coerce::GivenValue::real(value));
        state.placed_from.insert_or_assign(symbol, std::pair{p, base.last});
        for (std::size_t k = p; k <= base.last; ++k)
            state.used[k] = true;
        state.reading.derived.push_back(
            fmt::format("{} = {}% \u00d7 {} = {}", symbol, share.text, base.text, value));
        p = base.last;
    }
}

}  // namespace ko::ask
