// A matrix of numbers as a grid of square cells: the sign of a value picks the
// cell's colour and its size, relative to the largest in the grid, the
// opacity. Small grids also write each value in its cell. No axes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ko::figures {

// The grid's elements under the top label. The layout takes its column count
// from the first row (there is at least one row); each row is drawn with its
// own length. Labels may be fewer than rows or columns; a value that is not
// finite is an empty outlined cell.
[[nodiscard]] std::string heat_map(const std::vector<std::vector<double>>& rows,
                                   const std::vector<std::string>& row_labels,
                                   const std::vector<std::string>& column_labels,
                                   std::string_view label);

// The text when it has at most n characters (n >= 2); else ".." and its last
// n - 2 characters, where a prefix or a long label differs from its neighbours.
[[nodiscard]] std::string cut_text_left(std::string_view text, std::size_t n);

}  // namespace ko::figures
