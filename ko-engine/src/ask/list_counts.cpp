#include "ask/list_counts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "ask/terms.h"

namespace ko::ask {

namespace {

// The noun a meaning's phrase ends with after "each" ("sample" of "number of
// defective items in each sample", "job" of "processing time of each job
// (jobs numbered ...)", "job" of "processing time of each job on machine
// 1": where it is done is no part of the thing), or empty: "each demand
// point" says more of the thing than one noun.
std::string each_noun(std::string_view meaning) {
    constexpr std::string_view each = "each ";
    const std::size_t at = meaning.find(each);
    if (at == std::string_view::npos) return {};
    const std::string_view rest = meaning.substr(at + each.size());
    const std::size_t end = std::min(rest.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), rest.size());
    const std::string_view after = rest.substr(end);
    if (end == 0 || !(after.empty() || after.starts_with(" (") || after.starts_with(",") ||
                      after.starts_with(" on ")))
        return {};
    return normalize_term(rest.substr(0, end));
}

}  // namespace

bool counts_a_placed_list(const ReaderState& state, const pack::ProcedureSpec& spec,
                          std::size_t at) {
    const QuestionTokens& tokens = state.tokens;
    if (at + 1 >= tokens.size() || tokens[at].kind != TokenKind::Number ||
        tokens[at + 1].kind != TokenKind::Word || !tokens[at + 1].spaced)
        return false;
    const double count = tokens[at].value;
    if (!(count >= 2.0) || count != std::floor(count)) return false;
    const std::string& noun = tokens[at + 1].lower;
    // Only a plural names the things counted ("7 samples", not "7 sample").
    if (noun.size() < 3 || noun.back() != 's') return false;
    const std::string counted = normalize_term(noun);
    const auto counts_them = [&](const pack::InputSpec& input) {
        return each_noun(input.meaning) == counted;
    };
    // "components installed", "number of jobs": an input that is itself
    // how many there are takes the count ("items in every sample" does not).
    const auto single_counts = [&](const pack::InputSpec& input) {
        if (input.type == "vector" || input.type == "matrix") return false;
        const std::string_view meaning = input.meaning;
        return meaning.starts_with(noun + " ") || meaning == noun ||
               meaning.find("number of " + noun) != std::string_view::npos;
    };
    if (std::ranges::any_of(spec.inputs, single_counts)) return false;
    return std::ranges::any_of(spec.inputs, [&](const pack::InputSpec& input) {
        if (input.type != "vector" || !counts_them(input)) return false;
        const auto placed = state.placed.find(input.symbol);
        if (placed == state.placed.end()) return false;
        const json::Value* list = placed->second.as_json();
        const json::Array* items = list ? list->as_array() : nullptr;
        return items && static_cast<double>(items->size()) == count;
    });
}

}  // namespace ko::ask
