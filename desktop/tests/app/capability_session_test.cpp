// Scripted sessions on the offscreen window: a computation held on its worker,
// a user's keys and clicks from question to theme switch, the clipboard, and
// the figures scrolled into view.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "operations/open_capability.h"
#include "pages/side_panel.h"
#include "pages/top_bar.h"
#include "search/search_model.h"
#include "window_session.h"

namespace korvel::desktop {
namespace {

using CapabilitySessionTest = WindowSession;

// The model half of the pair that open_capability takes; the tests that open a page at start spell
// the same id before the slash.
constexpr std::string_view CARRIED = "industrial_engineering";

// Edges in whole pixels, right and bottom included. The start values are inside out, so the first
// matching pixel sets all four edges through min and max, and a box that met no pixel keeps right
// at -1, below left, which found() reads as empty.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    [[nodiscard]] bool found() const { return right >= left; }
};

// The smallest box around all pixels of exactly this red, green and blue from row `from_y` down;
// alpha is not compared. Scattered matches all widen the one box, so it marks a single item only
// when the colour appears nowhere else in those rows.
Box colour_box(const Screenshot& shot, Rgba colour, int from_y = 0) {
    Box box;
    for (int y = from_y; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            // Pixels lie row after row, four bytes each. In a shot 100 wide, x 3 on row 2 starts
            // at byte (2 * 100 + 3) * 4 = 812.
            const std::size_t i = (static_cast<std::size_t>(y) * shot.width + x) * 4;
            if (shot.rgba[i] != colour.r || shot.rgba[i + 1] != colour.g ||
                shot.rgba[i + 2] != colour.b)
                continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// The rows holding a run of at least 100 pixels of `colour` side by side: a
// button's fill, not the accent's letters and marks.
Box button_box(const Screenshot& shot, Rgba colour) {
    Box box;
    for (int y = 0; y < shot.height; ++y) {
        // Starting over on each row keeps a run from wrapping from the right edge of one row to
        // the left edge of the next.
        int run = 0;
        for (int x = 0; x < shot.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * shot.width + x) * 4;
            const bool same = shot.rgba[i] == colour.r && shot.rgba[i + 1] == colour.g &&
                              shot.rgba[i + 2] == colour.b;
            run = same ? run + 1 : 0;
            if (run >= 100) {
                // The run's start is worked back from its length. A run from x 40 to 199 first
                // counts at x 139, where 139 - 100 + 1 gives 40; the later pixels then only move
                // the right edge on to 199.
                box.left = std::min(box.left, x - run + 1);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

// The first run of rows below `from_y` holding a pixel of `colour`.
Box first_band(const Screenshot& shot, Rgba colour, int from_y) {
    Box box;
    for (int y = from_y; y < shot.height; ++y) {
        // Row `from_y` itself is searched too. Matches within a row need not touch, so a frame
        // with text over its fill still counts as one band.
        bool in_row = false;
        for (int x = 0; x < shot.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * shot.width + x) * 4;
            if (shot.rgba[i] != colour.r || shot.rgba[i + 1] != colour.g ||
                shot.rgba[i + 2] != colour.b)
                continue;
            in_row = true;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
        }
        if (in_row) {
            box.top = std::min(box.top, y);
            box.bottom = y;
        } else if (box.found()) {
            break;
        }
    }
    return box;
}

// Pixels that differ between two frames inside a box.
std::size_t changed_pixels(const Screenshot& a, const Screenshot& b, Box within) {
    // Both frames must have the same width, as one offset serves both, and the box must lie inside
    // them. Its right and bottom edges are compared too. An empty box runs no loop and gives 0.
    std::size_t count = 0;
    for (int y = within.top; y <= within.bottom; ++y)
        for (int x = within.left; x <= within.right; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] ||
                a.rgba[i + 2] != b.rgba[i + 2])
                count += 1;
        }
    return count;
}

// Holds every computation the window starts until released; a failed test
// releases it on the way out so no worker is left waiting.
struct Gate {
    // The hook holds its own share of the latch, so a worker still inside wait() keeps it alive
    // after the Gate is gone. Once released the latch stays open, and later computations pass
    // straight through.
    std::shared_ptr<std::latch> latch = std::make_shared<std::latch>(1);
    bool released = false;
    ComputeHook hook() const {
        return [latch = latch] { latch->wait(); };
    }
    void release() {
        // Counting a latch below zero is undefined, and the destructor calls this again after a
        // test has released by hand, so the flag lets only the first call count down.
        if (!released) latch->count_down();
        released = true;
    }
    ~Gate() { release(); }
};

TEST_F(CapabilitySessionTest, TheSpinnerTurnsWhileTheComputationIsHeldThenTheAnswerComes) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    Gate gate;
    // The hook must be in place before the page opens, because opening starts the computation.
    app.before_compute = gate.hook();
    open_capability(app, CARRIED, "ie_mm1_queue", true);
    ASSERT_NE(open_page(app), nullptr);

    std::string texts = frame_texts();
    EXPECT_TRUE(open_page(app)->busy);
    EXPECT_TRUE(window->wants_next_frame()) << "the spinner keeps frames coming";
    EXPECT_GE(window->frame_wait_ms(), 0) << "the loop never waits for input while it turns";
    EXPECT_LE(window->frame_wait_ms(), SPINNER_FRAME_MS);
    // The drawn text is compared with its spaces left out, so an expected phrase must lose its own
    // first; a single word such as "Answer" can be searched for as it is.
    EXPECT_NE(texts.find(without_spaces("Runs on this computer, offline.")), std::string::npos)
        << texts;
    EXPECT_EQ(texts.find("Answer"), std::string::npos) << "no answer while held";

    Screenshot first = settled_frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Screenshot later = settled_frame();
    keep(later, "capability_held_light.png");
    // Nothing else on the page moves.
    const Box whole{0, 0, first.width - 1, first.height - 1};
    EXPECT_GT(changed_pixels(first, later, whole), 0U) << "the spinner turns";
    // Still busy after the second shot: the pixels that changed belong to the wait and not to an
    // answer that arrived in between.
    EXPECT_TRUE(open_page(app)->busy);

    gate.release();
    until_answered();
    texts = frame_texts();
    EXPECT_NE(texts.find("Answer"), std::string::npos) << texts;
    EXPECT_NE(texts.find("utilization"), std::string::npos);
    // The window may want another frame for some other reason, so the check fails only if it does
    // so while the page is still busy.
    EXPECT_FALSE(window->wants_next_frame() && open_page(app)->busy);
    Screenshot answered = settled_frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Screenshot answered_later = settled_frame();
    EXPECT_EQ(changed_pixels(answered, answered_later, whole), 0U) << "no spinner once answered";
    EXPECT_EQ(app.request_counter, 1U);
}

TEST_F(CapabilitySessionTest, QuestionSearchFieldsShortcutsResetAndThemeAsAUserDoes) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    frame();

    // The question, typed into the top bar, sent with Enter.
    click(500.0F, 22.0F);
    // An SDL2 text input event has room for 32 bytes with the terminator. The whole question is 46
    // characters long, its two parts 29 and 17.
    for (const char* part : {"M/M/1 queue with lambda = 2, ", "service rate = 3."})
        type_text(part);
    frame();
    EXPECT_EQ(app.question_text, "M/M/1 queue with lambda = 2, service rate = 3.");
    EXPECT_EQ(app.request_counter, 0U) << "typing computes nothing";
    press(SDLK_RETURN, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(app.last_reading);
    EXPECT_EQ(app.request_counter, 1U) << "a question read: one computation";
    until_answered();
    EXPECT_EQ(open_page(app)->key, "ie_mm1_queue");
    EXPECT_EQ(open_page(app)->result->rows.front().value_text, "0.666667");
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(app.request_counter, 1U) << "frames alone start nothing";

    // Ctrl+K, a search, Down, Enter: the second hit opens and computes.
    const std::string query = "break even";
    // The expected hits come from the same search with the same limit, so the test follows the
    // ranking instead of fixing it. At least two are needed, since one press of Down selects index
    // 1.
    std::vector<CapabilityHit> hits = search_model(query, SEARCH_LIMIT);
    ASSERT_GE(hits.size(), 2U);
    press(SDLK_k, SDL_SCANCODE_K, KMOD_LCTRL);
    type_text(query.c_str());
    frame();
    EXPECT_EQ(app.search_text, query);
    press(SDLK_DOWN, SDL_SCANCODE_DOWN);
    EXPECT_EQ(app.selected_hit, 1U);
    press(SDLK_RETURN, SDL_SCANCODE_RETURN);
    ASSERT_NE(open_page(app), nullptr);
    EXPECT_EQ(open_page(app)->key, hits[1].key);
    EXPECT_EQ(app.request_counter, 2U) << "a hit opened: one computation";
    until_answered();

    // A field edited and sent with Enter, then Ctrl+Enter, then Reset.
    ASSERT_FALSE(open_page(app)->form.inputs.empty());
    // Copies, because the typing below changes the form's own value, and Reset is later checked
    // against the text that stood here before.
    const std::string field = open_page(app)->form.inputs.front().name;
    const std::string example = open_page(app)->form.inputs.front().value;
    app.focus_input = field;
    // The first frame takes up the focus request; the second lets the field be active before keys
    // arrive.
    frame();
    frame();
    // End puts the caret behind the example, so the digit is appended and does not replace it: an
    // example of "2" would become "21".
    press(SDLK_END, SDL_SCANCODE_END);
    type_text("1");
    frame();
    EXPECT_EQ(open_page(app)->form.inputs.front().value, example + "1");
    press(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(app.request_counter, 3U) << "Enter in a field: one computation";
    until_answered();
    press(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL);
    EXPECT_EQ(app.request_counter, 4U) << "Ctrl+Enter: one computation";
    until_answered();

    Screenshot shot = settled_frame();
    // Only Compute may have a wide fill of this colour, or the box would span several widgets and
    // its middle row could miss the button. The click 40 pixels past its right edge hits Reset
    // while the gap between the two is smaller than that.
    Box compute = button_box(shot, COMPUTE_PINK);
    ASSERT_TRUE(compute.found());
    // Reset follows Compute on its row, at least 80 wide.
    click(static_cast<float>(compute.right) + 40.0F,
          0.5F * static_cast<float>(compute.top + compute.bottom));
    EXPECT_EQ(app.request_counter, 5U) << "Reset: one computation";
    EXPECT_EQ(open_page(app)->form.inputs.front().value, example) << "the worked example again";
    until_answered();
    keep(settled_frame(), "capability_session_light.png");

    // The theme switched with figures shown: drawn again, nothing computed.
    CapabilityForm* page = open_page(app);
    ASSERT_FALSE(page->figures.empty()) << page->key;
    switch_theme(app);
    // The redrawn figures arrive while the loop handles events and draws, so the test keeps doing
    // both. If they never come, the loop gives up after 60 seconds and the check below it fails.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (open_page(app)->figures_dark != app.dark &&
           std::chrono::steady_clock::now() < deadline) {
        window->handle_events(20);
        window->draw_frame();
    }
    EXPECT_TRUE(open_page(app)->figures_dark);
    // A figure may come without pixels; it must then have no texture, while one with pixels must
    // have been given its texture.
    for (const ShownFigure& figure : open_page(app)->figures)
        EXPECT_EQ(figure.texture != nullptr, figure.figure.pixels != nullptr)
            << figure.figure.title;
    keep(settled_frame(), "capability_session_dark.png");
    EXPECT_EQ(app.request_counter, 5U) << "a theme switch is no computation";
}

TEST_F(CapabilitySessionTest, CopyPutsEveryDigitOnTheClipboard) {
    open({.open = "industrial_engineering/ie_mm1_queue", .theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    until_answered();
    // Emptied first, so that text left over from before cannot pass for a copy.
    SDL_SetClipboardText("");

    Screenshot shot = settled_frame();
    const Palette palette = choose_palette(false);
    // The caption serves as a landmark: the first band of the inset colour below it is taken as
    // the first value's row. The search starts one row under the lowest pixel in the success
    // colour.
    Box answer = colour_box(shot, palette.success);
    ASSERT_TRUE(answer.found()) << "the caption \"Answer\"";
    Box first_row = first_band(shot, palette.inset_fill, answer.bottom + 1);
    ASSERT_TRUE(first_row.found()) << "the first value's frame";
    // The value's exact digits as its tooltip.
    const float row_middle = 0.5F * static_cast<float>(first_row.top + first_row.bottom);
    window->point(static_cast<float>(first_row.left) + 120.0F, row_middle, false);
    frame();
    // The row itself shows 0.666667, which does not contain this longer text, so finding it means
    // the tooltip was drawn.
    EXPECT_NE(frame_texts().find("0.666666666667"), std::string::npos) << "the tooltip";

    // "Copy" ends at the frame's right, inside its margin.
    click(static_cast<float>(first_row.right) - 24.0F,
          0.5F * static_cast<float>(first_row.top + first_row.bottom));

    char* copied = SDL_GetClipboardText();
    ASSERT_NE(copied, nullptr);
    const ResultRow& row = open_page(app)->result->rows.front();
    EXPECT_STREQ(copied, "0.666666666667");
    EXPECT_EQ(row.unit, "") << "utilization has no unit";
    // SDL hands over a copy of the clipboard text that the caller must free.
    SDL_free(copied);
    EXPECT_EQ(app.request_counter, 1U) << "copying computes nothing";
}

// Edges in the toolkit's coordinates. Unlike in Box, right and bottom are the outer edges and not
// the last pixels.
struct FigureOnScreen {
    float left, top, right, bottom;
};

// Where the last frame drew each figure texture, cut to what can be seen.
std::vector<FigureOnScreen> figures_on_screen(const CapabilityForm& page) {
    std::vector<FigureOnScreen> found;
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            const bool figure =
                std::any_of(page.figures.begin(), page.figures.end(), [&](const ShownFigure& f) {
                    return f.texture != nullptr && f.texture->texture_id() == cmd.TextureId;
                });
            if (!figure || cmd.ElemCount == 0) continue;
            FigureOnScreen box{1e9F, 1e9F, -1e9F, -1e9F};
            for (unsigned k = 0; k < cmd.ElemCount; ++k) {
                // A command's indices start at IdxOffset, and each is relative to VtxOffset. With
                // offsets 6 and 100, an index of 4 stored at position 6 means vertex 104.
                const ImVec2 p =
                    list->VtxBuffer[cmd.VtxOffset + list->IdxBuffer[cmd.IdxOffset + k]].pos;
                box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                       std::max(box.bottom, p.y)};
            }
            // ClipRect holds left, top, right and bottom. With the clip ending at 800, a figure
            // from 700 to 1000 is cut to 700 to 800; one starting at 900 ends up with its bottom
            // above its top and is dropped.
            box = {std::max(box.left, cmd.ClipRect.x), std::max(box.top, cmd.ClipRect.y),
                   std::min(box.right, cmd.ClipRect.z), std::min(box.bottom, cmd.ClipRect.w)};
            if (box.right > box.left && box.bottom > box.top) found.push_back(box);
        }
    }
    return found;
}

TEST_F(CapabilitySessionTest, TheFiguresScrolledIntoViewTwoToARow) {
    open({.open = "industrial_engineering/ie_mm1_queue", .theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    until_answered();
    const CapabilityForm& page = *open_page(app);
    ASSERT_GE(page.figures.size(), 2U);

    // The wheel over the central page, turned towards the user until the end.
    for (int i = 0; i < 40; ++i) {
        window->point(900.0F, 500.0F, false, -3.0F);
        frame();
    }
    // Pixels and boxes must describe the same picture, so no frame may be drawn between this shot
    // and figures_on_screen.
    Screenshot shot = settled_frame();
    keep(shot, "capability_figures_light.png");
    std::vector<FigureOnScreen> shown = figures_on_screen(page);
    ASSERT_GE(shown.size(), 2U) << "figures drawn from their textures";
    // Side by side: one row, two columns of equal width.
    const FigureOnScreen& left = shown[0];
    const FigureOnScreen& right = shown[1];
    // A title of two lines moves its figure down a line, no more.
    EXPECT_LT(left.top, right.bottom);
    // Together the two checks say that the heights overlap: 300 to 600 and 318 to 618 pass, while
    // a second figure starting at 640 would fail the other way round.
    EXPECT_LT(right.top, left.bottom);
    EXPECT_LT(left.right, right.left);
    EXPECT_NEAR(left.right - left.left, right.right - right.left, 1.0F);
    if (shown.size() > 2) {
        EXPECT_GT(shown[2].top, std::max(left.bottom, right.bottom))
            << "a third figure starts the next row";
    }
    // Their pixels are the figures', not the page behind them.
    const Rgba page_fill = choose_palette(false).page_fill;
    for (const FigureOnScreen& box : {left, right}) {
        std::size_t filled = 0, total = 0;
        // Samples every seventh pixel, two in from the edges. `filled` counts those in the page's
        // own colour, so a single different sample passes; a box too small for any sample fails,
        // as 0 is not less than 0.
        for (int y = static_cast<int>(box.top) + 2; y < static_cast<int>(box.bottom) - 2; y += 7)
            for (int x = static_cast<int>(box.left) + 2; x < static_cast<int>(box.right) - 2;
                 x += 7) {
                const std::size_t i = (static_cast<std::size_t>(y) * shot.width + x) * 4;
                total += 1;
                if (shot.rgba[i] == page_fill.r && shot.rgba[i + 1] == page_fill.g &&
                    shot.rgba[i + 2] == page_fill.b)
                    filled += 1;
            }
        EXPECT_LT(filled, total) << "the texture is drawn";
    }
    EXPECT_EQ(app.request_counter, 1U) << "scrolling computes nothing";
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. Black
// gives 0, white 1, and the middle grey 128 only about 0.216. It reads three bytes from `rgb`.
double luminance(const std::uint8_t* rgb) {
    const double weights[] = {0.2126, 0.7152, 0.0722};
    double sum = 0.0;
    for (int c = 0; c < 3; ++c) {
        const double v = rgb[c] / 255.0;
        sum += weights[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// The answer written above the first figure, read off the screen in the dark
// theme: its ink against the card around it at 4.5:1 at least.
TEST_F(CapabilitySessionTest, TheDarkFiguresAnswerAboveReadsOnItsCard) {
    open({.open = "industrial_engineering/ie_mm1_queue", .theme = "dark"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    until_answered();
    const CapabilityForm& page = *open_page(window->app());
    ASSERT_FALSE(page.figures.empty());
    for (int i = 0; i < 40; ++i) {
        window->point(900.0F, 500.0F, false, -3.0F);
        frame();
    }
    const Screenshot shot = settled_frame();
    keep(shot, "capability_figures_dark.png");
    const std::vector<FigureOnScreen> shown = figures_on_screen(page);
    ASSERT_FALSE(shown.empty()) << "figures drawn from their textures";
    // The answer above stands at x 96 of the figure's 520 units, its baseline
    // at y 20, 15 units tall: the band from y 6 to 22 holds it alone.
    const FigureOnScreen& first = shown.front();
    // Turns figure units into screen pixels: a figure 650 wide gives 1.25, and the band runs from
    // 7.5 to 27.5 pixels below its top. This holds only while the figure's top and sides are not
    // clipped.
    const float per_unit = (first.right - first.left) / 520.0F;
    const int top = static_cast<int>(first.top + 6.0F * per_unit);
    const int bottom = std::min(static_cast<int>(first.top + 22.0F * per_unit), shot.height);
    const Rgba card = choose_palette(true).card_fill;
    const std::uint8_t card_rgb[] = {card.r, card.g, card.b};
    // The contrast ratio is (lighter + 0.05) / (darker + 0.05), and the card's share is added here
    // once.
    const double card_luminance = luminance(card_rgb) + 0.05;
    // 1.0 is the card against itself. The brightest pixel in the band decides, since the blended
    // edges of letters are dimmer than their ink. For a card of luminance 0.01, 4.5 needs ink of
    // at least 0.22.
    double ink = 1.0;
    for (int y = top; y < bottom; ++y)
        for (int x = static_cast<int>(first.left + 90.0F * per_unit); x < static_cast<int>(first.right); ++x)
            ink = std::max(ink, (luminance(&shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4]) + 0.05) /
                                    card_luminance);
    EXPECT_GE(ink, 4.5) << "the answer above the figure against the dark card";
}

}  // namespace
}  // namespace korvel::desktop
