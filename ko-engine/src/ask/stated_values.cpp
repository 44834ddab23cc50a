#include "ask/stated_values.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <numeric>
#include <optional>
#include <ranges>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "ask/asked_output.h"
#include "ask/another_things_names.h"
#include "ask/beside_number.h"
#include "ask/capability_names.h"
#include "ask/counted_servers.h"
#include "ask/decimal_marks.h"
#include "ask/distinction_checks.h"
#include "ask/dated_clauses.h"
#include "ask/dated_names.h"
#include "ask/other_owners.h"
#include "ask/other_quantity_words.h"
#include "ask/done_quantities.h"
#include "ask/form_matching.h"
#include "ask/list_counts.h"
#include "ask/number_words.h"
#include "ask/question_numbers.h"
#include "ask/share_bases.h"
#include "ask/textbook_initials.h"
#include "ask/value_asides.h"
#include "ask/value_kinds.h"
#include "ask/value_placement.h"
#include "ask/writer_counts.h"
#include "ask/written_numbers.h"
#include "num/big_int_bits.h"
#include "sym/fraction_text.h"
#include "unicode/case_mapping.h"

namespace ko::ask {

void add_verbs_of_nouns(TermSet& words);
void add_words_of_meaning(TermSet& words);

namespace {

using coerce::GivenValue;

std::string_view basis_after(const QuestionTokens& tokens, std::size_t at);

bool text_at(const QuestionTokens& tokens, std::size_t i, std::string_view text) {
    return i < tokens.size() && tokens[i].text == text;
}

bool is_one_of(const QuestionToken& token, std::string_view marks) {
    return token.text.size() == 1 && marks.find(token.text[0]) != std::string_view::npos;
}

bool is_dimensionless(const units::Unit& unit) { return unit.dim == units::Dimensions{}; }

// Whether the unit read after a number is the symbol of the time unit the
// number's time basis names ("12 min", "800 h"): on an input of no dimension
// it is that basis, judged by the question's time bases as "12 minutes" is.
bool names_time_basis(const std::optional<UnitReading>& unit, const WrittenNumber& number) {
    return unit && unit->used == 1 && !number.duration_unit.empty() &&
           time_unit_symbol_basis(unit->unit_text) == number.duration_unit;
}

// Whether a value with this unit (or none) may go on an input of this kind.
bool unit_suits(const pack::QuantityKind* dimensioned, const std::optional<UnitReading>& unit,
                bool time_basis_unit = false) {
    if (dimensioned) return unit && unit->unit.dim == dimensioned->dim;
    return !unit || is_dimensionless(unit->unit) || time_basis_unit;
}

bool is_whole(double value) { return std::trunc(value) == value; }

// A number no input can hold: beyond every double ("1e400"), or a whole
// number beyond the 64 bits an integer input holds.
bool too_large_for(const pack::InputSpec& input, double value) {
    if (!std::isfinite(value)) return !std::isnan(value);
    return input.type == "integer" && is_whole(value) && !fits_integer(value);
}

std::string too_large_doubt(const QuestionTokens& tokens, std::size_t first, std::size_t last,
                            const pack::InputSpec& input) {
    return "'" + typed_text(tokens, first, last) + "' is too large for " + input.symbol +
           (input.type == "integer" ? ", a whole number" : "");
}

std::string with_unit(const std::string& number, const UnitReading& unit) {
    return number + " " + unit.unit_text;
}

bool mark_at(const QuestionTokens& tokens, std::size_t k) {
    return k < tokens.size() && tokens[k].kind == TokenKind::Symbol &&
           (tokens[k].text == "=" || tokens[k].text == ":");
}

void mark_used(ReaderState& state, std::size_t first, std::size_t last) {
    for (std::size_t k = first; k <= last; ++k)
        state.used[k] = true;
}

// A number written in a notation the reader does not take apart stays
// unplaced, all of it, so that no fragment of it is computed with.
void leave_unread(ReaderState& state, const WrittenNumber& number, std::size_t first) {
    state.unread_numbers.push_back(first);
    state.reading.doubts.push_back(unread_number_doubt(number));
    ++state.reading.unread;
    mark_used(state, first, number.last);
}

// Whether a documented question of the capability writes this word as the
// last of an input's name: then it is this capability's name, not another's.
bool names_a_slot(const ReaderIndex& index, const std::string& key, const std::string& word) {
    const auto found = index.slot_phrases.find(key);
    return found != index.slot_phrases.end() &&
           std::ranges::any_of(found->second,
                               [&](const SlotPhrase& phrase) { return phrase.words.back() == word; });
}

// Whether a documented name of the capability is written whole, ending at `last`.
bool writes_slot_phrase(const ReaderIndex& index, const std::string& key,
                        const QuestionTokens& tokens, std::size_t last) {
    const auto found = index.slot_phrases.find(key);
    if (found == index.slot_phrases.end()) return false;
    return std::ranges::any_of(found->second, [&](const SlotPhrase& phrase) {
        const std::size_t n = phrase.words.size();
        if (n == 0 || n > last + 1) return false;
        for (std::size_t k = 0; k < n; ++k)
            if (tokens[last + 1 - n + k].kind != TokenKind::Word ||
                tokens[last + 1 - n + k].lower != phrase.words[k])
                return false;
        return true;
    });
}

// "10 × [..]": the number is part of the list's writing, which the list
// reader names.
bool list_follows(const QuestionTokens& tokens, const WrittenNumber& number) {
    return number.last + 1 < tokens.size() && tokens[number.last + 1].kind == TokenKind::List;
}

// The capability being read.
const pack::ProcedureSpec* engine_procedure(const ReaderState& state) {
    if (const auto at = state.pack.procedure_index.find(state.reading.key);
        at != state.pack.procedure_index.end())
        return &state.pack.procedures[at->second];
    const auto found = std::ranges::find(state.pack.procedures, state.reading.key,
                                         &pack::ProcedureSpec::key);
    return found == state.pack.procedures.end() ? nullptr : &*found;
}

// The value as typed times `times` over `over`, rounded once: 0.06 per
// second is 3.6 per minute, where the double of 0.06 times 60 is
// 3.5999999999999996. False where the value is no single number.
bool scale_given(coerce::GivenValue& given, long times, long over) {
    double written = 0.0;
    if (const double* real = given.as_float())
        written = *real;
    else if (const std::int64_t* whole = given.as_int())
        written = static_cast<double>(*whole);
    else
        return false;
    const std::optional<mpq_class> typed = sym::fraction_from_text(written);
    given = coerce::GivenValue::real(
        typed ? num::nearest_double(typed->get_num() * times, typed->get_den() * over)
              : written * static_cast<double>(times) / static_cast<double>(over));
    return true;
}

// Whether the time word at `k` is the period an amount written before it is
// counted per ("100 per month", "$0.50 per unit per month", "100 units a
// month"), not a length ("2 months") nor the question's own period
// ("monthly", "per month = 100").
bool period_of_an_amount(const QuestionTokens& tokens, std::size_t k) {
    static constexpr std::array<std::string_view, 5> PER = {"per", "a", "an", "each", "every"};
    constexpr std::size_t MOST_WORDS = 5;
    // "monthly demand 100", "monthly holding cost $0.50": the time word of
    // the name an amount is stated by.
    if (tokens[k].lower == "monthly") {
        for (std::size_t j = k + 1, words = 0; j < tokens.size() && words < MOST_WORDS; ++j) {
            if (tokens[j].kind == TokenKind::Number) return true;
            if (is_currency_sign(tokens[j]) || is_one_of(tokens[j], "=:")) continue;
            if (tokens[j].kind != TokenKind::Word) return false;
            ++words;
        }
        return false;
    }
    if (k < 2 || !in_table(PER, tokens[k - 1].lower)) return false;
    for (std::size_t j = k - 1, words = 0; j > 0 && words < MOST_WORDS; --j, ++words) {
        const QuestionToken& before = tokens[j - 1];
        if (before.kind == TokenKind::Number) return true;
        if (before.kind != TokenKind::Word) return false;
    }
    return false;
}

// "4,500 a month" on "demand per year": an amount per month on an input per
// year is twelve of them a year, where no other word of the question is
// monthly, so that no month is the question's own period, or where every
// month is the period of an amount ("demand 100 per month, holding cost
// $0.50 per unit per month"): the year then holds twelve of each. Only a
// month written after the amount is its period ("= a month 18" is not read).
bool months_of_a_year(const ReaderState& state, const WrittenNumber& number,
                      const pack::InputSpec& input) {
    if (number.bases.size() != 1 || number.bases.front() != "month" ||
        (number.rate_unit != "month" && basis_after(state.tokens, number.last) != "month") ||
        !number.duration_unit.empty() || own_time_unit(input.meaning) != "year" ||
        duration_or_rate(input) == std::optional<bool>(false))
        return false;
    WrittenNumber per_only = number;
    per_only.bases.clear();
    if (!bases_fit(per_only, input.meaning)) return false;
    std::size_t months = 0;
    bool each_of_an_amount = true;
    for (std::size_t k = 0; k < state.tokens.size(); ++k)
        if (state.tokens[k].kind == TokenKind::Word && time_basis(state.tokens[k].lower) == "month") {
            ++months;
            each_of_an_amount = each_of_an_amount && period_of_an_amount(state.tokens, k);
        }
    return months == 1 || each_of_an_amount;
}

// "monthly demand 4,500", "demand per month = 4,500" on "demand per year",
// "hourly demand 20" on "demand per time unit": the time word of a value's
// name is the value's own unit, as if written after it ("4,500 a month",
// "20 per hour"), where the value writes none and its input reads it in one
// unit of its own that is another, or in any one unit ("average daily
// demand = 50" on "demand per period", "lead time in days = 9" on "lead time
// in periods"); it is judged and converted as such, so that a length in
// weeks beside it is no longer the question's unit.
WrittenNumber with_name_basis(const QuestionTokens& tokens, std::size_t at,
                              const WrittenNumber& number, const pack::InputSpec& input) {
    const std::string_view own = own_time_unit(input.meaning);
    const std::optional<bool> rate = duration_or_rate(input);
    const bool any_unit = takes_one_time_unit(input) && own.empty();
    if (!number.bases.empty() || !number.rate_unit.empty() || (own.empty() && !any_unit) ||
        (rate == std::optional<bool>(false) && !any_unit))
        return number;
    const NameBasis named = name_time_basis(tokens, at, true);
    if (named.basis.empty() || (!any_unit && named.basis == own)) return number;
    WrittenNumber timed = number;
    timed.bases = {named.basis};
    (rate == std::optional<bool>(false) ? timed.duration_unit : timed.rate_unit) = named.basis;
    timed.with_bases = typed_text(tokens, named.at, number.last);
    return timed;
}

bool written_bases_fit(ReaderState& state, const WrittenNumber& written,
                       const pack::InputSpec& input);

// The number at `at` with the time unit its name writes, where that unit is
// judged (with_name_basis). A rate in any one unit takes it only where it
// fits beside the units of the question's other values ("hourly failure
// rate 0.001, time 90 minutes"); alone it leaves the value as it stands.
WrittenNumber judged_number(ReaderState& state, std::size_t at, const WrittenNumber& written,
                            const pack::InputSpec& input) {
    WrittenNumber timed = with_name_basis(state.tokens, at, written, input);
    if (timed.bases.size() == written.bases.size() || !own_time_unit(input.meaning).empty())
        return timed;
    return written_bases_fit(state, timed, input) ? timed : written;
}

// Whether the time basis and "per" phrases beside a number fit the input
// it goes on.
bool fits_basis(ReaderState& state, std::size_t at, const WrittenNumber& written,
                const pack::InputSpec& input) {
    return written_bases_fit(state, judged_number(state, at, written, input), input);
}

bool written_bases_fit(ReaderState& state, const WrittenNumber& written,
                       const pack::InputSpec& input) {
    WrittenNumber number = written;
    if (!number.unit_basis.empty() && dimensioned_kind(state.pack, input.kind))
        std::erase(number.bases, number.unit_basis);
    if (number.bases.empty()) return bases_fit(number, input.meaning);
    if (converts_into_own_unit(number, input) || months_of_a_year(state, number, input)) return true;
    if (!state.time_bases)
        state.time_bases =
            question_time_bases(state.tokens, state.neighbours, &state.name_time_bases);
    const pack::ProcedureSpec* spec = engine_procedure(state);
    const bool durations_only =
        spec && std::ranges::none_of(spec->inputs, [](const pack::InputSpec& i) {
            return duration_or_rate(i) == std::optional<bool>(true);
        });
    return bases_fit_input(number, input, *state.time_bases, durations_only,
                           state.name_time_bases);
}

// Why a value's time unit is not read on its input. An input that takes any
// one unit the question shares ("time t", "lead time in the same periods")
// is read in no unit of its own: the unit is not that of the question's other
// values, or no other value is in a unit the reader could check it against.
std::string basis_doubt(ReaderState& state, std::size_t at, const WrittenNumber& written,
                        const pack::InputSpec& input) {
    const WrittenNumber number = judged_number(state, at, written, input);
    if (number.bases.size() != 1 || !takes_one_time_unit(input) || !state.time_bases)
        return unfit_basis_doubt(number);
    const std::string_view own = number.bases.front();
    const auto other = std::ranges::find_if(*state.time_bases,
                                            [&](std::string_view b) { return b != own; });
    if (other == state.time_bases->end())
        return "'" + number.with_bases + "' is not read: its time unit (" + std::string(own) +
               ") is that of no other value of the question";
    return "'" + number.with_bases + "' is not read: its time unit (" + std::string(own) +
           ") is not the " + std::string(*other) + " of the question's other values";
}

// Keeps the time units of a placed value for check_time_units: those its
// input's meaning does not name, and the one unit of a value whose input
// names it ("480 minutes" on "time available (minutes)").
void note_time_units(ReaderState& state, std::size_t at, const WrittenNumber& written,
                     const pack::InputSpec& input) {
    WrittenNumber number = judged_number(state, at, written, input);
    if (number.bases.size() != written.bases.size())
        state.name_unit_words.push_back(name_time_basis(state.tokens, at, true).at);
    // A name's unit the value is read without, as no other value's unit
    // was there to judge it by ("weekly demand = 840" beside "lead time in
    // days = 3"), is its unit still: it must agree with the units of the
    // other values read, or the values are doubted.
    bool unit_said = written.bases.empty() && !written.duration_unit.empty();
    bool unit_of_name = number.bases.size() != written.bases.size();
    if (number.bases.empty())
        if (WrittenNumber timed = with_name_basis(state.tokens, at, written, input);
            !timed.bases.empty()) {
            number = std::move(timed);
            unit_of_name = unit_said = true;
        }
    // A value placed again ("The lead time is now 2 weeks.") stands in its
    // own unit alone: the one it replaces is no unit of the question.
    std::erase_if(state.timed, [&](const ReaderState::TimedValue& value) {
        return value.input == input.symbol;
    });
    for (std::string_view basis : number.bases) {
        // A dimensioned input's unit is converted, never a basis to agree on.
        if (basis == number.unit_basis && dimensioned_kind(state.pack, input.kind)) continue;
        const bool named = names_basis(input.meaning, basis);
        if (!named || number.bases.size() == 1)
            state.timed.push_back({input.symbol, basis, number.with_bases, named,
                                   basis == number.duration_unit,
                                   months_of_a_year(state, number, input), unit_of_name,
                                   unit_said});
    }
}

// The value token after a name's "=" or ":" at `at`: the number inside a
// quote (`"100"`) or after a currency sign or code ("$5", "USD 5") is the
// name's value as a bare one is.
std::size_t value_at(const QuestionTokens& tokens, std::size_t at) {
    if (at + 1 >= tokens.size() || tokens[at + 1].kind != TokenKind::Number) return at;
    if (tokens[at].kind == TokenKind::Word && is_currency_word(tokens[at].lower)) return at + 1;
    if (tokens[at + 1].spaced) return at;
    if (is_currency_sign(tokens[at])) return at + 1;
    const bool quoted = (tokens[at].text == "\"" || tokens[at].text == "'") &&
                        text_at(tokens, at + 2, tokens[at].text) && !tokens[at + 2].spaced;
    return quoted ? at + 1 : at;
}

void place(ReaderState& state, const pack::InputSpec& input, GivenValue value) {
    state.placed.insert_or_assign(input.symbol, std::move(value));
}

std::string second_value_doubt(const QuestionTokens& tokens, std::size_t first, std::size_t last,
                               const std::string& symbol) {
    return "'" + typed_text(tokens, first, last) + "' is a second value of " + symbol +
           ", which is not read";
}

// The doubt on the number at `at` where it is an alternative written in an
// aside after a value ("15 (or 30)"), else none.
std::optional<std::string> alternative_in_aside(const QuestionTokens& tokens, std::size_t at) {
    std::size_t open = at;
    while (open > 0 && is_currency_sign(tokens[open - 1]))
        --open;
    // "(or 30)", "(or maybe 30)": the aside's own reading says where it opens.
    std::size_t bracket = open;
    while (bracket > 0 && open - bracket < 4 && tokens[bracket - 1].kind == TokenKind::Word)
        --bracket;
    if (bracket == 0 || bracket == open) return std::nullopt;
    --bracket;
    const ValueAside aside = value_aside(tokens, tokens.size(), bracket);
    const std::size_t value = value_before_aside(tokens, bracket);
    if (aside.says != AsideSays::Alternative || aside.number != at || value == bracket) return std::nullopt;
    return "'" + typed_text(tokens, open, at) + "' is an alternative to '" + typed_text(tokens, value, value) +
           "' the question does not choose between, which is not read";
}

std::string scenario_value_doubt(const QuestionTokens& tokens, std::size_t first, std::size_t last) {
    return "'" + typed_text(tokens, first, last) +
           "' belongs to another case the question supposes, which is not read";
}

std::string other_owner_doubt(const QuestionTokens& tokens, std::size_t first, std::size_t last) {
    return ko::ask::other_owner_doubt(typed_text(tokens, first, last));
}

// Whether the word dating a clause at `dating` is of a name among `words`
// ("forecast for the previous period") rather than the time the clause is
// set at: "last year" dates a value whatever input's meaning writes "last"
// ("beyond the last observation"); only the dating word with the word after
// it both of the name are the name's, and a year, month or week after it is
// always a time ("the last period" may be a name's).
bool dating_word_named(std::span<const QuestionToken> tokens, std::size_t dating, const TermSet& words) {
    if (!words.contains(normalize_term(tokens[dating].lower))) return false;
    const std::size_t next = dating + 1;
    if (next >= tokens.size() || tokens[next].kind != TokenKind::Word) return true;
    const std::string_view time = tokens[next].lower;
    if (!time_basis(time).empty() && !time.starts_with("period")) return false;
    return words.contains(normalize_term(time));
}

std::string dated_value_doubt(const QuestionTokens& tokens, std::size_t first, std::size_t last) {
    return "'" + typed_text(tokens, first, last) +
           "' is a value of an earlier time than the question's own, which is not read";
}

// A value the question states for an input, written from `first` to `last`.
// An input holds one value: where the question writes a second one ("P.S.
// for item B the time is 625", "what if demand = 15000?"), the one written
// first stays and the other is named in a doubt, read on no input at all.
// `named` tells a value its own words place from one that only the nearest
// naming words of the remaining values give the input.
void place_stated(ReaderState& state, const pack::InputSpec& input, GivenValue value,
                  std::size_t first, std::size_t last, bool by_name = true,
                  bool named = true) {
    const auto held = state.placed.find(input.symbol);
    const auto from = state.placed_from.find(input.symbol);
    if (held == state.placed.end() || from == state.placed_from.end()) {
        state.placed_from.insert_or_assign(input.symbol, std::pair{first, last});
        place(state, input, std::move(value));
        return;
    }
    if (json_values_equal(given_value_to_json(held->second), given_value_to_json(value))) return;
    // A later sentence that takes the value back ("Correction: MTTR = 8.")
    // states the one meant where its words name the input: the value taken
    // back is placed nowhere.
    if (named && first > from->second.first && sentence_takes_back(state.tokens, first)) {
        from->second = {first, last};
        held->second = std::move(value);
        return;
    }
    // "holding cost = 20%, unit price = $20, ..., H = 5": the value the
    // question states for the input itself stands above the product the
    // reader took from a share, which is then the second value.
    if (const auto product = state.share_products.find(input.symbol);
        named && product != state.share_products.end()) {
        std::erase(state.reading.derived, product->second);
        state.share_products.erase(product);
        const std::pair<std::size_t, std::size_t> share = std::exchange(from->second, std::pair{first, last});
        held->second = std::move(value);
        state.second_values.insert(input.symbol);
        state.reading.doubts.push_back(second_value_doubt(state.tokens, share.first, share.second, input.symbol));
        ++state.reading.unread;
        return;
    }
    std::pair<std::size_t, std::size_t> second{first, last};
    // Only a value its name places takes the place of a later one; one the
    // words around it place never replaces a value its name placed.
    if (by_name && first < from->second.first) {
        second = from->second;
        from->second = {first, last};
        held->second = std::move(value);
    }
    state.second_values.insert(input.symbol);
    state.reading.doubts.push_back(
        second_value_doubt(state.tokens, second.first, second.second, input.symbol));
    ++state.reading.unread;
}

// Of the words [first, stop), the head of the subject each one qualifies,
// where a verb of being or "now" follows that subject: "budget" for "MTTR"
// of "The MTTR budget is now $4", "team" for "shift" of "The shift team is
// now 4 people"; "cost" for "holding" of "The holding cost is now 8", whose
// head still names the input. NONE for every other word.
constexpr std::size_t NO_HEAD = static_cast<std::size_t>(-1);
std::vector<std::size_t> subject_heads(const QuestionTokens& tokens, std::size_t first, std::size_t stop) {
    static constexpr std::array<std::string_view, 19> VERBS = {
        "is", "are", "was", "were", "has", "have", "had", "will", "now", "may", "might",
        "can", "could", "should", "would", "must", "does", "did", "do"};
    std::vector<std::size_t> heads(stop - first, NO_HEAD);
    const auto plain_word = [&](std::size_t k) {
        return tokens[k].kind == TokenKind::Word && !is_stop_word(tokens[k].lower) &&
               std::ranges::find(VERBS, tokens[k].lower) == VERBS.end() && !says_value_changed(tokens[k]);
    };
    for (std::size_t k = first + 1; k < stop; ++k) {
        if (tokens[k].kind != TokenKind::Word || std::ranges::find(VERBS, tokens[k].lower) == VERBS.end() ||
            !plain_word(k - 1))
            continue;
        std::size_t p = k - 1;
        while (p > first && plain_word(p - 1))
            --p;
        for (std::size_t q = p; q + 1 < k; ++q)
            heads[q - first] = k - 1;
    }
    return heads;
}

// "Update: the first unit time is now 125.", "EDIT: annual demand changed to
// 10000.": a sentence that takes a value back names the input it replaces;
// where its new value is not read, the value taken back is placed nowhere
// either. The input meant is the given one whose name the sentence writes
// whole, the longest, else the one whose words it writes most, two at least
// ("Edit: fixed a typo" names no fixed cost); where several tie, none of
// them keeps its value.
std::vector<std::string> inputs_named_between(const ReaderState& state, const pack::ProcedureSpec& spec,
                                               const InputNames& names, std::size_t first,
                                               std::size_t stop) {
    const QuestionTokens& tokens = state.tokens;
    TermSet written;
    for (std::size_t k = first; k < stop; ++k)
        if (tokens[k].kind == TokenKind::Word) insert_term(written, normalize_term(tokens[k].lower));
    // "The MTTR budget is now $4.": what changed is the head of the subject,
    // the budget; a name that only qualifies it names nothing changed.
    const std::vector<std::size_t> subject = subject_heads(tokens, first, stop);
    TermSet heads;
    for (std::size_t k = first; k < stop; ++k)
        if (tokens[k].kind == TokenKind::Word && subject[k - first] == NO_HEAD)
            insert_term(heads, normalize_term(tokens[k].lower));
    std::vector<std::string> meant;
    std::pair<std::size_t, std::size_t> most{0, 0};
    for (std::size_t i = 0; i < spec.inputs.size(); ++i) {
        const pack::InputSpec& input = spec.inputs[i];
        const auto from = state.placed_from.find(input.symbol);
        if (from == state.placed_from.end() || from->second.first >= first) continue;
        // Its words, and those of every name its documented questions write ("window").
        TermSet words = input_words(input);
        if (i < names.inputs.size())
            for (const TermSet& whole : names.inputs[i].wholes)
                words.insert(whole.begin(), whole.end());
        if (count_shared_words(heads, words) == 0) continue;
        const std::size_t whole = i < names.inputs.size() ? whole_name_written(written, names.inputs[i]) : 0;
        const std::pair<std::size_t, std::size_t> shared{whole, count_shared_words(written, words)};
        if ((whole == 0 && shared.second < 2) || shared < most) continue;
        if (shared > most) meant.clear();
        most = shared;
        meant.push_back(input.symbol);
    }
    return meant;
}

std::size_t sentence_first(const QuestionTokens& tokens, std::size_t at) {
    std::size_t first = at;
    while (first > 0 && !(tokens[first - 1].kind == TokenKind::Symbol &&
                          std::string_view(".;?!").contains(tokens[first - 1].text)))
        --first;
    return first;
}

// Whether the sentence opening at `first` writes the whole name of an input
// the question leaves empty and of no input it gives a value.
template <typename Given>
bool supposes_only_open(const ReaderState& state, const pack::ProcedureSpec& spec, const InputNames& names,
                        std::size_t first, const Given& given) {
    const QuestionTokens& tokens = state.tokens;
    TermSet written;
    for (std::size_t k = first; k < tokens.size() && !(tokens[k].kind == TokenKind::Symbol &&
                                                       std::string_view(".;?!").contains(tokens[k].text));
         ++k)
        if (tokens[k].kind == TokenKind::Word) insert_term(written, normalize_term(tokens[k].lower));
    bool open = false;
    for (std::size_t i = 0; i < spec.inputs.size() && i < names.inputs.size(); ++i) {
        if (whole_name_written(written, names.inputs[i]) == 0) continue;
        if (given(i)) return false;
        open = true;
    }
    return open;
}

// The time unit the words right after the value at `at` write ("6 an
// hour", "6 customers per hour"), or none.
std::string_view basis_after(const QuestionTokens& tokens, std::size_t at) {
    for (std::size_t k = at + 1; k < tokens.size() && tokens[k].kind == TokenKind::Word; ++k)
        if (const std::string_view basis = time_basis(tokens[k].lower); !basis.empty()) return basis;
    return {};
}

// Whether the bare value at `number`, in a sentence from `first` that only
// takes back ("Sorry, 7."), plainly replaces the latest given value, that of
// `latest`: within a tenth and ten times it, and nearer it in magnitude than
// any other value given before, outside a list ("Sorry, 90." after
// "ordering cost = 100, holding cost = 6" may as well mean the ordering cost).
bool fits_latest(const ReaderState& state, std::size_t number, std::size_t first,
                 const std::string& latest) {
    const QuestionTokens& tokens = state.tokens;
    const auto value_at_token = [&](std::size_t at) -> std::optional<double> {
        if (tokens[at].kind != TokenKind::Number) return std::nullopt;
        const WrittenNumber written = written_number(tokens, tokens.size(), at, state.neighbours);
        if (!reads_as_number(written) || !(written.value > 0.0)) return std::nullopt;
        return written.value;
    };
    const std::optional<double> meant = value_at_token(number);
    const auto held = state.placed_from.find(latest);
    if (!meant || held == state.placed_from.end()) return false;
    const auto apart = [&](std::size_t at) -> std::optional<double> {
        const std::optional<double> given = value_at_token(at);
        if (!given) return std::nullopt;
        return std::abs(std::log(*meant / *given));
    };
    const std::optional<double> own = apart(held->second.first);
    if (!own || *own >= std::log(10.0)) return false;
    // Every value given before counts, placed or not: which values this
    // capability places must not decide what the sentence takes back.
    std::size_t depth = 0;
    for (std::size_t at = 0; at < first; ++at) {
        if (tokens[at].kind == TokenKind::Symbol && (tokens[at].text == "[" || tokens[at].text == "("))
            ++depth;
        else if (tokens[at].kind == TokenKind::Symbol && (tokens[at].text == "]" || tokens[at].text == ")") &&
                 depth > 0)
            --depth;
        if (depth > 0 || at == held->second.first) continue;
        if (const std::optional<double> other = apart(at); other && *other < *own) return false;
    }
    return true;
}

// "The unit cost is now $40.", "Correction: unit cost = 40.": the name a
// later sentence writes right before its value, "now" and the verb stating
// the value aside, is that value's own; where it is the name of none of the
// capability's inputs, the sentence restates none of them.
bool restates_another_quantity(const QuestionTokens& tokens, const InputNames& names, std::size_t at) {
    if (!sentence_takes_back(tokens, at) && !now_restates(tokens, at)) return false;
    std::size_t k = at;
    while (k > 0 && is_currency_sign(tokens[k - 1]))
        --k;
    if (k > 0 && tokens[k - 1].lower == "now") --k;
    return names_no_input(name_before(tokens, k, names.known), names);
}

// The inputs whose values a later sentence takes back with the one at
// `number`, and whether that value replaces them.
struct TakenBack {
    std::vector<std::string> inputs;
    bool replaces = true;
};

// Those the sentence names, or, where it holds nothing but its taking-back
// words and that value ("Sorry, 10 hours."), the one written right before.
TakenBack taken_back_inputs(const ReaderState& state, const pack::ProcedureSpec& spec,
                            const InputNames& names, std::size_t number) {
    const QuestionTokens& tokens = state.tokens;
    if (!sentence_takes_back(tokens, number) || restates_another_quantity(tokens, names, number)) return {};
    // "What is the order quantity now that the holding cost is 3?": the
    // clause names the input, not the words asking around it.
    const auto clause = now_that_clause(tokens, number);
    const std::size_t first = clause ? clause->first : sentence_first(tokens, number);
    std::vector<std::string> meant = inputs_named_between(state, spec, names, first, number);
    // "I mean 22.5." beside a mean input: the taking-back phrase itself holds
    // the input's name, and reads both as the mean and as the latest value
    // taken back. Both are taken back and nothing takes their place.
    if (!meant.empty() && sentence_only_takes_back(tokens, number)) {
        const std::string* latest = nullptr;
        std::size_t latest_at = 0;
        for (const auto& [symbol, from] : state.placed_from)
            if (from.first < first && (!latest || from.first > latest_at)) {
                latest = &symbol;
                latest_at = from.first;
            }
        if (latest && std::ranges::find(meant, *latest) == meant.end()) meant.push_back(*latest);
        return {meant, false};
    }
    // "There are now 4 servers.": the name may follow the value.
    if (meant.empty() && !sentence_only_takes_back(tokens, number)) {
        std::size_t stop = number;
        while (stop < tokens.size() && !(tokens[stop].kind == TokenKind::Symbol &&
                                         std::string_view(".;?!").contains(tokens[stop].text)))
            ++stop;
        if (clause) stop = clause->second;
        meant = inputs_named_between(state, spec, names, first, stop);
    }
    // "Sorry, 7.": a sentence of nothing but its taking-back words and a value
    // takes back the value written right before it.
    const bool lone = meant.empty() && sentence_only_takes_back(tokens, number);
    if (lone) {
        const auto latest_where = [&](const auto& fits) {
            std::vector<std::string> latest;
            std::optional<std::size_t> at;
            for (const auto& [symbol, from] : state.placed_from) {
                if (from.first >= first || (at && from.first < *at) || !fits(from.first)) continue;
                if (at && from.first > *at) latest.clear();
                at = from.first;
                latest.push_back(symbol);
            }
            return latest;
        };
        // "Sorry, 6 per hour.": the words written after the new value are
        // those of the value it takes back, the latest written with them;
        // else the time unit they write ("6 customers an hour" after "5 per
        // hour"); else it is the value written right before.
        const auto words_after = [&](std::size_t at) {
            std::vector<std::string> words;
            for (std::size_t k = at + 1; k < tokens.size() && tokens[k].kind == TokenKind::Word; ++k)
                words.push_back(tokens[k].lower);
            return words;
        };
        const std::vector<std::string> written = words_after(number);
        const std::string_view basis = basis_after(tokens, number);
        meant = latest_where([&](std::size_t at) {
            const std::vector<std::string> before = words_after(at);
            return before.size() >= written.size() &&
                   std::equal(written.begin(), written.end(), before.begin());
        });
        // "Sorry, 6000." after "holding cost = 6": a bare value that does not
        // plainly fit the latest one reads two ways; the latest is taken back
        // and nothing takes its place.
        if (written.empty() && meant.size() == 1 && !fits_latest(state, number, first, meant.front()))
            return {meant, false};
        if (meant.empty() && !basis.empty())
            meant = latest_where([&](std::size_t at) { return basis_after(tokens, at) == basis; });
        // "Sorry, 1500 units." after "holding cost = 6 per unit per year":
        // words no value before was written with tell it is not the latest
        // that is meant, nor which is; the latest is taken back all the same,
        // and nothing takes its place.
        if (meant.empty())
            return {latest_where([](std::size_t) { return true; }), written.empty()};
    }
    return {meant};
}

// Takes back the values a later sentence replaces with the one at `number`.
// Returns the one input it took back, where it took back one: the value then
// takes its place ("Sorry, 10 hours.", "There are now 4 servers.").
std::optional<std::string> take_back_named(ReaderState& state, const pack::ProcedureSpec& spec,
                                           const InputNames& names, std::size_t number) {
    const TakenBack meant = taken_back_inputs(state, spec, names, number);
    for (const std::string& symbol : meant.inputs) {
        state.reading.taken_back += state.placed.erase(symbol);
        state.placed_from.erase(symbol);
    }
    if (meant.inputs.size() == 1 && meant.replaces) return meant.inputs.front();
    return std::nullopt;
}

// "Update: we added a server.", "Demand rose.": a later sentence that tells
// an input's value has changed, without the new one, takes back the value
// written before; its input is left open with the sentence named.
void take_back_changed(ReaderState& state, const pack::ProcedureSpec& spec, const InputNames& names) {
    const QuestionTokens& tokens = state.tokens;
    const auto ends_sentence = [&](std::size_t k) {
        return tokens[k].kind == TokenKind::Symbol && std::string_view(".;?!").contains(tokens[k].text);
    };
    for (std::size_t first = 1; first < tokens.size(); ++first) {
        if (!ends_sentence(first - 1) || !sentence_changes_value(tokens, first)) continue;
        std::size_t stop = first;
        while (stop < tokens.size() && !ends_sentence(stop))
            ++stop;
        if (stop == first) continue;
        // "The planned production time has now changed to 576.": a sentence
        // whose value takes back what it names has had its say there; once
        // that input is open, the next-nearest name must not be taken too.
        bool decided = false;
        for (std::size_t k = first; k < stop && !decided; ++k)
            decided = tokens[k].kind == TokenKind::Number && sentence_takes_back(tokens, k);
        if (decided) continue;
        bool taken = false;
        for (const auto& [from, end] : clauses_telling_change(tokens, first))
            for (const std::string& symbol : inputs_named_between(state, spec, names, from, end)) {
                const bool erased = state.placed.erase(symbol) > 0;
                state.reading.taken_back += erased;
                taken = erased || taken;
                state.placed_from.erase(symbol);
            }
        if (!taken) continue;
        state.reading.doubts.push_back("'" + typed_text(tokens, first, stop - 1) +
                                       "' is not read as a value");
        // "... gone up to 4.4.": a value of the sentence already left unread
        // is the one the sentence states; it is not counted twice.
        if (std::ranges::none_of(state.unread_numbers, [&](std::size_t at) { return first <= at && at < stop; }))
            ++state.reading.unread;
    }
}

// The last token of a value whose writing starts at `first`, as far as the
// tokens it consumed reach.
std::size_t used_through(const ReaderState& state, std::size_t first) {
    std::size_t last = first;
    while (last + 1 < state.used.size() && state.used[last + 1] &&
           state.tokens[last + 1].spaced == false)
        ++last;
    return last;
}

// The time unit of a rate written right after the value at `at` ("[0.0001,
// 0.0002] per hour", "/hr"), or none.
std::string_view rate_unit_after(const QuestionTokens& tokens, std::size_t at) {
    if (at + 2 >= tokens.size()) return {};
    const std::string& mark = tokens[at + 1].lower;
    if (mark != "per" && mark != "every" && !slash_reads_per(tokens, tokens.size(), at + 1))
        return {};
    const std::string_view basis = time_basis(tokens[at + 2].lower);
    return basis.empty() ? time_unit_symbol_basis(tokens[at + 2].text) : basis;
}

// "150 units", "300 pieces": the number ending at `last` counts things, the
// word after it their unit.
bool counted_in_units(const QuestionTokens& tokens, std::size_t last) {
    return last + 1 < tokens.size() && tokens[last + 1].kind == TokenKind::Word && tokens[last + 1].spaced &&
           in_table(COUNT_WORDS, tokens[last + 1].lower);
}

// The value of "name = value" for one input, or none; may raise a doubt.
std::optional<GivenValue> named_value(ReaderState& state, const pack::InputSpec& input,
                                      std::size_t v) {
    const QuestionTokens& tokens = state.tokens;
    const QuestionToken& token = tokens[v];
    const WrittenNumber number =
        token.kind == TokenKind::Number
            ? written_number(tokens, tokens.size(), v, state.neighbours)
            : WrittenNumber{NumberWriting::Plain, v, token.value, token.text};
    const std::size_t last = number.last;
    const std::optional<UnitReading> unit = read_unit_after(tokens, tokens.size(), last);
    const pack::QuantityKind* dimensioned = dimensioned_kind(state.pack, input.kind);
    std::vector<std::string>& doubts = state.reading.doubts;
    switch (token.kind) {
        case TokenKind::Word: {
            if (input.type != "choice" && input.type != "text") return std::nullopt;
            const bool ends = v + 1 >= tokens.size() ||
                              is_one_of(tokens[v + 1], "!,.;?") ||
                              tokens[v + 1].lower == "and";
            if (ends) return GivenValue::text(token.text);
            // "by the critical ratio rule: processing times ...": a word
            // opening none of the choices after the name heads what follows,
            // and the choice is read by its words wherever they stand.
            if (input.type == "choice" && std::ranges::none_of(input.choices, [&](const std::string& choice) {
                    const std::vector<std::string> run = phrase_words(choice);
                    return !run.empty() && run.front() == token.lower;
                }))
                return std::nullopt;
            doubts.push_back(input.symbol + " is written as an expression this reader does not read");
            return std::nullopt;
        }
        case TokenKind::Number: {
            if (!is_number_type(input.type)) return std::nullopt;
            if (!reads_as_number(number)) {
                if (!list_follows(tokens, number)) leave_unread(state, number, v);
                return std::nullopt;
            }
            // "ordering cost = 150 units" counts things, which no amount of
            // money is; "previous MTTR: 30" dates the value before the
            // question's. Neither is the named input's value: the words
            // beside the number judge it as they judge any other.
            if (counted_in_units(tokens, last) && names_money(input.meaning)) return std::nullopt;
            // "MTBF = $500", "safety factor = $10": money is no time and no
            // factor; the value is read as nothing.
            if (written_as_money(tokens, v, last) && holds_no_money(input)) {
                doubts.push_back(unplaced_doubt(typed_text(tokens, v, last)));
                ++state.reading.unread;
                mark_used(state, v, last);
                return std::nullopt;
            }
            if (const std::optional<std::size_t> dating = dating_word_of_name(tokens, v);
                dating && !input_words(input).contains(normalize_term(tokens[*dating].lower)))
                return std::nullopt;
            // "Prior-year demand = 1000, ...", "Demand (last year): 1000": a
            // clause dated before the question's time names its history.
            if (const std::size_t dating = clause_dating_at(state.clause_dating, v);
                dating != UNDATED && !dating_word_named(tokens, dating, input_words(input)))
                return std::nullopt;
            // "our competitor's demand = 1500" is the competitor's, not ours.
            if (const std::optional<std::size_t> owner = other_owner_word(tokens, v);
                owner && !input_words(input).contains(normalize_term(tokens[*owner].lower)))
                return std::nullopt;
            if (!writing_fits(glued_word(tokens, last), share_of_another(tokens, last), input,
                              input_words(input))) {
                const std::size_t through = last + 2;
                doubts.push_back(unread_writing_doubt(typed_text(tokens, v, through)));
                ++state.reading.unread;
                mark_used(state, v, through);
                return std::nullopt;
            }
            if (too_large_for(input, number.value)) {
                doubts.push_back(too_large_doubt(tokens, v, number.last, input));
                ++state.reading.unread;
                mark_used(state, v, number.last);
                return std::nullopt;
            }
            if (!fits_basis(state, v, number, input)) {
                state.reading.doubts.push_back(basis_doubt(state, v, number, input));
                ++state.reading.unread;
                mark_used(state, v, number.last);
                return std::nullopt;
            }
            note_time_units(state, v, number, input);
            if (dimensioned) {
                if (unit && unit->unit.dim == dimensioned->dim) {
                    mark_used(state, v + 1, last + unit->used);
                    return GivenValue::text(with_unit(number.text, *unit));
                }
                doubts.push_back(input.symbol + " needs a unit of its kind");
                return std::nullopt;
            }
            if (!unit || is_dimensionless(unit->unit) || names_time_basis(unit, number)) {
                if (text_at(tokens, last + 1, "%") && !takes_percent(input)) {
                    doubts.push_back(unshared_percent_doubt(typed_text(tokens, v, last + 1)));
                    ++state.reading.unread;
                    mark_used(state, v, last + 1);
                    return std::nullopt;
                }
                mark_used(state, v + 1, last);
                if (text_at(tokens, last + 1, "%")) {
                    state.used[last + 1] = true;
                    return GivenValue::real(number.value / 100.0);
                }
                return GivenValue::real(number.value);
            }
            doubts.push_back(input.symbol + " is a pure number, but a unit is written after it");
            return std::nullopt;
        }
        case TokenKind::List: {
            if (is_number_type(input.type)) return std::nullopt;
            std::string_view basis;
            std::optional<UnreadWriting> writing =
                unclean_list_writing(tokens, v, v, state.neighbours, &basis);
            if (!writing && !basis.empty() && !holds_durations(input))
                writing = unclean_list_writing(tokens, v, v, state.neighbours);
            if (writing) {
                if (const std::string_view unit = rate_unit_after(tokens, v); !unit.empty())
                    state.unplaced_units.push_back(unit);
                doubts.push_back(unread_list_doubt(writing->text));
                ++state.reading.unread;
                ++state.unread_lists;
                state.unread_list_at.push_back(v);
                mark_used(state, std::max(writing->first, v), writing->last);
                state.used[v] = true;
                return std::nullopt;
            }
            const ListWriting written = list_writing(tokens, v);
            if (!written.doubt.empty()) {
                doubts.push_back(written.doubt);
                ++state.reading.unread;
                ++state.unread_lists;
                state.used[v] = true;
                return std::nullopt;
            }
            std::optional<json::Value> list = parse_number_list(written.text);
            if (list && !basis.empty())
                state.timed.push_back(
                    {input.symbol, basis, typed_text(tokens, v, v + 1), false, true});
            if (list) return GivenValue::json(std::move(*list));
            return std::nullopt;
        }
        case TokenKind::Symbol:
            return std::nullopt;
    }
    return std::nullopt;
}

// A stated number as the stated-numbers phase sees it: from its token to the
// last token of its writing (1,200,000 spans five).
struct StatedNumber {
    std::size_t token = 0;
    WrittenNumber number;
    // "each server serves 6", "a bay unloads 2": what one server does, never
    // how many servers there are.
    bool of_one_server = false;
    // "repairs 2 machines per hour", "a machine that processes 10 per hour":
    // a rate a server's verb states, the service and nothing that arrives.
    bool served = false;
    // "machines fail at 3 per hour": a rate of what comes to be served,
    // neither a service nor a demand.
    bool arriving = false;
    // "the teller earns 25 per hour": what one server does by a verb that
    // serves nobody, no rate of the queue nor a demand.
    bool unserved = false;
    // "3 nurses" where the doctor sees the patients: a count of others than
    // those who serve, which is no number of servers either.
    bool counts_others = false;
    // "mean service time 10 min" beside Little's law: a name another
    // capability's input is called by, which no input here takes.
    bool of_another_quantity = false;
    // The spread in brackets after a value told by its name ("40 (σ = 8)"),
    // named by that value's name whatever letter it is written with.
    bool spread_of_named = false;
    // "lost demand = 20", "maximum demand = 1500", "busy servers = 2": the
    // word of the value's name making it a part, a change, a bound, an aim
    // or a state of what the name's head names, which goes on no input
    // whose own names do not write it.
    std::vector<std::string> part_or_bound;
    // "model year = 77": a name another thing goes by, whose time unit is
    // that thing's and says nothing of the question's values.
    bool of_another_thing = false;
    bool percent = false;
    std::optional<UnitReading> unit;
    std::vector<ContextWord> context;
    // "3 hours": the time basis of a duration written right after the number,
    // and the context without its time word, as an input counted per that
    // time sees it.
    std::string_view duration;
    std::vector<ContextWord> context_of_duration;
    // "3-sigma", "2,500-hour": the word glued to the number by a hyphen says
    // what the number counts; only an input that word names takes it.
    std::string compound;
    // "period 8", "unit 12": the singular noun written right before the number.
    std::string named_one;
    // "Customers arrive 20 per hour": the things the verb right before the
    // number tells of, which the number counts.
    std::string subject;
    // "25% of the unit cost": a share of another quantity, not a value of its own.
    bool share_of = false;
    // "20% of the $30 unit cost": the base of a share, which goes only on an
    // input the noun after it names.
    bool base_of_share = false;
    // "variable cost 60% of price, price 25": a share's base named by words
    // and stated apart, which never goes on the input the share is of
    // (`share_owner`); where the share's name names no one input, only on an
    // input its own name names whole.
    bool base_stated_apart = false;
    std::optional<std::size_t> share_owner;
    // "costs 3 per year", "$20": an amount of money, which no share or rate holds.
    bool money = false;
    // "we sell each unit for $50": a selling price, no price paid.
    bool sold = false;
    // "price $50": a price no word says is paid for one thing bought, which
    // may as well be what it sells for; on a price paid it is doubted.
    bool priced_apart = false;
    // "shipping costs $5 per unit": the cost of another thing than the
    // goods (the thing's word), held only by an input naming that thing.
    std::string cost_of = {};
    // "holding cost = 1": named as an amount of money, which no share or
    // rate holds unless the number is written as one ("holding cost = 20%").
    bool named_money = false;
    // "on part 88.", "which held 7777 units": no value of the question.
    bool states_nothing = false;
    // "maximum queue length = 2": named for those waiting, the system less
    // the ones in service, never for the whole system.
    bool of_the_queue = false;
    // "12 min", "800 h": the unit after it is the symbol of its time basis.
    bool time_basis_unit = false;
    // "3 servers": the plural noun right after the number, which it counts.
    std::string counted;
    // "at most 4 customers": the most something may be, which only an input
    // that is itself that bound takes.
    bool upper_bound = false;
    // "we now order 300", "300 at a time": how much a verb says is done,
    // which no cost of doing it holds.
    bool done = false;
    // "300 at a time", "300 units per order": the size of each order.
    bool each_occasion = false;
    // "150 units", "300 pieces": how many things, which no money holds.
    bool counts_units = false;
    // "the unit cost is $20": the name written right before the number.
    ValueName name;
    // The same, read through a colon closing it ("holding cost: 1"), which
    // may be a heading's: it only says what kind of thing the value is.
    ValueName label;
    bool labelled = false;
    // Per input of the capability: whether a rate named right before the
    // number ("holding rate = 0.25") lets it go there.
    std::vector<bool> rate_fits;
    // "12 defects", "250 working days per year": the noun written right
    // after the number, where it names an input: then the number goes on an
    // input that noun names or on none.
    std::optional<ValueName> noun;
    // "cycle time = 8" beside the takt time: a name of one of the
    // capability's own results, which it computes and is not given.
    bool names_result = false;
    // Whether it is named so where the question tells one period only: "last
    // period's forecast" is then the first period's ("forecast for period 1").
    bool result_of_one_period = false;
    // "last forecast 140" beside a series: the value of its latest period,
    // which no input starting the series holds.
    bool named_latest = false;
    // "mean demand during the lead time = 200": the one input whose meaning
    // the name, read whole through the words that join it, writes; it goes
    // on no other.
    std::optional<std::size_t> written_whole_input;
    // Per input: whether the name is written only in words the input is
    // counted in ("MAD = 8" beside a control limit in MADs).
    std::vector<bool> only_measure;
};

// "unit 8. Time of unit 8?": a value an input was given, written again
// right after that input's own name, is the same value said twice; it is
// not one left unread.
bool restates(const StatedNumber& n, double given, const TermSet& name) {
    return given == n.number.value && named_right_before(n.context, name);
}

// Whether the value at `n.token` is named by one of the capability's own
// results, or per input only by what that input is counted in. "forecast 2
// periods ahead", "MTTF of 3 parallel components": a value its noun names or
// counts is named after it, unless an "=" or ":" states it.
// "the annual holding cost is $6 per unit": a value written per one of the
// things an input is counted per (no time) is one thing's, the input's kind,
// never the whole that a result of the same name sums.
bool per_thing_after(const QuestionTokens& tokens, std::size_t at, const pack::ProcedureSpec& spec) {
    // From the value on, past its sign and its money or count word ("$6",
    // "6 dollars").
    std::size_t k = at + 1;
    while (k < tokens.size() && k <= at + 3 &&
           (is_currency_sign(tokens[k]) || is_count_or_currency(tokens[k].lower) ||
            tokens[k].kind == TokenKind::Number))
        ++k;
    if (k + 1 >= tokens.size() || (tokens[k].lower != "per" && tokens[k].text != "/")) return false;
    const std::string& thing = tokens[k + 1].lower;
    return time_basis(thing).empty() &&
           std::ranges::any_of(spec.inputs, [&](const pack::InputSpec& input) {
               return per_phrase_fits(input.meaning, thing);
           });
}

void name_results(StatedNumber& n, const QuestionTokens& tokens, const ResultNames& results,
                  const QuantityNames& quantities, const InputNames& names, const pack::ProcedureSpec& spec) {
    const std::size_t at = n.token;
    const bool named_after = n.noun || (!n.counted.empty() && !is_stop_word(n.counted) && at > 0 &&
                                        tokens[at - 1].text != "=" && tokens[at - 1].text != ":");
    if (named_after) return;
    const TermSet written = written_name_terms(tokens, at);
    const TermSet joined = joined_name_before(tokens, at);
    n.written_whole_input = input_written_whole(joined, results);
    // "standard deviation of lead-time demand = 32" beside inputs of the
    // demand per period and of the lead time: the whole name of a quantity
    // another capability computes, which none of these inputs is.
    const bool result_named = names_own_result(written, name_right_before(tokens, at), results, names) ||
                              (!n.written_whole_input && names_no_own_input(tokens, at, quantities, names, spec));
    const bool per_thing = per_thing_after(tokens, at, spec);
    n.names_result = !per_thing && (result_named || closes_result_name(tokens, at, results, names));
    n.result_of_one_period =
        !per_thing && (result_named || closes_result_name(tokens, at, results, names, true));
    for (std::size_t i = 0; i < names.inputs.size(); ++i)
        n.only_measure.push_back(names_only_measure(written, results, i));
}

bool counts_from_an_end(const QuestionTokens& tokens, std::size_t t) {
    static constexpr std::array<std::string_view, 3> ENDS = {"first", "last", "next"};
    return t >= 2 && tokens[t - 1].kind == TokenKind::Word && in_table(ENDS, tokens[t - 1].lower) &&
           tokens[t - 2].lower == "the";
}

// Whether the name written right before the value at `before` calls it the
// latest of its kind ("last forecast 140", "the most recent forecast was
// 140"), back to a mark or a word that opens a clause.
bool named_latest(const QuestionTokens& tokens, std::size_t before) {
    static constexpr std::array<std::string_view, 4> LATEST = {"last", "latest", "final", "recent"};
    std::size_t k = before;
    if (k > 0 && (is_one_of(tokens[k - 1], "=:") || tokens[k - 1].lower == "is" ||
                  tokens[k - 1].lower == "was" || tokens[k - 1].lower == "of"))
        --k;
    for (std::size_t words = 0; k > 0 && words < 4 && tokens[k - 1].kind == TokenKind::Word; --k, ++words) {
        if (in_table(LATEST, tokens[k - 1].lower)) return true;
        if (is_joining_word(tokens[k - 1])) return false;
    }
    return false;
}

// Whether an input holds what starts a series ("forecast for period 1",
// "initial level", "time of the first unit").
bool starts_series(const pack::InputSpec& input) {
    const std::vector<std::string> pieces = split_texts(unicode::to_lower(input.symbol), '_');
    return (!pieces.empty() && (pieces.front() == "initial" || pieces.front() == "first")) ||
           input.meaning.find("period 1") != std::string::npos;
}

// Whether every word of `words` names an input called a limit ("USL",
// "upper limit"): a bound set on a quantity, which has no mean or spread of
// its own.
bool names_a_limit(const TermSet& words, const InputNames& names) {
    static const std::string LIMIT = normalize_term("limit");
    return std::ranges::any_of(names.inputs, [&](const ValueName& input) {
        return input.heads.contains(LIMIT) &&
               std::ranges::all_of(words, [&](const std::string& word) { return input.name.contains(word); });
    });
}

// "daily demand 40 (sd 8), lead time 9 days (sd 2)": a spread in brackets
// right after a value told by its name is the spread of what that name
// names, and the value is its mean; each is named so, and a name that fits
// both the mean and the spread of one thing fits only its own. Beside a
// limit ("USL 10.5 (sd 0.2)") the spread is of what the limit bounds, and
// the limit keeps its own name.
bool name_by_spread_aside(const QuestionTokens& tokens, std::size_t t, std::size_t last, const InputNames& names,
                          ValueName& name) {
    const TermSet& known = names.known;
    const std::size_t end = tokens.size();
    for (std::size_t open = t; open > 0 && t - open < 5; --open) {
        if (tokens[open - 1].text != "(" && tokens[open - 1].text != "[") continue;
        const std::size_t outer = value_before_aside(tokens, open - 1);
        if (spread_in_aside(tokens, end, open - 1) != t || outer == open - 1) break;
        if (outer > 0 && (tokens[outer - 1].text == "=" || tokens[outer - 1].text == ":")) break;
        // "on average 80 units per day (standard deviation 15 ...)": the
        // words saying the value is a mean name no spread of it.
        static constexpr std::array<std::string_view, 4> MEAN_WORDS = {"mean", "average", "avg", "expected"};
        ValueName of = name_before(tokens, outer, known);
        std::erase_if(of.name, [](const std::string& word) { return in_table(MEAN_WORDS, word); });
        if (of.name.empty()) break;
        if (!names_a_limit(of.name, names)) {
            for (const std::string& word : of.name) insert_term(name.name, word);
            for (const std::string& word : of.per) insert_term(name.per, word);
        }
        // "(σ = 8)" beside inputs named "sd": the same spread, whatever
        // letter writes it.
        const bool spread_named = name.name.contains("sd") || name.name.contains("deviation") ||
                                  (name.name.contains("sigma") && known.contains("sigma"));
        if (!spread_named && known.contains("sd")) {
            name.name.erase("sigma");
            insert_term(name.name, "sd");
        }
        return true;
    }
    for (std::size_t open = last + 1; open < end && open < last + 6; ++open) {
        if (tokens[open].text != "(" && tokens[open].text != "[") continue;
        if (value_before_aside(tokens, open) == t && spread_in_aside(tokens, end, open) != end &&
            !name.name.empty() && !names_a_limit(name.name, names))
            insert_term(name.name, "mean");
        return false;
    }
    return false;
}

StatedNumber stated_number(const QuestionTokens& tokens, std::size_t t, WrittenNumber number,
                           const InputNames& names) {
    const TermSet& known = names.known;
    const std::size_t last = number.last;
    StatedNumber n;
    n.token = t;
    n.number = std::move(number);
    n.percent = text_at(tokens, last + 1, "%");
    n.unit = read_unit_after(tokens, tokens.size(), last);
    n.time_basis_unit = names_time_basis(n.unit, n.number);
    if (n.time_basis_unit) n.duration = n.number.duration_unit;
    const std::size_t skip = (last - t) + (n.percent ? 1 : n.unit ? n.unit->used : 0);
    n.context = value_context(tokens, t, skip);
    if (!n.percent && !n.unit && last + 1 < tokens.size() &&
        tokens[last + 1].kind == TokenKind::Word && tokens[last + 1].spaced)
        n.duration = time_basis(tokens[last + 1].lower);
    n.compound = glued_word(tokens, last);
    // A count or time word there is the value's unit, judged by its "per"
    // phrases instead.
    if (!n.percent && !n.unit && last + 1 < tokens.size() &&
        tokens[last + 1].kind == TokenKind::Word && tokens[last + 1].spaced &&
        !is_count_or_currency(tokens[last + 1].lower) && time_basis(tokens[last + 1].lower).empty())
        n.counted = tokens[last + 1].lower;
    n.share_of = share_of_another(tokens, last);
    n.base_of_share = is_base_of_share(tokens, t);
    n.money = written_as_money(tokens, t, last);
    n.sold = told_as_selling(tokens, t);
    n.done = !n.money && done_by_verb(tokens, t, last);
    n.each_occasion = n.done && done_at_each_occasion(tokens, last);
    n.counts_units = !n.money && counted_in_units(tokens, last);
    n.name = name_before(tokens, t, known);
    n.spread_of_named = name_by_spread_aside(tokens, t, last, names, n.name);
    // "(σ = 8)": the letter speaks for the spread as "sd" would.
    if (n.spread_of_named && n.name.name.contains("sd") &&
        std::ranges::none_of(n.context, [](const ContextWord& w) { return w.word == "sd"; }))
        n.context.push_back({"sd", 1.0f, -1});
    n.part_or_bound = another_quantity_words(tokens, t, names);
    std::size_t before = t;
    while (before > 0 && is_currency_sign(tokens[before - 1]))
        --before;
    n.labelled = before > 0 && tokens[before - 1].text == ":";
    n.named_latest = named_latest(tokens, before);
    // A heading closed by a colon ("Finite capacity queue: 5") names the
    // page the value is of, not the value.
    const TermSet written = n.labelled ? TermSet{} : written_name_terms(tokens, t);
    // "waiting room capacity 4", "buffer size 4": the places of those who
    // wait are the queue's.
    static const std::string WAITING = normalize_term("waiting");
    static constexpr std::array<std::string_view, 5> PLACES = {"room", "area", "space", "line", "chairs"};
    const bool waiting_place =
        written.contains("buffer") ||
        (written.contains(WAITING) &&
         std::ranges::any_of(PLACES, [&](std::string_view place) { return written.contains(normalize_term(std::string(place))); }));
    n.of_the_queue = (written.contains("queue") || waiting_place) && !written.contains("system");
    n.label = n.labelled ? name_before(tokens, t, known, true) : n.name;
    n.named_money = named_as_money(tokens, t, n.label);
    n.priced_apart = !n.sold && priced_without_buying(tokens, t, last, n.label);
    n.cost_of = std::string(cost_of_another_thing(tokens, t, n.money));
    n.of_one_server = done_by_one_server(tokens, t);
    n.counts_others = counts_others_than_servers(tokens, t);
    for (const ValueName& input : names.inputs)
        n.rate_fits.push_back(rate_fits(tokens, t, input));
    if (named_by_noun(tokens, t, last, names)) {
        n.noun = noun_after(tokens, last, known).name;
        // "4 tellers": the noun reads as the servers it counts, and speaks
        // for them as that word would.
        for (ContextWord& w : n.context)
            if (w.position > 0 && w.position <= 2 && w.word != "server" &&
                in_table(SERVING_WORDS, w.word) && n.noun->name.contains("server"))
                w.word = "server";
    }
    if (t > 0 && tokens[t].spaced && tokens[t - 1].kind == TokenKind::Word)
        n.named_one = tokens[t - 1].lower;
    // A verb of paying ("customers pay 20") states money; any other states
    // how many of its subject there are.
    static constexpr std::array<std::string_view, 12> PAYING = {
        "costs", "pays", "paid", "spends", "spent", "charges", "charged", "priced",
        "retail", "retails", "retailed", "buy"};
    // "a bay unloads 2 an hour", "each clerk handles 6 customers per hour":
    // what a serving verb states in a time is the service (paying is no
    // serving).
    // A verb that states a value ("the doctor sees 4 per hour", "handles")
    // stands past its subject, wherever the context puts it.
    n.served = !n.number.rate_unit.empty() && !n.money && !in_table(PAYING, tokens[t - 1].lower) &&
               stated_by_serving_verb(tokens, t);
    // "the teller earns 25 per hour", "the dock loses 6 per hour": what one
    // server does in a time by a verb that serves nobody is its pay or
    // something else again, never a rate the queue runs at.
    n.unserved = !n.number.rate_unit.empty() && n.of_one_server && !n.served;
    n.arriving = !n.number.rate_unit.empty() && !n.money && stated_by_arriving_verb(tokens, t);
    if (n.served) {
        TermSet verb;
        for (std::size_t k = t; k > 0 && t - k < 3 && tokens[k - 1].kind == TokenKind::Word; --k) {
            const std::string term = normalize_term(tokens[k - 1].lower);
            if (term == "server" || in_table(SERVING_WORDS, term)) break;
            if (!is_stop_word(term)) insert_term(verb, term);
        }
        for (ContextWord& w : n.context)
            if (w.position < 0 && !is_stop_word(w.word) && w.word != "server" &&
                !in_table(SERVING_WORDS, w.word) && (w.position >= -2 || verb.contains(w.word)))
                w.word = "serve";
    }
    // "arrive at a rate of 20", "arrive at an average of 20": words saying
    // how the count is taken stand between the verb and it.
    static constexpr std::array<std::string_view, 9> HOW = {"at", "a", "an", "of", "rate",
                                                            "average", "mean", "about", "around"};
    std::size_t verb = t;
    while (verb > 0 && t - verb < HOW.size() && tokens[verb - 1].kind == TokenKind::Word &&
           in_table(HOW, tokens[verb - 1].lower))
        --verb;
    if (verb > 1 && tokens[verb - 1].kind == TokenKind::Word && tokens[verb - 2].kind == TokenKind::Word &&
        is_value_stating_verb(tokens[verb - 1].lower) && !in_table(PAYING, tokens[verb - 1].lower))
        n.subject = tokens[verb - 2].lower;
    // "(σ = 8)" after a value told by its name: the letter is the spread's,
    // no symbol of another quantity.
    if (named_by_undeclared_symbol(tokens, t, known) && !n.spread_of_named)
        std::erase_if(n.context, [](const ContextWord& w) { return w.position < 0; });
    // "the first 8", "the last 3": how many from one end, never a value that
    // "first" or "last" names ("the first unit's time").
    if (counts_from_an_end(tokens, t))
        std::erase_if(n.context, [](const ContextWord& w) { return w.position == -1; });
    if (!n.duration.empty())
        for (const ContextWord& w : n.context)
            if (time_basis(w.word) != n.duration) n.context_of_duration.push_back(w);
    return n;
}

// The value as typed: its number, with the "%" or unit after it, or as far
// as the time basis words beside it reach.
std::string written_value(const QuestionTokens& tokens, const StatedNumber& n) {
    if (!n.number.with_bases.empty()) return n.number.with_bases;
    const std::size_t mark = n.percent ? 1 : n.unit ? n.unit->used : 0;
    return typed_text(tokens, n.token, n.number.last + mark);
}

// "hourly failure rate 0.0025": a value its name calls a rate counts per a
// time, never a length of time such as the time between failures.
bool named_as_rate(const QuestionTokens& tokens, std::size_t at) {
    std::size_t k = at;
    while (k > 0 && (is_one_of(tokens[k - 1], "=:") || tokens[k - 1].lower == "is" ||
                     tokens[k - 1].lower == "of"))
        --k;
    return k > 0 && tokens[k - 1].kind == TokenKind::Word &&
           (tokens[k - 1].lower == "rate" || tokens[k - 1].lower == "rates");
}

std::string rate_not_length_doubt(const QuestionTokens& tokens, const StatedNumber& n,
                                  const pack::InputSpec& input) {
    return "'" + written_value(tokens, n) + "' is a rate, not the length of time " + input.symbol +
           " is";
}

// An abbreviation in capitals that spells the initials of an input's name
// ("COGS" of "cost of goods sold") is a word of that input.
void add_abbreviations(const QuestionTokens& tokens, const ValueName& name, TermSet& words) {
    for (const QuestionToken& token : tokens)
        if (token.kind == TokenKind::Word && is_capital_form(token.text) &&
            name.initials.contains(token.lower))
            insert_term(words, normalize_term(token.lower));
}

// The words of an input as a noun written after a number reads them: the
// whole name its documented questions give it too ("working days per year").
TermSet named_words(const TermSet& words, const ValueName& name) {
    TermSet all = words;
    all.insert(name.name.begin(), name.name.end());
    return all;
}

// "carrying a unit costs 3 per year": money per a unit per a time is the
// kind of a cost counted per unit and per that time ("holding cost per unit
// per year"); where the capability takes one, such a value is no price of
// one unit, which an input of money per unit counted in no time is.
bool price_of_a_unit(const StatedNumber& n, const pack::ProcedureSpec& spec, const pack::InputSpec& input) {
    if (!n.money || n.number.bases.empty() || !per_phrase_fits(input.meaning, "unit")) return false;
    const auto timed = [](const std::string& w) { return !time_basis(w).empty(); };
    if (std::ranges::any_of(phrase_words(unicode::to_lower(input.meaning)), timed)) return false;
    return std::ranges::any_of(spec.inputs, [&](const pack::InputSpec& other) {
        return names_money(other.meaning) && per_phrase_fits(other.meaning, "unit") &&
               std::ranges::all_of(n.number.bases,
                                   [&](std::string_view basis) { return per_basis_fits(other.meaning, basis); });
    });
}

// Whether an input's meaning is the size of each order ("order quantity Q",
// "quantity ordered each time").
bool sizes_each_order(std::string_view meaning) {
    const std::string lower = unicode::to_lower(meaning);
    return lower.find("order quantity") != std::string::npos || lower.find("ordered each") != std::string::npos;
}

// Whether the words written right beside a stated number let it go on the
// input at `i` of the capability.
// Whether the value's own words say it is another kind of thing than input
// `i` takes, however it came to be named for it: one of the capability's
// results ("cycle time = 8" beside the takt time), only what the input is
// counted in ("MAD = 8"), another queue's quantity ("mean service time"),
// money for a share ("holding cost: 1"), how many things for a share.
bool kind_refuses(const StatedNumber& n, const pack::ProcedureSpec& spec, std::size_t i) {
    const pack::InputSpec& input = spec.inputs[i];
    return n.names_result || (i < n.only_measure.size() && n.only_measure[i]) || n.of_another_quantity ||

           (n.named_money && !n.percent && !n.share_of && takes_a_share(input)) ||
           // "40 units of safety stock": how many things is no share of anything.
           (n.counts_units && takes_a_share(input)) ||
           (n.sold && money_bought_or_spent(input)) ||
           (!n.cost_of.empty() && !names_thing(input, n.cost_of)) ||
           // "safety factor $10", "MTBF $500": money is no factor and no time.
           (n.money && holds_no_money(input)) ||
           // "each mechanic repairs 2 machines per hour": no demand, arrival
           // or failure rate.
           (n.served && rate_of_what_arrives(input)) ||
           // "machines fail at 3 per hour": no service or demand rate.
           (n.arriving && rate_of_what_is_done(input)) ||
           // "the teller earns 25 per hour": none of them.
           (n.unserved && (rate_of_what_arrives(input) || rate_of_what_is_done(input)));
}

// The texts the index holds of this capability: its names, its inputs' and
// results' meanings and its documented questions.
const std::vector<WeightedField>& capability_fields(const ReaderIndex& index, const pack::ProcedureSpec& procedure) {
    static const std::vector<WeightedField> NO_FIELDS;
    const auto own = std::ranges::find(index.capabilities, procedure.key, &IndexedCapability::key);
    return own == index.capabilities.end() ? NO_FIELDS : own->fields;
}

const ResultNames& own_results(const ReaderIndex& index, const pack::ProcedureSpec& spec) {
    static const ResultNames NO_RESULTS;
    const auto known = index.result_names.find(spec.key);
    return known == index.result_names.end() ? NO_RESULTS : known->second;
}

// Whether the input counts or times the whole system, the ones in service
// too ("maximum customers in the system K"), and is no money.
bool of_the_system(const pack::InputSpec& input) {
    return unicode::to_lower(input.meaning).find("in the system") != std::string::npos &&
           !names_money(input.meaning);
}

// The words an input goes by: its documented names and its meaning's.
TermSet own_names(const pack::InputSpec& input, const ValueName& named) {
    TermSet words = input_words(input);
    words.insert(named.name.begin(), named.name.end());
    return words;
}

bool may_take(const StatedNumber& n, const pack::ProcedureSpec& spec, std::size_t i,
              const TermSet& words, const InputNames& names) {
    const pack::InputSpec& input = spec.inputs[i];
    // "2 servers" counts the servers there are, never the most a search may
    // consider: an input that is itself a bound takes a number its noun
    // alone names only where the number is written as that bound.
    const bool counted_not_bound = n.noun && n.name.name.empty() && !n.upper_bound;
    return !n.states_nothing && !kind_refuses(n, spec, i) && !(n.of_the_queue && of_the_system(input)) &&
           // "lost demand = 20", "maximum demand = 1500": a part, a bound or a
           // state of what an input's name names is none of its values.
           !(!n.part_or_bound.empty() &&
             names_another_quantity(n.part_or_bound, own_names(input, names.inputs[i]), input.meaning,
                                    !n.number.bases.empty())) &&
           !(n.named_latest && starts_series(input)) &&
           (!n.written_whole_input || *n.written_whole_input == i) &&
           (!n.upper_bound || is_upper_bound(input)) &&
           !(counted_not_bound && is_upper_bound(input)) &&
           !((n.of_one_server || n.counts_others) && counts_servers(input)) &&
           writing_fits(n.compound, n.share_of, input, words) &&
           (!n.base_of_share || n.noun) &&
           (!n.base_stated_apart || (n.share_owner ? *n.share_owner != i : writes_whole_name(n.name.name, names.inputs[i]))) &&
           !(n.money && (!holds_money(input.meaning) || rate_of_no_money(input.meaning))) &&
           // "each customer spends $40": money bounds no count ("maximum
           // customers in the system"), only a bound that is money itself.
           !(n.money && is_upper_bound(input) && !names_money(input.meaning)) &&
           name_fits(n.name, names.inputs[i], names.known) &&
           !(n.labelled && name_says_another_kind(n.label, names.inputs[i], names.known)) && n.rate_fits[i] &&
           (!n.noun || noun_names(*n.noun, names.inputs[i])) &&
           // "period 8" says which period; "review period 8" writes the
           // whole name of an input counted in periods, whose head it is.
           !(counts_what_names_one(input.meaning, n.named_one) &&
             whole_name_written(n.name.name, names.inputs[i]) < 2) &&
           // "forecast period 6" beside the "forecast for period 1": a noun
           // the input's own name numbers is a label where the question
           // numbers it too, never the input's value.
           !(!n.named_one.empty() && labelled_nouns(input).contains(normalize_term(n.named_one))) &&
           // "8 arrivals per hour": the things a rate counts name its
           // input ("arrival rate"), never one of many.
           (!n.number.rate_unit.empty() || !names_one_of_counted(input.meaning, n.counted)) &&
           !(n.number.counts_things && (holds_money(input.meaning) || holds_a_share(input.meaning))) &&
           !((n.done || n.counts_units) && names_money(input.meaning)) && !price_of_a_unit(n, spec, input) &&
           // "We now order 10 at a time.": the size of each order is no
           // stock on hand, only an order quantity.
           !(n.each_occasion && !sizes_each_order(input.meaning)) &&
           // "the clerk can serve 25 customers per hour": a count of the
           // things money is paid for ("cost of one customer in the system
           // per time unit"), in a time, is no amount of that money.
           !(n.number.things_per_time && names_money(input.meaning) &&
             names_one_of_counted(input.meaning, n.counted)) &&
           // "Customers arrive 20 per hour": so is a count its verb tells of
           // the things in a time.
           !(!n.number.rate_unit.empty() && names_money(input.meaning) &&
             names_one_of_counted(input.meaning, n.subject));
}

// The words near a value as an input of this meaning reads them. A duration
// ("3 hours") never names an input counted per that time. "1200 units",
// "3 hours": a count or time word right after a number is the value's own
// unit; an input whose meaning writes that word only after "per" ("holding
// cost per unit per year", "demand per hour") holds a value per unit, not a
// count of units, and the word does not speak for it.
std::vector<ContextWord> context_for(const StatedNumber& n, const pack::InputSpec& input) {
    const bool counted_per_duration =
        !n.duration.empty() && counts_per_basis(input.meaning, n.duration);
    std::vector<ContextWord> context = counted_per_duration ? n.context_of_duration : n.context;
    std::erase_if(context, [&](const ContextWord& w) {
        // A time word after the value is its basis ("1200 units a year"):
        // it speaks only for an input that is per such a time ("demand per
        // year"), not for one that counts it ("days in the year").
        if (const std::string_view basis = time_basis(w.word); w.position > 1 && !basis.empty())
            return !per_basis_fits(input.meaning, basis);
        return w.position == 1 && (is_count_or_currency(w.word) || !time_basis(w.word).empty()) &&
               written_only_after_per(input.meaning, w.word);
    });
    // "8,000 annually", "60 daily": a frequency after the value says the time
    // its meaning writes as "per year", "per day".
    for (ContextWord& w : context)
        if (const std::string_view basis = time_basis(w.word); w.position > 0 && !basis.empty())
            w.word = normalize_term(basis);
    return context;
}

bool only_general_words(const pack::InputSpec& input) {
    return std::ranges::all_of(text_terms(input.meaning), [](const std::string& w) {
        return in_table(DATASET_WORDS, w) || char_count(w) < 2;
    });
}

// "at 500 hours", "for 200 hours", "every 14 days": a length of time that a
// preposition of time stands before, or "every" (the length between two
// times), and no name, on an input holding a length of time. After "=" or
// ":" a name is written, even one the reader does not know ("sigma_LT = 2
// days"); "8 failures in 20000 hours" counts things in a time, which says
// how often, not how long anything lasts.
bool is_unnamed_length(const QuestionTokens& tokens, const StatedNumber& n, const pack::InputSpec& input) {
    static constexpr std::array<std::string_view, 7> OF_TIME = {"at",     "for",    "after", "over",
                                                                "during", "within", "every"};
    const std::size_t at = n.token;
    return !n.duration.empty() && n.name.name.empty() && at > 0 && tokens[at - 1].kind == TokenKind::Word &&
           in_table(OF_TIME, tokens[at - 1].lower) && duration_or_rate(input) == std::optional<bool>(false);
}

// The single unplaced value on the single open required input, when nothing
// near it speaks for an input or an output and the input is described only
// in general words. A length of time no name stands before ("at 500 hours",
// "for 200 hours") is what an input holding a length of time holds, however
// that input is described, and a result it is asked beside ("the
// reliability at 500 hours") is of that length, not named by it.
std::optional<std::pair<std::size_t, std::size_t>> lone_value(
    const ReaderState& state, const ReaderIndex& index, const pack::ProcedureSpec& spec,
    const Placement& placement, const std::vector<StatedNumber>& values,
    const std::vector<std::size_t>& inputs, const std::vector<std::vector<float>>& scores,
    const InputNames& names) {
    if (placement.unplaced.size() != 1) return std::nullopt;
    const std::size_t row = placement.unplaced.front();
    const StatedNumber& value = values[row];
    // "Reliability for 50 hours?" with the failure rate open too: a length
    // no name stands before goes on the one open input holding a length, as
    // no rate holds it.
    std::optional<std::size_t> column, length_column;
    bool several = false, lengths = false;
    for (std::size_t c : placement.unfilled)
        if (spec.inputs[inputs[c]].required) {
            several = several || column.has_value();
            column = c;
            if (is_unnamed_length(state.tokens, value, spec.inputs[inputs[c]])) {
                lengths = lengths || length_column.has_value();
                length_column = c;
            }
        }
    if (several) {
        if (!length_column || lengths) return std::nullopt;
        column = length_column;
    }
    if (!column) return std::nullopt;
    const pack::InputSpec& input = spec.inputs[inputs[*column]];
    const double number = value.number.value;
    const bool unnamed_length = is_unnamed_length(state.tokens, value, input);
    if (!std::ranges::all_of(scores[row], [](float s) { return s == 0.0f; })) return std::nullopt;
    if (dimensioned_kind(state.pack, input.kind)) return std::nullopt;
    if (input.type == "integer" && !is_whole(number)) return std::nullopt;
    if (value.unit && !is_dimensionless(value.unit->unit) && !unnamed_length) return std::nullopt;
    if (value.percent && !takes_percent(input)) return std::nullopt;
    if ((!only_general_words(input) && !unnamed_length) ||
        !may_take(value, spec, inputs[*column], input_words(input), names))
        return std::nullopt;
    if (unnamed_length) return std::pair{row, *column};
    for (const pack::OutputSpec& output : spec.outputs)
        if (context_score(value.context, collect_term_set(text_terms(output.meaning.view())),
                          index.idf) > 0.0f)
            return std::nullopt;
    return std::pair{row, *column};
}

// "Last period's forecast was 150, actual demand was 170": a question that
// tells one period's value of an input that is the first period's value of
// a result computed period by period tells that period's observation too.
// The one value left unplaced that the list of observations is named by is
// that list's one item, where the list is the capability's only one and is
// left open. Returns the value and the list input.
std::optional<std::pair<std::size_t, std::size_t>> one_period_observation(
    const ReaderState& state, const pack::ProcedureSpec& spec, const Placement& placement,
    const std::vector<StatedNumber>& values, const std::vector<std::size_t>& inputs,
    const ResultNames& results, const InputNames& names) {
    std::optional<std::size_t> list;
    for (std::size_t i = 0; i < spec.inputs.size(); ++i)
        if (is_list_type(spec.inputs[i].type)) {
            if (list) return std::nullopt;
            list = i;
        }
    if (!list || !spec.inputs[*list].required || state.placed.contains(spec.inputs[*list].symbol) ||
        *list >= names.inputs.size())
        return std::nullopt;
    const bool first_told = std::ranges::any_of(placement.pairs, [&](const std::pair<std::size_t, std::size_t>& pair) {
        return first_of_results(results, inputs[pair.second]);
    });
    if (!first_told) return std::nullopt;
    std::optional<std::size_t> told;
    for (std::size_t r : placement.unplaced) {
        const StatedNumber& n = values[r];
        if (n.names_result || n.percent || n.states_nothing ||
            !writes_whole_name(written_name_terms(state.tokens, n.token), names.inputs[*list]))
            continue;
        if (told) return std::nullopt;
        told = r;
    }
    if (!told) return std::nullopt;
    return std::pair{*told, *list};
}

TermSet result_words(const pack::OutputSpec& output) {
    TermSet words = collect_term_set(text_terms(output.meaning.view()));
    for (const std::string& piece : split_texts(unicode::to_lower(output.symbol), '_'))
        if (!piece.empty()) insert_term(words, normalize_term(piece));
    return words;
}

GivenValue number_value(const ReaderState& state, const pack::InputSpec& input,
                        const StatedNumber& n) {
    const double value = n.number.value;
    if (dimensioned_kind(state.pack, input.kind) && n.unit)
        return GivenValue::text(with_unit(n.number.text, *n.unit));
    if (n.percent && unicode::to_lower(input.meaning).find("percent") == std::string::npos)
        return GivenValue::real(value / 100.0);
    if (input.type == "integer") return GivenValue::integer(saturated_int(value));
    return GivenValue::real(value);
}

// "takt time = 122" beside a series system's mission time: the whole name of
// a quantity another capability computes, which no input here is called by
// and no input's meaning writes.
bool computed_elsewhere(const QuestionTokens& tokens, std::size_t v, const ReaderIndex& index,
                        const ResultNames& results, const InputNames& names, const pack::ProcedureSpec& spec) {
    const TermSet joined = joined_name_before(tokens, v);
    return !input_written_whole(joined, results) &&
           names_no_own_input(tokens, v, index.quantity_names, names, spec);
}

// Whether the words before the value at `v` write a longer whole name of
// another input than of `input`, whose symbol or documented name ends them,
// or one of the capability's results: "failure-free time = 300" names the
// failure-free time, not the time; "annual ordering cost = 600" the annual
// ordering cost, no cost per order.
bool longer_name_written(const QuestionTokens& tokens, std::size_t v, const ReaderIndex& index,
                         const pack::ProcedureSpec& spec, const pack::InputSpec& input) {
    const InputNames& names = input_names(index, spec);
    const std::size_t i = static_cast<std::size_t>(&input - spec.inputs.data());
    if (i >= names.inputs.size()) return false;
    const TermSet written = written_name_terms(tokens, v);
    const std::size_t own = whole_name_written(written, names.inputs[i]);
    return std::ranges::any_of(names.inputs,
                               [&](const ValueName& other) { return whole_name_written(written, other) > own; }) ||
           (!per_thing_after(tokens, v, spec) &&
            (names_own_result(written, name_right_before(tokens, v), own_results(index, spec), names) ||
             closes_result_name(tokens, v, own_results(index, spec), names) ||
             computed_elsewhere(tokens, v, index, own_results(index, spec), names, spec)));
}

// The words that tell a value is a spread rather than the quantity itself.
bool is_spread_word(std::string_view word) {
    static constexpr std::array<std::string_view, 7> SPREAD = {"standard", "deviation", "deviations", "sd",
                                                                "sigma",    "variance",  "spread"};
    return std::ranges::find(SPREAD, word) != SPREAD.end();
}

// Whether the input is the spread of a quantity ("standard deviation of the
// lead time"), by the words its meaning opens with.
bool is_spread(const pack::InputSpec& input) {
    const std::vector<std::string> words = phrase_words(unicode::to_lower(input.meaning));
    return !words.empty() && is_spread_word(words.front());
}

// Whether the meaning writes the word only as the basis a quantity is
// counted per ("demand per time unit", "cost per unit"), never as the
// things it counts.
bool only_as_basis(std::string_view meaning, std::string_view word) {
    const std::vector<std::string> words = phrase_words(unicode::to_lower(meaning));
    const std::string wanted = normalize_term(word);
    const auto per = [&](std::size_t i) { return words[i] == "per" || words[i] == "every"; };
    bool written = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (normalize_term(words[i]) != wanted) continue;
        if (!(i > 0 && (per(i - 1) || (words[i - 1] == "time" && i > 1 && per(i - 2))))) return false;
        written = true;
    }
    return written;
}

// The given input the words of [from, to) name, of the later sentence from
// `first` holding the value at `at`: exactly one given before the sentence,
// a word the meanings of several given inputs share ("hours" of both MTBF
// and MTTR) naming none of them. A meaning's noun is written by its verb as
// well ("Customers now arrive at 3." of the arrival rate, "Fixing it now
// takes 24 hours." of the repair time).
std::optional<std::string> given_named_between(const ReaderState& state, const pack::ProcedureSpec& spec,
                                               const InputNames& names, std::size_t at, std::size_t first,
                                               std::size_t from, std::size_t to) {
    const QuestionTokens& tokens = state.tokens;
    // "The supplier now delivers in 4.8 days.": the time unit written right
    // after the value is its own, a duration, which names no input counted
    // per that time ("mean demand per period (per day, say)").
    std::size_t unit_word = at + 1;
    while (unit_word < to && tokens[unit_word].kind == TokenKind::Word && is_count_or_currency(tokens[unit_word].lower))
        ++unit_word;
    const bool duration_after = unit_word < to && tokens[unit_word].kind == TokenKind::Word &&
                                !time_basis(tokens[unit_word].lower).empty();
    // "We now sell 60 units a day.": a time unit after "a" or "per" is the
    // basis the value is counted per, naming only an input counted per that
    // time, never a duration ("lead time in days").
    // "We now order 300 units at a time.": what is done at each occasion is
    // counted per it, and restates nothing counted per a time.
    const bool each_occasion = done_at_each_occasion(tokens, at);
    const bool per_basis = unit_word + 1 < to && tokens[unit_word].kind == TokenKind::Word &&
                           (tokens[unit_word].lower == "a" || tokens[unit_word].lower == "an" ||
                            tokens[unit_word].lower == "per" || tokens[unit_word].lower == "each" ||
                            tokens[unit_word].lower == "every") &&
                           tokens[unit_word + 1].kind == TokenKind::Word &&
                           !time_basis(tokens[unit_word + 1].lower).empty();
    // A word naming one input alone names it; where that input was not
    // given ("Annual demand is now 1200 units." beside given costs), the
    // sentence states it, and restates none.
    // A verb after an article is an adjective ("a failed unit"): it names
    // no quantity.
    struct Named {
        const std::string* symbol;
        const pack::InputSpec* declared;
        TermSet words;
        TermSet verbs;
        bool given;
    };
    std::vector<Named> inputs;
    for (const pack::InputSpec& input : spec.inputs) {
        if (!is_number_type(input.type)) continue;
        const auto placed = state.placed_from.find(input.symbol);
        // Its meaning's words and those of every name its documented
        // questions write ("carrying cost" of the holding cost).
        TermSet words = input_words(input);
        if (const auto i = static_cast<std::size_t>(&input - spec.inputs.data()); i < names.inputs.size())
            for (const TermSet& whole : names.inputs[i].wholes)
                words.insert(whole.begin(), whole.end());
        TermSet verbs = words;
        add_verbs_of_nouns(verbs);
        add_words_of_meaning(verbs);
        std::erase_if(verbs, [&](const std::string& verb) { return words.contains(verb); });
        inputs.push_back({&input.symbol, &input, std::move(words), std::move(verbs),
                          placed != state.placed_from.end() && placed->second.first < first});
    }
    // "We now want the time of unit 16.": where the value's own noun stands
    // between "of" and it, the words before "of" tell what belongs to that
    // noun's value ("the ordering cost of 100" names its value directly;
    // "the standard deviation of demand is now 7" names it whole).
    for (std::size_t k = at; k-- > from;) {
        if (tokens[k].kind != TokenKind::Word || is_stop_word(tokens[k].lower) || tokens[k].lower == "now") break;
        if (k > from && tokens[k - 1].lower == "of") {
            from = k;
            break;
        }
    }
    // A spread ("standard deviation of the lead time") is told only by its
    // own words: "The supplier now delivers in 7 days." tells the lead time.
    const bool spread_written = std::any_of(tokens.begin() + static_cast<std::ptrdiff_t>(from),
                                            tokens.begin() + static_cast<std::ptrdiff_t>(to),
                                            [](const QuestionToken& token) { return is_spread_word(token.lower); });
    // The word right before the value that is an input's own symbol ("unit
    // 16") names that input alone.
    const QuestionToken* before = at > from && tokens[at - 1].kind == TokenKind::Word ? &tokens[at - 1] : nullptr;
    // "The MTTR budget is now $4.": a word qualifying the subject's head
    // names what that head is of, not what changed.
    const std::vector<std::size_t> subject = subject_heads(tokens, from, to);
    std::optional<std::string> meant;
    for (std::size_t k = from; k < to; ++k) {
        if (k == at || tokens[k].kind != TokenKind::Word || is_stop_word(tokens[k].lower)) continue;
        const std::size_t head = subject[k - from];
        // "Last year repairs took 25 hours.", "Two years ago ...": the time a
        // sentence is dated at names no quantity.
        if (!time_basis(tokens[k].lower).empty() &&
            ((k > from && (tokens[k - 1].lower == "last" || tokens[k - 1].lower == "past")) ||
             (k + 1 < to && tokens[k + 1].lower == "ago")))
            continue;
        // "We now order 300 at a time.": how often a thing is done names no
        // time.
        if (tokens[k].lower == "time" && k > from + 1 && tokens[k - 1].lower == "a" && tokens[k - 2].lower == "at")
            continue;
        const std::string term = normalize_term(tokens[k].lower);
        const bool adjective = k > 0 && (tokens[k - 1].lower == "a" || tokens[k - 1].lower == "an" ||
                                         tokens[k - 1].lower == "the");
        // "We now sell 1440 units a year.": the things the value counts,
        // written right after it, name only an input that holds no money.
        const bool counted = k == at + 1 && std::ranges::find(COUNT_WORDS, tokens[k].lower) != COUNT_WORDS.end();
        const bool own_symbol = &tokens[k] == before &&
                                std::ranges::any_of(inputs, [&](const Named& input) { return input.given && *input.symbol == before->lower; });
        const auto names_it = [&](const Named& input) {
            if (own_symbol) return *input.symbol == before->lower;
            if (!spread_written && is_spread(*input.declared)) return false;
            if (counted && (holds_money(input.declared->meaning) || holds_a_share(input.declared->meaning)))
                return false;
            // "The warehouse now holds 900 units.": things counted in no
            // time restate nothing counted per a time ("demand per year").
            if (counted && !per_basis && counted_per_a_time(input.declared->meaning)) return false;
            if (each_occasion && counted_per_a_time(input.declared->meaning)) return false;
            // "24 units" counts things: "demand per time unit" counts per a
            // unit of time, not units.
            if (counted && only_as_basis(input.declared->meaning, tokens[k].lower)) return false;
            // "We now have 4 clerks.": those who serve, counted by the value,
            // name the number of servers; elsewhere ("Each clerk now serves
            // 5 per hour.") they name no input.
            if (std::ranges::find(SERVING_WORDS, term) != SERVING_WORDS.end())
                return k == at + 1 && counts_servers(*input.declared);
            // The duration names no rate and nothing counted per its unit;
            // of the others, only one whose words write it ("lead time in
            // days"): "Each task now takes 1 minute." is no cycle time.
            if (k == unit_word && duration_after &&
                (duration_or_rate(*input.declared) == std::optional<bool>(true) ||
                 counts_per_basis(input.declared->meaning, time_basis(tokens[k].lower))))
                return false;
            if (k == unit_word + 1 && per_basis)
                return counts_per_basis(input.declared->meaning, time_basis(tokens[k].lower));
            // "We now order 300 at a time.": a value right after the verb is
            // what is done, ordered or sold, never what doing it costs.
            // A verb stating the value ("Setups now cost 80.") names its
            // subject's value, as written.
            const bool object_of_verb = k + 1 == at && holds_money(input.declared->meaning) &&
                                        !is_value_stating_verb(tokens[k].lower);
            if (object_of_verb) return false;
            // A word qualifying the subject's head names only an input that
            // head names too ("ordering" of "the ordering cost were 80").
            if (head != NO_HEAD && !input.words.contains(normalize_term(tokens[head].lower))) return false;
            // The head itself names an input that one of the words
            // qualifying it names too, where they name any ("unit" of "The
            // unit cost is now $40" names no ordering cost).
            bool qualified = false, named_too = false;
            for (std::size_t q = from; q < k; ++q) {
                if (subject[q - from] != k) continue;
                const std::string qualifier = normalize_term(tokens[q].lower);
                if (std::ranges::none_of(inputs, [&](const Named& other) { return other.words.contains(qualifier); }))
                    continue;
                qualified = true;
                named_too = named_too || input.words.contains(qualifier);
            }
            if (qualified && !named_too) return false;
            return input.words.contains(term) || (!adjective && input.verbs.contains(term));
        };
        const Named* named = nullptr;
        std::size_t naming = 0;
        for (const Named& input : inputs)
            if (input.given && names_it(input)) {
                named = &input;
                ++naming;
            }
        if (naming != 1) {
            // "hours" of both MTBF and MTTR names neither; a word of an open
            // input alone names that one.
            if (naming == 0 && std::ranges::count_if(inputs, names_it) == 1) return std::nullopt;
            continue;
        }
        if (meant && *meant != *named->symbol) return std::nullopt;
        meant = *named->symbol;
    }
    return meant;
}

// The given input a later sentence saying what is now restates by the words
// of its meaning between "now" and the value at `at` ("We now repair in 10
// hours." after "MTTR = 12 hours"), or anywhere in the sentence where what
// stands between is a verb stating a value ("Repair now takes 10 hours.",
// "Each order now costs 80."; never "The order cost now includes a $20
// fee."); exactly one given before it, a word the meanings of several given
// inputs share ("hours" of both MTBF and MTTR) naming none of them. A
// meaning's noun is written by its verb as well ("Customers now arrive at
// 3." of the arrival rate). None where the sentence says it as a taking back
// that names the input does ("MTTR is now 10").
std::optional<std::string> now_restates_given(const ReaderState& state, const pack::ProcedureSpec& spec,
                                              const InputNames& names, std::size_t at) {
    const QuestionTokens& tokens = state.tokens;
    if (sentence_takes_back(tokens, at) && !taken_back_inputs(state, spec, names, at).inputs.empty())
        return std::nullopt;
    const auto span = now_restates(tokens, at);
    if (!span || restates_another_quantity(tokens, names, at)) return std::nullopt;
    const auto ends_sentence = [&](std::size_t k) {
        return tokens[k].kind == TokenKind::Symbol && std::string_view(".;?!").contains(tokens[k].text);
    };
    std::size_t first = span->first;
    while (first > 0 && !ends_sentence(first - 1))
        --first;
    std::size_t from = span->first;
    std::size_t to = span->second;
    // "Ordering now costs $120.": a currency sign is the value's writing.
    // A plural subject's verb ("Orders now cost $120 each.") states the value
    // as its singular does.
    const bool only_stating = std::ranges::all_of(
        tokens.begin() + static_cast<std::ptrdiff_t>(span->first),
        tokens.begin() + static_cast<std::ptrdiff_t>(span->second), [](const QuestionToken& token) {
            return token.kind == TokenKind::Word
                       ? is_value_stating_verb(token.lower) || is_value_stating_verb(token.lower + "s") ||
                             is_stop_word(token.lower)
                       : token.kind == TokenKind::Symbol && std::string_view("$€£").contains(token.text);
        });
    // "Arrivals are now 3 per hour.": with nothing between but such words,
    // the sentence's own words name the quantity; a clause opened by "now
    // that" names it by its own words alone.
    if (only_stating) {
        const auto clause = now_that_clause(tokens, at);
        from = clause ? clause->first : first;
        to = clause ? clause->second : to;
        while (!clause && to < tokens.size() && !ends_sentence(to))
            ++to;
    }
    std::optional<std::string> named = given_named_between(state, spec, names, at, first, from, to);
    // "We now serve 50 customers a day." beside rates written in no unit:
    // a count per a day of the writer's place is no rate of theirs.
    if (named)
        if (const auto input = std::ranges::find(spec.inputs, *named, &pack::InputSpec::symbol);
            input != spec.inputs.end() &&
            writer_counts_in_unwritten_unit(tokens, at, state.neighbours, input->meaning))
            return std::nullopt;
    return named;
}

// Whether a value that takes back the one of the input at `i` may stand in
// its place: its writing is of the input's kind, as placing it by its words
// would ask.
bool takes_back_into(ReaderState& state, const pack::ProcedureSpec& spec, std::size_t i,
                     const StatedNumber& n, const InputNames& names) {
    const pack::InputSpec& input = spec.inputs[i];
    StatedNumber judged = n;
    judged.states_nothing = false;
    return is_number_type(input.type) &&
           unit_suits(dimensioned_kind(state.pack, input.kind), n.unit, n.time_basis_unit) &&
           !(input.type == "integer" && (!is_whole(n.number.value) || n.percent)) &&
           !(n.percent && !takes_percent(input)) && !too_large_for(input, n.number.value) &&
           may_take(judged, spec, i, input_words(input), names) && fits_basis(state, n.token, n.number, input);
}

}  // namespace

