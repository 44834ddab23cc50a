// "How many units must we sell to break even?", "How many should we
// stock?": "how many" asks a count. The words it counts name the result
// they are of ("days of supply", "turns", "hours" of a unit's time); where
// they name none, the one result of the capability that counts things
// answers, and where several count things alike nothing is guessed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/question_tokens.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

struct CountAsked {
    // From "how" to the verb of what is done with the things counted ("how
    // many units must we sell", "how many should be baked", "how many to print").
    std::size_t first = 0;
    std::size_t last = 0;
    // The counted words: from first + 2 up to this token.
    std::size_t counted_end = 0;
    // Whether they name the result ("days of supply"); where they do not,
    // they are the story's things ("loaves"), judged as any word is.
    bool counted_named = false;
    // The result the count is: none where the question does not single one out.
    std::optional<std::string> result;
    // Counted per a period no result counts in ("How many customers a
    // day?" of a stock's order size): no result answers.
    bool open = false;
    // The time unit a time is counted in ("seconds" of "how many seconds"),
    // which the answer must be in; empty where the count is of no time.
    std::string_view time_unit;
};

// Where the asked part opens with "how many": its span and the result asked.
[[nodiscard]] std::optional<CountAsked> asks_how_many(const pack::ProcedureSpec& spec,
                                                      const QuestionTokens& tokens);

// Whether a "how many" question may be answered by `output` (by all the
// capability's results where null, which it never is): a word after "how
// many" names it, and it counts things, the counted words name it, or no
// result of the capability counts things.
[[nodiscard]] bool answers_how_many(const pack::ProcedureSpec& spec, const QuestionTokens& tokens,
                                    const CountAsked& asked, const pack::OutputSpec* output);

// The unit a result holds a time counted in `asked.time_unit` in, where it
// is another: the result's own unit, else the one its rates were read in
// (`reading_unit`), else the one unit the question's times are stated in
// (`stated_units`). Empty where the units agree or none is known.
[[nodiscard]] std::string_view other_time_unit(const CountAsked& asked, const pack::OutputSpec& output,
                                               std::string_view reading_unit,
                                               const std::vector<std::string_view>& stated_units);

struct TimeScale {
    double times = 1.0;
    // The count of the calendar it rests on ("365 days a year"); empty for
    // the clock's, which are exact.
    std::string basis;
};

// How many of unit `to` one of unit `from` is: 60 of "minute" to "second",
// 52 of "year" to "week". None between the clock and the calendar ("hour"
// and "day"), whose days may be working ones.
[[nodiscard]] std::optional<TimeScale> time_scale(std::string_view from, std::string_view to);

}  // namespace ko::ask
