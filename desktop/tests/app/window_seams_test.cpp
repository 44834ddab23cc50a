// The window as a new user meets it, offscreen: edit fields stand out from
// their cards, names and titles show whole, a question given at start-up
// opens its page from the top, and a question too long to read says so.
// Skipped where no video driver can start.
#include <imgui_internal.h>

#include <cmath>
#include <latch>
#include <memory>
#include <string>
#include <vector>

#include "data/model_index.h"
#include "operations/open_capability.h"
#include "search/search_model.h"
#include "shell/frame_loop.h"
#include "window_session.h"

namespace korvel::desktop {
namespace {

using WindowSeamsTest = WindowSession;

Rgba pixel(const Screenshot& shot, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) + static_cast<std::size_t>(x)) * 4;
    return Rgba{shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2], 255};
}

bool same_colour(Rgba a, Rgba b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

double luminance(Rgba c) {
    auto linear = [](std::uint8_t channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Rgba a, Rgba b) {
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

// The first row of each edit field's fill: a run of the fill colour at least
// 40 pixels long under a row of one other colour (not the glyphs of a formula
// drawn on a band of that fill). That row is the field's top edge.
struct FieldEdge {
    int middle;
    int row;
    Rgba edge;
};

std::vector<FieldEdge> field_top_edges(const Screenshot& shot, Rgba fill) {
    std::vector<FieldEdge> edges;
    for (int y = 1; y < shot.height; ++y)
        for (int x = 0; x < shot.width;) {
            if (!same_colour(pixel(shot, x, y), fill)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < shot.width && same_colour(pixel(shot, end, y), fill)) ++end;
            const int middle = (x + end) / 2;
            const Rgba edge = pixel(shot, middle, y - 1);
            bool one_colour = !same_colour(edge, fill);
            for (int along = x + 8; one_colour && along < end - 8; ++along)
                one_colour = same_colour(pixel(shot, along, y - 1), edge);
            if (end - x >= 40 && one_colour) edges.push_back({middle, y, edge});
            x = end;
        }
    return edges;
}

// Every computation the window starts waits until the test ends, so the page
// shows its form without results (whose rows share the fields' fill).
struct HeldComputations {
    std::shared_ptr<std::latch> latch = std::make_shared<std::latch>(1);
    ~HeldComputations() { latch->count_down(); }
    ComputeHook hook() const {
        return [latch = latch] { latch->wait(); };
    }
};

// The newsvendor form has only edit fields; standard time has a drop-down of choices too.
TEST_F(WindowSeamsTest, EveryFormFieldShowsItsOutlineInTheLightTheme) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    HeldComputations held;
    app.before_compute = held.hook();
    const Palette palette = choose_palette(false);
    const Rgba outline = widget_outlines(false).inactive;
    for (const char* key : {"ie_newsvendor_normal", "ie_standard_time"}) {
        SCOPED_TRACE(key);
        open_capability(app, "industrial_engineering", key, true);
        const Screenshot shot = settled_frame();
        keep(shot, (std::string("fields_") + key + "_light.png").c_str());
        std::size_t fields = 0;
        for (const FieldEdge& edge : field_top_edges(shot, palette.inset_fill)) {
            SCOPED_TRACE(testing::Message() << "field at (" << edge.middle << ", " << edge.row << ")");
            EXPECT_TRUE(same_colour(edge.edge, outline) || contrast(edge.edge, palette.card_fill) >= 3.0);
            fields += 1;
        }
        // The question box, the search box and one value field per input at least.
        EXPECT_GE(fields, 2U + open_page(app)->form.inputs.size());
    }
}

TEST_F(WindowSeamsTest, TheQuestionBoxShowsItsOutlineInTheDarkTheme) {
    open({.theme = "dark"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    const Screenshot shot = settled_frame();
    keep(shot, "fields_overview_dark.png");
    const Palette palette = choose_palette(true);
    const std::vector<FieldEdge> edges = field_top_edges(shot, palette.inset_fill);
    ASSERT_GE(edges.size(), 2U) << "the question box and the search box";
    for (const FieldEdge& edge : edges)
        EXPECT_TRUE(same_colour(edge.edge, widget_outlines(true).inactive) ||
                    contrast(edge.edge, palette.panel_fill) >= 3.0)
            << edge.middle << ", " << edge.row;
}

TEST_F(WindowSeamsTest, TheAboutTitleShowsWhole) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    window->app().about_open = true;
    (void)settled_frame();
    EXPECT_NE(frame_texts().find(without_spaces(about_title())), std::string::npos);
    ImGuiWindow* about = ImGui::FindWindowByName("###about");
    ASSERT_NE(about, nullptr);
    EXPECT_GE(about->Size.x, ABOUT_WIDTH);
}

TEST_F(WindowSeamsTest, SearchHitsShowTheirWholeNames) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    window->app().search_text = "newsvendor";
    (void)settled_frame();
    const std::string texts = frame_texts();
    const std::vector<CapabilityHit> hits = search_model("newsvendor", 60);
    ASSERT_GE(hits.size(), 4U);
    for (const CapabilityHit& hit : hits) {
        EXPECT_NE(texts.find(without_spaces(hit.name)), std::string::npos) << hit.name;
        const std::string line = hit.model_display + " · " + hit.topic;
        EXPECT_NE(texts.find(without_spaces(line)), std::string::npos) << line;
    }
}

TEST_F(WindowSeamsTest, AQuestionGivenAtStartOpensItsPageFromTheTop) {
    open({.theme = "light", .ask = "EOQ with annual demand = 1200"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    (void)settled_frame();
    const std::string texts = frame_texts();
    ImGuiWindow* page = ImGui::FindWindowByName("central-panel");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Scroll.y, 0.0F);
    EXPECT_NE(texts.find("Readas:"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Yourquestion:"), std::string::npos);
}

// In a small window the field taking the focus lies below the view.
TEST_F(WindowSeamsTest, AQuestionMissingAnInputOpensItsPageFromTheTopInASmallWindow) {
    for (const bool at_start : {true, false}) {
        SCOPED_TRACE(at_start ? "given at start" : "typed in the top bar");
        open({.theme = "light",
              .ask = at_start ? std::optional<std::string>("EOQ with annual demand = 1200")
                              : std::nullopt});
        if (!window) GTEST_SKIP() << "no window here: " << skipped;
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 800, 600);
        (void)settled_frame();
        if (!at_start) {
            click(400.0F, 22.0F);
            type_text("EOQ with annual demand = 1200");
            frame();
            press(SDLK_RETURN, SDL_SCANCODE_RETURN);
        }
        for (int i = 0; i < 10; ++i)
            frame();
        const std::string texts = frame_texts();
        ImGuiWindow* page = ImGui::FindWindowByName("central-panel");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(ImGui::GetIO().DisplaySize.x, 800.0F);
        EXPECT_EQ(page->Scroll.y, 0.0F);
        EXPECT_NE(texts.find("Readas:"), std::string::npos) << texts;
        type_text("25");
        for (int i = 0; i < 3; ++i)
            frame();
        const CapabilityForm* form = open_page(window->app());
        ASSERT_NE(form, nullptr);
        bool typed_into_order_cost = false;
        for (const FormInput& input : form->form.inputs)
            if (input.name == "order_cost") typed_into_order_cost = input.value == "25";
        EXPECT_TRUE(typed_into_order_cost) << "the focus went to the first missing field";
        EXPECT_EQ(page->Scroll.y, 0.0F);
        window.reset();
    }
}

// Every carried formula, in the window at its narrowest: nothing of the
// formula is drawn past the edge of its frame.
TEST_F(WindowSeamsTest, EveryFormulaStaysInsideItsFrameAtTheNarrowestWindow) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), WINDOW_MIN_WIDTH, WINDOW_MIN_HEIGHT);
    (void)settled_frame();
    ASSERT_EQ(ImGui::GetIO().DisplaySize.x, static_cast<float>(WINDOW_MIN_WIDTH));
    const Palette& palette = choose_palette(false);
    auto same_rgb = [](ImU32 col, Rgba c) {
        return (col & 0x00FFFFFFU) == (packed(c) & 0x00FFFFFFU);
    };
    int formulas = 0;
    for (const IndexModel& model : model_index())
        for (const IndexTopic& topic : model.topics)
            for (const IndexCap& cap : topic.caps) {
                SCOPED_TRACE(cap.key);
                open_capability(window->app(), model.id, cap.key, false);
                (void)settled_frame();
                const ImGuiWindow* page = ImGui::FindWindowByName("central-panel");
                ASSERT_NE(page, nullptr);
                const ImVector<ImDrawVert>& vertices = page->DrawList->VtxBuffer;
                // The frame: the first run of vertices in the inset fill.
                int v = 0;
                while (v < vertices.Size && !same_rgb(vertices[v].col, palette.inset_fill))
                    ++v;
                if (v == vertices.Size) continue;  // no formula
                ImVec2 min(FLT_MAX, FLT_MAX);
                ImVec2 max(-FLT_MAX, -FLT_MAX);
                for (; v < vertices.Size && same_rgb(vertices[v].col, palette.inset_fill); ++v) {
                    min = ImMin(min, vertices[v].pos);
                    max = ImMax(max, vertices[v].pos);
                }
                formulas += 1;
                // The fill is drawn once the frame's contents are measured:
                // the formula's vertices come before it.
                for (int w = 0; w < vertices.Size; ++w) {
                    const ImVec2 at = vertices[w].pos;
                    if (!same_rgb(vertices[w].col, palette.text) || at.y <= min.y || at.y >= max.y)
                        continue;
                    EXPECT_LE(at.x, max.x) << "drawn past the frame's right edge";
                    EXPECT_GE(at.x, min.x);
                    if (at.x > max.x) break;
                }
            }
    EXPECT_GE(formulas, 90);
}

TEST_F(WindowSeamsTest, AnOverLongQuestionShowsTheReadersOwnMessage) {
    const std::string question = "EOQ with annual demand = 1200 " + std::string(2000, 'x');
    open({.theme = "light", .ask = question});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    (void)settled_frame();
    const std::string texts = frame_texts();
    EXPECT_NE(texts.find(without_spaces("The question is longer than 2000 characters.")), std::string::npos)
        << texts;
}

}  // namespace
}  // namespace korvel::desktop
