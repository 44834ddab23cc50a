// How a stated number is written. The tokenizer splits notations such as
// 1,200,000, 1_200, 10^3, 12k or 2¹⁰ into several tokens, and a reader that
// placed the first of them would compute with a fragment. Every reader that
// places a number asks here first: the number reads whole where the notation
// is unambiguous, and is otherwise named as written so that it stays unplaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/neighbour_words.h"
#include "ask/question_tokens.h"

namespace ko::ask {

enum class NumberWriting : std::uint8_t {
    Plain,     // one number token, read as the tokenizer read it
    Whole,     // digit groups, underscores or a power of ten, read as one number
    Notation,  // a notation that is not read: a glued word, another base, 1½, --5
    Relation,  // a number after a relation other than "=": ≠, <, >
    Subunit,   // a number of a currency's subunit: "25 cents", "25¢", "6 pence"
    TwoWays,   // "1.200" or "1,200" where the question does not settle which mark is decimal
};

struct WrittenNumber {
    NumberWriting writing = NumberWriting::Plain;
    std::size_t last = 0;  // the last token the writing occupies (the number token when plain)
    double value = 0.0;    // the number's value; meaningful when it reads (plain or whole)
    std::string text;      // a decimal literal of the value when it reads, else the text as written
    // The time bases the words beside a number that reads name ("year" of
    // "1200 per year"), each judged against the input the number goes on,
    // and the writing as far as those words reach.
    std::vector<std::string_view> bases = {};
    std::string with_bases = {};
    // The words after a "per" or "every" beside it ("setup" of "1200 per
    // setup"), each read only where the input's meaning writes it after "per".
    std::vector<std::string> per = {};
    // The time unit written right after it: a duration's ("500 hours") or a
    // rate's ("0.002 per hour", "45/hr"); empty without one.
    std::string_view duration_unit = {};
    std::string_view rate_unit = {};
    // The basis of a time unit the unit reader reads after it ("h" of "120
    // h"), kept among `bases`: a unit of a dimensioned input's kind, but a
    // time basis beside a pure number.
    std::string_view unit_basis = {};
    // Whether the plural noun after it up to its clause's end says what it
    // counts ("demand = 3,600 boxes of screws"): a quantity of things, never
    // an amount of money, a length of time or a share.
    bool counts_things = false;
    // Whether the things its rate counts are written between it and its time
    // unit ("25 customers per hour", "20 cars an hour"): a count of things in
    // a time, never the money paid for each of them in a time.
    bool things_per_time = false;
};

// Tokens from `first` to `last` that are not read, with their text as typed.
struct UnreadWriting {
    std::size_t first = 0;
    std::size_t last = 0;
    std::string text;
};

// The last token of the number at `at` written with groups of thousands
// ("1,200,000" spans five tokens), or `at` when it has none; and the digits
// of such a writing without its commas.
[[nodiscard]] std::size_t thousands_last(std::span<const QuestionToken> tokens, std::size_t end,
                                         std::size_t at);
[[nodiscard]] std::string grouped_literal(std::span<const QuestionToken> tokens, std::size_t first,
                                          std::size_t last);

// The writing of the number token at `at`, looking no further than `end`.
// Every word beside the number must be one `known` holds to leave it as it
// is; a number beside any other word does not read.
// Whether the word at `t` is one of the words in brackets that spell again
// the number right before them, agreeing with its digits ("1200 (one
// thousand two hundred)"): the number's own writing, asking nothing.
[[nodiscard]] bool says_number_again(std::span<const QuestionToken> tokens, std::size_t t);

[[nodiscard]] WrittenNumber written_number(std::span<const QuestionToken> tokens, std::size_t end,
                                           std::size_t at, const NeighbourWords& known);

// Whether every time basis and "per" phrase written beside the number fits an
// input of this meaning; where one does not, the number stays unread with
// this doubt.
[[nodiscard]] bool bases_fit(const WrittenNumber& number, std::string_view meaning);
[[nodiscard]] std::string unfit_basis_doubt(const WrittenNumber& number);

// The time word of the name written before the number at `at` ("month" of
// "monthly demand 4500", "demand per month = 4500"), with where it stands;
// empty where the name writes none. `past_marks` looks past an "=", ":",
// "is" or "of" between the name and the number.
struct NameBasis {
    std::string_view basis = {};
    std::size_t at = 0;
};
[[nodiscard]] NameBasis name_time_basis(std::span<const QuestionToken> tokens, std::size_t at,
                                        bool past_marks);

// The time bases written beside every number of the question that reads.
[[nodiscard]] std::vector<std::string_view> question_time_bases(
    std::span<const QuestionToken> tokens, const NeighbourWords& known,
    std::vector<std::string_view>* in_names = nullptr);

// Whether the time bases and "per" phrases beside a number fit an input,
// the question's numbers carrying `question_bases`: the input's meaning
// names each basis; or it takes any time unit ("per time unit"); or
// natural_time_unit_fits.
[[nodiscard]] bool bases_fit_input(const WrittenNumber& number, const pack::InputSpec& input,
                                   std::span<const std::string_view> question_bases,
                                   bool durations_only = false,
                                   std::span<const std::string_view> name_bases = {});

// Whether the time unit written after the number may still stand on a
// duration ("500 hours") or a rate ("0.002 per hour") whose meaning names no
// basis: the question writes time words beside other numbers too, all of
// them this one unit, or all units of the clock that convert into one ("12
// per hour", "30 minutes": half an hour) where the names' units
// (`name_bases`, "hourly demand") are this one. Where the capability
// takes no rate (`durations_only`), a duration in the question's one time
// unit needs no other value beside it ("first unit 40 minutes").
[[nodiscard]] bool natural_time_unit_fits(const WrittenNumber& number, const pack::InputSpec& input,
                                          std::span<const std::string_view> question_bases,
                                          bool durations_only = false,
                                          std::span<const std::string_view> name_bases = {});

// Whether the number is a length ("90 minutes") or a rate ("3 per minute")
// of a unit of the clock other than the one its input reads it in
// (own_clock_unit), of its input's kind: it is converted into that unit.
[[nodiscard]] bool converts_into_own_unit(const WrittenNumber& number, const pack::InputSpec& input);

// What stands beside a list token at `at` and may change its values
// ("approximately [0.9, 0.95]", "[10, 12] thousand"): the writing from the
// first such token to the last, or none when every neighbour is known. A
// caller that judges a list's time unit itself (`time_unit`) is given the one
// unit of time written beside it ("[8, 3, 11] hours"), which is then no
// writing that changes the list.
[[nodiscard]] std::optional<UnreadWriting> unclean_list_writing(
    std::span<const QuestionToken> tokens, std::size_t first, std::size_t last,
    const NeighbourWords& known, std::string_view* time_unit = nullptr);
[[nodiscard]] std::string unread_list_doubt(std::string_view writing);

[[nodiscard]] inline bool reads_as_number(const WrittenNumber& number) {
    return number.writing == NumberWriting::Plain || number.writing == NumberWriting::Whole;
}

// A digit or a fraction of another script standing outside a word ("３",
// "٣", "½", a lone "³"): a number the reader never reads. Its writing runs
// over the glued digits after it; nothing when `at` holds none.
[[nodiscard]] std::optional<WrittenNumber> foreign_number(std::span<const QuestionToken> tokens,
                                                          std::size_t at);

// Whether the whole number at `at` is the index inside the name of a list
// that follows ("machine 1 times = [..]", "machine 2 times being 2, 6, 2",
// "2nd machine times = [..]"): a part of that name, not a value.
[[nodiscard]] bool name_index_at(std::span<const QuestionToken> tokens, std::size_t end,
                                 std::size_t at);
// Whether the whole number at `at` is the index of a label whose value
// follows at once ("Unit 1 cost 5000", "unit 4 took 70 hours", "Machine 2
// time 45"): the noun and its index say whose value it is; the index is no
// value of the question.
[[nodiscard]] bool label_index_at(std::span<const QuestionToken> tokens, std::size_t end,
                                  std::size_t at);
// The name word such an index makes with the noun it numbers, as a symbol
// writes it ("machine1" of "machine 1 times", "1st machine times", "first
// machine [..]" and "machine A times"), or empty where the number, letter
// or ordinal word at `at` is no such index. The name is closed by "=", ":",
// a verb stating the list or by the list itself ("machine B times 2, 7, 4").
[[nodiscard]] std::string list_name_index(std::span<const QuestionToken> tokens, std::size_t end,
                                          std::size_t at);
// Whether the word at `at` is the "st", "nd", "rd" or "th" glued to such an
// index number.
[[nodiscard]] bool is_ordinal_suffix(std::span<const QuestionToken> tokens, std::size_t at);
// Whether the token at `at` is the "'" or the "s" of an owner's "'s" glued to
// a number ("machine 2's times"): the mark of whose the list is, no word or
// unit of its own; the number before it numbers its noun all the same.
[[nodiscard]] bool is_owner_mark(std::span<const QuestionToken> tokens, std::size_t at);
// Whether the "second" at `at` counts a thing ("the second machine", "on the
// second") rather than being a unit of time ("30 seconds", "4 a second").
[[nodiscard]] bool ordinal_second(std::span<const QuestionToken> tokens, std::size_t at);

// Whether the "/" at `at` reads as "per" ("1200/year", "1200 / year", "6
// USD / unit"): after a number or a count, currency or time word, before a
// word, whatever the spaces around it.
[[nodiscard]] bool slash_reads_per(std::span<const QuestionToken> tokens, std::size_t end,
                                   std::size_t at);

// A currency sign ("$", "€", ...): beside a number it leaves the value as it is.
[[nodiscard]] bool is_currency_sign(const QuestionToken& token);

// A word that can stand after a number without changing it: a stop word or a
// word of letters only, two or more of them.
[[nodiscard]] bool plain_word(const QuestionToken& token);

// "20 customers", "15 boxes of gloves": the last token of the things the
// number ending at `last` counts, written right after it, or `last`.
[[nodiscard]] std::size_t counted_things_after(std::span<const QuestionToken> tokens,
                                               std::size_t last);

// "4 lots per hour", "30 cars/hr": the token of the time unit a rate's things,
// written right after the number ending at `last`, are counted in; 0 where
// no such rate follows.
[[nodiscard]] std::size_t things_rate_unit_at(std::span<const QuestionToken> tokens,
                                              std::size_t last);

// The time unit of a rate written right after the number ending at `last`
// ("4 customers per hour", "3 an hour", "45/hr"); empty where none is.
[[nodiscard]] std::string_view rate_unit_after(std::span<const QuestionToken> tokens,
                                               std::size_t last);

// The tokens from `first` to `last` as they were typed, spaced as typed.
[[nodiscard]] std::string typed_text(std::span<const QuestionToken> tokens, std::size_t first,
                                     std::size_t last);

// The doubt of a number that does not read, naming it as written.
[[nodiscard]] std::string unread_number_doubt(const WrittenNumber& number);

// The doubt of a writing left unread as a number, quoted as typed.
// Whether the word at `at` is the place a verb that states a value names
// ("arrive at a bank at 20"): where things happen, not how much.
[[nodiscard]] bool names_place_of_verb(std::span<const QuestionToken> tokens, std::size_t at);

[[nodiscard]] std::string unread_writing_doubt(std::string_view writing);

// The doubt of a number written with "%" on an input that is no share.
[[nodiscard]] std::string unshared_percent_doubt(std::string_view writing);

// The doubt of a value or list that reads but that no input takes, naming
// it as typed.
[[nodiscard]] std::string unplaced_doubt(std::string_view writing);

}  // namespace ko::ask
