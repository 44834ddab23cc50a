// Which stated value goes on which input, from a matrix of scores (one row per
// value, one column per input). Greedy and cautious: a value is placed only
// where its score beats, by the margin, every other score in its row and in
// its column; what stays open the reader reports as unread or missing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace ko::ask {

// Distances of a nearest naming word, 0 standing for none (the farthest).
[[nodiscard]] inline int nearer_distance(int a, int b) {
    return a == 0 ? b : b == 0 ? a : std::min(a, b);
}
[[nodiscard]] inline bool farther_distance(int d, int nearest) {
    return nearest != 0 && (d == 0 || d > nearest);
}

struct Placement {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;  // (value, input), in placing order
    std::vector<std::size_t> unplaced;                        // values left open, ascending
    std::vector<std::size_t> unfilled;                        // inputs left open, ascending
};

// A score above 0 lets a value fill an input; 0, negative or NaN does not.
[[nodiscard]] Placement place_values(const std::vector<std::vector<float>>& scores, float margin);

// The words nearest a value name it: of the scored cells in each row (each
// value), only those whose input is named at the nearest distance keep their
// score, `distance(r, c)` being how many tokens away the nearest word naming
// input c stands from value r, 0 for none (the farthest).
template <class Distance>
void keep_nearest_in_rows(std::vector<std::vector<float>>& scores, Distance distance) {
    for (std::size_t r = 0; r < scores.size(); ++r) {
        int nearest = 0;
        for (std::size_t c = 0; c < scores[r].size(); ++c)
            if (scores[r][c] > 0.0f) nearest = nearer_distance(nearest, distance(r, c));
        for (std::size_t c = 0; c < scores[r].size(); ++c)
            if (scores[r][c] > 0.0f && farther_distance(distance(r, c), nearest)) scores[r][c] = 0.0f;
    }
}

// The same in each column: of the values an input's words name, the nearest
// ones compete for it.
template <class Distance>
void keep_nearest_in_columns(std::vector<std::vector<float>>& scores, Distance distance) {
    const std::size_t columns = scores.empty() ? 0 : scores.front().size();
    for (std::size_t c = 0; c < columns; ++c) {
        int nearest = 0;
        for (std::size_t r = 0; r < scores.size(); ++r)
            if (scores[r][c] > 0.0f) nearest = nearer_distance(nearest, distance(r, c));
        for (std::size_t r = 0; r < scores.size(); ++r)
            if (scores[r][c] > 0.0f && farther_distance(distance(r, c), nearest)) scores[r][c] = 0.0f;
    }
}

}  // namespace ko::ask
