/*
 * Formats the self-test's results as lines of text on a stream. The rows are summed into totals
 * while the table is printed, and the totals are handed back so that the verdict and the summary
 * rest on the same numbers as the table. Long lists of detail lines are cut off, but the counts
 * printed after them are taken from the full lists.
 */
#include "selftest/selftest_report.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <algorithm>
#include <ostream>

#include "data/carried_models.h"

namespace korvel::desktop {

namespace {

constexpr std::size_t MAX_NOT_ANSWERED_LINES = 40;
constexpr std::size_t MAX_NOT_DRAWN_LINES = 40;
constexpr std::size_t MAX_MATH_FAILURE_LINES = 20;

// Entries past the limit are dropped without a notice; passing the list's own size prints them
// all.
void write_first(std::ostream& out, std::string_view prefix,
                 const std::vector<std::string>& entries, std::size_t limit) {
    for (std::size_t i = 0; i < entries.size() && i < limit; ++i) {
        out << prefix << entries[i] << '\n';
    }
}

// 100 x part / whole, with a whole of 0 counting as 1.
double percent(unsigned part, unsigned whole) {
    // Starting with the double 100.0 keeps the division out of integers: 1 of 8 gives 12.5, and 0
    // of 0 gives 0.0.
    return 100.0 * part / (whole == 0 ? 1 : whole);
}

}  // namespace

void write_banner(std::ostream& out, std::string_view title, std::size_t models) {
    out << fmt::format("{} 1.2.0 self-test: {} models\n", title, models);
}

SelftestTotals write_rows(std::ostream& out, std::span<const SelftestRow> rows) {
    std::vector<SelftestRow> sorted(rows.begin(), rows.end());
    // Workers append rows in the order they finish, so the copy is put back into job order. The
    // detail lines and the winner of a tie for slowest then no longer depend on thread timing.
    std::ranges::stable_sort(sorted, {}, &SelftestRow::model_index);
    out << fmt::format("{:<26} {:>5} {:>7} {:>8} {:>8} {:>9}\n", "model", "caps", "solved",
                       "figures", "explain", "ms");
    SelftestTotals totals;
    for (const SelftestRow& row : sorted) {
        // the carried models' ids, by job number
        const std::string_view id = row.model_index < CARRIED_MODELS.size()
                                        ? CARRIED_MODELS[row.model_index].model_id
                                        : std::string_view("?");
        // {:>9.0f}: fixed notation; {fmt}'s {:>9.0} alone would write 1234.5 as 1e+03
        out << fmt::format("{:<26} {:>5} {:>7} {:>8} {:>8} {:>9.0f}\n", id, row.capabilities,
                           row.solved, row.figures, row.explained, row.total_ms);
        totals.add(row);
    }
    write_first(out, "  not answered: ", totals.not_answered, MAX_NOT_ANSWERED_LINES);
    write_first(out, "  crashed: ", totals.crashed, totals.crashed.size());
    write_first(out, "  figure not drawn: ", totals.not_drawn, MAX_NOT_DRAWN_LINES);
    return totals;
}

void write_ask_line(std::ostream& out, const AskCounts& ask) {
    out << fmt::format(
        "ASK example_questions={} read_as_own_capability={} ({:.1f}%) own_in_top6={} ({:.1f}%)\n",
        ask.example_questions, ask.read_as_own_capability,
        percent(ask.read_as_own_capability, ask.example_questions), ask.own_in_top6,
        percent(ask.own_in_top6, ask.example_questions));
}

void write_math_lines(std::ostream& out, const MathCounts& math) {
    write_first(out, "  formula not typeset: ", math.failures, MAX_MATH_FAILURE_LINES);
    // The subtraction is unsigned, so typeset must not exceed formulas: 200 formulas with 198
    // typeset print 99.00% and shown_as_text=2.
    out << fmt::format(
        "MATH formulas={} typeset={} ({:.2f}%) shown_as_text={} conditions={} "
        "conditions_with_typeset_math={} failed={}\n",
        math.formulas, math.typeset, percent(math.typeset, math.formulas),
        math.formulas - math.typeset, math.conditions, math.conditions_with_typeset_math,
        math.failures.size());
}

bool selftest_passes(const SelftestTotals& totals, const MathCounts& math) {
    // A formula shown as text does not fail the run by itself; only an entry in the failures list
    // does.
    return totals.solved == totals.capabilities && totals.crashed.empty() &&
           totals.not_drawn.empty() && math.failures.empty();
}

void write_summary(std::ostream& out, std::size_t models, const SelftestTotals& totals, bool pass,
                   double seconds, unsigned threads) {
    // The slowest label is empty, printed as (), when no capability took more than 0 ms.
    out << fmt::format(
        "SUMMARY models={} capabilities={} solved={} not_answered={} crashed={} figures={} "
        "(capabilities with figures {}) figures_not_drawn={} explained={} slowest={:.0f}ms ({}) "
        "total={:.1f}s threads={} => {}\n",
        models, totals.capabilities, totals.solved, totals.not_answered.size(),
        totals.crashed.size(), totals.figures, totals.with_figures, totals.not_drawn.size(),
        totals.explained, totals.slowest_ms, totals.slowest, std::max(seconds, 0.0), threads,
        pass ? "PASS" : "FAIL");
}

}  // namespace korvel::desktop
