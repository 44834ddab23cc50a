/*
 * Takes the highest positive score among the values and inputs still in contest, then either pairs
 * the two or withdraws one as too close to call. Each pass settles at least one row or column, and
 * the loop ends when no positive score is left between contestants.
 */
#include "ask/value_placement.h"

#include <cmath>

namespace ko::ask {

namespace {

struct Slot {
    bool open = true;
    // Marked means out of the contest but still open, so it ends up in the unplaced or unfilled
    // list.
    bool marked = false;
};

// The largest score other than `best`, from 0, NaN ignored.
template <class Score>
float runner_up(std::size_t count, std::size_t best, Score score) {
    float most = 0.0f;
    for (std::size_t k = 0; k < count; ++k) {
        const float s = score(k);
        if (k != best && !std::isnan(s) && s > most) most = s;
    }
    return most;
}

}  // namespace

Placement place_values(const std::vector<std::vector<float>>& scores, float margin) {
    const std::size_t values = scores.size();
    const std::size_t inputs = scores.empty() ? 0 : scores.front().size();
    std::vector<Slot> value(values), input(inputs);
    Placement placement;
    // Each pass closes or marks something, so values + inputs passes suffice.
    for (std::size_t pass = 0; values && inputs && pass < values + inputs; ++pass) {
        bool found = false;
        std::size_t bv = 0, bi = 0;
        for (std::size_t v = 0; v < values; ++v) {
            if (!value[v].open || value[v].marked) continue;
            for (std::size_t i = 0; i < inputs; ++i) {
                if (!input[i].open || input[i].marked) continue;
                const float s = scores[v][i];
                if (s > 0.0f && (!found || s > scores[bv][bi])) {
                    found = true;
                    bv = v;
                    bi = i;
                }
            }
        }
        if (!found) break;
        const float best = scores[bv][bi];
        // Rivals already placed or marked still count here, so an earlier placement never makes a
        // doubtful score look clear.
        const float row = runner_up(inputs, bi, [&](std::size_t i) { return scores[bv][i]; });
        const float column = runner_up(values, bv, [&](std::size_t v) { return scores[v][bi]; });
        // With margin 1.2, 0.9 against 0.8 fails, since 0.9 < 0.96; a lone score faces 0 and
        // passes.
        if (best < margin * row) {
            value[bv].marked = true;
        } else if (best < margin * column) {
            input[bi].marked = true;
        } else {
            value[bv].open = false;
            input[bi].open = false;
            placement.pairs.emplace_back(bv, bi);
        }
    }
    for (std::size_t v = 0; v < values; ++v)
        if (value[v].open) placement.unplaced.push_back(v);
    for (std::size_t i = 0; i < inputs; ++i)
        if (input[i].open) placement.unfilled.push_back(i);
    return placement;
}

}  // namespace ko::ask
