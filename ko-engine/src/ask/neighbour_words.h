// The words a number may stand beside and still be read. A reader places a
// number only when every word beside it is one it knows to leave the value as
// it is: a value-neutral function word, a count or currency word, a unit, a
// word of the capability the question is read for, or a time word naming the
// basis its input states. Any other word may change the value ("150 mio",
// "2 bp", "neg 20"), so the number stays unread. The words that do change a
// value (scales, bounds, percents, signs) are number_words.h's.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "ask/documented_form.h"
#include "ask/question_tokens.h"
#include "ask/terms.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

// Function words known not to change a number beside them, lower-case. Kept
// apart from the stop words of term matching: "over", "under", "about",
// "some", "up", "than" and "per" are stop words, not neutral.
extern const std::array<std::string_view, 63> VALUE_NEUTRAL_WORDS;
// Counts and currencies a number is read with as it stands ("2000 units",
// "USD 1,200", "100 dollars"), lower-case; a currency's code or name is the
// unit of the value it is written beside.
extern const std::array<std::string_view, 9> COUNT_WORDS;
extern const std::array<std::string_view, 34> CURRENCY_WORDS;

// Verbs that state a value without changing it ("sells 1200", "holds 40",
// "costs 25"), lower-case: the words before one are the sentence's subject,
// not the value's neighbourhood. Verbs that change a value ("doubles",
// "exceeds", "drops") are not among them.
extern const std::array<std::string_view, 106> VALUE_STATING_VERBS;

[[nodiscard]] bool is_value_neutral(std::string_view lower);
[[nodiscard]] bool is_count_or_currency(std::string_view lower);
// Whether a word right after a number says it counts things: a count word
// ("units", "pieces") or what goods are packed in ("boxes", "pallets").
[[nodiscard]] bool is_counted_thing(std::string_view lower);
[[nodiscard]] bool is_currency_word(std::string_view lower);
[[nodiscard]] bool is_value_stating_verb(std::string_view lower);
// The word of a price's meaning a verb of trade names where it states the
// price through "for" or "at" ("sell at 25": selling; "buy at 18":
// purchase; "priced at 25": price); empty for any other word.
[[nodiscard]] std::string_view trade_price_word(std::string_view lower);
// "it", "them", "one": a word standing for the thing a verb of trade buys or
// sells ("sell it for 1").
[[nodiscard]] bool is_traded_pronoun(std::string_view lower);

// The time basis a word names ("year" for "years", "annual", "yearly"), or
// an empty view for a word that names none.
[[nodiscard]] std::string_view time_basis(std::string_view lower);

// The time basis the symbol of a unit of time names ("hour" for "h", "second"
// for "s"), as the unit reader reads it; empty for any other text and for a
// function word ("a" of "5 a year" is no year).
[[nodiscard]] std::string_view time_unit_symbol_basis(std::string_view text);

// Whether a value written with this time basis may go on an input of this
// meaning: its meaning names the same basis, or says the value is per any
// time unit or period ("per time unit", "per period", "same time unit").
[[nodiscard]] bool basis_fits(std::string_view meaning, std::string_view basis);

// Whether a meaning writes this time basis only after "per" or "every"
// ("demand per time unit (per hour, say)"): an input counted per that time,
// which a duration of it ("3 hours") never names.
[[nodiscard]] bool counts_per_basis(std::string_view meaning, std::string_view basis);
// Whether a meaning takes a value per any time unit or period ("per time
// unit", "per period", "same time unit").
[[nodiscard]] bool takes_any_basis(std::string_view meaning);
// Whether a meaning writes a time word of this basis ("year" of "demand per
// year").
[[nodiscard]] bool names_basis(std::string_view meaning, std::string_view basis);
// Whether a meaning names a time basis of its own ("demand per year") or
// takes any ("per time unit").
[[nodiscard]] bool names_a_basis(std::string_view meaning);
// The one time unit a meaning reads its value in ("demand per year"), or
// empty: where it names none, several, takes any, or gives one only as an
// example ("per time unit (per hour, say)").
[[nodiscard]] std::string_view own_time_unit(std::string_view meaning);
// The one unit of the clock (second, minute or hour) a meaning reads its
// value in ("mean time to repair (hours)"), or empty: where it names none,
// several, a longer unit, or gives one only as an example ("per time unit
// (per hour, say)").
[[nodiscard]] std::string_view own_clock_unit(std::string_view meaning);

// Whether an input is a rate (true: "failure_rate", "arrival_rate") or a
// duration (false: "lead_time", "mtbf"), by its name, or where its name says
// neither by the noun its meaning calls a plain number ("characteristic
// life"), and not a fraction; none for any other input. A natural time unit
// may stand on its value.
[[nodiscard]] std::optional<bool> duration_or_rate(const pack::InputSpec& input);

