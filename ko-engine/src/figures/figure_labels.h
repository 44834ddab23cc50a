// Titles, captions and axis texts written from the names, meanings and units of
// a capability's inputs and outputs. Characters are Unicode scalar values; case
// mappings are the full ones ("ß" upper-cases to "SS").
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "coerce/given_value.h"
#include "figures/figure_context.h"
#include "figures/sweep_axis.h"

namespace ko::figures {

// The first character upper-cased, so that a label can start a title.
[[nodiscard]] std::string capitalize_first(std::string_view text);

// "Reorder point" -> "reorder point" for use inside a sentence; a word that is
// not an ordinary capitalised word (EOQ, Q, McDonald, X2) keeps its case.
[[nodiscard]] std::string lower_first_word(std::string_view text);

// "Order quantity (units)" -> "Order quantity": drops the last " (...)" that
// ends the text.
[[nodiscard]] std::string strip_unit_suffix(std::string_view text);

// An output's meaning (else its name) capitalised and cut to 48 characters,
// ", entry {k}" for a list entry, " ({unit})" for a real unit.
[[nodiscard]] std::string output_title(const std::vector<AnswerRow>& rows, const OutputRef& ref);

// The varied input's label capitalised, " ({unit})" for a real display unit:
// the x axis title of a sweep (the frame cuts it to its room).
[[nodiscard]] std::string axis_title(const SweepAxis& axis);

// The varied input as a sentence names it: "q", "v[2]", "m[1,3]" or "the
// number in order" (entries counted from 1 for people).
[[nodiscard]] std::string axis_name(const SweepAxis& axis);

// The meaning of the named output, else its name.
[[nodiscard]] std::string row_label(const std::vector<AnswerRow>& rows, std::string_view name);

// category_text of the named output's value; nothing for no name or no such row.
[[nodiscard]] std::optional<std::string> row_category_text(const std::vector<AnswerRow>& rows,
                                                           const std::optional<std::string>& name);

// "{label}: {value}" per pair, "no answer" for an absent one; the values
// written as a series of bars writes them, 4 significant digits and more
// where two different values would read alike.
[[nodiscard]] std::vector<std::string> value_lines(std::span<const std::string> labels,
                                                   std::span<const std::optional<double>> values);

// A copy of the inputs in which every input named `name` holds `text` as typed.
[[nodiscard]] std::vector<coerce::GivenInput> with_input_text(
    const std::vector<coerce::GivenInput>& inputs, std::string_view name, std::string_view text);

}  // namespace ko::figures
