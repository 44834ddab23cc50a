// The words that change the value of a number written beside them: a scale
// ("12 thousand", "1.2M", "12 grand"), a bound or an approximation ("at least
// 3", "over 20", "3 or more", "20 tops"), a share ("95 percent", "2 bp") or a
// sign ("minus 20"). They are never taken as known beside a number, even where
// a capability's texts use them.
// The reader takes no number that stands beside one of them, so a new writing
// of this kind needs only its word added here.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/question_tokens.h"

namespace ko::ask {

// Whether the word token is a scale: a multiplier word in any case ("dozen",
// "Million") or a multiplier letter written as it stands ("k", "M"), which a
// unit of the same letters never outranks.
[[nodiscard]] bool is_scale_word(const QuestionToken& token);

// The number of tokens of a bound phrase that ends right before `at` ("at
// least", "up to", "about"), or 0.
[[nodiscard]] std::size_t bound_before(std::span<const QuestionToken> tokens, std::size_t at);

// The number of tokens of a phrase setting the most a value may be that ends
// right before `at` ("at most", "no more than", "up to"), or 0.
[[nodiscard]] std::size_t upper_bound_before(std::span<const QuestionToken> tokens,
                                             std::size_t at);

// The number of tokens, within `end`, of a bound or share phrase that starts at
// `at` ("or more", "percent", "per cent"), or 0.
[[nodiscard]] std::size_t bound_after(std::span<const QuestionToken> tokens, std::size_t end,
                                      std::size_t at);

// A correction or an alternative written after a value and its comma ("now
// 21", "or rather 0.7", "or 1500", "I mean 120", "make that 5"): the words
// through the value that takes its place, or 0. Only words that take a value
// back count: "mean" alone names a mean ("LSL 50, mean 62").
[[nodiscard]] std::size_t correction_after(std::span<const QuestionToken> tokens, std::size_t end,
                                           std::size_t at);

// Whether the word, in any of its forms, says a value has changed or been
// put right ("revised", "update", "changed", "corrected", "raised", "new",
// "since"): a value written after it in an aside replaces the one beside it.
[[nodiscard]] bool says_value_changed(const QuestionToken& token);

// Whether the word sets the value after it beside another of the same
// quantity rather than stating one of its own: an alternative ("or"), an
// earlier value ("was", "last"), an aim or an estimate ("target", "est.",
// "planned"), or the same value said again ("i.e.", "approx").
[[nodiscard]] bool sets_value_beside(const QuestionToken& token);

// Whether the sentence holding the token at `at` opens by taking back a value
// said before ("Correction: MTTR = 8.", "Sorry, I meant demand = 1200.",
// "Actually, the time is 500.") and states no other case ("Actually, what if
// demand = 1500?").
[[nodiscard]] bool sentence_takes_back(std::span<const QuestionToken> tokens, std::size_t at);

// Whether that sentence opens with the words taking a value back ("Update:",
// "EDIT:", "Correction:"), not only saying what a value now is.
[[nodiscard]] bool sentence_opens_taking_back(std::span<const QuestionToken> tokens, std::size_t at);

// Whether the sentence holding the token at `at` tells a case of its own
// ("P.S. What if USL = 91?", "for the second plant"): a value it states is
// no value of the question's own case.
[[nodiscard]] bool sentence_tells_other_case(std::span<const QuestionToken> tokens, std::size_t at);

// The token ending the question's first sentence, or the number of tokens:
// no value up to it stands in a later sentence, so none of them is taken
// back or said to be what a quantity now is.
[[nodiscard]] std::size_t first_sentence_end(std::span<const QuestionToken> tokens);

// The clause opened by "now that" holding the value at `at` ("What is L now
// that the arrival rate is 3?"): its words after "that" up to its end,
// [first, end), judged alone. Else none.
[[nodiscard]] std::optional<std::pair<std::size_t, std::size_t>> now_that_clause(
    std::span<const QuestionToken> tokens, std::size_t at);

// Where the value at `at` stands in a later sentence that says what a
// quantity is now, with "now" before the value ("There are now 4 servers.",
// "We now repair in 10 hours.") and no other value in its clause, no other
// case and no time to come: the words between "now", or the clause's start
// where "now" stands in an earlier clause ("... and fail every 500 hours"),
// and the value, [first, end), that may restate the quantity by its meaning
// ("repair", "fail"). Else none.
[[nodiscard]] std::optional<std::pair<std::size_t, std::size_t>> now_restates(
    std::span<const QuestionToken> tokens, std::size_t at);

// Whether the sentence holding the token at `at` tells that a value has
// changed without writing the new one ("Update: we added a server.", "Demand
// rose."), or writes only what the change came to or came by ("Demand rose
// to 1500.", "MTTR is up 20%."): it states no other value, asks nothing and
// dates nothing ("last year").
[[nodiscard]] bool sentence_changes_value(std::span<const QuestionToken> tokens, std::size_t at);

// Whether the later sentence holding the token at `at` supposes a case of
// its own ("Suppose repairs took 10 hours.", "What if the mission time were
// 600?", "And if ordering cost would be 200?"), not only one of its words
// telling another ("each case costs $18"): a value it states holds in no
// case the question asks about.
[[nodiscard]] bool sentence_supposes(std::span<const QuestionToken> tokens, std::size_t at);

// Whether the later sentence holding the token at `at` asks a result under
// the condition its "if" states ("Minimum number of stations if the total
// task time is 180 seconds?"): the "if" follows what is asked, and nothing
// else in the sentence supposes ("what if", "and if", "would", "were"). A
// value of that condition is the one the question asks with, where no other
// value of its input is given.
[[nodiscard]] bool asks_under_condition(std::span<const QuestionToken> tokens, std::size_t at);

// Whether the later sentence holding the token at `at` dates what it tells
// in the past ("Last year repairs took 25 hours.", "Demand was 900 two
// years ago.") and says nothing of now: a value it states is the history of
// one the question gives, not the one that holds.
// With `opening` the question's opening sentence is judged too ("Last year
// the desired profit was 3000." before the question's own values).
[[nodiscard]] bool sentence_dates_past(std::span<const QuestionToken> tokens, std::size_t at,
                                       bool opening = false);

// Whether the words from `first` to before `end` date what they open before
// the question's own time ("Previously,", "Last year:", "Two years ago,"):
// such a clause is no greeting nor heading.
[[nodiscard]] bool words_date_past(std::span<const QuestionToken> tokens, std::size_t first,
                                   std::size_t end);

// Whether the later sentence holding the token at `at` tells a change that
// leaves the values written as they are: no value, nothing asked, and the change
// set at a time, told of the values as written, both ways or of another case
// ("Demand increased in January.", "Demand grew, as the values show.",
// "Demand went up and down.", "Compare with the case where demand doubled.").
[[nodiscard]] bool tells_change_of_no_value(std::span<const QuestionToken> tokens, std::size_t at);

// The clauses of such a sentence, each as [first, end), that tell a change and
// do not deny it: split at commas, "and" and "but" ("Wages rose, holding cost
// stayed" tells none of the holding cost), a changing verb after a determiner
// an adjective ("the increased holding cost").
[[nodiscard]] std::vector<std::pair<std::size_t, std::size_t>> clauses_telling_change(
    std::span<const QuestionToken> tokens, std::size_t at);

// Of each token, whether it is a word of a later sentence telling a change,
// taking a value back or saying what one now is, that the question wrote
// before ("The lead time has since gone up to 4.4."): such a sentence names
// again what is asked of, and its words count once. Empty where no sentence
// tells a change.
[[nodiscard]] std::vector<bool> repeated_by_changes(std::span<const QuestionToken> tokens);

// Whether that sentence holds nothing but its taking-back words and one value
// ("Sorry, 7.", "I mean 8.", "Make that 7."): what it takes back is then the
// value written right before it.
[[nodiscard]] bool sentence_only_takes_back(std::span<const QuestionToken> tokens, std::size_t at);

// Whether the word gives a number its sign ("minus 20", "neg 20"): the reader
// does not read it into the value, so the number beside it stays unread.
[[nodiscard]] bool is_sign_word(const QuestionToken& token);

// Whether the word joins two numbers into one writing of a range, a choice or
// a sum ("10 to 12", "3 or 4", "600 x 2"): neither number then reads alone.
[[nodiscard]] bool is_joining_word(const QuestionToken& token);

// Whether the word at `at` works on the number beside it ("root 0.01",
// "0.0002 exp", "200 say", "half 40"), or is a "times" that multiplies
// ("100 times two", "10 times [..]") rather than the noun of a name ("task
// times [..]", "machine 1 times"). Never neutral, whatever a capability's
// texts write.
[[nodiscard]] bool changes_value(std::span<const QuestionToken> tokens, std::size_t at);

// Whether the word names a function ("sqrt", "abs", "log"): before a bracket,
// with or without a space, it works on what the bracket holds.
[[nodiscard]] bool is_function_name(const QuestionToken& token);

// A number written in words ("one", "twelve"): a value the reader does not read.
[[nodiscard]] bool is_number_word(const QuestionToken& token);

// The number of tokens of a ratio's "in", "of" or "out of" starting at `at`
// when a value follows it ("1 in 2000", "0.9 of 100", "one out of 20"), or 0.
[[nodiscard]] std::size_t ratio_after(std::span<const QuestionToken> tokens, std::size_t end,
                                      std::size_t at);
// The number of tokens of a ratio's "in", "of" or "out of" that ends right
// before `at` when a value stands before it, or 0.
[[nodiscard]] std::size_t ratio_before(std::span<const QuestionToken> tokens, std::size_t at);

}  // namespace ko::ask
