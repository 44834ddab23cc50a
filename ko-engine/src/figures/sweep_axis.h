// One input that a sweep or a two-input grid may vary: what the candidate search
// learns about it from the declarations and the user's value, and what probing
// adds (spacing, sign, decades, the outputs it moves).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "figures/figure_context.h"

namespace ko::figures {

enum class AxisKind {
    scalar,  // a number or integer input, or a number inside a text input
    entry,   // one entry of a vector input or one cell of a matrix input
};

struct SweepAxis {
    AxisKind axis_kind = AxisKind::scalar;
    std::size_t entry_index = 0;  // entry, or matrix cell read row by row, from 0
    std::optional<double> lower_bound;
    std::optional<double> upper_bound;
    std::optional<double> step;  // a fixed spacing of admissible values
    std::optional<std::size_t> matrix_columns;
    std::string input_name;
    std::string input_unit;  // written after the number going back into the input
    std::string label;
    std::string display_unit;
    std::vector<double> vector_values;  // entry: the whole vector or matrix as given
    std::vector<OutputRef> plotted_outputs;
    std::optional<std::string> number_text;  // a number inside this whole text
    std::size_t number_start = 0;
    std::size_t number_end = 0;
    std::optional<std::string> category_output;
    std::optional<std::vector<double>> explicit_values;  // few runs left: just these
    double user_value = 0.0;
    bool integer = false;
    bool signed_values = false;  // may change sign: a range symmetric around the value
    bool logarithmic = false;    // spans decades: two decades around the value
    bool unit_steps = false;     // admissible only near the value: search outward by 1
};

}  // namespace ko::figures
