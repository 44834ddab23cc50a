#include "ask/list_values.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/beside_number.h"
#include "ask/decimal_marks.h"
#include "ask/job_rows.h"
#include "ask/list_own_names.h"
#include "ask/other_owners.h"
#include "ask/question_numbers.h"
#include "ask/stated_values.h"
#include "ask/terms.h"
#include "ask/value_placement.h"
#include "ask/written_numbers.h"
#include "num/decimal_text.h"

namespace ko::ask {

namespace {

using coerce::GivenValue;

bool text_at(const QuestionTokens& tokens, std::size_t i, std::string_view text) {
    return i < tokens.size() && tokens[i].text == text;
}

bool is_free_number(const ReaderState& state, std::size_t j) {
    return j < state.tokens.size() && state.tokens[j].kind == TokenKind::Number && !state.used[j];
}

// One number of a run: its tokens and its value.
struct RunItem {
    std::size_t first = 0;
    std::size_t last = 0;
    double value = 0.0;
};

// A run of plain numbers joined by commas and "and", each written alike:
// all with a currency sign before it or none, all with "%" after it or none.
struct NumberRun {
    std::vector<RunItem> items;
    bool shares = false;     // every number written with "%"
    bool readable = true;    // its numbers are written alike and its commas say one thing
    std::size_t first = 0;   // the first token of its writing
    std::size_t last = 0;    // the last token of its writing
};

bool currency_before(const QuestionTokens& tokens, std::size_t j) {
    return j > 0 && !tokens[j].spaced && is_currency_sign(tokens[j - 1]);
}

// Whether the commas of the run starting at t separate its numbers with a
// space: then a comma glued between digits groups thousands ("1,500, 2,500").
bool spaced_commas(const QuestionTokens& tokens, std::size_t t) {
    for (std::size_t k = t; k + 1 < tokens.size(); ++k) {
        const QuestionToken& token = tokens[k];
        const bool of_run = token.kind == TokenKind::Number || token.lower == "and" ||
                            token.text == "," || token.text == "%" || is_currency_sign(token);
        if (!of_run) return false;
        if (token.text == "," && tokens[k + 1].spaced) return true;
    }
    return false;
}

RunItem run_item(const QuestionTokens& tokens, std::size_t j, bool grouped) {
    const std::size_t last = grouped ? thousands_last(tokens, tokens.size(), j) : j;
    if (last == j) {
        // "1.200" where the question writes decimals with commas groups thousands.
        if (point_before_three_digits(tokens[j].text) && writes_decimal_comma(tokens))
            return {j, j, num::read_decimal(whole_reading(tokens[j].text)).value_or(tokens[j].value)};
        return {j, j, tokens[j].value};
    }
    const std::optional<double> value = num::read_decimal(grouped_literal(tokens, j, last));
    return {j, last, value.value_or(tokens[j].value)};
}

// Whether the number of a run reads two ways in this question: "1,200" where
// decimals are written with commas, "1.200" where an amount of money is
// written and no decimal comma settles the mark.
bool reads_two_ways(const QuestionTokens& tokens, const RunItem& item) {
    if (item.last == item.first + 2) return writes_decimal_comma(tokens);
    return item.last == item.first && point_before_three_digits(tokens[item.first].text) &&
           !writes_decimal_comma(tokens) && writes_currency(tokens);
}

// The token after a run's number and its "%", if any.
std::size_t after_item(const QuestionTokens& tokens, const RunItem& item) {
    return item.last + (text_at(tokens, item.last + 1, "%") ? 2 : 1);
}

// "000", "050": digits no plain number is written with, as a group of
// thousands is.
bool zero_led(const QuestionToken& token) {
    return token.text.size() > 1 && token.text[0] == '0' && token.text[1] >= '0' &&
           token.text[1] <= '9';
}

// Whether the number written from `first` to `last` is named apart by its
// own noun ("0.4 smoothing constant"): no member of a run.
bool named_apart(const ReaderState& state, std::size_t first, std::size_t last) {
    return state.neighbours.names &&
           named_by_noun(state.tokens, first, last, *state.neighbours.names);
}

// "12, 15 and 11, 14": whether another number follows the number after "and"
// (then the run ends before it); a word there ("and 140, y coordinates")
// opens the next clause, and so does a number its own noun names ("and 25,
// 0.4 smoothing constant").
bool number_follows(const ReaderState& state, const RunItem& item) {
    const QuestionTokens& tokens = state.tokens;
    std::size_t k = after_item(tokens, item);
    if (!text_at(tokens, k, ",")) return false;
    if (++k < tokens.size() && is_currency_sign(tokens[k])) ++k;
    return k < tokens.size() && tokens[k].kind == TokenKind::Number &&
           !named_apart(state, k, thousands_last(tokens, tokens.size(), k));
}

// The run of plain numbers starting at t.
NumberRun number_run(const ReaderState& state, std::size_t t) {
    const QuestionTokens& tokens = state.tokens;
    const bool grouped = spaced_commas(tokens, t);
    const bool currency = currency_before(tokens, t);
    RunItem item = run_item(tokens, t, grouped);
    NumberRun run;
    run.first = currency ? t - 1 : t;
    run.shares = text_at(tokens, item.last + 1, "%");
    const auto take = [&](const RunItem& taken) {
        run.items.push_back(taken);
        run.last = after_item(tokens, taken) - 1;
        run.readable = run.readable && text_at(tokens, taken.last + 1, "%") == run.shares &&
                       currency_before(tokens, taken.first) == currency &&
                       !zero_led(tokens[taken.first]) && !reads_two_ways(tokens, taken);
    };
    take(item);
    while (run.items.size() < MAX_RUN_NUMBERS) {
        std::size_t j = run.last + 1;
        bool joined = false, last = false;
        if (text_at(tokens, j, ",")) {
            // "1,5, 2,5": a glued comma that groups no thousands is a decimal
            // comma, and the run is no list of the numbers between its commas.
            if (grouped && j + 1 < tokens.size() && !tokens[j + 1].spaced) run.readable = false;
            ++j;
            joined = true;
        }
        if (j < tokens.size() && tokens[j].lower == "and") {
            ++j;
            joined = last = true;
        }
        if (j < tokens.size() && is_currency_sign(tokens[j])) ++j;
        // "[..] and 2nd machine times = ..": an index opens the next list's name.
        if (!joined || !is_free_number(state, j) || name_index_at(tokens, tokens.size(), j)) break;
        item = run_item(tokens, j, grouped);
        if (last && number_follows(state, item)) break;
        // "120, 135, 128, 0.4 smoothing constant": a number its own noun
        // names is no member of the run before it.
        if (named_apart(state, item.first, item.last)) break;
        take(item);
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
    state.unread_list_at.push_back(writing.first);
    for (std::size_t k = writing.first; k <= writing.last && k < state.used.size(); ++k)
        if (state.tokens[k].kind != TokenKind::Word) state.used[k] = true;
}

// A list no input takes is named as typed.
void leave_list_unplaced(ReaderState& state, const PendingList& list) {
    state.reading.doubts.push_back(unplaced_doubt(typed_text(state.tokens, list.first, list.last)));
    ++state.reading.unread;
}

// "component reliabilities = [..]" read as failure rates: the name written
// right before a list ends in a word that names a list of another capability
// and no input of this one, so the list is of a quantity this capability
// does not take, and order does not place it.
bool names_another_list(const QuestionTokens& tokens, const PendingList& list,
                        const ReaderIndex& index, const pack::ProcedureSpec& spec) {
    const ValueName written = name_before(tokens, list.first, index.list_input_words);
    return !written.head.empty() && index.list_input_words.contains(written.head) &&
           !input_names(index, spec).known.contains(written.head);
}

// Whether the inputs are numbered things of one kind ("machine1_times",
// "machine2_times"): their symbols differ only by their digits, so the order
// a question writes their lists in is theirs ("cutting times [..] and
// polishing times [..]" after "cut then polished").
bool numbered_alike(const pack::ProcedureSpec& spec, std::span<const std::size_t> inputs) {
    const auto undigited = [&](std::size_t i) {
        std::string symbol = spec.inputs[i].symbol;
        std::erase_if(symbol, [](char c) { return c >= '0' && c <= '9'; });
        return symbol;
    };
    return inputs.size() >= 2 && std::ranges::all_of(inputs, [&](std::size_t i) {
               return undigited(i) != spec.inputs[i].symbol && undigited(i) == undigited(inputs[0]);
           });
}

// Whether `head` is a word the capability's name or a result's meaning
// is written with.
bool titles_capability(const pack::ProcedureSpec& spec, const std::string& head) {
    if (head.empty()) return false;
    TermSet own = collect_term_set(text_terms(spec.name.view()));
    for (const pack::OutputSpec& output : spec.outputs)
        extend_terms(own, text_terms(output.meaning.view()));
    return own.contains(head);
}

// Whether the list is stated for a name of its own ("observed = [..]",
// "Predicted: 105, 108") whose words name none of the inputs it could go on,
// or one numbering a thing no input is ("3rd machine times") or that the
// capability never writes ("stage 2 times"), or one that
// words no input is named by tell apart from another list's name fitting
// the same inputs ("predicted values were .. and observed values .."):
// where lists compete, neither order nor a word farther back says which
// input such a list is.
bool own_name_names_none(const QuestionTokens& tokens, const std::vector<PendingList>& lists,
                         std::size_t r, const InputNames& names, const pack::ProcedureSpec& spec,
                         std::span<const std::size_t> candidates) {
    const ListOwnName said = list_own_name(tokens, lists[r].first, names, candidates);
    // "stage 2 times .., stage 1 times ..": a number the capability's own
    // names do not write tells the lists apart where order may not, unless
    // every list is numbered so, in the order they are written ("stage 3
    // times .., stage 4 times .." beside two machines).
    if (said.numbers_foreign) {
        std::size_t last = 0;
        for (const PendingList& list : lists) {
            const ListOwnName each = list_own_name(tokens, list.first, names, candidates);
            if (!each.numbers_foreign || each.number <= last) return true;
            last = each.number;
        }
        return false;
    }
    if (said.says == ListOwnName::Says::NoInput) return said.marked || said.numbers_none;
    if (said.says != ListOwnName::Says::Several || said.unknown.empty() ||
        numbered_alike(spec, candidates))
        return false;
    for (std::size_t s = 0; s < lists.size(); ++s) {
        if (s == r) continue;
        const ListOwnName other = list_own_name(tokens, lists[s].first, names, candidates);
        if (other.says == ListOwnName::Says::Several && !other.unknown.empty() &&
            other.unknown != said.unknown)
            return true;
    }
    return false;
}

// Whether the name written right before a list numbers one of the things the
// capability speaks of that no input of it is named by ("machine3" of "3rd
// machine times" where only two machines are).
bool numbers_no_input(const QuestionTokens& tokens, const PendingList& list,
                      const InputNames& names) {
    const std::size_t at = list.first;
    std::size_t k = at;
    while (k > 0 && tokens[k - 1].kind != TokenKind::Number && at - k < 6)
        --k;
    if (k == 0) return false;
    const std::string indexed = list_name_index(tokens, tokens.size(), k - 1);
    if (indexed.empty() || names.known.contains(normalize_term(indexed))) return false;
    // Only a thing the capability speaks of ("machine") numbered past its
    // own; "stage 3" names nothing its words tell apart.
    const std::string noun = indexed.substr(0, indexed.find_first_of("0123456789"));
    return names.known.contains(normalize_term(noun));
}

// The pair at `at` ("(2,3)"): a bracketed list of two numbers.
std::optional<std::pair<json::Value, json::Value>> pair_at(const QuestionTokens& tokens,
                                                          std::size_t at) {
    if (at >= tokens.size() || tokens[at].kind != TokenKind::List ||
        !tokens[at].text.starts_with("("))
        return std::nullopt;
    const std::optional<json::Value> list = parse_number_list(tokens[at].text);
    const json::Array* items = list ? list->as_array() : nullptr;
    if (!items || items->size() != 2 || !(*items)[0].as_number() || !(*items)[1].as_number())
        return std::nullopt;
    return std::pair{(*items)[0], (*items)[1]};
}

// Points written as pairs, "(2,3), (5,8), (9,4)": read as points, their first
// numbers on the capability's x and their second on its y; where it takes no
// such points, or the question writes more than one run of pairs, none is
// read, and never as lists of their own.
void read_points(ReaderState& state, const pack::ProcedureSpec& spec) {
    const QuestionTokens& tokens = state.tokens;
    std::vector<std::vector<std::size_t>> runs;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (state.used[t] || !pair_at(tokens, t)) continue;
        std::vector<std::size_t> run{t};
        std::size_t k = t + 1;
        while (true) {
            std::size_t j = k;
            if (text_at(tokens, j, ",") || text_at(tokens, j, ";")) ++j;
            if (j < tokens.size() && tokens[j].lower == "and") ++j;
            if (j < tokens.size() && !state.used[j] && pair_at(tokens, j)) {
                run.push_back(j);
                k = j + 1;
            } else {
                break;
            }
        }
        if (run.size() >= 2) runs.push_back(run);
        t = run.back();
    }
    if (runs.empty()) return;
    const auto vector_input = [&](std::string_view symbol) {
        return std::ranges::any_of(spec.inputs, [&](const pack::InputSpec& input) {
            return input.symbol == symbol && input.type == "vector" &&
                   !state.placed.contains(input.symbol);
        });
    };
    if (runs.size() == 1 && vector_input("x") && vector_input("y")) {
        json::Array xs, ys;
        for (std::size_t t : runs.front()) {
            auto [x, y] = *pair_at(tokens, t);
            xs.push_back(std::move(x));
            ys.push_back(std::move(y));
        }
        state.placed.insert_or_assign("x", GivenValue::json(json::Value::array(std::move(xs))));
        state.placed.insert_or_assign("y", GivenValue::json(json::Value::array(std::move(ys))));
    } else {
        state.reading.doubts.push_back("points written as pairs are read only by a documented form");
        state.reading.unread += runs.size();
        state.unread_lists += runs.size();
    }
    for (const std::vector<std::size_t>& run : runs)
        for (std::size_t k = run.front(); k <= run.back(); ++k)
            state.used[k] = true;
}

// The thing a list input gives a value of each of: the noun after "each"
// in its meaning ("job" of "time of each job on machine 1", "point" of "x
// coordinate of each demand point"), or empty.
std::string each_thing(const pack::InputSpec& input) {
    const QuestionTokens meaning = tokenize_question(input.meaning);
    std::string noun;
    for (std::size_t k = 0; k < meaning.size(); ++k) {
        if (meaning[k].lower != "each") continue;
        for (std::size_t w = k + 1; w < meaning.size() && meaning[w].kind == TokenKind::Word &&
                                    !is_stop_word(meaning[w].lower);
             ++w)
            noun = normalize_term(meaning[w].lower);
        break;
    }
    return noun;
}

// "jobs 1, 2, 3", "for products 1, 2": the run 1, 2, ..., n right after
// the noun of the things the capability's lists give a value of each of
// numbers those things, and is no list of values. A noun an input's own
// symbol writes ("units 1, 2, 3, 4" of the observed units) counts values.
bool numbers_the_things(const QuestionTokens& tokens, const NumberRun& run, const pack::ProcedureSpec& spec) {
    const std::size_t first = run.items.front().first;
    if (run.items.size() < 2 || first == 0 || tokens[first - 1].kind != TokenKind::Word) return false;
    for (std::size_t k = 0; k < run.items.size(); ++k)
        if (run.items[k].value != static_cast<double>(k + 1)) return false;
    const std::string noun = normalize_term(tokens[first - 1].lower);
    bool counted = false;
    for (const pack::InputSpec& input : spec.inputs) {
        for (const std::string& piece : split_texts(input.symbol, '_'))
            if (normalize_term(piece) == noun) return false;
        counted = counted || (is_list_type(input.type) && each_thing(input) == noun);
    }
    return counted;
}

// Whether a list is given to a name rather than set at a place: written
// after "=" or ":" ("M1 = (5, 3)"), or after a name of the capability's
// list inputs ("x (2, 5), y (3, 8)", "prices (10, 20)").
bool given_to_a_name(const QuestionTokens& tokens, std::size_t t, const ReaderIndex& index,
                     const pack::ProcedureSpec& spec) {
    if (t == 0) return false;
    if (tokens[t - 1].text == "=" || tokens[t - 1].text == ":") return true;
    const InputNames& names = input_names(index, spec);
    if (tokens[t - 1].kind == TokenKind::Word && names.known.contains(normalize_term(tokens[t - 1].lower)))
        return true;
    std::vector<std::size_t> lists;
    for (std::size_t i = 0; i < spec.inputs.size(); ++i)
        if (is_list_type(spec.inputs[i].type)) lists.push_back(i);
    const ListOwnName::Says says = list_own_name(tokens, t, names, lists).says;
    return says == ListOwnName::Says::One || says == ListOwnName::Says::Several;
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

// "demand U(100, 300)": the uniform distribution's ends, written as its
// notation, go to the inputs that are the lowest and highest possible value
// where the capability takes both; elsewhere the notation stays unread.
void read_uniform_ends(ReaderState& state, const pack::ProcedureSpec& spec) {
    const QuestionTokens& tokens = state.tokens;
    const pack::InputSpec* low = input_opening_with(spec, "lowest");
    const pack::InputSpec* high = input_opening_with(spec, "highest");
    if (!low || !high) return;
    for (std::size_t t = 1; t < tokens.size(); ++t) {
        if (state.used[t] || state.used[t - 1] || tokens[t].spaced || tokens[t - 1].lower != "u" ||
            tokens[t - 1].kind != TokenKind::Word)
            continue;
        const std::optional<std::pair<json::Value, json::Value>> ends = pair_at(tokens, t);
        if (!ends) continue;
        const double a = ends->first.as_number()->to_double();
        const double b = ends->second.as_number()->to_double();
        if (a == b || state.placed.contains(low->symbol) || state.placed.contains(high->symbol))
            return;
        state.placed.insert_or_assign(low->symbol, GivenValue::real(std::min(a, b)));
        state.placed.insert_or_assign(high->symbol, GivenValue::real(std::max(a, b)));
        state.placed_from.insert_or_assign(low->symbol, std::pair{t, t});
        state.placed_from.insert_or_assign(high->symbol, std::pair{t, t});
        state.used[t - 1] = state.used[t] = true;
        insert_term(state.notation_words, "uniform");
        return;
    }
}

void read_lists(ReaderState& state, const ReaderIndex& index, const pack::ProcedureSpec& spec) {
    const QuestionTokens& tokens = state.tokens;
    const bool has_list = std::ranges::any_of(
        spec.inputs, [](const pack::InputSpec& in) { return is_list_type(in.type); });
    const auto parenthesised = std::ranges::count_if(tokens, [](const QuestionToken& token) {
        return token.kind == TokenKind::List && token.text.starts_with("(");
    });
    // Only a capability that takes a list of times reads one written with
    // its unit.
    const bool times_taken = std::ranges::any_of(spec.inputs, [](const pack::InputSpec& in) {
        return is_list_type(in.type) && holds_durations(in);
    });
    read_points(state, spec);
    read_job_rows(state, spec);
    read_uniform_ends(state, spec);
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (state.used[t]) continue;
        if (tokens[t].kind == TokenKind::List) {
            std::string_view basis;
            std::optional<UnreadWriting> writing =
                unclean_list_writing(tokens, t, t, state.neighbours, &basis);
            if (!writing && !basis.empty() && !times_taken)
                writing = unclean_list_writing(tokens, t, t, state.neighbours);
            if (writing) {
                leave_list_unread(state, *writing);
                continue;
            }
            if (tokens[t].text.starts_with("(") && parenthesised >= 2) {
                state.reading.doubts.push_back(
                    "points written as pairs are read only by a documented form");
                // "A at (2,3) weight 100; B at (5,8) ...": a pair among
                // others set at a place is a point, never the list of one
                // input.
                if (std::ranges::count(tokens[t].text, ',') == 1 &&
                    !given_to_a_name(tokens, t, index, spec)) {
                    ++state.reading.unread;
                    ++state.unread_lists;
                    state.unread_list_at.push_back(t);
                    state.used[t] = true;
                    continue;
                }
            }
            const ListWriting written = list_writing(tokens, t);
            if (!written.doubt.empty()) {
                state.reading.doubts.push_back(written.doubt);
                ++state.reading.unread;
                ++state.unread_lists;
                state.used[t] = true;
                continue;
            }
            // "Another consultant used weights [0.3, 0.3, 0.4]": another's
            // list fills none of the question's inputs.
            if (other_owner_word(tokens, t)) {
                state.reading.doubts.push_back(other_owner_doubt(typed_text(tokens, t, t)));
                ++state.reading.unread;
                state.used[t] = true;
                continue;
            }
            if (std::optional<json::Value> list = parse_number_list(written.text))
                state.lists.push_back({t, t, GivenValue::json(std::move(*list)), false, basis});
            else {
                state.reading.doubts.push_back("a list that is not a list of numbers");
                ++state.unread_lists;
                state.unread_list_at.push_back(t);
            }
            state.used[t] = true;
        } else if (tokens[t].kind == TokenKind::Number) {
            const NumberRun run = number_run(state, t);
            if (run.items.size() < 3) continue;
            // "$2,500,000.", "2,500,000 and": numbers written unlike each
            // other and joined by glued commas that group thousands are one
            // number, not a list.
            if (!run.readable && thousands_last(tokens, tokens.size(), t) == run.items.back().last)
                continue;
            for (std::size_t k = run.first; k <= run.last; ++k)
                state.used[k] = true;
            t = run.last;
            if (numbers_the_things(tokens, run, spec)) continue;
            // A capability without a list input takes no single value out of
            // a list; nor does any capability take a list written unlike itself.
            if (!has_list || !run.readable) {
                leave_list_unread(state, UnreadWriting{run.first, run.last,
                                                       typed_text(tokens, run.first, run.last)});
                continue;
            }
            std::string_view basis;
            std::optional<UnreadWriting> writing = unclean_list_writing(
                tokens, run.items.front().first, run.last, state.neighbours, &basis);
            if (!writing && !basis.empty() && !times_taken)
                writing = unclean_list_writing(tokens, run.items.front().first, run.last,
                                               state.neighbours);
            if (writing) {
                leave_list_unread(state, *writing);
                continue;
            }
            json::Array numbers;
            for (const RunItem& item : run.items)
                numbers.push_back(
                    json::Value::from_double(run.shares ? item.value / 100.0 : item.value));
            state.lists.push_back({run.items.front().first, run.last,
                                   GivenValue::json(json::Value::array(std::move(numbers))),
                                   run.shares, basis});
        }
    }
}

namespace {

// Whether the input takes the list: of its depth, and a share where the list
// is written in percent.
bool takes_list(const pack::InputSpec& input, const PendingList& list) {
    return input_fits_list(input, *list.value.as_json()) &&
           (!list.shares || takes_percent(input)) && (list.basis.empty() || holds_durations(input));
}

// Places the list on the input; a list written in a time unit keeps it for
// check_time_units, so that every time of the question agrees with it.
void place_list(ReaderState& state, const pack::InputSpec& input, const PendingList& list) {
    state.placed.insert_or_assign(input.symbol, list.value);
    if (!list.basis.empty())
        state.timed.push_back(
            {input.symbol, list.basis, typed_text(state.tokens, list.first, list.last), false,
             true});
}

// Where each list is named by its own words, the name written right before
// it naming one input that takes it and no other list's: places them all
// there. Otherwise places nothing.
bool placed_by_own_names(ReaderState& state, const ReaderIndex& index,
                         const pack::ProcedureSpec& spec, const std::vector<std::size_t>& inputs) {
    const InputNames& names = input_names(index, spec);
    std::vector<std::size_t> named;
    for (const PendingList& list : state.lists) {
        std::vector<std::size_t> takers;
        for (std::size_t i : inputs)
            if (takes_list(spec.inputs[i], list)) takers.push_back(i);
        const std::optional<std::size_t> input =
            named_input(state.tokens, list.first, names, takers);
        if (!input || std::ranges::find(named, *input) != named.end()) return false;
        named.push_back(*input);
    }
    for (std::size_t r = 0; r < named.size(); ++r)
        place_list(state, spec.inputs[named[r]], state.lists[r]);
    return true;
}

// Where the name written right before a list means one input, names win
// over order and over words farther back: each such list goes on the input
// its own name means; one whose name names no input or could mean several
// goes on none, unless it is the only list left and one input is left to
// take it. Places nothing where no list's name means one input, or two
// lists' names mean the same one.
bool placed_by_list_names(ReaderState& state, const ReaderIndex& index,
                          const pack::ProcedureSpec& spec, const std::vector<std::size_t>& inputs) {
    const InputNames& names = input_names(index, spec);
    const std::vector<PendingList>& lists = state.lists;
    std::vector<ListOwnName> said;
    std::vector<std::size_t> meant;
    for (const PendingList& list : lists) {
        std::vector<std::size_t> takers;
        for (std::size_t i : inputs)
            if (takes_list(spec.inputs[i], list)) takers.push_back(i);
        said.push_back(list_own_name(state.tokens, list.first, names, takers));
        // "Forecast errors: 100, 110, 120 were the actual values": a title
        // calling the capability or its results, though a word of it names
        // an input, is what the question is about, no list's name.
        if (said.back().says == ListOwnName::Says::One && titles_capability(spec, said.back().title_head)) {
            said.back().says = ListOwnName::Says::NoInput;
            said.back().marked = true;
        }
        if (said.back().says != ListOwnName::Says::One) continue;
        if (std::ranges::find(meant, said.back().input) != meant.end()) return false;
        meant.push_back(said.back().input);
    }
    if (meant.empty()) return false;
    std::vector<std::size_t> rest;
    for (std::size_t r = 0; r < lists.size(); ++r) {
        if (said[r].says == ListOwnName::Says::One)
            place_list(state, spec.inputs[said[r].input], lists[r]);
        else
            rest.push_back(r);
    }
    if (rest.size() == 1 && said[rest.front()].says != ListOwnName::Says::NoInput) {
        const PendingList& list = lists[rest.front()];
        std::vector<std::size_t> open;
        for (std::size_t i : inputs)
            if (!state.placed.contains(spec.inputs[i].symbol) && takes_list(spec.inputs[i], list))
                open.push_back(i);
        if (open.size() == 1) {
            place_list(state, spec.inputs[open.front()], list);
            return true;
        }
    }
    for (std::size_t r : rest)
        leave_list_unplaced(state, lists[r]);
    return true;
}

// Where every list input has exactly one list written for it, read or not,
// order still says which list is which, an unread one holding its own place:
// places the read lists so, where no list's words name another input than
// its place in that order ("task times = [5min, 3, 4], predecessors = [...]"
// loses only the times). Otherwise places nothing.
bool placed_in_order_around_unread(ReaderState& state, const ReaderIndex& index,
                                   const pack::ProcedureSpec& spec,
                                   const std::vector<std::size_t>& inputs,
                                   const Placement& by_words) {
    const std::vector<PendingList>& lists = state.lists;
    if (state.unread_list_at.size() != state.unread_lists ||
        lists.size() + state.unread_list_at.size() != inputs.size())
        return false;
    std::vector<std::size_t> written;  // where each list starts, read or not
    for (const PendingList& list : lists) written.push_back(list.first);
    written.insert(written.end(), state.unread_list_at.begin(), state.unread_list_at.end());
    std::ranges::sort(written);
    for (std::size_t place = 0; place < written.size(); ++place) {
        // The list's own name: the words right before it. A read list named
        // otherwise than its place ("spend x = [..]") is not placed by order.
        std::vector<ContextWord> context = value_context(state.tokens, written[place], 0);
        std::erase_if(context, [](const ContextWord& w) { return w.position < -2; });
        const float own = context_score(context, input_words(spec.inputs[inputs[place]]), index.idf);
        const bool read = std::ranges::any_of(
            lists, [&](const PendingList& list) { return list.first == written[place]; });
        if (read && !context.empty() && !(own > 0.0f)) return false;
        for (std::size_t c = 0; c < inputs.size(); ++c)
            if (c != place &&
                context_score(context, input_words(spec.inputs[inputs[c]]), index.idf) > own)
                return false;
    }
    std::vector<std::size_t> order(lists.size());
    for (std::size_t r = 0; r < lists.size(); ++r) {
        order[r] = static_cast<std::size_t>(std::ranges::find(written, lists[r].first) -
                                            written.begin());
        if (!takes_list(spec.inputs[inputs[order[r]]], lists[r])) return false;
        // "the second machine's times are 2, 7, 4 and the other's ...":
        // order never goes against the input a list's own name means.
        const ListOwnName said = list_own_name(state.tokens, lists[r].first, input_names(index, spec), inputs);
        if (said.says == ListOwnName::Says::One && said.input != inputs[order[r]]) return false;
    }
    if (std::ranges::any_of(by_words.pairs, [&](const auto& pair) {
            return order[pair.first] != pair.second;
        }))
        return false;
    for (std::size_t r = 0; r < lists.size(); ++r)
        place_list(state, spec.inputs[inputs[order[r]]], lists[r]);
    return true;
}

}  // namespace

void assign_lists(ReaderState& state, const ReaderIndex& index, const pack::ProcedureSpec& spec) {
    std::vector<std::size_t> inputs;
    for (std::size_t i = next_list_input(spec.inputs, state.placed, 0); i < spec.inputs.size();
         i = next_list_input(spec.inputs, state.placed, i + 1))
        inputs.push_back(i);
    auto& lists = state.lists;
    // Once a list is left unread, order says nothing of which list is which:
    // each list left goes only where the words before it name an input.
    const bool by_name_only = state.unread_lists > 0;
    // Nor is a list whose numbers carry a time unit placed then: the words
    // around a list of times ("on the second machine") may be its unit's.
    if (by_name_only)
        std::erase_if(lists, [&](const PendingList& list) {
            if (list.basis.empty()) return false;
            leave_list_unplaced(state, list);
            return true;
        });

    if (!by_name_only && inputs.size() >= 2 && !lists.empty() &&
        placed_by_list_names(state, index, spec, inputs)) {
        lists.clear();
        return;
    }

    // A list goes where the words before it name an input; only lists whose
    // words name none are placed in order.
    if ((lists.size() >= 2 && inputs.size() >= 2) || (by_name_only && !lists.empty()) ||
        (lists.size() == 1 && inputs.size() >= 2)) {
        std::vector<std::vector<float>> scores =
            repeat_row(std::vector<float>(inputs.size(), 0.0f), lists.size());
        std::vector<std::vector<ContextWord>> contexts;
        bool any = false;
        for (std::size_t r = 0; r < lists.size(); ++r) {
            contexts.push_back(value_context(state.tokens, lists[r].first, 0));
            for (std::size_t c = 0; c < inputs.size(); ++c) {
                const pack::InputSpec& input = spec.inputs[inputs[c]];
                if (!takes_list(input, lists[r])) continue;
                scores[r][c] = context_score(contexts[r], input_words(input), index.idf);
                any = any || scores[r][c] > 0.0f;
            }
        }
        // A list is never taken onto another list's input because a word of
        // that input stands nearer to it than to the list it names.
        keep_nearest_in_columns(scores, [&](std::size_t r, std::size_t c) {
            return nearest_named(contexts[r], input_words(spec.inputs[inputs[c]]));
        });
        const Placement placement = place_values(scores, 1.25f);
        if (by_name_only && placed_in_order_around_unread(state, index, spec, inputs, placement)) {
            lists.clear();
            return;
        }
        if (by_name_only) {
            // A list whose own name means one input ("the second machine's
            // times") goes there, where no other list's name means it too.
            const InputNames& names = input_names(index, spec);
            std::vector<ListOwnName> said;
            for (const PendingList& list : lists)
                said.push_back(list_own_name(state.tokens, list.first, names, inputs));
            const auto named_alone = [&](std::size_t r) {
                return said[r].says == ListOwnName::Says::One &&
                       takes_list(spec.inputs[said[r].input], lists[r]) &&
                       std::ranges::count_if(said, [&](const ListOwnName& other) {
                           return other.says == ListOwnName::Says::One && other.input == said[r].input;
                       }) == 1;
            };
            for (std::size_t r = 0; r < lists.size(); ++r)
                if (named_alone(r)) place_list(state, spec.inputs[said[r].input], lists[r]);
            for (const auto& [r, c] : placement.pairs)
                if (!named_alone(r) && !state.placed.contains(spec.inputs[inputs[c]].symbol))
                    place_list(state, spec.inputs[inputs[c]], lists[r]);
                else if (!named_alone(r))
                    leave_list_unplaced(state, lists[r]);
            for (std::size_t r : placement.unplaced)
                if (!named_alone(r)) leave_list_unplaced(state, lists[r]);
            lists.clear();
            return;
        }
        if (placement.unplaced.empty() && placement.pairs.size() == lists.size()) {
            for (const auto& [r, c] : placement.pairs)
                place_list(state, spec.inputs[inputs[c]], lists[r]);
            lists.clear();
        } else if (any && lists.size() >= 2 && placed_by_own_names(state, index, spec, inputs)) {
            lists.clear();
        } else if (any && lists.size() >= 2) {
            state.reading.doubts.push_back(
                "which list is which is not clear from the words before them");
            // The lists their words name keep those inputs; the others go in
            // order on the inputs left.
            std::vector<bool> settled(lists.size(), false);
            const InputNames& names = input_names(index, spec);
            for (std::size_t r = 0; r < lists.size(); ++r)
                if (own_name_names_none(state.tokens, lists, r, names, spec, inputs)) {
                    leave_list_unplaced(state, lists[r]);
                    settled[r] = true;
                }
            for (const auto& [r, c] : placement.pairs) {
                if (settled[r]) continue;
                place_list(state, spec.inputs[inputs[c]], lists[r]);
                settled[r] = true;
            }
            // A list its own name names keeps that input; one whose name
            // numbers a thing no input is ("3rd machine times" where only
            // two machines are) goes on none.
            for (std::size_t r = 0; r < lists.size(); ++r) {
                if (settled[r]) continue;
                std::vector<std::size_t> open;
                for (std::size_t i : inputs)
                    if (!state.placed.contains(spec.inputs[i].symbol) &&
                        takes_list(spec.inputs[i], lists[r]))
                        open.push_back(i);
                if (const std::optional<std::size_t> input =
                        named_input(state.tokens, lists[r].first, names, open)) {
                    place_list(state, spec.inputs[*input], lists[r]);
                    settled[r] = true;
                } else if (numbers_no_input(state.tokens, lists[r], names)) {
                    leave_list_unplaced(state, lists[r]);
                    settled[r] = true;
                }
            }
            std::vector<PendingList> rest;
            for (std::size_t r = 0; r < lists.size(); ++r)
                if (!settled[r]) rest.push_back(std::move(lists[r]));
            lists = std::move(rest);
            std::erase_if(inputs, [&](std::size_t i) {
                return state.placed.contains(spec.inputs[i].symbol);
            });
        }
    }

    // Order places competing lists only where none is stated for a name
    // of its own that names no input.
    const bool competing = lists.size() >= 2 && inputs.size() >= 2;
    std::vector<bool> apart(lists.size(), false);
    for (std::size_t r = 0; competing && r < lists.size(); ++r) {
        apart[r] = own_name_names_none(state.tokens, lists, r, input_names(index, spec), spec, inputs);
        // "Site A scores 80, 70 and 60" beside a matrix of scores: a list its
        // own name gives to an input that does not take it goes on no other.
        const ListOwnName said =
            list_own_name(state.tokens, lists[r].first, input_names(index, spec), inputs);
        apart[r] = apart[r] || (said.says == ListOwnName::Says::One &&
                                !takes_list(spec.inputs[said.input], lists[r]));
    }
    std::size_t cursor = 0;
    for (std::size_t r = 0; r < lists.size(); ++r) {
        const PendingList& list = lists[r];
        if (names_another_list(state.tokens, list, index, spec) || apart[r]) {
            leave_list_unplaced(state, list);
            continue;
        }
        bool placed = false;
        while (cursor < inputs.size()) {
            const pack::InputSpec& input = spec.inputs[inputs[cursor]];
            if (takes_list(input, list)) {
                place_list(state, input, list);
                ++cursor;
                placed = true;
                break;
            }
            if (input.required) break;
            ++cursor;
        }
        if (!placed) leave_list_unplaced(state, list);
    }
    lists.clear();
}

}  // namespace ko::ask