// Whether an input takes its value in any one time unit the question shares
// among its values: its meaning says so ("per time unit"), or it is a
// duration or a rate whose meaning names no unit ("time t", "average arrival
// rate"), so that the question's units, where they differ, may be converted
// into one.
[[nodiscard]] bool takes_one_time_unit(const pack::InputSpec& input);

// Whether an input holds times of any one time unit ("processing time of each
// job", "unit times"): a duration by its name, its symbol's times counted
// ("processing_times"), and no unit of its own in its meaning. A list of
// times written with a unit of the clock ("[8, 3, 11] hours") may go on it.
[[nodiscard]] bool holds_durations(const pack::InputSpec& input);

// Whether "%" may stand on a value of this input: its meaning says it is a
// share of no dimension (a decimal, fraction, share, proportion,
// probability, reliability, yield, rating, weight, smoothing constant,
// confidence or service level), never a cost, price, count, size, duration
// or rate.
[[nodiscard]] bool takes_percent(const pack::InputSpec& input);

// Whether the input is itself the most something may be: its meaning opens
// with "maximum" or "largest" ("maximum customers in the system K"). Only
// such an input takes a value written after "at most" or "up to".
[[nodiscard]] bool is_upper_bound(const pack::InputSpec& input);

// Whether a meaning writes a time word of this basis right after a "per"
// or "every" ("year" of "demand per year"), or takes any time unit.
[[nodiscard]] bool per_basis_fits(std::string_view meaning, std::string_view basis);

// Whether a meaning writes this word only right after a "per" or "every"
// ("unit" of "holding cost per unit per year"): its value is per that word,
// never a count of it.
[[nodiscard]] bool written_only_after_per(std::string_view meaning, std::string_view word);

// Whether a meaning writes this word after its "per" or "every", alone or
// among alternatives ("setup" of "fixed cost per order or setup").
[[nodiscard]] bool per_phrase_fits(std::string_view meaning, std::string_view word);

struct InputNames;

// What the reader knows beside a number while it reads one capability.
struct NeighbourWords {
    // The capability's own words as terms; null where the words around the
    // number are a documented wording's, matched word for word, and any
    // plain word is known.
    const TermSet* own = nullptr;
    // How its inputs are named (beside_number.h), so that a noun written
    // after a number may name it; null where no input is known.
    const InputNames* names = nullptr;
};

// The terms of a procedure's name, topic, keywords, inputs and outputs
// (symbols and meanings) and of the wordings of its documented questions.
[[nodiscard]] TermSet capability_neighbour_words(const pack::ProcedureSpec& spec,
                                                 const std::vector<DocumentedForm>& forms);

// The words the documented questions of capability `key` write right before
// the "=", ":", "is" or "of" of an input's value ("forecast" of "annual
// forecast = 1200"), lower-cased.
[[nodiscard]] TermSet slot_name_words(std::string_view key,
                                      const std::vector<DocumentedForm>& forms);

// The name a documented question of a capability writes before an input's
// "=", ":", "is" or "of" ("ordering cost" of "ordering cost = 100"),
// lower-cased, with the input it names.
struct SlotPhrase {
    std::vector<std::string> words;
    std::string input;
};
[[nodiscard]] std::vector<SlotPhrase> slot_name_phrases(std::string_view key,
                                                        const std::vector<DocumentedForm>& forms);

// The writings with a digit glued inside a capability's name or keywords
// ("m/m/1", "m/d/1"), lower-cased: names, never values.
void add_name_notations(std::unordered_set<std::string>& notations,
                        const pack::ProcedureSpec& spec);
// The last token of such a name written around the number token at `at`, or
// none.
[[nodiscard]] std::optional<std::size_t> name_notation_at(
    const QuestionTokens& tokens, std::size_t at, const std::unordered_set<std::string>& notations);

// Whether the number token at `at` ends a heading's name, written after a
// word and closed by a colon ("Line 3: cycle 50 s", "part 7731: uses 45/hr"):
// it names what follows, and is never a value.
[[nodiscard]] bool closes_heading(const QuestionTokens& tokens, std::size_t at);

// Whether the colon at `colon` closes the words the question opens with,
// none of them a number nor a mark that ends a sentence ("DPMO:", "X-bar
// R:"): a heading that names the page, whose name is no value's when the
// number after it has a noun of its own ("21 defects", "25 subgroups").
[[nodiscard]] bool closes_opening_heading(std::span<const QuestionToken> tokens, std::size_t colon);

// The name notations written in the question, each as its first and last
// token, in order.
struct NotationSpan {
    std::size_t first = 0;
    std::size_t last = 0;
    std::string glued;
};
[[nodiscard]] std::vector<NotationSpan> written_name_notations(
    const QuestionTokens& tokens, const std::unordered_set<std::string>& notations);

// Whether the word is one of the capability's own.
[[nodiscard]] bool is_own_word(const QuestionToken& token, const TermSet& own);

}  // namespace ko::ask
