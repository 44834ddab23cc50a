// The small readers of answer values that the planner and every figure kind
// share. Lengths count Unicode scalar values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/compute_result.h"
#include "figures/figure_context.h"
#include "pack/engine_pack.h"

namespace ko::figures {

// The answer's outputs as rows: one per value of a procedure capability, with
// its declared meaning; otherwise one row of the primary value (named by the
// target) when there is one.
[[nodiscard]] std::vector<AnswerRow> collect_input_rows(const pack::EnginePack& model,
                                                        std::string_view key,
                                                        const engine::ComputeResult& answer);

// The finite number the reference points at, if any.
[[nodiscard]] std::optional<double> read_output_value(const std::vector<AnswerRow>& rows,
                                                      const OutputRef& ref);

// A verdict to shade by: "yes"/"no" of a boolean, a string of at most 48 characters.
[[nodiscard]] std::optional<std::string> category_text(const json::Value& value);

// `format_sig`(x, 4), with more digits (up to 12) where 4 would write a round
// number of one significant digit that x is not: 0.99998 is "0.99998", not "1".
[[nodiscard]] std::string label_number(double x);

// The significant digits a number text shows: "0.2", "100" and "2e-05" one.
[[nodiscard]] std::size_t significant_digits(std::string_view text);

// "name = value unit" of a number, complex number, short number list or verdict.
[[nodiscard]] std::optional<std::string> row_value_label(const AnswerRow& row);

// Every value as a finite number, or nothing as soon as one is not.
[[nodiscard]] std::optional<std::vector<double>> read_number_list(const json::Array& values);

// "12.5 kg" as (12.5, "kg"); "−3" with the minus sign U+2212 reads as -3. A unit
// that starts like an expression ("(", "*", "+", "-", "/", "^") reads as nothing.
[[nodiscard]] std::optional<std::pair<double, std::string>> read_number_unit(
    std::string_view text);

// "q", or "q[2]" for entry 1 of a list output (counted from 1 for people).
[[nodiscard]] std::string output_short_name(const OutputRef& ref);

// The text when it has at most n characters; else its first n - 3 without
// trailing white space, and "...".
[[nodiscard]] std::string cut_text(std::string_view text, std::size_t n);

}  // namespace ko::figures
