#include "ask/job_rows.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/neighbour_words.h"
#include "ask/number_words.h"
#include "ask/question_numbers.h"
#include "ask/written_numbers.h"
#include "ask/word_classes.h"
#include "json/value.h"
#include "unicode/case_mapping.h"

namespace ko::ask {

namespace {

constexpr std::array<std::string_view, 3> ORDINALS = {"first", "second", "third"};

// The list inputs of a capability that takes one list a machine ("time of
// each job on machine 1"): the thing each list holds one number of ("job"),
// and the input of each machine in turn; none where the machines are not
// numbered 1, 2, ... or no ordinal names them all.
struct MachineLists {
    std::string each;
    std::vector<const std::string*> inputs;
};

std::optional<MachineLists> machine_lists(const pack::ProcedureSpec& spec) {
    MachineLists lists;
    for (const pack::InputSpec& input : spec.inputs) {
        if (input.type != "vector") continue;
        const std::string meaning = unicode::to_lower(input.meaning);
        const std::size_t each = meaning.find("each ");
        const std::size_t on = meaning.find(" on machine ");
        if (each == std::string::npos || on == std::string::npos || on < each) continue;
        const std::string noun = meaning.substr(each + 5, meaning.find(' ', each + 5) - each - 5);
        const std::size_t digit = on + 12;
        if (digit >= meaning.size() || meaning[digit] < '1' || meaning[digit] > '9' ||
            (digit + 1 < meaning.size() && meaning[digit + 1] != ' '))
            continue;
        const auto index = static_cast<std::size_t>(meaning[digit] - '1');
        if (!lists.each.empty() && lists.each != noun) return std::nullopt;
        lists.each = noun;
        if (lists.inputs.size() <= index) lists.inputs.resize(index + 1, nullptr);
        if (lists.inputs[index]) return std::nullopt;
        lists.inputs[index] = &input.symbol;
    }
    const bool numbered = lists.inputs.size() >= 2 && lists.inputs.size() <= ORDINALS.size() &&
                          std::ranges::none_of(lists.inputs, [](const std::string* s) { return !s; });
    return numbered ? std::optional<MachineLists>(std::move(lists)) : std::nullopt;
}

// "Job A", "job 3": the thing each list holds one number of, and its label.
bool opens_row(const QuestionTokens& tokens, std::size_t at, std::string_view each) {
    if (at + 1 >= tokens.size() || tokens[at].lower != each) return false;
    const QuestionToken& label = tokens[at + 1];
    return (label.kind == TokenKind::Word && char_count(label.text) <= 2 &&
            std::ranges::all_of(label.text, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; })) ||
           (label.kind == TokenKind::Number && label.value == static_cast<double>(static_cast<long long>(label.value)));
}

bool closes_row(const QuestionToken& token) {
    return token.kind == TokenKind::Symbol && (token.text == ";" || is_sentence_end(token));
}

// One job's clause: its numbers, and the machine each is on where the clause
// names it by ordinal (else none).
struct Row {
    std::vector<double> values;
    std::vector<std::optional<std::size_t>> machines;
    std::string_view unit;  // the one time unit written after its numbers, or none
    bool reads = true;
    // Its numbers written as one tuple after the job ("Job 1 (5, 2)"): in the
    // machines' order, as a point's are in its axes'.
    bool tuple = false;
};

// The numbers of a tuple "(5, 2)", or none where it holds anything else.
std::optional<std::vector<double>> tuple_values(const QuestionToken& token) {
    if (token.kind != TokenKind::List || !token.text.starts_with("(")) return std::nullopt;
    const std::optional<json::Value> list = parse_number_list(token.text);
    const json::Array* items = list ? list->as_array() : nullptr;
    if (!items) return std::nullopt;
    std::vector<double> values;
    for (const json::Value& item : *items) {
        if (!item.as_number()) return std::nullopt;
        values.push_back(item.as_number()->to_double());
    }
    return values;
}

Row read_row(const QuestionTokens& tokens, std::size_t first, std::size_t end) {
    Row row;
    for (std::size_t k = first; k < end && row.reads; ++k) {
        const QuestionToken& token = tokens[k];
        if (token.kind == TokenKind::List) {
            const std::optional<std::vector<double>> tuple = tuple_values(token);
            if (!tuple || !row.values.empty()) {
                row.reads = false;
                continue;
            }
            row.values = *tuple;
            row.machines.assign(tuple->size(), std::nullopt);
            row.tuple = true;
        } else if (row.tuple) {
            if (token.kind != TokenKind::Symbol) row.reads = false;
        } else if (token.kind == TokenKind::Number) {
            // A number glued to a mark or a word is written another way ("5h", "-5", "1,200").
            const bool glued_after = k + 1 < tokens.size() && !tokens[k + 1].spaced &&
                                     !closes_row(tokens[k + 1]) && tokens[k + 1].text != ",";
            const bool glued_before = k > 0 && !token.spaced && tokens[k - 1].kind == TokenKind::Symbol;
            if (glued_after || glued_before) row.reads = false;
            row.values.push_back(token.value);
            row.machines.emplace_back();
        } else if (token.kind == TokenKind::Word) {
            const auto ordinal = std::ranges::find(ORDINALS, token.lower);
            if (ordinal != ORDINALS.end()) {
                if (row.values.empty() || row.machines.back()) {
                    row.reads = false;
                } else {
                    row.machines.back() = static_cast<std::size_t>(ordinal - ORDINALS.begin());
                }
                continue;
            }
            if (is_scale_word(token) || is_sign_word(token) || is_number_word(token) ||
                changes_value(tokens, k)) {
                row.reads = false;
                continue;
            }
            if (const std::string_view basis = time_basis(token.lower);
                !basis.empty() && k > first && tokens[k - 1].kind == TokenKind::Number) {
                if (!row.unit.empty() && row.unit != basis) row.reads = false;
                row.unit = basis;
            }
        }
    }
    return row;
}

}  // namespace