bool fits_integer(double value) {
    return std::isfinite(value) && value > -9.223372036854775808e18 &&
           value < 9.223372036854775807e18;
}

std::int64_t saturated_int(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9.223372036854775807e18) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.223372036854775808e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

namespace {

// The last word of the name an input's meaning opens with, before any
// aside or comma; none where the name is one word.
std::string_view last_name_word(std::string_view meaning) {
    meaning = meaning.substr(0, std::min(meaning.find('('), meaning.find(',')));
    while (!meaning.empty() && meaning.back() == ' ')
        meaning.remove_suffix(1);
    const std::size_t space = meaning.rfind(' ');
    return space == std::string_view::npos ? std::string_view{} : meaning.substr(space + 1);
}

// The letter an input's meaning ends its name with ("number of periods
// averaged n", "target value T", "reference value K (often ...)"): the
// input's own symbol as textbooks write it, compared as written.
std::string_view own_letter(std::string_view meaning) {
    const std::string_view last = last_name_word(meaning);
    const bool letter = last.size() == 1 && std::isalpha(static_cast<unsigned char>(last[0]));
    return letter ? last : std::string_view{};
}

// The letter a result's meaning defines ("W = L/lambda"), compared as
// written; a letter the meaning only uses in its formula ("D/Q*") names
// nothing.
std::string_view defined_letter(std::string_view meaning) {
    const bool letter = !meaning.empty() && std::isalpha(static_cast<unsigned char>(meaning[0]));
    return letter && meaning.substr(1).starts_with(" =") ? meaning.substr(0, 1) : std::string_view{};
}

// The letter an input is written by: the one its meaning ends with, else the
// one the meaning of a result of the same symbol defines (Little's law takes
// any two of L, lambda and W).
std::string_view input_letter(const pack::ProcedureSpec& spec, const pack::InputSpec& input) {
    if (const std::string_view own = own_letter(input.meaning); !own.empty()) return own;
    for (const pack::OutputSpec& output : spec.outputs)
        if (output.symbol == input.symbol) return defined_letter(output.meaning.view());
    return {};
}

// The one input written by the letter at `token`.
const pack::InputSpec* input_by_letter(const pack::ProcedureSpec& spec, const QuestionToken& token) {
    const pack::InputSpec* found = nullptr;
    for (const pack::InputSpec& input : spec.inputs) {
        if (input_letter(spec, input) != token.text) continue;
        if (found) return nullptr;
        found = &input;
    }
    return found;
}

// The letter or Greek letter's name, digits after it kept, that an input's
// meaning ends its name with ("items sampled n", "in-control mean mu0").
std::string_view textbook_letter(std::string_view meaning) {
    if (const std::string_view letter = own_letter(meaning); !letter.empty()) return letter;
    const std::string_view last = last_name_word(meaning);
    std::string_view name = last;
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
        name.remove_suffix(1);
    return is_greek_letter_name(name) ? last : std::string_view{};
}

// A letter as a meaning spells it: a Greek letter by its name ("μ0" is
// "mu0").
std::string spelled_letter(std::string_view text) {
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) >= 0x80) {
        const std::string head(text.substr(0, 2));
        if (std::string name = normalize_term(head); name != head)
            return name + std::string(text.substr(2));
    }
    return std::string(text);
}

