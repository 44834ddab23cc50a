// The side panel in the window, offscreen: its right edge dragged against its
// width limits, and the model tree revealing the capability opened last.
// Skipped where no video driver can start.
#include <imgui_internal.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <variant>

#include "data/model_index.h"
#include "operations/open_capability.h"
#include "search/search_model.h"
#include "shell/frame_loop.h"
#include "window_session.h"

namespace korvel::desktop {
namespace {

constexpr std::string_view CARRIED = "industrial_engineering";

const IndexModel& carried_model() {
    for (const IndexModel& model : model_index())
        if (model.id == CARRIED) return model;
    throw std::logic_error("the carried model is not in the index");
}

std::size_t topic_of(std::string_view key) {
    const IndexModel& model = carried_model();
    for (std::size_t t = 0; t < model.topics.size(); ++t)
        for (const IndexCap& cap : model.topics[t].caps)
            if (cap.key == key) return t;
    throw std::logic_error("no topic lists the key");
}

struct SidePanelWindowTest : WindowSession {
    // Presses at `from`, moves in whole-point steps to `to` and lets go there.
    void drag(ImVec2 from, ImVec2 to) {
        pointer(std::floor(from.x), std::floor(from.y), false);
        constexpr int STEPS = 4;
        for (int i = 0; i <= STEPS; ++i) {
            float f = static_cast<float>(i) / STEPS;
            pointer(std::floor(from.x + (to.x - from.x) * f),
                    std::floor(from.y + (to.y - from.y) * f), true);
        }
        pointer(std::floor(to.x), std::floor(to.y), false);
        frame();
    }

    static ImGuiWindow* panel(const char* name) { return ImGui::FindWindowByName(name); }

    // The scroll area under the search box.
    static ImGuiWindow* tree_area() {
        ImGuiWindow* side = panel("side-panel");
        if (side == nullptr) return nullptr;
        for (ImGuiWindow* child : side->DC.ChildWindows)
            if (std::string_view(child->Name).find("side-scroll") != std::string_view::npos)
                return child;
        return nullptr;
    }

    // The toolkit's identity of a topic section: the topic's name under the
    // model id, inside the scroll area.
    static ImGuiID topic_id(ImGuiWindow* area, const IndexTopic& topic) {
        ImGuiID model = ImHashStr(CARRIED.data(), CARRIED.size(), area->ID);
        return ImHashStr(topic.name.c_str(), 0, model);
    }

    static bool topic_open(ImGuiWindow* area, const IndexTopic& topic) {
        return area->StateStorage.GetInt(topic_id(area, topic), 0) != 0;
    }

    static void set_topic_open(ImGuiWindow* area, const IndexTopic& topic, bool open) {
        area->StateStorage.SetInt(topic_id(area, topic), open ? 1 : 0);
    }

    // The first and last rows of the area holding the marked entry's fill (the
    // selection colour over the panel's), down one column; -1 when none.
    static std::pair<int, int> marked_rows(const Screenshot& shot, const ImGuiWindow* area) {
        const Rgba under = choose_palette(false).panel_fill;
        const ImVec4 over = ImGui::GetStyle().Colors[ImGuiCol_Header];
        auto blend = [&](float top, std::uint8_t bottom) {
            return top * 255.0F * over.w + static_cast<float>(bottom) * (1.0F - over.w);
        };
        const int column = static_cast<int>(area->Pos.x + area->Size.x) - 30;
        int first = -1;
        int last = -1;
        for (int y = static_cast<int>(area->Pos.y);
             y < static_cast<int>(area->Pos.y + area->Size.y); ++y) {
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) +
                 static_cast<std::size_t>(column)) *
                4;
            bool marked = std::abs(shot.rgba[i] - blend(over.x, under.r)) <= 2.0F &&
                          std::abs(shot.rgba[i + 1] - blend(over.y, under.g)) <= 2.0F &&
                          std::abs(shot.rgba[i + 2] - blend(over.z, under.b)) <= 2.0F;
            if (!marked) continue;
            if (first < 0) first = y;
            last = y;
        }
        return {first, last};
    }

    // Every topic open, so the tree is far taller than its area.
    void open_every_topic(ImGuiWindow* area) {
        for (const IndexTopic& topic : carried_model().topics)
            set_topic_open(area, topic, true);
        frame();
        frame();
    }
};

