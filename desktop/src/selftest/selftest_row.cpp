/*
 * Folds one model's row into the running totals and builds the labels under which capabilities are
 * reported.
 */
#include "selftest/selftest_row.h"

#include <fmt/format.h>

namespace korvel::desktop {

void SelftestTotals::add(const SelftestRow& row) {
    capabilities += row.capabilities;
    solved += row.solved;
    figures += row.figures;
    with_figures += row.with_figures;
    explained += row.explained;
    not_answered.insert(not_answered.end(), row.not_answered.begin(), row.not_answered.end());
    crashed.insert(crashed.end(), row.crashed.begin(), row.crashed.end());
    not_drawn.insert(not_drawn.end(), row.not_drawn.begin(), row.not_drawn.end());
    // Comparing strictly keeps the first of equals: after a row with 120 ms, another with 120 ms
    // leaves the label as it was.
    if (row.slowest_ms > slowest_ms) {
        slowest_ms = row.slowest_ms;
        slowest = row.slowest;
    }
}

std::string capability_label(std::string_view model_id, std::string_view key) {
    return fmt::format("{}/{}", model_id, key);
}

}  // namespace korvel::desktop
