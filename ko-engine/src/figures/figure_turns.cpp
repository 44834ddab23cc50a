#include "figures/figure_turns.h"

#include <algorithm>

#include "figures/figure_runner.h"

namespace ko::figures {

namespace {

constexpr std::size_t MAX_SHAPE_FIGURES = 2;
constexpr std::uint64_t FIRST_SWEEP_MAX = 41;
constexpr std::uint64_t FURTHER_SWEEP_MAX = 29;
constexpr std::uint64_t FURTHER_SWEEP_MIN = 5;

// Earlier figures get the larger share of the runs left: sweep #1 about 0.4
// of them (at least 9 when that many are left, at most 41), later sweeps 0.6
// (at most 29, none below 5).
std::uint64_t first_sweep_count(std::uint64_t left) {
    return std::min(
        std::max(std::min<std::uint64_t>(left, 9), saturating_u64(0.4 * static_cast<double>(left))),
        FIRST_SWEEP_MAX);
}

std::uint64_t further_sweep_count(std::uint64_t left) {
    return std::max(std::min<std::uint64_t>(left, 9),
                    saturating_u64(0.6 * static_cast<double>(left)));
}

// True when the kind returned a draft, kept or not.
bool offer(FigureList& list, std::optional<FigureDraft> draft) {
    const bool drawn = draft.has_value();
    push_figure(list, std::move(draft));
    return drawn;
}

// At most one further sweep, tried on the axes from `s` on (the first again
// when sweep #1 drew nothing) while enough runs are left.
void sweep_further_axes(const FigureTurns& turns, std::size_t s, FigureList& list) {
    for (std::size_t i = s; i < std::min(s + 2, turns.live_axes); ++i) {
        const std::uint64_t n = further_sweep_count(turns.runs_left());
        if (n < FURTHER_SWEEP_MIN) return;
        if (offer(list, turns.sweep(i, std::min(n, FURTHER_SWEEP_MAX)))) return;
    }
}

}  // namespace

void take_figure_turns(const FigureTurns& turns, FigureList& list) {
    const std::size_t s =
        turns.live_axes > 0 && offer(list, turns.sweep(0, first_sweep_count(turns.runs_left())))
            ? 1
            : 0;
    offer(list, turns.choice_bars());
    offer(list, turns.truth_table());
    for (FigureDraft& draft : turns.genotypes())
        offer(list, std::move(draft));
    std::size_t shapes = 0;
    for (std::optional<FigureDraft>& draft : turns.shapes())
        if (draft && shapes < MAX_SHAPE_FIGURES && offer(list, std::move(draft))) ++shapes;
    offer(list, turns.two_input_grid());

    const auto kept = [&] { return list.figures.size(); };
    if (turns.live_axes > s) {
        if (kept() >= 3) return;
        sweep_further_axes(turns, s, list);
    }
    if (kept() >= 2) return;
    offer(list, turns.prefix());

    // When nothing else explains the answer, its own values do.
    if (kept() < 2) offer(list, turns.answer_values(2));
    if (kept() == 0) offer(list, turns.answer_chart(1));
    if (kept() == 0) offer(list, turns.answer_values(1));
}

}  // namespace ko::figures
