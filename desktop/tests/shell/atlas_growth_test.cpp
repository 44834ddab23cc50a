// The window's atlas grown with typed characters on a headless context: the
// build runs on a worker, one at a time, and its atlas replaces the one in use
// only when swapped in between frames.
#include "shell/atlas_growth.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "operations/worker_thread.h"

namespace korvel::desktop {
namespace {

class HeadlessAtlas : public testing::Test {
  protected:
    void SetUp() override {
        previous_ = ImGui::GetCurrentContext();
        context_ = ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        ImGui::GetIO().DisplaySize = ImVec2(800, 600);
        install_fonts(*context_);
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    void TearDown() override {
        EXPECT_TRUE(wait_for_workers(std::chrono::seconds(60)));
        ImGui::DestroyContext(context_);
        ImGui::SetCurrentContext(previous_);
    }

    // Waits, as the window's loop does, for the worker's call to wake it.
    bool woken_within_a_minute() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (wakes_.load() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return wakes_.exchange(0) == 1;
    }

    static bool holds(char32_t c) {
        return ImGui::GetIO().Fonts->Fonts[0]->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
    }

    // A frame on the atlas in use.
    static void draw_a_frame(const char* text) {
        ImGui::NewFrame();
        ImGui::Begin("typed");
        ImGui::TextUnformatted(text);
        ImGui::End();
        ImGui::Render();
    }

    ImGuiContext* previous_ = nullptr;
    ImGuiContext* context_ = nullptr;
    std::atomic<int> wakes_{0};
};

TEST_F(HeadlessAtlas, TypedCharactersJoinTheAtlasWhenTheBuiltOneIsSwappedIn) {
    AtlasGrowth growth([this] { wakes_.fetch_add(1); });
    growth.ask_for("demand = 1200, \u00e9 \u2264 \u0968");  // held already, or in no face
    EXPECT_EQ(growth.built(), nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(wakes_.load(), 0) << "no build started";

    const char* cyrillic = "\u0441\u043f\u0440\u043e\u0441 = 1200";  // "спрос"
    growth.ask_for(cyrillic);
    ASSERT_TRUE(woken_within_a_minute());
    ASSERT_NE(growth.built(), nullptr);
    EXPECT_FALSE(holds(U'\u0441')) << "the atlas in use is untouched until the swap";
    growth.ask_for("\u03bb\u1f00");  // while one waits: none started besides it
    ImFontAtlas* before = ImGui::GetIO().Fonts;
    growth.swap_into(ImGui::GetIO());
    EXPECT_NE(ImGui::GetIO().Fonts, before);
    EXPECT_EQ(growth.built(), nullptr);
    EXPECT_EQ(growth.typed(), (std::vector<char32_t>{U'\u043e', U'\u043f', U'\u0440', U'\u0441'}));
    for (char32_t c : growth.typed()) EXPECT_TRUE(holds(c));
    draw_a_frame(cyrillic);
    EXPECT_EQ(wakes_.load(), 0);

    growth.ask_for(cyrillic);  // all in: nothing to build
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(growth.built(), nullptr);
    EXPECT_EQ(wakes_.load(), 0);

    growth.ask_for(std::string(cyrillic) + " \u1f00");
    ASSERT_TRUE(woken_within_a_minute());
    growth.swap_into(ImGui::GetIO());
    EXPECT_EQ(growth.typed(), (std::vector<char32_t>{U'\u043e', U'\u043f', U'\u0440', U'\u0441', U'\u1f00'}));
    EXPECT_TRUE(holds(U'\u1f00'));
    EXPECT_TRUE(holds(U'\u0441')) << "what it held before stays";
    draw_a_frame("\u1f00");
}

// An atlas the renderer cannot take (its texture beyond the largest the
// drawing context takes) is refused: the atlas in use keeps drawing, its
// characters stay the fallback glyph and are not built again and again, and
// later characters still join.
TEST_F(HeadlessAtlas, ARefusedAtlasLeavesTheOneInUseAndIsNotBuiltAgain) {
    AtlasGrowth growth([this] { wakes_.fetch_add(1); });
    const char* greek = "\u03bb\u1f00";
    growth.ask_for(greek);
    ASSERT_TRUE(woken_within_a_minute());
    ImFontAtlas* in_use = ImGui::GetIO().Fonts;
    growth.refuse();
    EXPECT_EQ(growth.built(), nullptr);
    EXPECT_EQ(ImGui::GetIO().Fonts, in_use);
    EXPECT_TRUE(growth.typed().empty());
    EXPECT_FALSE(holds(U'\u1f00'));
    draw_a_frame(greek);

    growth.ask_for(greek);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(growth.built(), nullptr);
    EXPECT_EQ(wakes_.load(), 0) << "no build started for the refused characters";

    growth.ask_for(std::string(greek) + " \u0431");
    ASSERT_TRUE(woken_within_a_minute());
    growth.swap_into(ImGui::GetIO());
    EXPECT_EQ(growth.typed(), (std::vector<char32_t>{U'\u0431'}));
    EXPECT_TRUE(holds(U'\u0431'));
    EXPECT_FALSE(holds(U'\u1f00'));
    draw_a_frame("\u0431\u1f00");
}

// A window closed during a build waits for it: once the growth is gone, the
// worker has woken its window and calls nothing of the toolkit context the
// window then destroys (the allocator the build runs on counts into it).
TEST_F(HeadlessAtlas, AWindowClosedDuringABuildOutlivesIt) {
    {
        AtlasGrowth growth([this] { wakes_.fetch_add(1); });
        growth.ask_for("\u0431");
    }
    EXPECT_EQ(wakes_.load(), 1) << "the build ended before its growth";
}

}  // namespace
}  // namespace korvel::desktop