// The one input of `spec` that the letter written at `token` stands for in
// textbooks, where no name of the capability's own calls it: the letter its
// meaning ends with, else, where the question writes the capability's name
// or a keyword of it (`named`), the one letter that every capability of the model whose
// meaning writes one gives an input of the same symbol ("n" of the sample
// size, which the sampling plan writes "items sampled n", also on the p
// chart's "items per sample"). A letter borrowed so says nothing of which
// capability is meant.
const pack::InputSpec* input_by_textbook_letter(const pack::EnginePack& pack,
                                                const pack::ProcedureSpec& spec,
                                                const QuestionToken& token, bool named,
                                                bool by_initials) {
    const std::string written = spelled_letter(token.text);
    const auto letter_of = [&](const pack::InputSpec& input) -> std::string {
        if (const std::string_view own = textbook_letter(input.meaning); !own.empty())
            return std::string(own);
        if (!named) return {};
        std::string shared;
        for (const pack::ProcedureSpec& other : pack.procedures)
            for (const pack::InputSpec& same : other.inputs) {
                if (same.symbol != input.symbol) continue;
                const std::string_view letter = textbook_letter(same.meaning);
                if (letter.empty()) continue;
                if (!shared.empty() && shared != letter) return {};
                shared = letter;
            }
        return shared;
    };
    const pack::InputSpec* found = nullptr;
    for (const pack::InputSpec& input : spec.inputs) {
        if (letter_of(input) != written) continue;
        if (found) return nullptr;
        found = &input;
    }
    return found || !by_initials ? found : input_by_initials(pack, spec, token, named);
}

