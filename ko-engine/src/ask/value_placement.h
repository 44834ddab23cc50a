// Which stated value goes on which input, from a matrix of scores (one row per
// value, one column per input). Greedy and cautious: a value is placed only
// where its score beats, by the margin, every other score in its row and in
// its column; what stays open the reader reports as unread or missing.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace ko::ask {

struct Placement {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;  // (value, input), in placing order
    std::vector<std::size_t> unplaced;                        // values left open, ascending
    std::vector<std::size_t> unfilled;                        // inputs left open, ascending
};

// A score above 0 lets a value fill an input; 0, negative or NaN does not.
[[nodiscard]] Placement place_values(const std::vector<std::vector<float>>& scores, float margin);

}  // namespace ko::ask
