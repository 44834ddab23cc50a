// The drawings of a truth table: every assignment of 0 and 1 to the variables
// as a row of bits and output cells, or, for five variables and more, the cells
// of one output as a Karnaugh map in Gray-code order. No axes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ko::figures {

// One computed cell; the value counts only when ok.
struct TruthCell {
    bool ok = false;
    double value = 0.0;
};

// One output column, a cell per row index (the first variable is the most
// significant bit of the index).
struct TruthColumn {
    std::string name;
    std::vector<TruthCell> cells;
};

// A header of variable and column names, then one row per assignment; the ring
// outlines a whole row. A missing or failed cell shows "-".
[[nodiscard]] std::string truth_grid(const std::vector<std::string>& variables,
                                     const std::vector<TruthColumn>& columns,
                                     std::optional<std::size_t> ring, std::string_view label);

// The first floor(n / 2) variables on the rows, the rest on the columns, both in
// Gray-code order so that neighbouring cells differ in one variable. A missing
// or failed cell is an empty outlined square.
[[nodiscard]] std::string karnaugh_grid(const std::vector<std::string>& variables,
                                        const std::vector<TruthCell>& cells,
                                        std::optional<std::size_t> ring, std::string_view label);

}  // namespace ko::figures