void read_job_rows(ReaderState& state, const pack::ProcedureSpec& spec) {
    const QuestionTokens& tokens = state.tokens;
    const std::optional<MachineLists> lists = machine_lists(spec);
    if (!lists) return;
    std::vector<std::size_t> opens;
    for (std::size_t t = 0; t < tokens.size(); ++t)
        if (!state.used[t] && opens_row(tokens, t, lists->each)) opens.push_back(t);
    if (opens.size() < 2) return;
    const std::size_t machines = lists->inputs.size();
    // Times written a tuple a job are rows whatever their count: where a
    // job's tuple holds another count than the machines, none is read, and
    // none is a machine's list either.
    std::vector<std::size_t> written_tuples;
    for (const std::size_t open : opens) {
        std::size_t at = open + 2;
        if (at < tokens.size() && tokens[at].kind == TokenKind::Symbol && !closes_row(tokens[at])) ++at;
        if (at < tokens.size() && tuple_values(tokens[at])) written_tuples.push_back(at);
    }
    if (written_tuples.size() == opens.size() && std::ranges::any_of(written_tuples, [&](std::size_t at) {
            return tuple_values(tokens[at])->size() != machines;
        })) {
        for (const std::size_t at : written_tuples) {
            state.reading.doubts.push_back(unplaced_doubt(typed_text(tokens, at, at)));
            ++state.reading.unread;
            state.used[at] = true;
        }
        // The job's label names the row, as where it is read.
        for (const std::size_t open : opens) state.used[open + 1] = true;
        return;
    }
    // Each row runs to the next job or the end of its clause; the rows follow
    // one another with nothing but marks and "and" between.
    std::vector<std::vector<double>> columns(machines);
    std::vector<std::size_t> order;  // the machine of each place in a row, from the first row
    std::string_view unit;
    bool tuples = false;  // the rows are written as tuples: all of them or none
    std::size_t end = opens.front();
    for (std::size_t r = 0; r < opens.size(); ++r) {
        for (std::size_t k = end; k < opens[r]; ++k)
            if (tokens[k].kind != TokenKind::Symbol && tokens[k].lower != "and") return;
        end = opens[r] + 2;
        const std::size_t limit = r + 1 < opens.size() ? opens[r + 1] : tokens.size();
        while (end < limit && !closes_row(tokens[end]))
            ++end;
        const Row row = read_row(tokens, opens[r] + 2, end);
        if (!row.reads || row.values.size() != machines) return;
        if (!row.unit.empty()) {
            if (!unit.empty() && unit != row.unit) return;
            unit = row.unit;
        }
        const bool named = std::ranges::all_of(row.machines, [](const auto& m) { return m.has_value(); });
        const bool unnamed = std::ranges::none_of(row.machines, [](const auto& m) { return m.has_value(); });
        if (row.tuple != (r > 0 ? tuples : row.tuple)) return;
        tuples = row.tuple;
        if (row.tuple) {
            for (std::size_t i = 0; i < machines; ++i)
                columns[i].push_back(row.values[i]);
        } else if (named) {
            std::vector<std::size_t> own;
            for (const auto& m : row.machines) own.push_back(*m);
            std::vector<std::size_t> sorted = own;
            std::ranges::sort(sorted);
            if (std::ranges::adjacent_find(sorted) != sorted.end() || sorted.back() >= machines) return;
            if (order.empty()) order = own;
            for (std::size_t i = 0; i < machines; ++i)
                columns[own[i]].push_back(row.values[i]);
        } else if (unnamed && !order.empty()) {
            for (std::size_t i = 0; i < machines; ++i)
                columns[order[i]].push_back(row.values[i]);
        } else {
            return;
        }
    }
    for (std::size_t m = 0; m < machines; ++m) {
        if (state.placed.contains(*lists->inputs[m])) return;
    }
    for (std::size_t m = 0; m < machines; ++m) {
        json::Array items;
        for (double v : columns[m])
            items.push_back(json::Value::from_double(v));
        state.placed.insert_or_assign(*lists->inputs[m],
                                      coerce::GivenValue::json(json::Value::array(std::move(items))));
    }
    for (std::size_t k = opens.front(); k < end; ++k)
        state.used[k] = true;
}

}  // namespace ko::ask
