#include "ask/list_values.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "ask/question_numbers.h"
#include "ask/value_placement.h"
#include "ask/written_numbers.h"

namespace ko::ask {

namespace {

using coerce::GivenValue;

bool text_at(const QuestionTokens& tokens, std::size_t i, std::string_view text) {
    return i < tokens.size() && tokens[i].text == text;
}

bool is_free_number(const ReaderState& state, std::size_t j) {
    return j < state.tokens.size() && state.tokens[j].kind == TokenKind::Number && !state.used[j];
}

// One number of a run, from its first token to the last of its writing.
struct RunNumber {
    std::size_t first = 0;
    std::size_t last = 0;
    double value = 0.0;
};

// The number at j with its groups of thousands joined ("1,500" of "1,500,
// 2,500 and 3,000"), as a single stated number reads them.
RunNumber run_number(const ReaderState& state, std::size_t j) {
    if (const std::optional<GroupedNumber> grouped = grouped_number(state.tokens, j))
        return {j, grouped->last, grouped->value};
    return {j, j, state.tokens[j].value};
}

// The run of plain numbers starting at t.
std::vector<RunNumber> number_run(const ReaderState& state, std::size_t t) {
    const QuestionTokens& tokens = state.tokens;
    std::vector<RunNumber> run = {run_number(state, t)};
    while (true) {
        std::size_t j = run.back().last + 1;
        bool joined = false, last = false;
        if (text_at(tokens, j, ",")) {
            ++j;
            joined = true;
        }
        if (j < tokens.size() && tokens[j].lower == "and") {
            // "12, 15 and 11, 14": a comma after the number after "and" ends the run here.
            // "25, 70, 110 and 140, y coordinates ...": a word after that comma
            // opens the next clause, and 140 is the run's last.
            const std::size_t after =
                is_free_number(state, j + 1) ? run_number(state, j + 1).last : j + 1;
            if (text_at(tokens, after + 1, ",") && is_free_number(state, after + 2)) break;
            ++j;
            joined = last = true;
        }
        if (!joined || !is_free_number(state, j) || run.size() >= MAX_RUN_NUMBERS) break;
        run.push_back(run_number(state, j));
        if (last) break;
    }
    return run;
}

// A list whose neighbours may change it fills nothing; the number or mark
// beside it is part of its writing, not a value of its own.
void leave_list_unread(ReaderState& state, const UnreadWriting& writing) {
    state.reading.doubts.push_back(unread_list_doubt(writing.text));
    ++state.reading.unread;
    ++state.unread_lists;
    for (std::size_t k = writing.first; k <= writing.last && k < state.used.size(); ++k)
        if (state.tokens[k].kind != TokenKind::Word) state.used[k] = true;
}

}  // namespace

std::size_t list_levels(const json::Value& list) {
    const json::Array* array = list.as_array();
    if (!array || array->empty() || !array->front().as_array()) return 1;
    return 1 + list_levels(array->front());
}

bool input_fits_list(const pack::InputSpec& input, const json::Value& list) {
    const std::size_t levels = list_levels(list);
    if (input.type == "vector") return levels == 1;
    return (input.type == "matrix" || input.type == "edges") && levels == 2;
}

void read_lists(ReaderState& state, const pack::ProcedureSpec& spec) {
    const QuestionTokens& tokens = state.tokens;
    const bool has_list = std::ranges::any_of(
        spec.inputs, [](const pack::InputSpec& in) { return is_list_type(in.type); });
    const auto pairs = std::ranges::count_if(tokens, [](const QuestionToken& token) {
        return token.kind == TokenKind::List && token.text.starts_with("(");
    });
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (state.used[t]) continue;
        if (tokens[t].kind == TokenKind::List) {
            if (const std::optional<UnreadWriting> writing =
                    unclean_list_writing(tokens, t, t, state.neighbours)) {
                leave_list_unread(state, *writing);
                continue;
            }
            if (tokens[t].text.starts_with("(") && pairs >= 2)
                state.reading.doubts.push_back(
                    "points written as pairs are read only by a documented form");
            if (std::optional<json::Value> list = parse_number_list(tokens[t].text))
                state.lists.emplace_back(t, GivenValue::json(std::move(*list)));
            else
                state.reading.doubts.push_back("a list that is not a list of numbers");
            state.used[t] = true;
        } else if (tokens[t].kind == TokenKind::Number && has_list) {
            const std::vector<RunNumber> run = number_run(state, t);
            if (run.size() < 3) continue;
            const std::size_t first = run.front().first, last = run.back().last;
            if (const std::optional<UnreadWriting> writing =
                    unclean_list_writing(tokens, first, last, state.neighbours)) {
                leave_list_unread(state, *writing);
                for (std::size_t k = first; k <= last; ++k)
                    state.used[k] = true;
                t = last;
                continue;
            }
            json::Array numbers;
            for (const RunNumber& number : run)
                numbers.push_back(json::Value::from_double(number.value));
            for (std::size_t k = first; k <= last; ++k)
                state.used[k] = true;
            state.lists.emplace_back(t, GivenValue::json(json::Value::array(std::move(numbers))));
            t = last;
        }
    }
}