// The input whose symbol the words ending at `last` write with spaces
// ("time in system" of time_in_system, "p bar" of p_bar).
const pack::InputSpec* input_by_spaced_symbol(const pack::ProcedureSpec& spec,
                                              const QuestionTokens& tokens, std::size_t last) {
    for (const pack::InputSpec& input : spec.inputs) {
        const std::vector<std::string> pieces = split_texts(unicode::to_lower(input.symbol), '_');
        // Two-word symbols ("available time") are the documented names'
        // own words, which the slot phrases read.
        if (pieces.size() < 3 || pieces.size() > last + 1) continue;
        const std::size_t first = last + 1 - pieces.size();
        bool same = true;
        for (std::size_t k = 0; k < pieces.size() && same; ++k)
            same = tokens[first + k].kind == TokenKind::Word && tokens[first + k].lower == pieces[k];
        if (same) return &input;
    }
    return nullptr;
}

}  // namespace

void read_named_values(ReaderState& state, const ReaderIndex& index,
                       const pack::ProcedureSpec& spec) {
    const QuestionTokens& tokens = state.tokens;
    if (tokens.size() < 3) return;
    // "C = 6 min. Tasks: A=2, B=3, C=1": a letter given two values labels
    // things; it is no textbook's initial of one input.
    std::unordered_map<std::string_view, int> written_for;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
        if (tokens[i].kind == TokenKind::Word && tokens[i].text.size() <= 3 && tokens[i + 1].text == "=")
            ++written_for[tokens[i].text];
    // "T = 7 days, L = 3 days": two letters standing for one input, one of
    // them the letter its own symbol opens (lead_time's "L"); the other
    // stands for it only by a word of its meaning ("time") and gives way,
    // naming no input.
    std::unordered_map<const pack::InputSpec*, std::vector<std::string_view>> letters_of;
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i)
        if (tokens[i].kind == TokenKind::Word && tokens[i].text.size() == 1 &&
            (tokens[i + 1].text == "=" || tokens[i + 1].text == ":"))
            if (const pack::InputSpec* by_textbook = input_by_textbook_letter(
                    state.pack, spec, tokens[i], state.reading.named, written_for[tokens[i].text] <= 1))
                if (std::ranges::find(letters_of[by_textbook], tokens[i].lower) == letters_of[by_textbook].end())
                    letters_of[by_textbook].push_back(tokens[i].lower);
    const auto gives_way = [&](const QuestionToken& letter, const pack::InputSpec& input) {
        const auto found = letters_of.find(&input);
        if (found == letters_of.end() || found->second.size() < 2 || input.symbol.empty()) return false;
        const auto own = [&](std::string_view l) { return l.front() == input.symbol.front(); };
        return std::ranges::count_if(found->second, own) == 1 && !own(letter.lower);
    };
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Word ||
            (tokens[i + 1].text != "=" && tokens[i + 1].text != ":") || state.used[i + 2])
            continue;
        const auto letter = state.notation_letters.find(tokens[i].lower);
        const pack::InputSpec* by_letter = input_by_letter(spec, tokens[i]);
        const pack::InputSpec* by_symbol = input_by_spaced_symbol(spec, tokens, i);
        // A documented name is read as its documents write it.
        if (by_symbol && writes_slot_phrase(index, spec.key, tokens, i)) by_symbol = nullptr;
        auto input = std::ranges::find_if(spec.inputs, [&](const pack::InputSpec& in) {
            return unicode::to_lower(in.symbol) == tokens[i].lower ||
                   (letter != state.notation_letters.end() && letter->second == in.symbol) ||
                   &in == by_letter || &in == by_symbol;
        });
        const std::size_t v = value_at(tokens, i + 2);
        if (input == spec.inputs.end())
            if (const pack::InputSpec* by_textbook =
                    input_by_textbook_letter(state.pack, spec, tokens[i], state.reading.named,
                                             written_for[tokens[i].text] <= 1);
                by_textbook && !gives_way(tokens[i], *by_textbook))
                input = spec.inputs.begin() + (by_textbook - spec.inputs.data());
        if (input == spec.inputs.end()) {
            // "daily demand 40 (sd = 8)": the spread of what the value
            // before names, placed by that name with the stated numbers.
            if (i > 0 && spread_in_aside(tokens, tokens.size(), i - 1) == v &&
                value_before_aside(tokens, i - 1) != i - 1)
                continue;
            const bool value = tokens[v].kind == TokenKind::Number ||
                               tokens[v].kind == TokenKind::List;
            // Another capability's symbol standing as the whole name; the
            // last word of a longer name ("order cost") is placed by context.
            const bool whole_name =
                i == 0 || tokens[i - 1].kind == TokenKind::Symbol ||
                (tokens[i - 1].kind == TokenKind::Word && is_value_neutral(tokens[i - 1].lower));
            if (index.symbols.contains(tokens[i].lower) && value && whole_name &&
                !names_a_slot(index, spec.key, tokens[i].lower)) {
                const WrittenNumber number =
                    tokens[v].kind == TokenKind::Number
                        ? written_number(tokens, tokens.size(), v, state.neighbours)
                        : WrittenNumber{NumberWriting::Plain, v, 0.0, tokens[v].text};
                if (!reads_as_number(number)) {
                    if (!list_follows(tokens, number)) leave_unread(state, number, v);
                    continue;
                }
                if (tokens[v].kind == TokenKind::List)
                    if (const std::optional<UnreadWriting> writing =
                            unclean_list_writing(tokens, v, v, state.neighbours))
                        state.reading.doubts.push_back(unread_list_doubt(writing->text));
                // "MTBF = 800 h": the number reads, with its time unit; it is
                // the name that no input of this capability takes.
                if (!number.rate_unit.empty()) state.unplaced_units.push_back(number.rate_unit);
                // A length of the page's own result counts in its inputs' unit.
                else if (!number.duration_unit.empty() &&
                         std::ranges::any_of(spec.outputs, [&](const pack::OutputSpec& out) {
                             return unicode::to_lower(out.symbol) == tokens[i].lower;
                         }))
                    state.unplaced_units.push_back(number.duration_unit);
                if (!number.bases.empty())
                    state.reading.doubts.push_back(unplaced_doubt(
                        typed_text(tokens, i, v - 1) + " " + number.with_bases));
                else
                    state.reading.doubts.push_back(
                        unplaced_doubt(typed_text(tokens, i, number.last)));
                mark_used(state, v, number.last);
                ++state.reading.unread;
            }
            continue;
        }
        if (longer_name_written(tokens, v, index, spec, *input)) continue;
        // "X-bar R: 25 subgroups": a letter closing the heading names the
        // page, and a number with a noun of its own counts that noun's
        // things, no value of the letter's input.
        if (tokens[v].kind == TokenKind::Number && closes_opening_heading(tokens, i + 1))
            if (const std::size_t last = written_number(tokens, tokens.size(), v, state.neighbours).last;
                counted_things_after(tokens, last) > last &&
                !read_unit_after(tokens, tokens.size(), last) &&
                !noun_names(noun_after(tokens, last, input_names(index, spec).known).name,
                            input_names(index, spec).inputs[input - spec.inputs.begin()]))
                continue;
        // "speed limit = 60", "market share = 0.3": an input's own name with
        // a noun of another thing is that thing's.
        if (names_another_thing(tokens, v, spec, input_names(index, spec), capability_fields(index, spec), index) ||
            names_another_quantity(
                another_quantity_words(tokens, v, input_names(index, spec)),
                own_names(*input, input_names(index, spec).inputs[static_cast<std::size_t>(input - spec.inputs.begin())]),
                input->meaning))
            continue;
        std::optional<GivenValue> value = named_value(state, *input, v);
        if (!value) continue;
        // A symbol written with spaces is a name of several words, all used.
        const std::size_t name_first =
            &*input == by_symbol ? i + 1 - split_texts(input->symbol, '_').size() : i;
        mark_used(state, name_first, v);
        place_stated(state, *input, std::move(*value), v, used_through(state, v));
    }
}

