/*
 * Checks the numbers and short texts that size and label the main parts of the window, from digit
 * grouping and column widths to the selection among search hits. Most tests are tables with values
 * on both sides of a limit, and several width tables add zero, negative or NaN input. Tests on the
 * carried model read the real index, so changing its topics, capabilities or version changes the
 * expected texts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/model_index.h"
#include "operations/open_capability.h"
#include "pages/about_window.h"
#include "pages/central_page.h"
#include "pages/overview_page.h"
#include "pages/side_panel.h"
#include "pages/top_bar.h"

namespace korvel::desktop {
namespace {

TEST(FormatThousands, Table) {
    // The last entry is the largest 64-bit value: 20 digits, so the leading group has two.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0"},
        {94, "94"},
        {999, "999"},
        {1000, "1,000"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {1234567, "1,234,567"},
        {18446744073709551615ULL, "18,446,744,073,709,551,615"},
    };
    for (auto [n, text] : cases)
        EXPECT_EQ(format_thousands(n), text) << n;
}

TEST(AboutWindow, TheModelLineOfTheCarriedModel) {
    EXPECT_TRUE(
        about_model_line().starts_with("94 capabilities in 11 topics (model version 1.0.0). "));
}

TEST(CentralColumn, WidthAndGap) {
    struct Case {
        float available, width, margin;
    };
    // The column is 14 narrower than the space, at most 1180, and the rest is split evenly: 2000
    // leaves 820, so 410 a side. A width of 10 gives -4, so callers must expect a negative result.
    for (const Case& c : {Case{2000, 1180, 410}, Case{800, 786, 7}, Case{1194, 1180, 7},
                          Case{1195, 1180, 7.5F}, Case{10, -4, 7}}) {
        SCOPED_TRACE(c.available);
        ColumnLayout layout = central_column(c.available);
        EXPECT_FLOAT_EQ(layout.width, c.width);
        EXPECT_FLOAT_EQ(layout.margin, c.margin);
    }
}

TEST(Overview, ColumnsPerRow) {
    // One column for each full 360, between one and three: 1079 gives 2, 1080 gives 3, and 2000
    // stays at 3. Zero, negative and NaN widths give 1.
    const std::pair<float, int> cases[] = {{1079, 2}, {1080, 3}, {359, 1}, {936, 2}, {720, 2},
                                           {2000, 3}, {0, 1},    {-5, 1},  {NAN, 1}};
    for (auto [width, columns] : cases)
        EXPECT_EQ(overview_columns(width), columns) << width;
}

TEST(Overview, ElevenTopicsAtThreePerRowMakeFourRows) {
    const IndexModel& model = model_index().front();
    ASSERT_EQ(model.topics.size(), 11U);
    int columns = overview_columns(1180);
    // Division rounded up: (11 + 3 - 1) / 3 is 4, the last row being only partly filled.
    EXPECT_EQ((model.topics.size() + columns - 1) / columns, 4U);
    EXPECT_EQ(model.topics.front().name, "Break-even analysis");
}

TEST(Overview, TheCountsLine) {
    EXPECT_EQ(overview_counts_line(model_index().front()),
              "94 capabilities in 11 topics · version 1.0.0");
}

TEST(TopBar, QuestionBoxWidth) {
    // The box gets the row less 260, but no less than 90: 351 gives 91, and 350 and below give 90.
    const std::pair<float, float> cases[] = {{300, 90},   {350, 90}, {351, 91},
                                             {1000, 740}, {-20, 90}, {NAN, 90}};
    for (auto [row, width] : cases)
        EXPECT_FLOAT_EQ(question_box_width(row), width) << row;
}

TEST(TopBar, ThemeSwitchLabel) {
    EXPECT_STREQ(theme_switch_label(true), "☀ Light");
    EXPECT_STREQ(theme_switch_label(false), "☾ Dark");
}

TEST(TopBar, TheWordmarkGoesHomeAndKeepsTheUnreadQuestion) {
    DesktopApp app;
    app.unread_question = UnreadQuestion{"no capability reads this", {}};
    app.last_reading = QuestionReading{};
    open_capability(app, "industrial_engineering", "ie_eoq", false);
    go_home(app);
    EXPECT_TRUE(std::holds_alternative<HomeView>(app.view));
    EXPECT_TRUE(app.unread_question.has_value());
    EXPECT_FALSE(app.last_reading.has_value());
    // Repeated from the home view, so dropping the reading must not depend on a page being open.
    app.last_reading = QuestionReading{};
    go_home(app);
    EXPECT_TRUE(std::holds_alternative<HomeView>(app.view));
    EXPECT_FALSE(app.last_reading.has_value());
}

TEST(SidePanel, SelectionMovesWithinTheHits) {
    struct Case {
        std::size_t selected, hits;
        bool up, down;
        std::size_t expected;
    };
    // The selection moves one step and stops at both ends without wrapping. A position beyond the
    // hits is not pulled back first when moving up: 9 of 5 becomes 8.
    for (const Case& c :
         {Case{0, 5, false, true, 1}, Case{4, 5, false, true, 4}, Case{0, 5, true, false, 0},
          Case{3, 5, true, false, 2}, Case{0, 0, false, true, 0}, Case{0, 1, false, true, 0},
          Case{9, 5, true, false, 8}}) {
        EXPECT_EQ(moved_selection(c.selected, c.hits, c.up, c.down), c.expected)
            << c.selected << " of " << c.hits;
    }
}

TEST(SidePanel, TheSelectedRowFill) {
    EXPECT_EQ(selected_hit_fill(choose_palette(true), true), (Rgba{0xff, 0x5c, 0x93, 56}));
    EXPECT_EQ(selected_hit_fill(choose_palette(false), false), (Rgba{0xe0, 0x30, 0x6f, 26}));
}

TEST(SidePanel, TheOverviewEntry) {
    EXPECT_EQ(overview_entry_label(94), "Overview · 94 capabilities");
}

}  // namespace
}  // namespace korvel::desktop