TEST_F(SidePanelWindowTest, TheRightEdgeDragsWithinTheWidthLimits) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    frame();
    frame();
    ASSERT_NE(panel("side-panel"), nullptr);
    EXPECT_FLOAT_EQ(panel("side-panel")->Size.x, SIDE_PANEL_WIDTH) << "after a start";

    // Taken just inside the edge, where the toolkit takes a press as a resize;
    // the edge keeps that distance from the pointer.
    constexpr float GRAB = 2.0F;
    struct Case {
        float to_x;
        float width;
    };
    const Case cases[] = {
        {400.0F, 400.0F + GRAB},   // within the limits: where the edge was let go
        {100.0F, SIDE_PANEL_MIN},  // narrower than the least: stops there
        {1000.0F, SIDE_PANEL_MAX}, // wider than the most: stops there
        {300.0F, 300.0F + GRAB},
    };
    constexpr float Y = 500.0F;
    for (const Case& c : cases) {
        const float edge = panel("side-panel")->Size.x - GRAB;
        drag(ImVec2(edge, Y), ImVec2(c.to_x, Y));
        EXPECT_FLOAT_EQ(panel("side-panel")->Size.x, c.width) << "let go at " << c.to_x;
        EXPECT_FLOAT_EQ(panel("central-panel")->Pos.x, c.width)
            << "the page begins where the panel ends";
        EXPECT_NEAR(panel("side-panel")->Size.y + panel("side-panel")->Pos.y,
                    static_cast<float>(WINDOW_HEIGHT), 1.0F)
            << "the height stays the window's";
    }
}

TEST_F(SidePanelWindowTest, OpeningFromTheCommandLineOpensItsTopicOnly) {
    const IndexModel& model = carried_model();
    const IndexTopic& topic = model.topics.at(5);
    const std::string key = topic.caps.front().key;
    open({.open = std::string(CARRIED) + "/" + key, .theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    EXPECT_TRUE(window->app().current_key.has_value());
    frame();
    frame();
    EXPECT_FALSE(window->app().current_key.has_value()) << "the tree took it";
    ImGuiWindow* area = tree_area();
    ASSERT_NE(area, nullptr);
    for (const IndexTopic& each : model.topics)
        EXPECT_EQ(topic_open(area, each), &each == &topic) << each.name;
}

TEST_F(SidePanelWindowTest, ASearchHitIsRevealedInTheTreeOnceTheBoxEmpties) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    const IndexModel& model = carried_model();
    frame();
    ImGuiWindow* area = tree_area();
    ASSERT_NE(area, nullptr);
    open_every_topic(area);
    ASSERT_GT(area->ScrollMax.y, 0.0F);
    EXPECT_EQ(area->Scroll.y, 0.0F);

    // A capability in the middle of the tree, found by its name and opened by Enter.
    const IndexCap& wanted = model.topics.at(5).caps.at(model.topics.at(5).caps.size() / 2);
    press(SDLK_k, SDL_SCANCODE_K, KMOD_LCTRL);
    type_text(wanted.name.c_str());
    frame();
    std::vector<CapabilityHit> hits = search_model(app.search_text, 60);
    ASSERT_FALSE(hits.empty());
    press(SDLK_RETURN, SDL_SCANCODE_RETURN);
    ASSERT_NE(open_page(app), nullptr);
    const std::string opened = open_page(app)->key;
    EXPECT_EQ(opened, hits.front().key);
    ASSERT_TRUE(app.current_key.has_value()) << "the results are shown, not the tree";

    // The topic is closed by the user meanwhile; emptying the box reopens it.
    const IndexTopic& topic = model.topics.at(topic_of(opened));
    set_topic_open(area, topic, false);
    press(SDLK_k, SDL_SCANCODE_K, KMOD_LCTRL);
    press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(app.search_text, "");
    frame();
    Screenshot shot;
    frame(&shot);
    keep(shot, "side_panel_reveal_light.png");
    EXPECT_FALSE(app.current_key.has_value());
    EXPECT_TRUE(topic_open(area, topic));
    ASSERT_GT(area->Scroll.y, 0.0F);
    ASSERT_LT(area->Scroll.y, area->ScrollMax.y) << "the entry can be centred";

    const auto [first, last] = marked_rows(shot, area);
    ASSERT_GE(first, 0) << "the entry is marked";
    EXPECT_LT(last - first, 30) << "one entry only";
    EXPECT_NEAR((first + last) / 2.0F, area->Pos.y + area->Size.y / 2.0F, 3.0F);

    // Once: the user collapses the topic and it stays collapsed.
    const float revealed_at = area->Scroll.y;
    set_topic_open(area, topic, false);
    frame();
    frame();
    EXPECT_FALSE(topic_open(area, topic));
    EXPECT_LE(area->Scroll.y, revealed_at);
}

TEST_F(SidePanelWindowTest, ALinkCentresItsEntryInTheShownTree) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    const IndexModel& model = carried_model();
    frame();
    ImGuiWindow* area = tree_area();
    ASSERT_NE(area, nullptr);
    open_every_topic(area);
    struct Case {
        std::size_t topic;
        std::size_t cap;
    };
    // Down the tree and back up: each time the entry comes to the middle.
    for (Case c : {Case{5, 2}, Case{7, 0}, Case{4, 3}}) {
        const IndexTopic& topic = model.topics.at(c.topic);
        const std::string& key = topic.caps.at(c.cap).key;
        set_topic_open(area, topic, false);
        open_capability(app, CARRIED, key, true);
        frame();
        frame();
        Screenshot shot;
        frame(&shot);
        EXPECT_FALSE(app.current_key.has_value());
        EXPECT_TRUE(topic_open(area, topic)) << key;
        ASSERT_GT(area->Scroll.y, 0.0F) << key;
        ASSERT_LT(area->Scroll.y, area->ScrollMax.y) << key;
        const auto [first, last] = marked_rows(shot, area);
        ASSERT_GE(first, 0) << key;
        EXPECT_NEAR((first + last) / 2.0F, area->Pos.y + area->Size.y / 2.0F, 3.0F) << key;
    }
}