void read_slot_named_values(ReaderState& state, const ReaderIndex& index,
                            const pack::ProcedureSpec& spec) {
    const QuestionTokens& tokens = state.tokens;
    const auto found = index.slot_phrases.find(spec.key);
    if (found == index.slot_phrases.end()) return;
    const std::vector<SlotPhrase>& phrases = found->second;
    for (std::size_t m = 1; m + 1 < tokens.size(); ++m) {
        const QuestionToken& mark = tokens[m];
        const bool states = mark.text == "=" || mark.text == ":" || mark.lower == "is" ||
                            mark.lower == "of";
        const std::size_t v = value_at(tokens, m + 1);
        if (!states || state.used[v] || state.used[m - 1] || tokens[v].kind == TokenKind::Symbol)
            continue;
        // The longest documented name written right before the mark, when it
        // names one input only.
        std::size_t longest = 0;
        std::vector<const std::string*> named;
        for (const SlotPhrase& phrase : phrases) {
            const std::size_t n = phrase.words.size();
            if (n > m || n < longest) continue;
            bool same = true;
            for (std::size_t k = 0; k < n && same; ++k)
                same = tokens[m - n + k].kind == TokenKind::Word &&
                       tokens[m - n + k].lower == phrase.words[k];
            if (!same) continue;
            if (n > longest) named.clear();
            longest = n;
            if (std::ranges::find_if(named, [&](const std::string* s) { return *s == phrase.input; }) ==
                named.end())
                named.push_back(&phrase.input);
        }
        if (named.size() != 1) continue;
        const auto input = std::ranges::find_if(
            spec.inputs, [&](const pack::InputSpec& in) { return in.symbol == *named.front(); });
        if (input == spec.inputs.end()) continue;
        if (longer_name_written(tokens, v, index, spec, *input)) continue;
        // "speed limit = 60", "market share = 0.3": an input's own name with
        // a noun of another thing is that thing's.
        if (names_another_thing(tokens, v, spec, input_names(index, spec), capability_fields(index, spec), index) ||
            names_another_quantity(
                another_quantity_words(tokens, v, input_names(index, spec)),
                own_names(*input, input_names(index, spec).inputs[static_cast<std::size_t>(input - spec.inputs.begin())]),
                input->meaning))
            continue;
        std::optional<GivenValue> value = named_value(state, *input, v);
        if (!value) continue;
        mark_used(state, m - longest, v);
        place_stated(state, *input, std::move(*value), v, used_through(state, v));
    }
}

// Whether the number at `first`, left unread only for the bound before it
// ("at most 4", "no more than 4"), is the most a value may be, on a
// capability with an input that is itself such a bound. A bound written as a
// named value's ("capacity = at most 4") qualifies that value and is never
// read as it.
bool bounded_by_an_input(const QuestionTokens& tokens, std::size_t first,
                         const WrittenNumber& number, const pack::ProcedureSpec& spec) {
    const std::size_t bound = upper_bound_before(tokens, first);
    if (bound == 0 || number.last != first || tokens[first].kind != TokenKind::Number) return false;
    if (first > bound) {
        const QuestionToken& before = tokens[first - bound - 1];
        if (before.kind == TokenKind::Symbol && (before.text == "=" || before.text == ":"))
            return false;
    }
    // "up to 4 customers per hour leave": a bound on how many come or go in a
    // time bounds a rate, never the most the system holds at once, whether
    // or not the things counted are written between.
    if (!rate_unit_after(std::span<const QuestionToken>(tokens), first).empty()) return false;
    // "a waiting room for at most 5", "at most 6 customers waiting": a bound
    // on those who wait is not the most the system holds, which counts the
    // one in service too.
    // The words of the bound's own phrase, up to four either side within its
    // clause; before it, "queue" is the model's own name ("M/M/1 queue with
    // room for at most 4"), after it the place counted ("at most 6 in the
    // queue").
    static constexpr std::array<std::string_view, 4> WAITING = {"wait", "waiting", "waits",
                                                                "queued"};
    static constexpr std::array<std::string_view, 2> QUEUE = {"queue", "line"};
    const auto in_phrase = [&](std::size_t t) { return tokens[t].kind != TokenKind::Symbol; };
    for (std::size_t t = first - bound, n = 0; t-- > 0 && n < 4 && in_phrase(t); ++n)
        if (in_table(WAITING, tokens[t].lower)) return false;
    for (std::size_t t = first + 1, n = 0; t < tokens.size() && n < 4 && in_phrase(t); ++t, ++n)
        if (in_table(WAITING, tokens[t].lower) || in_table(QUEUE, tokens[t].lower)) return false;
    return std::ranges::any_of(spec.inputs, is_upper_bound);
}

// The input of `spec` whose meaning opens with `end` ("lowest possible
// demand"), or none.
const pack::InputSpec* input_opening_with(const pack::ProcedureSpec& spec, std::string_view end) {
    const auto found = std::ranges::find_if(spec.inputs, [&](const pack::InputSpec& input) {
        const std::vector<std::string> words = phrase_words(unicode::to_lower(input.meaning));
        return !words.empty() && words.front() == end;
    });
    return found == spec.inputs.end() ? nullptr : &*found;
}

// Gives the ends of a range written from `first` to `last` to the inputs
// that are the lowest and highest possible value, where the capability takes
// both and neither holds a value yet.
bool place_ends(ReaderState& state, const pack::ProcedureSpec& spec, std::size_t first,
                std::size_t last, std::size_t low_at, std::size_t high_at) {
    const pack::InputSpec* low = input_opening_with(spec, "lowest");
    const pack::InputSpec* high = input_opening_with(spec, "highest");
    if (!low || !high || state.placed.contains(low->symbol) || state.placed.contains(high->symbol))
        return false;
    mark_used(state, first, last);
    place_stated(state, *low, GivenValue::real(state.tokens[low_at].value), low_at, low_at);
    place_stated(state, *high, GivenValue::real(state.tokens[high_at].value), high_at, high_at);
    return true;
}

// "demand is uniformly distributed between 50 and 150" (or "between 150 and
// 50", "from 50 to 150"): a range written whole gives its lower end to the
// input that is the lowest possible value and its upper end to the highest,
// where the capability takes both; on any other it stays unread.
bool place_range_ends(ReaderState& state, const pack::ProcedureSpec& spec, std::size_t first,
                      const WrittenNumber& number) {
    const QuestionTokens& tokens = state.tokens;
    if (first == 0 || number.last != first + 2 || tokens[first].kind != TokenKind::Number ||
        tokens[first + 2].kind != TokenKind::Number)
        return false;
    const std::string_view opening = tokens[first - 1].lower;
    const std::string_view joint = tokens[first + 1].lower;
    const double a = tokens[first].value;
    const double b = tokens[first + 2].value;
    // Between two ends either may come first; from one to another is a range
    // only rising, as a change may run from a value to a lower one.
    const bool range = (opening == "between" && joint == "and" && a != b) ||
                       (opening == "from" && joint == "to" && a < b);
    if (!range) return false;
    return place_ends(state, spec, first - 1, number.last, a < b ? first : first + 2,
                      a < b ? first + 2 : first);
}

// "Is it within +/- 4 MAD?", "limits ±3 sigma": a value written with both
// signs is the width of limits on either side, the value of the one input
// that is such a control limit or width (neither an upper nor a lower one);
// on any other it stays unread.
bool place_limit_width(ReaderState& state, const pack::ProcedureSpec& spec, std::size_t first,
                       const WrittenNumber& number) {
    const QuestionTokens& tokens = state.tokens;
    if (number.last != first || tokens[first].kind != TokenKind::Number || tokens[first].value <= 0)
        return false;
    const auto mark = [&](std::size_t k, std::string_view text) {
        return tokens[k].kind == TokenKind::Symbol && tokens[k].text == text;
    };
    std::size_t opens = first;
    if (first >= 1 && (mark(first - 1, "\u00b1")))
        opens = first - 1;
    else if (first >= 3 && mark(first - 3, "+") && mark(first - 2, "/") && mark(first - 1, "-") &&
             !tokens[first - 2].spaced && !tokens[first - 1].spaced)
        opens = first - 3;
    // Written as the value of a name ("shift = ±1"), the signs qualify that
    // value and say nothing of a width.
    if (opens == first || (opens > 0 && (mark(opens - 1, "=") || mark(opens - 1, ":"))))
        return false;
    const pack::InputSpec* width = nullptr;
    for (const pack::InputSpec& input : spec.inputs) {
        const std::vector<std::string> words = phrase_words(unicode::to_lower(input.meaning));
        const auto has = [&](std::string_view w) { return std::ranges::find(words, w) != words.end(); };
        if (!is_number_type(input.type) || !(has("limit") || has("limits")) || has("upper") ||
            has("lower"))
            continue;
        if (width) return false;
        width = &input;
    }
    if (!width || state.placed.contains(width->symbol)) return false;
    mark_used(state, opens, first);
    place_stated(state, *width, GivenValue::real(tokens[first].value), first, first);
    return true;
}

// The verbs a story writes for the nouns of an input's name ("customers
// arrive at 20 per hour" of the arrival rate, "the teller serves 25" of the
// service rate, "machines fail" of the failure rate): the noun's stem with
// the verb's ending, added to the input's words.
void add_verbs_of_nouns(TermSet& words) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> ENDINGS = {{
        {"ival", "ive"}, {"vice", "ve"}, {"lure", "l"}}};
    std::vector<std::string> verbs;
    for (const std::string& word : words)
        for (const auto& [noun, verb] : ENDINGS)
            if (word.size() > noun.size() + 2 && word.ends_with(noun))
                verbs.push_back(word.substr(0, word.size() - noun.size()) + std::string(verb));
    // Machines failing come to be repaired as customers arrive to be served:
    // "machines fail at 3 per hour" beside mechanics is the arrival rate.
    if (words.contains("arrival")) verbs.emplace_back("fail");
    for (const std::string& verb : verbs) {
        insert_term(words, verb);
        // "are served", "arrived", "arriving"
        const std::string stem = verb.ends_with('e') ? verb.substr(0, verb.size() - 1) : verb;
        insert_term(words, stem + "ed");
        insert_term(words, stem + "ing");
    }
}

// The verbs a story writes for a noun of an input's name that share no stem
// with it: those of a repair ("fixing it takes 24 hours"), of the demand ("we
// sell 1440 a year") and of the lead time ("the supplier delivers in 7 days").
void add_words_of_meaning(TermSet& words) {
    static constexpr std::array<std::pair<std::string_view, std::array<std::string_view, 8>>, 3> TOLD = {{
        {"repair", {"fix", "fixes", "fixed", "fixing", "mend", "mends", "mended", "mending"}},
        {"demand", {"sell", "sells", "sold", "selling", "", "", "", ""}},
        {"lead", {"deliver", "delivers", "delivered", "delivering", "", "", "", ""}},
    }};
    std::vector<std::string> told;
    for (const auto& [noun, verbs] : TOLD)
        if (words.contains(normalize_term(noun)))
            for (std::string_view verb : verbs)
                if (!verb.empty()) told.push_back(normalize_term(verb));
    for (const std::string& word : told)
        insert_term(words, word);
}

namespace {

// "M/M/1 queue: 8 customers arrive per hour ...": words before a colon that
// only name the capability, by its name, a keyword or a notation, title what
// follows; they name no value, and the story after them is read as a
// sentence of its own. A heading with words of its own ("c chart limits
// with average: defects per unit: 9") names its value.
bool after_capability_heading(const QuestionTokens& tokens, const ReaderIndex& index,
                              const pack::ProcedureSpec& spec, std::size_t first) {
    std::size_t colon = first;
    while (colon > 0 && is_currency_sign(tokens[colon - 1]))
        --colon;
    if (colon < 2 || tokens[--colon].text != ":") return false;
    std::vector<std::string> naming = phrase_words(unicode::to_lower(spec.name.view()));
    for (const std::string& keyword : spec.keywords)
        std::ranges::copy(phrase_words(unicode::to_lower(keyword)), std::back_inserter(naming));
    std::vector<std::string> words;
    bool notation = false;
    for (std::size_t k = sentence_first(tokens, colon); k < colon; ++k) {
        if (tokens[k].kind == TokenKind::Number) {
            const std::optional<std::size_t> name = name_notation_at(tokens, k, index.name_notations);
            if (!name) return false;
            notation = true;
            k = *name;
        } else if (tokens[k].kind == TokenKind::Word) {
            for (const std::string& piece : phrase_words(tokens[k].lower)) {
                if (std::ranges::find(naming, piece) == naming.end()) return false;
                words.push_back(piece);
            }
        } else if (tokens[k].kind != TokenKind::Symbol) {
            return false;
        }
    }
    return notation || writes_capability_name(words, spec);
}

// Whether the number at `at`, before a colon, closes a run of values each
// after its name ("usl 10.5 lsl 9.5 mean 10.1 sd 0.12:"): a value too, not
// the number of a heading ("Line 4:").
bool closes_named_values(const QuestionTokens& tokens, std::size_t at, const TermSet& input_words) {
    for (std::size_t k = at - 1; k-- > 0;) {
        if (tokens[k].kind == TokenKind::Symbol && tokens[k].text != ",") return false;
        if (tokens[k].kind == TokenKind::Number && k > 0 && tokens[k - 1].kind == TokenKind::Word &&
            input_words.contains(normalize_term(tokens[k - 1].lower)))
            return true;
    }
    return false;
}

// "the 3 tellers together serve 24 per hour", "the bank serves 24 per hour
// with 3 tellers": the servers' total, never one server's rate. Each serves
// its share where the count it is shared by is the one placed; else the
// rate is left for the user to give.
void share_servers_total(ReaderState& state, const pack::ProcedureSpec& spec) {
    const QuestionTokens& tokens = state.tokens;
    for (const pack::InputSpec& input : spec.inputs) {
        const auto from = state.placed_from.find(input.symbol);
        const auto held = state.placed.find(input.symbol);
        if (from == state.placed_from.end() || held == state.placed.end()) continue;
        const std::size_t at = from->second.first;
        if (at >= tokens.size() || tokens[at].kind != TokenKind::Number) continue;
        const std::optional<ServedTogether> together = served_together(tokens, at);
        if (!together || !rate_of_one_server(input)) continue;
        const auto servers = std::ranges::find_if(spec.inputs, [](const pack::InputSpec& i) { return counts_servers(i); });
        const auto counted = servers == spec.inputs.end() ? state.placed_from.end() : state.placed_from.find(servers->symbol);
        const std::string written = typed_text(tokens, at, from->second.second);
        if (together->count && counted != state.placed_from.end() && counted->second.first == *together->count &&
            tokens[*together->count].value >= 1) {
            const double count = tokens[*together->count].value;
            const double value = tokens[at].value / count;
            held->second = coerce::GivenValue::real(value);
            state.reading.derived.push_back(fmt::format("{} = {} / {} = {}", input.symbol, tokens[at].text,
                                                        tokens[*together->count].text, value));
            continue;
        }
        state.placed.erase(held);
        state.placed_from.erase(from);
        state.reading.doubts.push_back("'" + written +
                                       "' is what the servers serve together, not the rate of one server");
        ++state.reading.unread;
    }
}

}  // namespace

