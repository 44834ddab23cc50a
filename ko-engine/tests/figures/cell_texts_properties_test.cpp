// The texts of the grid figures (heat map, truth table, Karnaugh map) over
// seeded grids at the edges where they crowd: long names, many columns, values
// of every width from "0" to "-1.235e+05". Every text stays inside the view
// box and 2 px from every other, so no value covers its neighbour's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "figures/heat_map.h"
#include "figures/text_boxes.h"
#include "figures/truth_grid.h"

namespace ko::figures {
namespace {

// Zero, both signs and magnitudes from 1e-300 to 1e300, so that short texts and exponent forms
// meet in neighbouring cells.
constexpr double VALUES[] = {0.0, 1.0, -1.0, 7.0, 0.5, -2.5, 12.0, 1234.5678, -98765.4321, 1e-300,
                             -1.2345e-5, 0.00012345, 123456789.0, -1.2345e+05, 3.14159, 1e300};

// Names of 1 to 24 characters. The bounds of uniform_int_distribution are inclusive, hence the
// size() - 1 below. The standard fixes the output of mt19937 but not that of the distributions, so
// a seed repeats the same grids only with the same standard library.
std::string name_of(std::mt19937& random) {
    static const std::string letters = "abcdefghijklmnopqrstuvwxyzWM_";
    std::string name;
    const std::size_t length = std::uniform_int_distribution<std::size_t>(1, 24)(random);
    for (std::size_t i = 0; i < length; ++i)
        name += letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
    return name;
}

double value_of(std::mt19937& random) {
    return VALUES[std::uniform_int_distribution<std::size_t>(0, std::size(VALUES) - 1)(random)];
}

// Describes each text element as its class and quoted content, in document order, for use in
// failure messages.
std::vector<std::string> written_texts(const std::string& body) {
    static const std::regex text("<text class=\"([^\"]*)\"[^>]*>([^<]*)</text>");
    std::vector<std::string> texts;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), text); it != std::sregex_iterator(); ++it)
        texts.push_back(std::string((*it)[1]) + " '" + std::string((*it)[2]) + "'");
    return texts;
}

// Each text that leaves the view box or stands under 2 px from another.
std::vector<std::string> crowded_texts(const std::string& body) {
    const std::vector<Box> boxes = drawn_boxes(body);
    // texts[i] names the text of boxes[i], so both lists must hold the same elements in the same
    // order. A text element that the pattern in written_texts does not match would shift the names
    // or run past the end.
    const std::vector<std::string> texts = written_texts(body);
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        // The view box is 520 by 340 with 0.05 of slack: a right edge at 520.04 passes, one at
        // 520.06 is reported.
        if (a.left < -0.05 || a.top < -0.05 || a.right > 520.05 || a.bottom > 340.05)
            problems.push_back(texts[i] + " leaves the view box");
        // Starting at i + 1 checks each pair once and never a box against itself.
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (within_gap(a, boxes[j], TEXT_CLEARANCE - 0.05))
                problems.push_back(texts[i] + " and " + texts[j] + " touch");
    }
    return problems;
}

TEST(CellTextsProperties, HeatMapTextsStandApart) {
    std::mt19937 random(20261216);
    for (int trial = 0; trial < 400; ++trial) {
        // Mostly grids of up to 14 by 14; now and then a long row or column.
        constexpr std::size_t LONG[] = {20, 40, 72, 144};
        std::size_t r = std::uniform_int_distribution<std::size_t>(1, 14)(random);
        std::size_t c = std::uniform_int_distribution<std::size_t>(1, 14)(random);
        // Every tenth trial is a single long column, and those ending in 5 a single long row.
        // trial / 10 % 4 cycles the length: trials 0, 10, 20 and 30 get 20, 40, 72 and 144 rows,
        // and trial 40 starts again at 20.
        if (trial % 10 == 0) r = LONG[trial / 10 % 4], c = 1;
        if (trial % 10 == 5) r = 1, c = LONG[trial / 10 % 4];
        std::vector<std::vector<double>> rows(r, std::vector<double>(c));
        for (auto& row : rows)
            for (double& v : row) v = value_of(random);
        std::vector<std::string> row_labels, column_labels;
        for (std::size_t i = 0; i < r; ++i) row_labels.push_back(name_of(random));
        for (std::size_t i = 0; i < c; ++i) column_labels.push_back(name_of(random));
        const std::string body = heat_map(rows, row_labels, column_labels, "top");
        const auto problems = crowded_texts(body);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(problems.empty()) << trial << ": " << problems.front() << "\n" << body;
        // Stops at the first crowded grid, so that only one whole drawing is printed.
        if (!problems.empty()) break;
    }
}

TEST(CellTextsProperties, TruthGridTextsStandApart) {
    std::mt19937 random(20261217);
    for (int trial = 0; trial < 400; ++trial) {
        const std::size_t n = std::uniform_int_distribution<std::size_t>(1, 6)(random);
        const std::size_t a = std::uniform_int_distribution<std::size_t>(1, 3)(random);
        std::vector<std::string> variables;
        for (std::size_t i = 0; i < n; ++i) variables.push_back(name_of(random));
        std::vector<TruthColumn> columns;
        for (std::size_t k = 0; k < a; ++k) {
            TruthColumn column{name_of(random), {}};
            // One cell for each assignment of the n variables, 2 to 64 in all. The braces below
            // evaluate left to right, which keeps the order of the two random draws fixed; about
            // one flag in eight is false.
            for (std::size_t row = 0; row < (std::size_t{1} << n); ++row)
                column.cells.push_back({random() % 8 != 0, value_of(random)});
            columns.push_back(column);
        }
        // Up to 4 variables (16 rows) are drawn as a truth table with all the columns; 5 or 6 go
        // to the Karnaugh map, which takes the cells of one column. There is at least one column,
        // so back() is valid.
        const std::string body = n <= 4 ? truth_grid(variables, columns, 1, "top")
                                        : karnaugh_grid(variables, columns.back().cells, 1, "top");
        const auto problems = crowded_texts(body);
        EXPECT_TRUE(problems.empty()) << trial << ": " << problems.front() << "\n" << body;
        if (!problems.empty()) break;
    }
}

}  // namespace
}  // namespace ko::figures