TEST_F(SidePanelWindowTest, ACapabilityChosenInTheTreeIsNotScrolledTo) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    frame();
    ImGuiWindow* area = tree_area();
    ASSERT_NE(area, nullptr);
    open_every_topic(area);
    // Scrolled down a way, then an entry near the area's top clicked: were it
    // revealed, it would be moved to the middle.
    ImGui::SetScrollY(area, 600.0F);
    frame();
    frame();
    ASSERT_EQ(area->Scroll.y, 600.0F);
    const int x = static_cast<int>(area->Pos.x + area->Size.x) - 40;
    for (int y = static_cast<int>(area->Pos.y) + 80;
         y < static_cast<int>(area->Pos.y) + 160 && open_page(app) == nullptr; y += 6) {
        click(static_cast<float>(x), static_cast<float>(y));
    }
    ASSERT_NE(open_page(app), nullptr) << "an entry was clicked";
    EXPECT_EQ(app.request_counter, 1U) << "and computed";
    EXPECT_FALSE(app.current_key.has_value());
    frame();
    frame();
    EXPECT_EQ(area->Scroll.y, 600.0F) << "the tree stays where the user clicked";
}


TEST_F(SidePanelWindowTest, TheOverviewEntryShowsTheOverviewFromItsTop) {
    open({.open = std::string(CARRIED) + "/ie_eoq", .theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    until_answered();  // the page is long enough to scroll once its answer is on it
    frame();
    frame();
    ImGuiWindow* page = panel("central-panel");
    ImGuiWindow* area = tree_area();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(area, nullptr);
    ImGui::SetScrollY(page, 200.0F);
    frame();
    ASSERT_GT(page->Scroll.y, 0.0F) << "the page is long enough to scroll";
    // The entry is the area's first row.
    const int x = static_cast<int>(area->Pos.x) + 40;
    const int y = static_cast<int>(area->Pos.y + ImGui::GetTextLineHeight() / 2.0F);
    click(static_cast<float>(x), static_cast<float>(y));
    ASSERT_TRUE(std::holds_alternative<ModelView>(app.view));
    EXPECT_EQ(std::get<ModelView>(app.view).model_id, CARRIED);
    EXPECT_EQ(open_page(app), nullptr) << "the page's form is dropped";
    frame();
    EXPECT_EQ(page->Scroll.y, 0.0F);
}

TEST_F(SidePanelWindowTest, ASearchOfSpacesLeavesTheTree) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    frame();
    ImGuiWindow* area = tree_area();
    ASSERT_NE(area, nullptr);
    const IndexTopic& topic = carried_model().topics.at(3);
    open_capability(app, CARRIED, topic.caps.front().key, true);
    app.search_text = "   ";
    frame();
    EXPECT_FALSE(app.current_key.has_value()) << "the tree was drawn and took it";
    EXPECT_TRUE(topic_open(area, topic));
}


TEST_F(SidePanelWindowTest, AHitClickedBelowAScrolledPageShowsTheNewPageFromItsTopAtOnce) {
    open({.open = std::string(CARRIED) + "/ie_eoq", .theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    until_answered();  // the page is long enough to scroll once its answer is on it
    frame();
    frame();
    ImGuiWindow* page = panel("central-panel");
    ImGuiWindow* area = tree_area();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(area, nullptr);
    ImGui::SetScrollY(page, 200.0F);
    frame();
    ASSERT_GT(page->Scroll.y, 0.0F);
    app.search_text = "break-even";
    frame();
    std::vector<CapabilityHit> hits = search_model(app.search_text, 60);
    ASSERT_FALSE(hits.empty());
    // The first hit's row is the area's first.
    const int x = static_cast<int>(area->Pos.x) + 40;
    const int y = static_cast<int>(area->Pos.y) + 12;
    click(static_cast<float>(x), static_cast<float>(y));
    ASSERT_NE(open_page(app), nullptr);
    EXPECT_EQ(open_page(app)->key, hits.front().key);
    EXPECT_EQ(page->Scroll.y, 0.0F) << "in the frame the hit was chosen in";
}

}  // namespace
}  // namespace korvel::desktop