void read_stated_numbers(ReaderState& state, const ReaderIndex& index,
                         const pack::ProcedureSpec& spec) {
    const QuestionTokens& tokens = state.tokens;
    TermSet every_input_word;
    for (const pack::InputSpec& input : spec.inputs)
        every_input_word.merge(input_words(input));
    // A noun an input's meaning writes only as a label ("forecast for period
    // 1") names no input where a number labels it in the question too.
    TermSet naming_words = every_input_word;
    for (const pack::InputSpec& input : spec.inputs)
        for (const std::string& noun : labelled_nouns(input))
            naming_words.erase(noun);
    const InputNames& names = input_names(index, spec);
    // A question that writes no list, nor a run of numbers left unread, tells
    // the values of one period only.
    const std::size_t unread_before = state.unread_numbers.size();
    bool one_period =
        state.lists.empty() && state.unread_lists == 0 &&
        std::ranges::none_of(tokens, [](const QuestionToken& t) { return t.kind == TokenKind::List; }) &&
        std::ranges::none_of(spec.inputs, [&](const pack::InputSpec& input) {
            return is_list_type(input.type) && state.placed.contains(input.symbol);
        });
    const ResultNames& result_names = own_results(index, spec);
    const std::vector<WeightedField>& own_fields = capability_fields(index, spec);
    // The symbols of the inputs of one number and their pieces ("sd" of
    // "sd_demand"), which a word before a colon may write.
    TermSet own_symbols;
    for (const pack::InputSpec& input : spec.inputs)
        if (is_number_type(input.type)) extend_symbol_words(own_symbols, input.symbol);
    // Only a value of a later sentence is taken back or restated.
    const std::size_t opening_end = first_sentence_end(tokens);
    std::vector<StatedNumber> values;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const bool exponent = t > 0 && tokens[t - 1].kind == TokenKind::Symbol &&
                              tokens[t - 1].text == "^";
        if (state.used[t] || exponent) continue;
        if (const std::optional<WrittenNumber> foreign = foreign_number(tokens, t)) {
            leave_unread(state, *foreign, t);
            t = foreign->last;
            continue;
        }
        if (tokens[t].kind != TokenKind::Number) continue;
        // "M/M/1": a capability's name, whichever capability is read.
        if (const std::optional<std::size_t> name = name_notation_at(tokens, t, index.name_notations)) {
            mark_used(state, t, *name);
            t = *name;
            continue;
        }
        // "In 2025 demand was 1000": the year sets a time, it is no value.
        if (names_a_year(tokens, t)) {
            state.used[t] = true;
            continue;
        }
        if (name_index_at(tokens, tokens.size(), t)) {
            state.used[t] = true;
            if (t + 1 < tokens.size() && is_ordinal_suffix(tokens, t + 1)) state.used[++t] = true;
            while (t + 1 < tokens.size() && is_owner_mark(tokens, t + 1))
                state.used[++t] = true;
            continue;
        }
        if (label_index_at(tokens, tokens.size(), t)) {
            state.used[t] = true;
            continue;
        }
        // "Line 4:" numbers what follows; "sd 20:" states the value of the
        // input of one number whose symbol the word writes.
        if (closes_heading(tokens, t) && !own_symbols.contains(normalize_term(tokens[t - 1].lower)) &&
            !closes_named_values(tokens, t, every_input_word)) {
            mark_used(state, t, t + 1);
            ++t;
            continue;
        }
        if (only_labels(tokens, t, every_input_word, index)) {
            state.used[t] = true;
            continue;
        }
        // "15 (or 30)": a second value the writer has not chosen between is
        // doubted as the alternative it is; the value before it keeps its place.
        if (const auto alternative = alternative_in_aside(tokens, t)) {
            state.reading.doubts.push_back(*alternative);
            ++state.reading.unread;
            state.used[t] = true;
            continue;
        }
        WrittenNumber number = written_number(tokens, tokens.size(), t, state.neighbours);
        const std::size_t first = t;
        t = number.last;
        // "We inspected 7 samples": the length of a list read, told again.
        if (counts_a_placed_list(state, spec, first)) {
            mark_used(state, first, number.last);
            continue;
        }
        if (reads_as_number(number)) {
            values.push_back(stated_number(tokens, first, std::move(number), names));
            name_results(values.back(), tokens, result_names, index.quantity_names, names, spec);
            values.back().of_another_quantity =
                !values.back().spread_of_named &&
                (named_as_another_quantity(tokens, first, names.known, index.neighbours_own_words.at(spec.key)) ||
                 // "forecast 3 periods ahead": a noun after the number that
                 // names an input names it over the words before; a result's
                 // name keeps the doubt a result's value has, and a rate's the
                 // doubt of a rate beside a length of time. A serving verb
                 // stating a rate ("the crew loads 4 per hour") is no name,
                 // whatever input elsewhere its word names ("loads").
                 (!values.back().noun && !values.back().names_result && !named_as_rate(tokens, first) &&
                  !values.back().served &&
                  written_as_another_inputs_name(tokens, first, spec, names, state.pack.procedures, index)));
            // "c chart: 9", "p chart: 0.04, ...": a value standing alone after
            // the heading is the one the heading's words name; only a value
            // the words after it tell of ("8 customers arrive") is read by
            // those words alone.
            const bool titled = t + 1 < tokens.size() && tokens[t + 1].kind == TokenKind::Word &&
                                after_capability_heading(tokens, index, spec, first);
            if (titled)
                std::erase_if(values.back().context,
                              [](const ContextWord& w) { return w.position < 0; });
            // "Sorry, 10 hours.", "We now repair in 10 hours.": the value of a
            // later sentence that only takes back, or says what a quantity now
            // is, replaces the value written before it and goes on no open
            // input.
            values.back().of_another_thing =
                (named_by_foreign_word(tokens, first, names) ||
                 names_another_thing(tokens, first, spec, names, own_fields, index) ||
                 names_another_quantity(values.back().part_or_bound, names.known)) &&
                !titled && !values.back().spread_of_named;
            values.back().states_nothing = labels_one(tokens, first, t, naming_words) ||
                                           in_relative_clause(tokens, first) ||
                                           values.back().of_another_thing ||
                                           in_aside(tokens, first) ||
                                           (first > opening_end &&
                                            (sentence_only_takes_back(tokens, first) ||
                                             restates_another_quantity(tokens, names, first) ||
                                             taken_back_inputs(state, spec, names, first).inputs.size() == 1 ||
                                             now_restates_given(state, spec, names, first).has_value()));
        } else if (bounded_by_an_input(tokens, first, number, spec)) {
            // "at most 4 customers in the system": the bound itself, where the
            // capability takes one; unread everywhere else.
            values.push_back(stated_number(
                tokens, first,
                WrittenNumber{NumberWriting::Plain, first, tokens[first].value, tokens[first].text},
                names));
            values.back().upper_bound = true;
        } else if (!place_range_ends(state, spec, first, number) &&
                   !place_limit_width(state, spec, first, number)) {
            leave_unread(state, number, first);
        }
    }
    // "demand was 170 and 180" left unread tells two periods all the same.
    const auto tells_more_than_one = [&](std::size_t first) {
        for (std::size_t k = first + 1; k < tokens.size(); ++k) {
            if (tokens[k].kind == TokenKind::Number || tokens[k].kind == TokenKind::List) return true;
            if (tokens[k].kind != TokenKind::Word || !is_joining_word(tokens[k])) return false;
        }
        return false;
    };
    one_period = one_period && std::ranges::none_of(state.unread_numbers.begin() + static_cast<std::ptrdiff_t>(unread_before),
                                                    state.unread_numbers.end(), tells_more_than_one);
    if (one_period)
        for (StatedNumber& n : values) {
            n.names_result = n.result_of_one_period;
            // Of one period only, the latest is also the first.
            n.named_latest = false;
        }
    // "holding cost = 25% of the item cost, item cost = 20 dollars": the
    // value of a share's base stated apart goes on no input the share is of.
    if (const auto bases = share_base_names(tokens); !bases.empty()) {
        std::vector<std::size_t> all(std::min(spec.inputs.size(), names.inputs.size()));
        std::iota(all.begin(), all.end(), std::size_t{0});
        for (StatedNumber& n : values) {
            const ShareBase* base = named_as_share_base(tokens, n.token, bases);
            if (!base) continue;
            n.base_stated_apart = true;
            if (base->share) n.share_owner = named_input(tokens, *base->share, names, all);
        }
    }
    std::vector<std::size_t> inputs;
    std::vector<TermSet> words;
    for (std::size_t i = next_number_input(spec.inputs, state.placed, 0); i < spec.inputs.size();
         i = next_number_input(spec.inputs, state.placed, i + 1)) {
        inputs.push_back(i);
        words.push_back(input_words(spec.inputs[i]));
        add_verbs_of_nouns(words.back());
        if (i < names.inputs.size()) add_abbreviations(tokens, names.inputs[i], words.back());
    }

    std::vector<std::vector<float>> scores =
        repeat_row(std::vector<float>(inputs.size(), 0.0f), values.size());
    const auto score_of = [&](const StatedNumber& n, std::size_t c) {
        const pack::InputSpec& input = spec.inputs[inputs[c]];
        const double number = n.number.value;
        if (!unit_suits(dimensioned_kind(state.pack, input.kind), n.unit, n.time_basis_unit) ||
            (input.type == "integer" && (!is_whole(number) || n.percent)) ||
            (n.percent && !takes_percent(input)) || !may_take(n, spec, inputs[c], words[c], names))
            return 0.0f;
        return context_score(context_for(n, input),
                             n.noun ? named_words(words[c], names.inputs[inputs[c]]) : words[c],
                             index.idf);
    };
    for (std::size_t r = 0; r < values.size(); ++r)
        for (std::size_t c = 0; c < inputs.size(); ++c) {
            scores[r][c] = score_of(values[r], c);
        }
    // "hourly failure rate 0.0025" beside the availability: a result's value
    // goes on no input, but where the input its other words name is a length
    // of time, it is doubted as the rate it is, as a rate placed there is.
    std::vector<std::pair<std::size_t, std::size_t>> result_rates;  // value, input
    for (std::size_t r = 0; r < values.size(); ++r) {
        if (!values[r].names_result || !named_as_rate(tokens, values[r].token)) continue;
        StatedNumber unnamed = values[r];
        unnamed.names_result = false;
        float best = 0.0f;
        std::optional<std::size_t> column;
        for (std::size_t c = 0; c < inputs.size(); ++c)
            if (const float score = score_of(unnamed, c); score > best) {
                best = score;
                column = c;
            }
        if (column && duration_or_rate(spec.inputs[inputs[*column]]) == std::optional<bool>(false))
            result_rates.emplace_back(r, inputs[*column]);
    }
    // "time 500" beside a time t and a "failure-free time": a name written
    // whole right before the value is the one meant, over inputs whose names
    // only share a word of it; of several, the longest.
    for (std::size_t r = 0; r < values.size(); ++r) {
        // "station 3 time = 45": a name numbered inside is no whole name; a
        // name opens after the "and" that joins it to the value before
        // ("arrival rate 10 and time in system 0.5").
        std::size_t k = values[r].token;
        while (k > 0 && (tokens[k - 1].kind == TokenKind::Word || is_one_of(tokens[k - 1], "=:$")) &&
               tokens[k - 1].lower != "and")
            --k;
        if (k > 0 && tokens[k - 1].kind == TokenKind::Number) continue;
        const TermSet written = written_name_terms(tokens, values[r].token);
        std::vector<std::size_t> whole(inputs.size(), 0);
        for (std::size_t c = 0; c < inputs.size(); ++c)
            if (scores[r][c] > 0.0f && inputs[c] < names.inputs.size())
                whole[c] = whole_name_written(written, names.inputs[inputs[c]]);
        const std::size_t longest = whole.empty() ? 0 : std::ranges::max(whole);
        if (longest == 0 || std::ranges::count(whole, longest) != 1) continue;
        for (std::size_t c = 0; c < inputs.size(); ++c)
            if (whole[c] < longest) scores[r][c] = 0.0f;
    }
    // "holding cost = 6. Correction: holding cost = 8.": a later sentence that
    // takes back names by its words the input an earlier value's words name
    // most; that earlier value is the one taken back and goes on no input.
    std::vector<std::size_t> retracted;
    for (std::size_t later = 0; later < values.size(); ++later) {
        const std::size_t at = values[later].token;
        if (at <= opening_end || values[later].states_nothing || !sentence_takes_back(tokens, at)) continue;
        const auto best = std::ranges::max_element(scores[later]);
        if (best == scores[later].end() || *best <= 0.0f) continue;
        const std::size_t opens = sentence_first(tokens, at);
        for (std::size_t r = 0; r < later && values[r].token < opens; ++r) {
            const auto own = std::ranges::max_element(scores[r]);
            if (*own <= 0.0f || own - scores[r].begin() != best - scores[later].begin()) continue;
            std::ranges::fill(scores[r], 0.0f);
            retracted.push_back(r);
        }
    }
    // "lead time 9, ... P.S. What if lead time = 5.2?": a value of a later
    // sentence telling another case never outbids one of the question's own
    // case for the input both name most; the first value keeps its place and
    // the scenario's is a second value of it.
    // "MTTR = 12 hours. Suppose repairs took 10 hours.", "Last year repairs
    // took 25 hours.": a value of another case or of the past whose sentence
    // names a given input by the words of its meaning is a second value of
    // that input, never a value of an open one.
    std::vector<std::size_t> scenario;
    std::vector<std::size_t> supposed;  // of them, those whose own case gives no value
    std::vector<std::size_t> dated;     // and those of a time before the question's own
    // "Last year the desired profit was 3000. Break-even point with ...": an
    // opening sentence dated before the question's own values, written after
    // it, gives no input a value either; the question's own values may be
    // named ("fixed costs = 10000") or told as a story ("Order cost $50,
    // holding cost $6 per unit per year.") alike.
    // "Last year the demand was 1000, and the holding cost is 5.": a later
    // sentence's dating reaches only the clause it is written in.
    const auto dated_sentence_value = [&](std::size_t at, bool opening = false) {
        return sentence_dates_past(tokens, at, opening) &&
               (state.clause_dating.empty() || clause_dating_at(state.clause_dating, at) != UNDATED);
    };
    const auto own_value_at = [&](std::size_t at) {
        return at > opening_end && !dated_sentence_value(at) && !sentence_tells_other_case(tokens, at);
    };
    const bool own_values_after =
        std::ranges::any_of(state.placed_from, [&](const auto& from) { return own_value_at(from.second.first); }) ||
        std::ranges::any_of(std::views::iota(std::size_t{0}, values.size()), [&](std::size_t r) {
            return !values[r].states_nothing && own_value_at(values[r].token) &&
                   std::ranges::any_of(scores[r], [](float s) { return s > 0.0f; });
        });
    // "previous service rate = 5", "outdated MTTR: 30": a value whose own
    // name dates it is the history of that input as well, where no input's
    // own name writes the dating word ("forecast for the previous period").
    const auto dated_by_name = [&](std::size_t at) {
        const std::optional<std::size_t> dating = dating_word_of_name(tokens, at);
        return dating && !names.known.contains(normalize_term(tokens[*dating].lower));
    };
    // "Last year the annual demand was 1000, the ordering cost is 100 ...":
    // a clause dated before the question's time dates its own values only,
    // where no later sentence is dated whole (which tells its values apart
    // below).
    const auto dated_by_clause = [&](std::size_t at) {
        const std::size_t dating = clause_dating_at(state.clause_dating, at);
        return dating != UNDATED && !dating_word_named(tokens, dating, names.known) &&
               !(at > opening_end && dated_sentence_value(at));
    };
    // "Last month 500 units were inspected and 21 defects were found": what
    // was seen or done then is the question's data, where no value of the
    // question's own time is written for the input it names; a value told
    // only as what an input then was ("the holding cost was 6") stays dated.
    const auto top_input = [&](std::size_t r) -> std::optional<std::size_t> {
        const auto top = std::ranges::max_element(scores[r]);
        if (top == scores[r].end() || *top <= 0.0f) return std::nullopt;
        return static_cast<std::size_t>(top - scores[r].begin());
    };
    const auto observed_own = [&](std::size_t r) {
        const std::size_t at = values[r].token;
        const std::optional<std::size_t> column = top_input(r);
        if (!column || !told_as_observed(tokens, at)) return false;
        for (std::size_t other = 0; other < values.size(); ++other)
            if (other != r && !values[other].states_nothing && top_input(other) == column &&
                clause_dating_at(state.clause_dating, values[other].token) == UNDATED &&
                !sentence_dates_past(tokens, values[other].token, true))
                return false;
        std::size_t end = at;
        while (end < tokens.size() && !is_sentence_end(tokens[end]))
            ++end;
        const std::size_t opens = sentence_first(tokens, at);
        return !given_named_between(state, spec, names, at, opens, opens, end);
    };
    // "periods ahead was 4 last year and is 3 now", "Last year the review
    // period was 14 days; now it is 7 days.": the next clause, of the
    // question's own time and naming nothing of its own, states the dated
    // value's input for now.
    const auto hand_to_now = [&](std::size_t r) {
        const std::size_t later = r + 1;
        if (later >= values.size() || values[later].states_nothing) return;
        const std::size_t at = values[later].token;
        if (clause_dating_at(state.clause_dating, at) != UNDATED) return;
        const auto word = [&](std::size_t k, std::string_view text) {
            return tokens[k].kind == TokenKind::Word && tokens[k].lower == text;
        };
        bool now = false;
        bool named = false;
        for (std::size_t k = values[r].number.last + 1; k < at; ++k) {
            if (is_sentence_end(tokens[k]) && tokens[k].text != ";") return;
            if (tokens[k].text == "," || tokens[k].text == ";" || word(k, "and") || word(k, "but")) {
                named = false;
                continue;
            }
            if (word(k, "now")) now = true;
            else if (tokens[k].kind == TokenKind::Word && !is_stop_word(tokens[k].lower) &&
                     !is_value_stating_verb(tokens[k].lower))
                named = true;
        }
        for (std::size_t k = values[later].number.last + 1; k < tokens.size() && k <= values[later].number.last + 4; ++k) {
            if (is_sentence_end(tokens[k]) || tokens[k].text == ",") break;
            now = now || word(k, "now");
        }
        if (now && !named) scores[later] = scores[r];
    };
    // "Last month's demand was 130 and last month's forecast was 120 ... this
    // month's forecast?": where the capability computes a result period by
    // period from the first period's value, the one period a question tells
    // of is that first one, however it dates it: its values are the data,
    // the observation and the first period's value, no history of them.
    const bool from_first_period =
        one_period && std::ranges::any_of(std::views::iota(std::size_t{0}, spec.inputs.size()),
                                          [&](std::size_t i) { return first_of_results(result_names, i); });
    const auto of_first_period = [&](std::size_t r) {
        const std::optional<std::size_t> column = top_input(r);
        return from_first_period && (!column || first_of_results(result_names, inputs[*column]));
    };
    for (std::size_t r = 0; r < values.size(); ++r) {
        const std::size_t at = values[r].token;
        if (of_first_period(r)) continue;
        const bool dated_opening = own_values_after && at <= opening_end && dated_sentence_value(at, true);
        // A clause dates its value whatever input its words name, a given
        // one too ("prior-year demand = 1000, demand = 1200").
        const bool by_clause = dated_by_clause(at);
        if (values[r].states_nothing || (!dated_opening && !dated_by_name(at) && !by_clause) ||
            (!by_clause && std::ranges::none_of(scores[r], [](float s) { return s > 0.0f; })) ||
            observed_own(r))
            continue;
        hand_to_now(r);
        std::ranges::fill(scores[r], 0.0f);
        scenario.push_back(r);
        dated.push_back(r);
    }
    // "For our other product the carrying cost is 7.5.", "our competitor's
    // demand = 1500": a value told as another's fills none of the question's
    // own inputs; where an input has a value of its own, that one stands.
    std::vector<std::size_t> others;
    for (std::size_t r = 0; r < values.size(); ++r) {
        if (values[r].states_nothing) continue;
        const std::optional<std::size_t> owner = other_owner_word(tokens, values[r].token);
        if (!owner || names.known.contains(normalize_term(tokens[*owner].lower))) continue;
        std::ranges::fill(scores[r], 0.0f);
        scenario.push_back(r);
        others.push_back(r);
    }
    // "Previously, the MTBF was 759 hours. MTTR is 39 hours.": a number its
    // name placed from such an opening sentence is that history too.
    for (const pack::InputSpec& input : spec.inputs) {
        const auto from = state.placed_from.find(input.symbol);
        if (!own_values_after || !is_number_type(input.type) || from == state.placed_from.end() ||
            from->second.first > opening_end || !dated_sentence_value(from->second.first, true))
            continue;
        state.reading.doubts.push_back(dated_value_doubt(tokens, from->second.first, from->second.second));
        ++state.reading.unread;
        state.placed.erase(input.symbol);
        state.placed_from.erase(from);
    }
    for (std::size_t later = 0; later < values.size(); ++later) {
        const std::size_t at = values[later].token;
        if (at <= opening_end || values[later].states_nothing) continue;
        const bool other_case = sentence_tells_other_case(tokens, at);
        if (!other_case && (!dated_sentence_value(at) || observed_own(later))) continue;
        const auto best = std::ranges::max_element(scores[later]);
        const std::size_t opens = sentence_first(tokens, at);
        // "P.S. what if units were 2000?": a supposed case naming whole only
        // inputs the question leaves empty supposes a value of one of them,
        // no second value of a given input whatever the scores say.
        const auto given = [&](std::size_t input) {
            if (state.placed.contains(spec.inputs[input].symbol)) return true;
            for (std::size_t r = 0; r < later; ++r) {
                if (values[r].token >= opens || sentence_tells_other_case(tokens, values[r].token)) continue;
                const auto top = std::ranges::max_element(scores[r]);
                if (top != scores[r].end() && *top > 0.0f &&
                    inputs[static_cast<std::size_t>(top - scores[r].begin())] == input)
                    return true;
            }
            return false;
        };
        // "Minimum number of stations if the total task time is 180
        // seconds?": the condition a result is asked under gives an open
        // input the value it is asked with.
        const bool asked_with = other_case && asks_under_condition(tokens, at);
        if (other_case && sentence_supposes(tokens, at) && !asked_with &&
            supposes_only_open(state, spec, names, opens, given)) {
            std::ranges::fill(scores[later], 0.0f);
            scenario.push_back(later);
            supposed.push_back(later);
            continue;
        }
        std::optional<std::string> of;
        if (other_case && best != scores[later].end() && *best > 0.0f) {
            const std::size_t column = static_cast<std::size_t>(best - scores[later].begin());
            const bool own_case = std::ranges::any_of(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(later),
                                                      [&](const StatedNumber& earlier) {
                if (earlier.token >= opens || sentence_tells_other_case(tokens, earlier.token)) return false;
                const std::vector<float>& own = scores[static_cast<std::size_t>(&earlier - values.data())];
                const auto top = std::ranges::max_element(own);
                return *top > 0.0f && static_cast<std::size_t>(top - own.begin()) == column;
            });
            if (own_case) of = spec.inputs[inputs[column]].symbol;
        }
        if (!of && (sentence_supposes(tokens, at) || dated_sentence_value(at))) {
            std::size_t end = at;
            while (end < tokens.size() && !(tokens[end].kind == TokenKind::Symbol &&
                                            std::string_view(".;?!").contains(tokens[end].text)))
                ++end;
            of = given_named_between(state, spec, names, at, opens, opens, end);
            // "As stated earlier, repairs take 12 hours.": the given value
            // written again is that value, no second one, and no other's.
            const auto held = of ? state.placed.find(*of) : state.placed.end();
            const auto input = of ? std::ranges::find(spec.inputs, *of, &pack::InputSpec::symbol) : spec.inputs.end();
            if (held != state.placed.end() && input != spec.inputs.end() &&
                json_values_equal(given_value_to_json(held->second),
                                  given_value_to_json(number_value(state, *input, values[later])))) {
                std::ranges::fill(scores[later], 0.0f);
                scenario.push_back(later);
                continue;
            }
        }
        if (!of) {
            // "P.S. what if target profit were 30?": a case the question only
            // supposes gives no input of its own a value either; nor does a
            // time before the one the question's own values are of ("Last
            // year the salvage value was 3." after them).
            // A clause dated among the question's own undated values ("Last
            // year the review period was 14 days; now it is 7 days.") is such
            // a time too, whichever pass reads those values.
            const bool dated_after_own = !other_case && best != scores[later].end() && *best > 0.0f &&
                                         opens > opening_end &&
                                         (clause_dating_at(state.clause_dating, at) != UNDATED ||
                                          std::ranges::any_of(state.placed_from, [&](const auto& from) {
                                              return from.second.first < opens;
                                          }));
            if ((other_case && sentence_supposes(tokens, at) && !asked_with && best != scores[later].end() &&
                 *best > 0.0f) || dated_after_own) {
                if (dated_after_own) hand_to_now(later);
                std::ranges::fill(scores[later], 0.0f);
                scenario.push_back(later);
                (dated_after_own ? dated : supposed).push_back(later);
            }
            continue;
        }
        std::ranges::fill(scores[later], 0.0f);
        scenario.push_back(later);
        const std::string& symbol = *of;
        state.second_values.insert(symbol);
        state.reading.doubts.push_back(
            second_value_doubt(tokens, at, values[later].number.last, symbol));
    }
    // A value whose words name an input the question already gave a value
    // ("..., lambda = 12. And with an average time in system of 0.45?")
    // more than any open one is a second value of that input: it goes on no
    // other.
    std::vector<std::size_t> seconds;
    for (std::size_t r = 0; r < values.size(); ++r) {
        if (std::ranges::find(others, r) != others.end()) continue;
        const StatedNumber& n = values[r];
        const TermSet written = written_name_terms(tokens, n.token);
        // "standard deviation of lead time 2, ... P.S. What if standard
        // deviation of lead time = 3?": the input a scenario named first is
        // the one whose longer name the value's words write whole.
        std::size_t scenario_name = 0;
        for (std::size_t j = 0; j < spec.inputs.size() && j < names.inputs.size(); ++j) {
            const auto from = state.placed_from.find(spec.inputs[j].symbol);
            if (from != state.placed_from.end() && from->second.first > std::max(n.token, opening_end) &&
                sentence_tells_other_case(tokens, from->second.first))
                scenario_name = std::max(scenario_name, whole_name_written(written, names.inputs[j]));
        }
        for (const pack::InputSpec& input : spec.inputs) {
            if (!is_number_type(input.type) || !state.placed_from.contains(input.symbol)) continue;
            const std::size_t i = static_cast<std::size_t>(&input - spec.inputs.data());
            if (scenario_name > 0 && (i >= names.inputs.size() || whole_name_written(written, names.inputs[i]) < scenario_name))
                continue;
            TermSet given_words = input_words(input);
            if (i < names.inputs.size()) add_abbreviations(tokens, names.inputs[i], given_words);
            if (!unit_suits(dimensioned_kind(state.pack, input.kind), n.unit, n.time_basis_unit) ||
                (input.type == "integer" && (!is_whole(n.number.value) || n.percent)) ||
                (n.percent && !takes_percent(input)) || !may_take(n, spec, i, given_words, names))
                continue;
            const float given = context_score(context_for(n, input), given_words, index.idf);
            const int near = nearest_named(context_for(n, input), given_words);
            // "Also: time 8442" writes the whole name of the given time and
            // only a word of "failure-free time": the words as much name the
            // open input, but a name written whole is the one meant.
            const bool whole = i < names.inputs.size() && writes_whole_name(written, names.inputs[i]);
            const auto outranks = [&](std::size_t c) {
                if (scores[r][c] <= 0.0f) return true;
                if (whole && given >= scores[r][c] &&
                    !writes_whole_name(written, names.inputs[inputs[c]]))
                    return true;
                const int other = nearest_named(context_for(n, spec.inputs[inputs[c]]), words[c]);
                return given > scores[r][c] && (other == 0 || near <= other);
            };
            // The words right before the value are all of that input's
            // ("the time is 625"), not merely some ("order quantity = 300").
            bool named_before = false, all_given = true;
            for (const ContextWord& w : n.context)
                if (w.position < 0 && w.position >= -3) {
                    named_before = true;
                    all_given = all_given && given_words.contains(w.word);
                }
            // "failure-free time = 300" beside a given time writes the open
            // input's longer name whole: the longest name written is meant.
            const std::size_t own_name =
                i < names.inputs.size() ? whole_name_written(written, names.inputs[i]) : 0;
            const bool longer_open = std::ranges::any_of(inputs, [&](std::size_t c) {
                return c < names.inputs.size() && whole_name_written(written, names.inputs[c]) > own_name;
            });
            bool second = given > 0.0f && near > 0 && named_before && all_given && !longer_open;
            for (std::size_t c = 0; c < inputs.size() && second; ++c)
                second = outranks(c);
            if (second) {
                seconds.push_back(r);
                std::ranges::fill(scores[r], 0.0f);
                // "USL 90, ... P.S. What if USL = 91?": a value written
                // earlier keeps its place before one of another case, however
                // each is named.
                const auto held = state.placed_from.find(input.symbol);
                const bool before_other_case = held != state.placed_from.end() &&
                                               n.token < held->second.first &&
                                               sentence_tells_other_case(tokens, held->second.first);
                place_stated(state, input, number_value(state, input, n), n.token, n.number.last,
                             before_other_case);
                break;
            }
        }
    }
    for (std::size_t r : supposed) {
        if (std::ranges::find(seconds, r) != seconds.end()) continue;
        state.reading.doubts.push_back(scenario_value_doubt(tokens, values[r].token, values[r].number.last));
        ++state.reading.unread;
    }
    for (std::size_t r : dated) {
        if (std::ranges::find(seconds, r) != seconds.end()) continue;
        state.reading.doubts.push_back(dated_value_doubt(tokens, values[r].token, values[r].number.last));
        ++state.reading.unread;
    }
    for (std::size_t r : others) {
        ++state.reading.unread;
        // "Separately: what if another site has demand = 15000?": a case the
        // question supposes has said what the value is already.
        if (std::ranges::count(scenario, r) > 1) continue;
        state.reading.doubts.push_back(other_owner_doubt(tokens, values[r].token, values[r].number.last));
    }
    // The words nearest a value name its input: an input named only by
    // farther words does not compete for it; and of the values an input's
    // words name, the nearest ones compete for it.
    const auto distance = [&](std::size_t r, std::size_t c) {
        return nearest_named(context_for(values[r], spec.inputs[inputs[c]]), words[c]);
    };
    keep_nearest_in_rows(scores, distance);
    keep_nearest_in_columns(scores, distance);

    Placement placement = place_values(scores, 1.5f);
    std::erase_if(placement.unplaced, [&](std::size_t r) {
        return std::ranges::find(seconds, r) != seconds.end() ||
               std::ranges::find(result_rates, r, &std::pair<std::size_t, std::size_t>::first) !=
                   result_rates.end() ||
               std::ranges::find(retracted, r) != retracted.end() ||
               std::ranges::find(scenario, r) != scenario.end();
    });
    if (one_period)
        if (const auto told = one_period_observation(state, spec, placement, values, inputs, result_names, names)) {
            const StatedNumber& n = values[told->first];
            json::Array items;
            items.push_back(json::Value::from_double(n.number.value));
            place_stated(state, spec.inputs[told->second], GivenValue::json(json::Value::array(std::move(items))),
                         n.token, n.number.last);
            std::erase(placement.unplaced, told->first);
        }
    if (const auto lone = lone_value(state, index, spec, placement, values, inputs, scores, names)) {
        placement.pairs.push_back(*lone);
        placement.unplaced.clear();
    }

    // A time basis written beside a value is judged against the input it
    // goes on: a monthly figure is no value of an input per year.
    std::erase_if(placement.pairs, [&](const std::pair<std::size_t, std::size_t>& pair) {
        const StatedNumber& n = values[pair.first];
        const pack::InputSpec& input = spec.inputs[inputs[pair.second]];
        if (!too_large_for(input, n.number.value)) return false;
        state.reading.doubts.push_back(too_large_doubt(tokens, n.token, n.number.last, input));
        ++state.reading.unread;
        return true;
    });
    std::erase_if(placement.pairs, [&](const std::pair<std::size_t, std::size_t>& pair) {
        const StatedNumber& n = values[pair.first];
        const pack::InputSpec& input = spec.inputs[inputs[pair.second]];
        if (duration_or_rate(input) != std::optional<bool>(false) || !named_as_rate(tokens, n.token))
            return false;
        state.reading.doubts.push_back(rate_not_length_doubt(tokens, n, input));
        ++state.reading.unread;
        return true;
    });
    for (const auto& [r, i] : result_rates) {
        state.reading.doubts.push_back(rate_not_length_doubt(tokens, values[r], spec.inputs[i]));
        ++state.reading.unread;
    }
    std::erase_if(placement.pairs, [&](const std::pair<std::size_t, std::size_t>& pair) {
        const WrittenNumber& number = values[pair.first].number;
        const std::size_t at = values[pair.first].token;
        const pack::InputSpec& input = spec.inputs[inputs[pair.second]];
        if (fits_basis(state, at, number, input)) return false;
        state.reading.doubts.push_back(basis_doubt(state, at, number, input));
        ++state.reading.unread;
        return true;
    });
    // A value this pass places, said again, is read once.
    std::erase_if(placement.unplaced, [&](std::size_t r) {
        return std::ranges::any_of(placement.pairs, [&](const std::pair<std::size_t, std::size_t>& pair) {
            return restates(values[r], values[pair.first].number.value, words[pair.second]);
        });
    });
    // A value left unplaced is named as typed, with its time basis where one
    // is written: no input judged it.
    std::vector<std::size_t> unplaced_doubt_at;
    // One named for the queue where the capability counts the whole system
    // says why: the one in service is not among those waiting.
    for (std::size_t r : placement.unplaced) {
        unplaced_doubt_at.push_back(state.reading.doubts.size());
        const std::string written = written_value(tokens, values[r]);
        state.reading.doubts.push_back(
            values[r].of_the_queue && std::ranges::any_of(spec.inputs, of_the_system)
                ? "'" + written + "' counts only those waiting, not the one in service that the system's count includes"
                : unplaced_doubt(written));
    }

    std::vector<TermSet> results;
    for (const pack::OutputSpec& output : spec.outputs)
        results.push_back(result_words(output));
    // "service factor = 1.645" beside a service level: a value its words
    // call a result, and above 1 where the input is a share, is that result
    // and no value of the input.
    std::vector<std::size_t> results_written;
    for (const auto& [r, c] : placement.pairs) {
        const StatedNumber& n = values[r];
        const float own = context_score(n.context, words[c], index.idf);
        // The input's own name right before the value says what it is,
        // unless a word of a result follows the value at once; a colon after
        // it ("sd demand 20: price 8") closes it, and what follows names the
        // next value.
        const bool closed = n.number.last + 1 < tokens.size() && tokens[n.number.last + 1].text == ":";
        const bool result_after = !closed && std::ranges::any_of(n.context, [&](const ContextWord& w) {
            return w.position == 1 && !words[c].contains(w.word) &&
                   std::ranges::any_of(results,
                                       [&](const TermSet& result) { return result.contains(w.word); });
        });
        // "demand per month = 375": a time word the name writes as the
        // value's unit tells no result.
        const pack::InputSpec& input = spec.inputs[inputs[c]];
        const bool unit_in_name =
            judged_number(state, n.token, n.number, input).bases.size() != n.number.bases.size();
        if ((named_right_before(n.context, words[c]) && !result_after) || n.noun || unit_in_name ||
            is_unnamed_length(tokens, n, input))
            continue;
        // Nor do the words after that colon describe the value.
        std::vector<ContextWord> before_colon;
        if (closed)
            std::ranges::copy_if(n.context, std::back_inserter(before_colon),
                                 [](const ContextWord& w) { return w.position < 0; });
        const std::vector<ContextWord>& described = closed ? before_colon : n.context;
        const float own_described = closed ? context_score(before_colon, words[c], index.idf) : own;
        for (const TermSet& result : results)
            if (context_score(described, result, index.idf) > own_described) {
                state.reading.doubts.push_back("the words before " + n.number.text +
                                               " describe a result, not " +
                                               spec.inputs[inputs[c]].symbol);
                if (takes_a_share(input) && !n.percent && n.number.value > 1.0) {
                    results_written.push_back(r);
                    ++state.reading.unread;
                }
                break;
            }
    }
    for (const auto& [r, c] : placement.pairs) {
        if (std::ranges::find(results_written, r) != results_written.end()) continue;
        const pack::InputSpec& input = spec.inputs[inputs[c]];
        // "price $7.50" beside a price paid may be what the goods cost or
        // what they sell for: it is kept, and doubted.
        if (values[r].priced_apart && money_bought_or_spent(input))
            state.reading.doubts.push_back("'" + written_value(tokens, values[r]) +
                                           "' is named only a price, which may be what the goods sell for, not " +
                                           input.symbol);
        note_time_units(state, values[r].token, values[r].number, input);
        place_stated(state, input, number_value(state, input, values[r]), values[r].token,
                     values[r].number.last, true, false);
    }
    state.reading.unread += placement.unplaced.size();
    // "carrying cost 6. P.S. What if carrying cost = 7?": a value of a later
    // sentence telling another case, placed by its name before the values
    // of the question's own case were read, gives way to the one its own
    // case names whole; that one is placed, the scenario's is a second value.
    std::vector<bool> kept_first(placement.unplaced.size(), false);
    for (std::size_t u = 0; u < placement.unplaced.size(); ++u) {
        const StatedNumber& n = values[placement.unplaced[u]];
        if (n.token > opening_end && sentence_tells_other_case(tokens, n.token)) continue;
        const TermSet written = written_name_terms(tokens, n.token);
        for (std::size_t i = 0; i < spec.inputs.size() && i < names.inputs.size() && !kept_first[u]; ++i) {
            const auto from = state.placed_from.find(spec.inputs[i].symbol);
            if (from == state.placed_from.end() || from->second.first <= std::max(n.token, opening_end) ||
                !sentence_tells_other_case(tokens, from->second.first) ||
                (whole_name_written(written, names.inputs[i]) == 0 &&
                 !named_right_before(n.context, input_words(spec.inputs[i]))))
                continue;
            const std::pair<std::size_t, std::size_t> scenario = from->second;
            state.placed.erase(spec.inputs[i].symbol);
            state.placed_from.erase(from);
            state.second_values.insert(spec.inputs[i].symbol);
            // A first value that may not stand there leaves the input open.
            if (!takes_back_into(state, spec, i, n, names)) {
                state.reading.doubts.push_back(
                    second_value_doubt(tokens, scenario.first, scenario.second, spec.inputs[i].symbol));
                ++state.reading.unread;
                continue;
            }
            note_time_units(state, n.token, n.number, spec.inputs[i]);
            place_stated(state, spec.inputs[i], number_value(state, spec.inputs[i], n), n.token, n.number.last);
            state.reading.doubts[unplaced_doubt_at[u]] =
                second_value_doubt(tokens, scenario.first, scenario.second, spec.inputs[i].symbol);
            kept_first[u] = true;
        }
    }
    // What a later sentence takes back is judged once every value is placed:
    // the value it replaces may be placed by its words as well as by its name.
    // "Demand now reaches 1500.": a value left unread still tells that the
    // given one it restates no longer holds.
    for (std::size_t unread : state.unread_numbers)
        if (unread > opening_end && !take_back_named(state, spec, names, unread))
            if (const std::optional<std::string> restated = now_restates_given(state, spec, names, unread)) {
                state.reading.taken_back += state.placed.erase(*restated);
                state.placed_from.erase(*restated);
            }
    // "Repairs now take ten hours.": a value written in words is not read,
    // yet it too tells that the given one it restates no longer holds.
    for (std::size_t k = opening_end + 1; k < tokens.size(); ++k) {
        if (!is_number_word(tokens[k])) continue;
        const std::size_t taken_before = state.reading.taken_back;
        if (!take_back_named(state, spec, names, k))
            if (const std::optional<std::string> restated = now_restates_given(state, spec, names, k)) {
                state.reading.taken_back += state.placed.erase(*restated);
                state.placed_from.erase(*restated);
            }
        if (state.reading.taken_back == taken_before) continue;
        state.reading.doubts.push_back("'" + typed_text(tokens, k, k) +
                                       "' is written in words, which this reader does not read");
        ++state.reading.unread;
    }
    // "Sorry, 10 hours." after "MTTR = 12 hours", "We now repair in 10
    // hours.": the value goes where the one it takes back stood, where it may
    // go there.
    std::vector<std::size_t> placed_doubts;
    for (std::size_t u = 0; u < placement.unplaced.size(); ++u) {
        const StatedNumber& n = values[placement.unplaced[u]];
        if (n.token <= opening_end || kept_first[u]) continue;
        std::optional<std::string> taken = take_back_named(state, spec, names, n.token);
        // "Sorry, 6000.": a retraction that does not plainly fit the value it
        // would replace says so, rather than only that its value is unplaced.
        if (!taken && sentence_only_takes_back(tokens, n.token)) {
            const std::size_t first = sentence_first(tokens, n.token);
            std::size_t last = n.number.last;
            while (last + 1 < tokens.size() && !(tokens[last + 1].kind == TokenKind::Symbol &&
                                                 std::string_view(".;?!").contains(tokens[last + 1].text)))
                ++last;
            state.reading.doubts[unplaced_doubt_at[u]] =
                "'" + typed_text(tokens, first, last) + "' does not say which value it takes back";
            continue;
        }
        if (!taken) taken = now_restates_given(state, spec, names, n.token);
        if (!taken) continue;
        state.placed.erase(*taken);
        state.placed_from.erase(*taken);
        const auto i = static_cast<std::size_t>(
            std::ranges::find(spec.inputs, *taken, &pack::InputSpec::symbol) - spec.inputs.begin());
        if (i >= spec.inputs.size() || !takes_back_into(state, spec, i, n, names)) continue;
        note_time_units(state, n.token, n.number, spec.inputs[i]);
        place_stated(state, spec.inputs[i], number_value(state, spec.inputs[i], n), n.token,
                     n.number.last);
        placed_doubts.push_back(unplaced_doubt_at[u]);
        --state.reading.unread;
    }
    for (std::size_t u = 0; u < placement.unplaced.size(); ++u)
        if (values[placement.unplaced[u]].unserved && !kept_first[u] &&
            std::ranges::find(placed_doubts, unplaced_doubt_at[u]) == placed_doubts.end())
            ++state.reading.unread_unserved;
    for (std::size_t u = 0; u < placement.unplaced.size(); ++u) {
        const StatedNumber& n = values[placement.unplaced[u]];
        // "paid $16 an hour": money per a time is no rate the others must
        // agree with; nor is a value named as another thing's.
        if (std::ranges::find(placed_doubts, unplaced_doubt_at[u]) != placed_doubts.end() ||
            n.of_another_thing || n.money)
            continue;
        if (!n.number.rate_unit.empty())
            state.unplaced_units.push_back(n.number.rate_unit);
        // "MTBF 1000 hours" beside a mission in days: a length of the page's
        // own result counts in the unit its inputs do, so a time of another
        // unit is no more read as if it were in it than beside a rate.
        else if (n.names_result && !n.number.duration_unit.empty())
            state.unplaced_units.push_back(n.number.duration_unit);
        else if (n.number.bases.empty())
            if (const NameBasis named = name_time_basis(tokens, n.token, true); !named.basis.empty())
                state.unplaced_units.push_back(named.basis);
    }
    for (auto at = placed_doubts.rbegin(); at != placed_doubts.rend(); ++at)
        state.reading.doubts.erase(state.reading.doubts.begin() + static_cast<std::ptrdiff_t>(*at));
    take_back_changed(state, spec, names);
    share_servers_total(state, spec);
}

