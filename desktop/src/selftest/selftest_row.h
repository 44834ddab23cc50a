// What the self-test's workers find, one row per carried model, and the
// totals the report prints. Plain values: a worker fills a row on its own and
// hands it over under the row list's mutex.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace korvel::desktop {

struct SelftestRow {
    std::size_t model_index = 0;  // the job number: the model's place in CARRIED_MODELS
    std::vector<std::string>
        not_answered;  // "label: OUTCOME message" or "label: not in the model's data"
    std::vector<std::string> crashed;    // labels of computations that broke down
    std::vector<std::string> not_drawn;  // "label#slug" of figures without pixels
    double slowest_ms = 0.0;
    std::string slowest;  // the label of the slowest capability
    unsigned capabilities = 0;
    unsigned solved = 0;
    unsigned figures = 0;  // drawn or not
    unsigned with_figures = 0;
    unsigned explained = 0;
    double total_ms = 0.0;  // the whole job
};

// The rows summed: counters added, lists appended in row order, and the
// slowest capability of all (a later row takes it only when strictly slower).
struct SelftestTotals {
    unsigned capabilities = 0;
    unsigned solved = 0;
    unsigned figures = 0;
    unsigned with_figures = 0;
    unsigned explained = 0;
    std::vector<std::string> not_answered;
    std::vector<std::string> crashed;
    std::vector<std::string> not_drawn;
    double slowest_ms = 0.0;
    std::string slowest;

    void add(const SelftestRow& row);
};

// The label of a capability: "model/key".
[[nodiscard]] std::string capability_label(std::string_view model_id, std::string_view key);

}  // namespace korvel::desktop