void assign_lists(ReaderState& state, const ReaderIndex& index, const pack::ProcedureSpec& spec) {
    std::vector<std::size_t> inputs;
    for (std::size_t i = next_list_input(spec.inputs, state.placed, 0); i < spec.inputs.size();
         i = next_list_input(spec.inputs, state.placed, i + 1))
        inputs.push_back(i);
    auto& lists = state.lists;
    // Once a list is left unread, order says nothing of which list is which:
    // each list left goes only where the words before it name an input.
    const bool by_name_only = state.unread_lists > 0;

    if ((lists.size() >= 2 && inputs.size() >= 2) || (by_name_only && !lists.empty())) {
        std::vector<std::vector<float>> scores =
            repeat_row(std::vector<float>(inputs.size(), 0.0f), lists.size());
        bool any = false;
        for (std::size_t r = 0; r < lists.size(); ++r) {
            const std::vector<ContextWord> context = value_context(state.tokens, lists[r].first, 0);
            for (std::size_t c = 0; c < inputs.size(); ++c) {
                const pack::InputSpec& input = spec.inputs[inputs[c]];
                if (!input_fits_list(input, *lists[r].second.as_json())) continue;
                scores[r][c] = context_score(context, input_words(input), index.idf);
                any = any || scores[r][c] > 0.0f;
            }
        }
        const Placement placement = place_values(scores, 1.25f);
        if (by_name_only) {
            for (const auto& [r, c] : placement.pairs)
                state.placed.insert_or_assign(spec.inputs[inputs[c]].symbol, lists[r].second);
            state.reading.unread += placement.unplaced.size();
            lists.clear();
            return;
        }
        if (placement.unplaced.empty() && placement.pairs.size() == lists.size()) {
            for (const auto& [r, c] : placement.pairs)
                state.placed.insert_or_assign(spec.inputs[inputs[c]].symbol, lists[r].second);
            lists.clear();
        } else if (any) {
            state.reading.doubts.push_back(
                "which list is which is not clear from the words before them");
        }
    }

    std::size_t cursor = 0;
    for (const auto& [token, list] : lists) {
        bool placed = false;
        while (cursor < inputs.size()) {
            const pack::InputSpec& input = spec.inputs[inputs[cursor]];
            if (input_fits_list(input, *list.as_json())) {
                state.placed.insert_or_assign(input.symbol, list);
                ++cursor;
                placed = true;
                break;
            }
            if (input.required) break;
            ++cursor;
        }
        if (!placed) ++state.reading.unread;
    }
    lists.clear();
}

}  // namespace ko::ask