namespace {

// Seconds in a time unit that is a fixed multiple of a second; 0 for a day,
// week, month or year, whose length a question may mean otherwise (a
// working day, a working week).
double fixed_seconds(std::string_view basis) {
    if (basis == "second") return 1.0;
    if (basis == "minute") return 60.0;
    if (basis == "hour") return 3600.0;
    return 0.0;
}

const pack::InputSpec* declared_input(const ReaderState& state, const std::string& symbol) {
    const auto procedure = std::ranges::find(state.pack.procedures, state.reading.key,
                                             &pack::ProcedureSpec::key);
    if (procedure == state.pack.procedures.end()) return nullptr;
    const auto input = std::ranges::find(procedure->inputs, symbol, &pack::InputSpec::symbol);
    return input == procedure->inputs.end() ? nullptr : &*input;
}

std::string unfit_basis_doubt_of(const std::string& writing, std::string_view basis) {
    return "'" + writing + "' is not read: its time unit (" + std::string(basis) +
           ") is not the one its input is read in";
}

// "arrivals 2 per minute, service 150 per hour": rates and durations of
// inputs that take any one time unit, written in seconds, minutes and hours,
// are converted to the unit most of the question's values are written in,
// else to that of the first of them (150 per hour is 2.5 per minute, 2
// minutes are 1/30 hour). Nothing changes, and false is returned,
// where a value's input names its own unit, is neither a rate nor a
// duration, or a unit is not a fixed multiple of the others.
bool convert_to_one_unit(ReaderState& state) {
    const auto written_at = [&](const ReaderState::TimedValue& value) {
        const auto from = state.placed_from.find(value.input);
        return from == state.placed_from.end() ? state.tokens.size() : from->second.first;
    };
    // The unit most of the question's values are written in ("7.5 hours =
    // 450 minutes; breakdowns 50 minutes; ideal cycle 0.5 minutes": the
    // minute), the first written where as many are in each.
    const auto written_in = [&](std::string_view basis) {
        return state.time_bases ? std::ranges::count(*state.time_bases, basis) : 0;
    };
    std::vector<ReaderState::TimedValue> by_place = state.timed;
    std::ranges::stable_sort(by_place, {}, written_at);
    // "mean demand 20 per hour, sd 4, lead time 90 minutes": an amount per
    // period that is no rate of its own sets the period, since its fellows
    // written with no unit ("sd 4") count in it too; the lengths counted in
    // periods are converted into it, never it into theirs.
    // So does the one rate of a capability whose length is counted in the
    // rate's unit ("demand 20 per hour, lead time 90 minutes" on the kanban
    // page: lead time 1.5 hours).
    const pack::ProcedureSpec* spec = engine_procedure(state);
    const bool one_rate_sets_unit =
        spec &&
        std::ranges::count_if(spec->inputs, [](const pack::InputSpec& i) {
            return duration_or_rate(i) == std::optional<bool>(true);
        }) == 1 &&
        std::ranges::any_of(spec->inputs, [](const pack::InputSpec& i) {
            return duration_or_rate(i) == std::optional<bool>(false) &&
                   unicode::to_lower(i.meaning).find("same time unit") != std::string::npos;
        });
    const auto sets_period = [&](const ReaderState::TimedValue& value) {
        const pack::InputSpec* input = declared_input(state, value.input);
        if (!input || value.length) return false;
        if (one_rate_sets_unit && duration_or_rate(*input) == std::optional<bool>(true))
            return true;
        return !duration_or_rate(*input) &&
               unicode::to_lower(input->meaning).find("per period") != std::string::npos;
    };
    const auto period = std::ranges::find_if(by_place, sets_period);
    const std::string_view target =
        period != by_place.end()
            ? period->basis
            : std::ranges::max(by_place, [&](const ReaderState::TimedValue& a,
                                             const ReaderState::TimedValue& b) {
                  return written_in(a.basis) < written_in(b.basis);
              }).basis;
    const double target_seconds = fixed_seconds(target);
    // Taken on the value as typed, times and over whole seconds, and rounded
    // once: 0.06 per second is 3.6 per minute, where the double of 0.06 times
    // 60 is 3.5999999999999996.
    struct Conversion {
        std::string input;
        long times;
        long over;
    };
    std::vector<Conversion> conversions;
    for (const ReaderState::TimedValue& value : state.timed) {
        const pack::InputSpec* input = declared_input(state, value.input);
        const double seconds = fixed_seconds(value.basis);
        const coerce::GivenValue& given = state.placed.at(value.input);
        // A list's times are not converted: they must agree as written.
        const bool one_number = given.as_float() || given.as_int();
        // "demand per time unit (per hour, say)": a unit the meaning gives
        // only as an example is no unit of its own.
        const bool own_unit = value.named && input && !takes_any_basis(input->meaning);
        if (own_unit || !input || seconds == 0.0 || target_seconds == 0.0 || !one_number ||
            !takes_one_time_unit(*input))
            return false;
        if (sets_period(value) && value.basis == target) continue;
        const std::optional<bool> rate = duration_or_rate(*input);
        if (!rate) return false;
        if (value.basis == target) continue;
        if (std::ranges::any_of(conversions,
                                [&](const Conversion& c) { return c.input == value.input; }))
            return false;
        const auto whole = [](double s) { return static_cast<long>(s); };
        conversions.push_back(
            *rate ? Conversion{value.input, whole(target_seconds), whole(seconds)}
                  : Conversion{value.input, whole(seconds), whole(target_seconds)});
    }
    for (const Conversion& conversion : conversions)
        if (!scale_given(state.placed.at(conversion.input), conversion.times, conversion.over))
            return false;
    state.reading.time_unit = std::string(target);
    return true;
}

// "demand 100 per month, ordering cost 100, holding cost 6": a value read
// per year whose writing names no period, beside a rate of things converted
// from the month it is written in, in a question that names no year of its
// own, may be per month as well as per year; it is left unread, not taken
// as either.
void leave_unread_without_period(ReaderState& state, const ReaderState::TimedValue& monthly) {
    const pack::ProcedureSpec* spec = engine_procedure(state);
    // "annual demand = 1200, carrying cost = 6. We now sell 125 a month.":
    // a year the question names, not as the period of one amount, is the
    // period its other values are in.
    if (!spec) return;
    for (std::size_t k = 0; k < state.tokens.size(); ++k)
        if (state.tokens[k].kind == TokenKind::Word &&
            time_basis(state.tokens[k].lower) == "year" && !period_of_an_amount(state.tokens, k))
            return;
    for (const pack::InputSpec& input : spec->inputs) {
        // A share of a worth ("holding rate 0.25") is read per year as it
        // is written, beside any demand.
        if (own_time_unit(input.meaning) != "year" || takes_a_share(input) ||
            !state.placed.contains(input.symbol) ||
            std::ranges::any_of(state.timed, [&](const ReaderState::TimedValue& value) {
                return value.input == input.symbol;
            }))
            continue;
        const auto from = state.placed_from.find(input.symbol);
        if (from == state.placed_from.end() ||
            !name_time_basis(state.tokens, from->second.first, true).basis.empty())
            continue;
        state.placed.erase(input.symbol);
        state.reading.doubts.push_back(
            "'" + typed_text(state.tokens, from->second.first, from->second.second) +
            "' is not read: beside '" + monthly.writing +
            "' it names no period, and may be per month or per year");
        ++state.reading.unread;
    }
}

// "MTBF 400 hours, MTTR 90 minutes" on inputs read in hours: a length or rate
// in another unit of the clock than the one its input names is converted
// into that unit, which then stands for it as if written so (1.5 hours).
void convert_into_own_units(ReaderState& state) {
    const ReaderState::TimedValue* monthly = nullptr;
    for (ReaderState::TimedValue& value : state.timed) {
        const pack::InputSpec* input = declared_input(state, value.input);
        if (value.named || !input) continue;
        if (value.months_of_a_year) {
            if (!scale_given(state.placed.at(value.input), 12, 1)) {
                state.placed.erase(value.input);
                state.reading.doubts.push_back(unfit_basis_doubt_of(value.writing, value.basis));
                ++state.reading.unread;
                continue;
            }
            value.basis = "year";
            value.named = true;
            if (!monthly && !names_money(input->meaning)) monthly = &value;
            continue;
        }
        const std::string_view own = own_clock_unit(input->meaning);
        const std::optional<bool> rate = duration_or_rate(*input);
        const double seconds = fixed_seconds(value.basis), own_seconds = fixed_seconds(own);
        if (own.empty() || !rate || *rate == value.length || seconds == 0.0) continue;
        const auto whole = [](double s) { return static_cast<long>(s); };
        coerce::GivenValue& given = state.placed.at(value.input);
        const bool scaled = *rate ? scale_given(given, whole(own_seconds), whole(seconds))
                                  : scale_given(given, whole(seconds), whole(own_seconds));
        if (!scaled) {
            state.placed.erase(value.input);
            state.reading.doubts.push_back(unfit_basis_doubt_of(value.writing, value.basis));
            ++state.reading.unread;
            continue;
        }
        value.basis = own;
        value.named = true;
    }
    if (monthly) leave_unread_without_period(state, *monthly);
}

// Whether an input counts in the question's periods ("units required per
// period", "lead time in periods") rather than on the clock.
bool counts_periods(const ReaderState& state, const std::string& symbol) {
    const pack::InputSpec* input = declared_input(state, symbol);
    if (!input) return false;
    const std::string lower = unicode::to_lower(input->meaning);
    return lower.find("per period") != std::string::npos ||
           lower.find("periods") != std::string::npos;
}

// Whether a meaning counts its value in the question's periods ("lead time
// in periods", "lead time in the same periods"), not per one of them.
bool counts_in_periods(std::string_view meaning) {
    const std::string lower = unicode::to_lower(meaning);
    return lower.find("periods") != std::string::npos &&
           lower.find("per period") == std::string::npos;
}

// "420 min/day, demand 140 units/day, task time 11 min": the day is the
// period both per-period values count in and cancels between them, while the
// minutes are the clock of the times. Where the period values agree on one
// unit, only the clock's values must agree with each other. A length of time
// on an input that counts per period ("available time 8 hours" of "time
// available per period") is on the clock, not the period; on one counted in
// periods ("lead time 45 minutes") it is the period.
void set_aside_agreeing_periods(ReaderState& state) {
    // A capability that counts a length in its periods ("lead time in
    // periods") measures every length of it in them: its "standard deviation
    // of the lead time" is no clock beside the period, so "48 hours" there
    // must agree with "daily demand".
    if (const pack::ProcedureSpec* spec = engine_procedure(state);
        spec && std::ranges::any_of(spec->inputs, [](const pack::InputSpec& input) {
            return duration_or_rate(input) == std::optional<bool>(false) &&
                   counts_in_periods(input.meaning);
        }))
        return;
    const auto in_periods = [&](const ReaderState::TimedValue& value) {
        if (!counts_periods(state, value.input)) return false;
        const pack::InputSpec* input = declared_input(state, value.input);
        return !value.length ||
               unicode::to_lower(input->meaning).find("per period") == std::string::npos;
    };
    const auto period = std::ranges::find_if(state.timed, in_periods);
    if (period == state.timed.end() || std::ranges::all_of(state.timed, in_periods)) return;
    const std::string_view basis = period->basis;
    if (!std::ranges::all_of(state.timed, [&](const ReaderState::TimedValue& value) {
            return !in_periods(value) || value.basis == basis;
        }))
        return;
    std::erase_if(state.timed, in_periods);
}

}  // namespace

