// The report's fixed line formats, on fabricated rows and counts.
#include "selftest/selftest_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace korvel::desktop {
namespace {

// A newline at the end of the text adds no empty entry, so back() is the last line written.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// count_if returns a signed count; the cast lets it be compared with unsigned literals.
std::size_t count_prefixed(const std::vector<std::string>& lines, std::string_view prefix) {
    return static_cast<std::size_t>(std::ranges::count_if(
        lines, [&](const std::string& line) { return line.starts_with(prefix); }));
}

// A row in which everything went well, with two figures per capability, so 94 capabilities give
// 188 figures. The model index, the explained count and the failure lists keep their defaults. The
// times have fractions on purpose: 1234.4 prints as 1234, while 45.6 prints as 46 and so shows
// rounding, not truncation.
SelftestRow solved_row(unsigned capabilities) {
    SelftestRow row;
    row.capabilities = capabilities;
    row.solved = capabilities;
    row.figures = 2 * capabilities;
    row.with_figures = capabilities;
    row.total_ms = 1234.4;
    row.slowest_ms = 45.6;
    row.slowest = "industrial_engineering/ie_eoq";
    return row;
}

// Compares the whole report byte by byte, so a changed space or column width fails here. The rows
// come before the verdict and the summary because write_rows returns the totals both need.
TEST(SelftestReport, BannerTableAndPass) {
    std::ostringstream out;
    write_banner(out, "KORVEL Industrial Engineering and Supply Chain", 1);
    const SelftestTotals totals = write_rows(out, std::vector{solved_row(94)});
    const MathCounts math{94, 94, 250, 126, {}};
    // 90 of 94 is 95.74 percent and 93 of 94 is 98.94, printed with one decimal as 95.7 and 98.9.
    write_ask_line(out, AskCounts{94, 90, 93});
    write_math_lines(out, math);
    const bool pass = selftest_passes(totals, math);
    EXPECT_TRUE(pass);
    write_summary(out, 1, totals, pass, 2.345, 8);
    EXPECT_EQ(out.str(),
              "KORVEL Industrial Engineering and Supply Chain 1.2.0 self-test: 1 models\n"
              "model                       caps  solved  figures  explain        ms\n"
              // fixed notation: {:>9.0} alone would give "1e+03"
              "industrial_engineering        94      94      188        0      1234\n"
              "ASK example_questions=94 read_as_own_capability=90 (95.7%) own_in_top6=93 (98.9%)\n"
              "MATH formulas=94 typeset=94 (100.00%) shown_as_text=0 conditions=250 "
              "conditions_with_typeset_math=126 failed=0\n"
              "SUMMARY models=1 capabilities=94 solved=94 not_answered=0 crashed=0 figures=188 "
              "(capabilities with figures 94) figures_not_drawn=0 explained=0 slowest=46ms "
              "(industrial_engineering/ie_eoq) total=2.3s threads=8 => PASS\n");
}

TEST(SelftestReport, DetailListsAreCutButCountedWhole) {
    SelftestRow row;
    row.capabilities = 60;
    for (int i = 0; i < 45; ++i)
        row.not_answered.push_back("a" + std::to_string(i) + ": INVALID_INPUT x");
    for (int i = 0; i < 41; ++i)
        row.crashed.push_back("c" + std::to_string(i));
    for (int i = 0; i < 50; ++i)
        row.not_drawn.push_back("f" + std::to_string(i) + "#sweep");
    std::ostringstream out;
    const SelftestTotals totals = write_rows(out, std::vector{row});
    // The first two numbers are formulas and typeset. The MATH line shows their difference as
    // shown_as_text, 10 - 0 = 10, whatever the number of failures added below.
    MathCounts math{10, 0, 0, 0, {}};
    for (int i = 0; i < 25; ++i)
        math.failures.push_back("m/k" + std::to_string(i) + ": s: em");
    write_math_lines(out, math);
    write_summary(out, 1, totals, selftest_passes(totals, math), 1.0, 2);

    const std::vector<std::string> lines = lines_of(out.str());
    // At most 40 unanswered capabilities, 40 undrawn figures and 20 formulas are listed, while
    // crashes are listed in full.
    EXPECT_EQ(count_prefixed(lines, "  not answered: "), 40U);
    EXPECT_EQ(count_prefixed(lines, "  crashed: "), 41U);  // every one
    EXPECT_EQ(count_prefixed(lines, "  figure not drawn: "), 40U);
    EXPECT_EQ(count_prefixed(lines, "  formula not typeset: "), 20U);
    EXPECT_EQ(lines.at(2), "  not answered: a0: INVALID_INPUT x");
    EXPECT_EQ(lines.at(41), "  not answered: a39: INVALID_INPUT x");
    EXPECT_EQ(lines.at(42), "  crashed: c0");
    // The failed formulas are listed before the MATH line, which leaves it directly above the
    // summary.
    const std::string& math_line = lines.at(lines.size() - 2);
    EXPECT_EQ(math_line,
              "MATH formulas=10 typeset=0 (0.00%) shown_as_text=10 conditions=0 "
              "conditions_with_typeset_math=0 failed=25");
    // The summary counts the full lists, 45 and 50, not the 40 lines shown of each. With no
    // slowest capability recorded, the name between the parentheses is empty.
    const std::string& summary = lines.back();
    EXPECT_NE(summary.find(" not_answered=45 crashed=41 "), std::string::npos) << summary;
    EXPECT_NE(summary.find(" figures_not_drawn=50 "), std::string::npos) << summary;
    EXPECT_NE(summary.find(" slowest=0ms () "), std::string::npos) << summary;
    EXPECT_TRUE(summary.ends_with(" threads=2 => FAIL")) << summary;
}

// Nothing was counted, so a plain quotient would be 0 / 0 and print as nan; the percentages have
// to come out as zero.
TEST(SelftestReport, EmptyCountsShowZeroPercent) {
    std::ostringstream out;
    write_ask_line(out, AskCounts{});
    write_math_lines(out, MathCounts{});
    EXPECT_EQ(out.str(),
              "ASK example_questions=0 read_as_own_capability=0 (0.0%) own_in_top6=0 (0.0%)\n"
              "MATH formulas=0 typeset=0 (0.00%) shown_as_text=0 conditions=0 "
              "conditions_with_typeset_math=0 failed=0\n");
}

TEST(SelftestReport, WhatDecidesPass) {
    // Each failing row differs from the passing one in a single respect, which shows that any one
    // of the four faults is enough to fail the run. The crash row still has 3 of 3 solved, so the
    // crash list is looked at by itself.
    const struct {
        const char* name;
        unsigned capabilities, solved;
        bool crashed, not_drawn, math_failure;
        bool pass;
    } rows[] = {
        {"all solved", 3, 3, false, false, false, true},
        {"one not solved", 3, 2, false, false, false, false},
        {"a crash", 3, 3, true, false, false, false},
        {"a figure not drawn", 3, 3, false, true, false, false},
        {"a tree failed", 3, 3, false, false, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SelftestTotals totals;
        totals.capabilities = row.capabilities;
        totals.solved = row.solved;
        if (row.crashed) totals.crashed.push_back("x");
        if (row.not_drawn) totals.not_drawn.push_back("x#y");
        MathCounts math;
        if (row.math_failure) math.failures.push_back("x");
        EXPECT_EQ(selftest_passes(totals, math), row.pass);
    }
}

TEST(SelftestReport, RowsSortedAndTheFirstSlowestKeepsItsPlace) {
    SelftestRow first = solved_row(1);
    first.model_index = 0;
    first.slowest = "first";
    first.slowest_ms = 12.0;
    SelftestRow second = solved_row(1);
    second.model_index = 1;
    second.slowest = "second";
    second.slowest_ms = 12.0;  // tied: the first keeps it
    std::ostringstream out;
    // The rows are handed over in reverse. They have to be sorted by model index before they are
    // added up, or the tie at 12.0 ms would go to "second".
    const SelftestTotals totals = write_rows(out, std::vector{second, first});
    EXPECT_EQ(totals.slowest, "first");
    EXPECT_EQ(totals.capabilities, 2U);
    const std::vector<std::string> lines = lines_of(out.str());
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_TRUE(lines[1].starts_with("industrial_engineering ")) << lines[1];

    // Adds the rows directly, without the sort: a later row takes the place only when it is
    // strictly slower, as 12.5 is against 12.0.
    SelftestTotals slower;
    slower.add(first);
    second.slowest_ms = 12.5;
    slower.add(second);
    EXPECT_EQ(slower.slowest, "second");
}

TEST(SelftestReport, ClockGoneBackwardsShowsZeroSeconds) {
    std::ostringstream out;
    // A negative duration is shown as zero. The verdict printed is the flag passed in.
    write_summary(out, 1, SelftestTotals{}, true, -3.0, 2);
    EXPECT_NE(out.str().find(" total=0.0s threads=2 => PASS"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace korvel::desktop
