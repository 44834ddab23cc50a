// The self-test report: fixed line formats that scripts read, written to
// standard output in this order: banner, table header and rows, not-answered,
// crashed and figure-not-drawn lines, the ASK line, formula-not-typeset lines,
// the MATH line and the SUMMARY line.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "selftest/selftest_row.h"

namespace korvel::desktop {

// What the ASK pass counted over the worked-example questions.
struct AskCounts {
    unsigned example_questions = 0;
    unsigned read_as_own_capability = 0;
    unsigned own_in_top6 = 0;
};

// What the MATH pass counted over the formula and condition trees.
struct MathCounts {
    unsigned formulas = 0;
    unsigned typeset = 0;
    unsigned conditions = 0;
    unsigned conditions_with_typeset_math = 0;
    std::vector<std::string> failures;  // "model/key: error" or "model/key (condition): error"
};

// "<title> 1.2.0 self-test: <n> models"
void write_banner(std::ostream& out, std::string_view title, std::size_t models);

// The table of rows (sorted by model index) and the detail lines: at most 40
// not-answered and 40 figure-not-drawn lines, every crashed one. Returns the totals.
SelftestTotals write_rows(std::ostream& out, std::span<const SelftestRow> rows);

void write_ask_line(std::ostream& out, const AskCounts& ask);

// At most 20 failure lines, then the MATH line.
void write_math_lines(std::ostream& out, const MathCounts& math);

// PASS when every capability was solved, none crashed, every figure was drawn
// and no tree failed; the ASK figures never decide.
[[nodiscard]] bool selftest_passes(const SelftestTotals& totals, const MathCounts& math);

// The SUMMARY line; `seconds` below 0 (a clock gone backwards) shows as 0.0.
void write_summary(std::ostream& out, std::size_t models, const SelftestTotals& totals, bool pass,
                   double seconds, unsigned threads);

}  // namespace korvel::desktop