void check_time_units(ReaderState& state) {
    std::erase_if(state.timed, [&](const ReaderState::TimedValue& value) {
        return !state.placed.contains(value.input);
    });
    convert_into_own_units(state);
    set_aside_agreeing_periods(state);
    const bool one_basis = std::ranges::all_of(state.timed, [&](const ReaderState::TimedValue& value) {
        return value.basis == state.timed.front().basis;
    });
    if (!one_basis && convert_to_one_unit(state)) return;
    // "demand = 100 per hour" left unread beside "lead time = 30 minutes":
    // the length's unit is not the rate's, and a form holding 30 would be
    // filled in as if they were one.
    const auto unread_unit = std::ranges::find_if(state.unplaced_units, [&](std::string_view b) {
        return one_basis && !state.timed.empty() && b != state.timed.front().basis;
    });
    if (unread_unit != state.unplaced_units.end()) {
        for (const ReaderState::TimedValue& value : state.timed) {
            const pack::InputSpec* input = declared_input(state, value.input);
            if (value.named || !input || !takes_one_time_unit(*input) ||
                state.placed.erase(value.input) == 0)
                continue;
            state.reading.doubts.push_back("'" + value.writing + "' is not read: its time unit (" +
                                           std::string(value.basis) + ") is not the " +
                                           std::string(*unread_unit) +
                                           " of the question's other values");
            ++state.reading.unread;
        }
        return;
    }
    if (one_basis) {
        // Values of any time unit all stated in one: the results are in it.
        if (std::ranges::any_of(state.timed, [](const ReaderState::TimedValue& value) {
                return !value.named && !value.unit_said;
            }))
            state.reading.time_unit = std::string(state.timed.front().basis);
        return;
    }
    // A value whose input names its unit keeps it, and so does one written
    // in that unit ("standard deviation of daily demand = 12" beside
    // "average daily demand = 50" on demand per day, say); the others give
    // way. The number is read: what is not is its time unit beside the
    // others'.
    // So does a value whose own name writes its unit ("lead time in days =
    // 5"), where the units names write agree: "daily demand = 40 per annum"
    // gives way to it, while "weekly demand = 840" and "lead time in days =
    // 3" are both doubted.
    const std::string_view first_basis = state.timed.front().basis;
    const auto written_by_name = [](const ReaderState::TimedValue& value) {
        return value.named || value.unit_of_name;
    };
    const auto by_name = std::ranges::find_if(state.timed, written_by_name);
    const bool names_agree = std::ranges::all_of(state.timed, [&](const ReaderState::TimedValue& v) {
        return !written_by_name(v) || v.basis == by_name->basis;
    });
    const auto kept = [&](const ReaderState::TimedValue& value) {
        return value.named || (names_agree && value.unit_of_name);
    };
    const auto agrees_with_kept = [&](const ReaderState::TimedValue& value) {
        return std::ranges::any_of(state.timed, [&](const ReaderState::TimedValue& v) {
            return kept(v) && v.basis == value.basis;
        });
    };
    for (const ReaderState::TimedValue& value : state.timed) {
        if (kept(value) || agrees_with_kept(value) || state.placed.erase(value.input) == 0)
            continue;
        std::string_view other = first_basis;
        for (const ReaderState::TimedValue& v : state.timed)
            if (v.basis != value.basis) {
                other = v.basis;
                break;
            }
        state.reading.doubts.push_back("'" + value.writing + "' is not read: its time unit (" +
                                       std::string(value.basis) + ") is not the " +
                                       std::string(other) + " of the question's other values");
        ++state.reading.unread;
    }
}

namespace {

// Whether the value ending at `last` is joined by "and" to the value at
// `next`, with only the second's name between ("12 and service rate 15
// customers per hour", "= 4 and service rate = 5 per hour"): a unit written
// after the second is then the pair's. A clause of its own after the "and"
// ("and the teller serves 14 an hour") states its own rate apart.
bool joined_by_and(const QuestionTokens& tokens, std::size_t last, std::size_t next) {
    if (last + 1 >= next || tokens[last + 1].lower != "and") return false;
    for (std::size_t k = last + 2; k < next; ++k)
        if ((tokens[k].kind != TokenKind::Word && tokens[k].text != "=") ||
            (tokens[k].kind == TokenKind::Word &&
             (is_stop_word(tokens[k].lower) || is_value_stating_verb(tokens[k].lower))))
            return false;
    return true;
}

}  // namespace

void doubt_rates_without_unit(ReaderState& state) {
    // Rates of things happening ("arrival rate", "service rate"), whose
    // units must agree; money per a time ("server cost 30 per hour") is no
    // such rate, and the answer asked in rates of one unit holds in any.
    const auto rate = [&](const std::string& symbol) {
        const pack::InputSpec* input = declared_input(state, symbol);
        return input && takes_one_time_unit(*input) && !names_money(input->meaning) &&
               duration_or_rate(*input) == std::optional<bool>(true);
    };
    // Most questions write every rate alike, with a unit or without. A later
    // sentence replacing a value ("Arrivals are now 3 per hour.") names the
    // unit the rates written before it, all without one, were meant in.
    const auto replacing = [&](const std::string& symbol) {
        const auto from = state.placed_from.find(symbol);
        return from != state.placed_from.end() &&
               (sentence_takes_back(state.tokens, from->second.first) ||
                now_restates(state.tokens, from->second.first).has_value());
    };
    const auto with_unit = std::ranges::find_if(state.timed, [&](const ReaderState::TimedValue& v) {
        return !v.named && !v.length && state.placed.contains(v.input) && rate(v.input) &&
               !replacing(v.input);
    });
    // "arrival rate 30, service rate 8, target time 20 seconds": no rate
    // writes its unit, and a length's unit is lent to no rate; the rates may
    // be per hour as well as per second, and the length then counts in
    // units the form's rates are not read in. None of them is read. One
    // rate beside one length ("failure rate 0.01, reliability at 50 hours")
    // is counted per the length's unit, the one unit the question names for
    // the two; rates of several things are counted in a unit of their own.
    if (with_unit == state.timed.end()) {
        const auto length = std::ranges::find_if(state.timed, [&](const ReaderState::TimedValue& v) {
            const pack::InputSpec* input = declared_input(state, v.input);
            return !v.named && v.length && state.placed.contains(v.input) && input &&
                   takes_one_time_unit(*input) && !names_money(input->meaning);
        });
        const pack::ProcedureSpec* spec = engine_procedure(state);
        if (length == state.timed.end() || !spec) return;
        std::vector<std::string> unitless;
        for (const pack::InputSpec& input : spec->inputs)
            if (state.placed.contains(input.symbol) && rate(input.symbol) &&
                std::ranges::none_of(state.timed, [&](const ReaderState::TimedValue& v) {
                    return v.input == input.symbol;
                }))
                unitless.push_back(input.symbol);
        if (unitless.size() < 2) return;
        const std::string length_writing = length->writing;
        const std::string basis(length->basis);
        for (const std::string& symbol : unitless) {
            const auto from = state.placed_from.find(symbol);
            const std::string writing =
                from == state.placed_from.end() ? symbol : std::string(state.tokens[from->second.first].written);
            state.placed.erase(symbol);
            state.reading.doubts.push_back("'" + writing + "' is not read: it is written with no time unit, where '" +
                                           length_writing + "' is in " + basis + "s");
            ++state.reading.unread;
        }
        std::erase_if(state.timed, [&](const ReaderState::TimedValue& v) {
            if (!v.length || v.named || v.basis != basis || state.placed.erase(v.input) == 0) return false;
            state.reading.doubts.push_back("'" + v.writing + "' is not read: no rate of the question writes its time unit");
            ++state.reading.unread;
            return true;
        });
        state.reading.time_unit.clear();
        return;
    }
    if (with_unit == state.timed.end()) return;
    const pack::ProcedureSpec* spec = engine_procedure(state);
    if (!spec) return;
    for (const pack::InputSpec& input : spec->inputs) {
        if (!state.placed.contains(input.symbol) || !rate(input.symbol) ||
            std::ranges::any_of(state.timed, [&](const ReaderState::TimedValue& v) {
                return v.input == input.symbol;
            }))
            continue;
        const auto from = state.placed_from.find(input.symbol);
        const auto unit_from = state.placed_from.find(with_unit->input);
        if (from != state.placed_from.end() && unit_from != state.placed_from.end() &&
            joined_by_and(state.tokens, from->second.second, unit_from->second.first))
            continue;
        const std::string writing =
            from == state.placed_from.end() ? input.symbol
                                          : std::string(state.tokens[from->second.first].written);
        state.reading.doubts.push_back("'" + writing + "' is written with no time unit, where '" +
                                       with_unit->writing + "' is per " +
                                       std::string(with_unit->basis));
    }
}

namespace {

// Whether the choice's words are written as a stated value, right after "="
// or ":" ("test type = failure").
bool written_as_value(const QuestionTokens& tokens, const std::vector<std::string>& run) {
    for (std::size_t i = 0; i + run.size() < tokens.size(); ++i) {
        if (!is_one_of(tokens[i], "=:")) continue;
        std::vector<std::string> after;
        for (std::size_t k = i + 1; k < tokens.size() && after.size() < run.size(); ++k) {
            if (tokens[k].kind != TokenKind::Word) break;
            after.push_back(without_apostrophes(tokens[k].lower));
        }
        if (after == run) return true;
    }
    return false;
}

}  // namespace

namespace {

// "cr (critical ratio ...)": the words a choice's meaning writes in brackets
// after it whose first letters spell it, the name its letters stand for;
// empty where they spell it in none.
std::vector<std::string> acronym_words(std::string_view meaning, std::string_view choice) {
    for (std::size_t at = meaning.find(choice); at != std::string_view::npos;
         at = meaning.find(choice, at + 1)) {
        const std::size_t open = at + choice.size();
        if ((at > 0 && std::isalnum(static_cast<unsigned char>(meaning[at - 1]))) ||
            meaning.substr(open, 2) != " (")
            continue;
        const std::vector<std::string> words =
            phrase_words(meaning.substr(open + 2, meaning.find(')', open) - open - 2));
        if (words.size() < choice.size()) return {};
        for (std::size_t k = 0; k < choice.size(); ++k)
            if (words[k].empty() || words[k].front() != choice[k]) return {};
        return {words.begin(), words.begin() + static_cast<std::ptrdiff_t>(choice.size())};
    }
    return {};
}

}  // namespace

namespace {

// Whether the word at `t` closes "25% of the time", "10 percent of the
// time": how often something is so, which names no time of its own.
bool closes_share_of_the_time(const QuestionTokens& tokens, std::size_t t) {
    return t >= 4 && tokens[t].lower == "time" && tokens[t - 1].lower == "the" &&
           tokens[t - 2].lower == "of" &&
           (tokens[t - 3].text == "%" || tokens[t - 3].lower == "percent") &&
           (t + 1 >= tokens.size() || tokens[t + 1].kind != TokenKind::Word);
}

// The question's words as a choice is looked for among them; the time of
// "idle 25% of the time" stands as an empty word, which no choice's words
// are: it chooses no time-terminated test.
std::vector<std::string> choice_words(const ReaderState& state) {
    const QuestionTokens& tokens = state.tokens;
    std::vector<std::string> out;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t].kind != TokenKind::Word) continue;
        if (closes_share_of_the_time(tokens, t)) {
            out.emplace_back();
            continue;
        }
        for (const std::string& piece : split_texts(tokens[t].lower, '-'))
            if (!piece.empty()) out.push_back(without_apostrophes(piece));
    }
    return out;
}

}  // namespace

void read_choices(ReaderState& state, const pack::ProcedureSpec& spec) {
    const std::vector<std::string> words = choice_words(state);
    for (std::size_t i = next_choice_input(spec.inputs, state.placed, 0); i < spec.inputs.size();
         i = next_choice_input(spec.inputs, state.placed, i + 1)) {
        const pack::InputSpec& input = spec.inputs[i];
        std::vector<const std::string*> matches;
        for (const std::string& choice : input.choices) {
            const std::vector<std::string> run = phrase_words(choice);
            const std::vector<std::string> spelled = acronym_words(input.meaning, choice);
            if ((!run.empty() && !std::ranges::search(words, run).empty()) ||
                (!spelled.empty() && !std::ranges::search(words, spelled).empty()))
                matches.push_back(&choice);
        }
        // A choice stated as a value outweighs its words written elsewhere,
        // inside another input's name ("time" of "total test time").
        if (matches.size() > 1) {
            std::vector<const std::string*> stated;
            for (const std::string* choice : matches)
                if (written_as_value(state.tokens, phrase_words(*choice))) stated.push_back(choice);
            if (stated.size() == 1) matches = std::move(stated);
        }
        if (matches.size() == 1)
            place(state, input, GivenValue::text(*matches.front()));
        else if (matches.size() > 1)
            state.reading.doubts.push_back("several values of " + input.symbol + " are written");
    }
}

namespace {

// The last word of a meaning's leading phrase, before any aside in brackets
// or after a colon: "level" of "cycle service level: probability of ...".
std::string leading_phrase_end(std::string_view meaning) {
    const std::vector<std::string> words =
        phrase_words(meaning.substr(0, meaning.find_first_of("(:;,")));
    return words.empty() ? std::string() : words.back();
}

// A mark written where a value is not known yet.
bool is_placeholder(const QuestionToken& token) {
    static constexpr std::array<std::string_view, 8> MARKS = {"?", "-", "--", "n/a", "na", "tbd", "...", "…"};
    return std::ranges::find(MARKS, token.lower) != MARKS.end();
}

bool is_input_symbol(const pack::ProcedureSpec& spec, const QuestionToken& word) {
    return word.kind == TokenKind::Word &&
           std::ranges::any_of(spec.inputs, [&](const pack::InputSpec& input) {
               return unicode::to_lower(input.symbol) == word.lower;
           });
}

// Whether a clause ends at token k: a clause mark followed by a space or the
// end, "and", or the end itself.
bool clause_ends_at(const QuestionTokens& tokens, std::size_t k) {
    if (k >= tokens.size()) return true;
    if (tokens[k].lower == "and") return true;
    return is_one_of(tokens[k], "!,.;?") && (k + 1 >= tokens.size() || tokens[k + 1].spaced);
}

}  // namespace

void read_worded_values(ReaderState& state, const ReaderIndex& index,
                        const pack::ProcedureSpec& spec) {
    const QuestionTokens& tokens = state.tokens;
    std::vector<std::vector<std::string>> choices;
    for (const pack::InputSpec& input : spec.inputs)
        for (const std::string& choice : input.choices)
            if (std::vector<std::string> run = phrase_words(choice); !run.empty())
                choices.push_back(std::move(run));
    // A word names an input as its symbol, as the last word of its meaning
    // (or of the meaning's leading phrase), or as the word a documented
    // question of the capability writes before the input's value.
    TermSet names;
    for (const pack::InputSpec& input : spec.inputs) {
        names.insert(unicode::to_lower(input.symbol));
        if (const std::vector<std::string> meaning = phrase_words(input.meaning); !meaning.empty())
            names.insert(meaning.back());
        if (std::string end = leading_phrase_end(input.meaning); !end.empty())
            names.insert(std::move(end));
    }
    if (const auto slots = index.slot_names.find(spec.key); slots != index.slot_names.end())
        names.insert(slots->second.begin(), slots->second.end());
    const auto names_input = [&](const QuestionToken& word) {
        return word.kind == TokenKind::Word && names.contains(word.lower);
    };
    for (std::size_t i = 1; i + 1 < tokens.size(); ++i) {
        const bool mark =
            tokens[i].kind == TokenKind::Symbol && (tokens[i].text == "=" || tokens[i].text == ":");
        const bool named = names_input(tokens[i - 1]);
        const bool states = mark ? tokens[i - 1].kind == TokenKind::Word
                                 : named && (tokens[i].lower == "is" || tokens[i].lower == "of");
        if (!states) continue;
        // The text stated, up to the clause's end.
        std::size_t end = i + 1;
        bool words_only = true, value = false, used = false;
        std::vector<std::string> words;
        while (!clause_ends_at(tokens, end) &&
               !(end > i + 1 && mark_at(tokens, end) && tokens[end].spaced)) {
            const QuestionToken& token = tokens[end];
            used = used || state.used[end];
            value = value || token.kind == TokenKind::Number || token.kind == TokenKind::List;
            if (token.kind == TokenKind::Word)
                words.push_back(token.lower);
            else
                words_only = false;
            ++end;
        }
        // "a_share = ?", "lead time: -", "n/a": a named input left open.
        if (end <= i + 2 && is_placeholder(tokens[i + 1])) {
            if ((named || (mark && is_input_symbol(spec, tokens[i - 1]))) && !state.used[i + 1]) {
                state.reading.doubts.push_back("'" + tokens[i + 1].written +
                                               "' is not read as a value");
                ++state.reading.unread;
            }
            continue;
        }
        if (end == i + 1) continue;
        if (used || value) continue;
        // "Last year: demand = 1000": words an "=" follows name the value
        // after it, whatever that value is read as.
        if (end < tokens.size() && tokens[end].kind == TokenKind::Symbol && tokens[end].text == "=") continue;
        // "What is the answer for: ...": a colon after a word that names no
        // input opens the question, not a value.
        if (mark && tokens[i].text == ":" && !named) continue;
        // After a word that names no input, only a value written wholly in
        // words: "= a dozen", not "= about 300".
        if (!named && !words_only) continue;
        // "cost of goods sold": words of the capability go on naming an input.
        const bool naming =
            words_only && !mark && std::ranges::all_of(words, [&](const std::string& w) {
                return is_value_neutral(w) ||
                       (state.neighbours.own && state.neighbours.own->contains(normalize_term(w)));
            });
        if (naming) continue;
        const bool a_choice = std::ranges::any_of(choices, [&](const std::vector<std::string>& run) {
            return !std::ranges::search(words, run).empty();
        });
        if (a_choice) continue;
        std::string written = tokens[i + 1].text;
        for (std::size_t k = i + 2; k < end; ++k)
            written += (tokens[k].spaced ? " " : "") + tokens[k].text;
        state.reading.doubts.push_back("'" + written + "' is not read as a value");
        ++state.reading.unread;
    }
}

}  // namespace ko::ask
