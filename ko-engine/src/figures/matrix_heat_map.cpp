/*
 * Walks the answer's rows in order and turns the first one that qualifies into a title, a drawn
 * body and a caption; a row that fails a test is passed over and the search goes on.
 */
#include "figures/matrix_heat_map.h"

#include <string>
#include <vector>

#include "figures/answer_charts.h"
#include "figures/answer_readers.h"
#include "figures/heat_map.h"
#include "figures/plane_figure.h"

namespace ko::figures {

namespace {

// Labels count from 1, so 3 gives "1", "2", "3" and 0 gives an empty list.
std::vector<std::string> numbered(std::size_t count) {
    std::vector<std::string> labels;
    for (std::size_t i = 1; i <= count; ++i) labels.push_back(std::to_string(i));
    return labels;
}

}  // namespace

std::optional<FigureDraft> matrix_heat_map_figure(const FigureContext& context) {
    for (const AnswerRow& row : context.rows) {
        // An edge list reads like a matrix, but the network figure draws it.
        if (row.name.find("edge") != std::string::npos) continue;
        auto matrix = read_matrix_value(row.value);
        if (!matrix) continue;
        const std::size_t r = matrix->size();
        // The first row alone sets the column count, so the matrix needs at least one row.
        const std::size_t c = matrix->front().size();
        // A 1 x 1 matrix stops here, while 1 x 2 is drawn.
        if (r * c <= 1) continue;
        const std::string& what = row.meaning.empty() ? row.name : row.meaning;
        return FigureDraft{
            computed_title(cut_text(what, 60)) + " (" + std::to_string(r) + " x " + std::to_string(c) + ")",
            heat_map(*matrix, numbered(r), numbered(c), context.answer_label),
            "Each cell is one entry of " + row.name +
                " for your inputs (row by row; shade by size and sign)."};
    }
    return std::nullopt;
}

}  // namespace ko::figures
