/*
 * Checks what opening a capability page does to the application state: which identifiers are
 * accepted, what a fresh page holds and when a computation starts. Each test builds its own
 * application, calls open_capability with a model id, a capability key and a compute flag, then
 * reads the state back. A refused call must leave the view and the request counter alone, while an
 * accepted one replaces the page and records the current key.
 */
#include "operations/open_capability.h"

#include <gtest/gtest.h>

#include "worker_fixtures.h"

namespace korvel::desktop {
namespace {

using testing::CountedApp;

TEST(OpenCapability, AnyOtherModelIdChangesNothing) {
    // The ids differ from the declared one by a trailing space, by case, by being empty or by
    // being cut short, so the match has to be exact: no trimming, folding or prefix search.
    for (const char* model :
         {"industrial_engineering ", "INDUSTRIAL_ENGINEERING", "", "industrial"}) {
        SCOPED_TRACE(model);
        DesktopApp app;
        // Planted so that "left alone" can be told from "cleared": a successful open drops this
        // key, as the break-even test below shows.
        app.reading_key = CapabilityRef{"industrial_engineering", "ie_eoq"};
        open_capability(app, model, "ie_eoq", true);
        EXPECT_TRUE(std::holds_alternative<HomeView>(app.view));
        EXPECT_FALSE(app.current_key.has_value());
        EXPECT_TRUE(app.reading_key.has_value());
        EXPECT_FALSE(app.scroll_to_top);
        EXPECT_EQ(app.request_counter, 0U);
    }
}

TEST(OpenCapability, AKeyTheModelDoesNotDeclareChangesNothing) {
    DesktopApp app;
    open_capability(app, "industrial_engineering", "ie_eoq/x", true);
    EXPECT_TRUE(std::holds_alternative<HomeView>(app.view));
    EXPECT_EQ(app.request_counter, 0U);
}

TEST(OpenCapability, BreakEvenOpensWithItsWorkedExample) {
    DesktopApp app;
    app.reading_key = CapabilityRef{"industrial_engineering", "ie_eoq"};
    open_capability(app, "industrial_engineering", "ie_break_even", false);
    const CapabilityForm* page = open_page(app);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->name, "Break-even point");
    EXPECT_EQ(page->topic, "Break-even analysis");
    EXPECT_NE(page->cap_data, nullptr);
    // Compares addresses, so the page must point at the carried entry itself and not at a copy.
    EXPECT_EQ(page->model, &CARRIED_MODELS.front());
    std::vector<std::pair<std::string, std::string>> rows;
    for (const FormInput& input : page->form.inputs) {
        rows.emplace_back(input.name, input.value);
        EXPECT_EQ(input.unit, "");
    }
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{{"fixed_cost", "10000"},
                                                                      {"price", "25"},
                                                                      {"variable_cost", "15"},
                                                                      {"target_profit", ""}}));
    EXPECT_FALSE(page->form.target.has_value());
    EXPECT_FALSE(page->form.is_formula);
    EXPECT_FALSE(page->busy);
    EXPECT_EQ(app.request_counter, 0U) << "not asked to compute";
    EXPECT_EQ(app.current_key, (CapabilityRef{"industrial_engineering", "ie_break_even"}));
    EXPECT_FALSE(app.reading_key.has_value());
    EXPECT_TRUE(app.scroll_to_top);
}

TEST(OpenCapability, ComputingAdvancesTheCounterAndMarksThePageBusy) {
    CountedApp counted;
    open_capability(counted.app, "industrial_engineering", "ie_eoq", true);
    EXPECT_EQ(counted.app.request_counter, 1U);
    EXPECT_TRUE(open_page(counted.app)->busy);
    EXPECT_TRUE(counted.wait_for_workers(1));
}

TEST(OpenCapability, OpeningTheSamePageAgainDiscardsTheEdits) {
    DesktopApp app;
    open_capability(app, "industrial_engineering", "ie_break_even", false);
    // An edit and a result are both planted, so a second open that merely kept the existing page
    // would fail.
    open_page(app)->form.inputs[0].value = "1";
    open_page(app)->result = ResultView{};
    open_capability(app, "industrial_engineering", "ie_break_even", false);
    EXPECT_EQ(open_page(app)->form.inputs[0].value, "10000");
    EXPECT_FALSE(open_page(app)->result.has_value());
}

TEST(OpenCapability, FiguresStartInTheCurrentPalette) {
    DesktopApp app;
    app.dark = true;
    open_capability(app, "industrial_engineering", "ie_eoq", false);
    EXPECT_TRUE(open_page(app)->figures_dark);
}

}  // namespace
}  // namespace korvel::desktop
