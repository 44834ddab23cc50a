// Matching a typed question against one documented form: the same words in the
// same places (case kept where case carries meaning), other numbers at the
// form's value slots, read into named inputs. Also the comparisons and
// conversions of the values read that the callers share.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/documented_form.h"
#include "ask/question_tokens.h"
#include "coerce/given_value.h"
#include "json/value.h"

namespace ko::ask {

// The largest magnitude an integer slot reads.
inline constexpr double MAX_SLOT_INTEGER = 9e15;

// The question's trimmed tokens read by the form: one input per slot, in slot
// order; nothing when the wording differs or a value does not read.
[[nodiscard]] std::optional<std::vector<coerce::GivenInput>> match_documented_form(
    const DocumentedForm& form, std::span<const QuestionToken> question);

// A word whose letter case carries meaning (EOQ, kW, McNemar): not a stop word,
// and shorter than three characters or with an upper-case letter after its first.
[[nodiscard]] bool case_sensitive_word(const QuestionToken& token);

// The text with every Unicode white-space character removed.
[[nodiscard]] std::string strip_white_space(std::string_view text);

// A given value as JSON: a Float as its repr, null when not finite.
[[nodiscard]] json::Value given_value_to_json(const coerce::GivenValue& value);

// An independent copy.
[[nodiscard]] inline coerce::GivenValue clone_given_value(const coerce::GivenValue& value) {
    return value;
}

// Strict equality: numbers and strings by identical text (2 is not 2.0),
// arrays item by item, objects by their entries in any order.
[[nodiscard]] bool json_values_equal(const json::Value& a, const json::Value& b);

// Two numbers within a relative tolerance t: |a - b| <= t * max(|a|, |b|, 1e-300),
// both finite.
[[nodiscard]] bool numbers_close(double a, double b, double tolerance);

// Nesting depth of a list: 1, plus the depth of its first item when that is a list.
[[nodiscard]] std::size_t list_depth(const json::Value& list);

}  // namespace ko::ask
