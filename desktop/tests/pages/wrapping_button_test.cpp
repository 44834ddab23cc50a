// The overview's capability buttons on a headless toolkit context: a name
// wider than its column wraps inside it instead of running under the next card.
#include "pages/page_widgets.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "headless_column.h"

namespace korvel::desktop {
namespace {

// Sets a text wrap position 200 pixels right of the cursor for each test, which gives the buttons
// a column to stay inside.
class WrappingButton : public testing::HeadlessColumn {
  protected:
    // The base goes first because the cursor can be read only once a window exists; TearDown
    // undoes the two steps in reverse.
    void SetUp() override {
        HeadlessColumn::SetUp();
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + COLUMN);
    }
    void TearDown() override {
        ImGui::PopTextWrapPos();
        HeadlessColumn::TearDown();
    }
    static constexpr float COLUMN = 200.0F;
};

TEST_F(WrappingButton, AShortNameTakesOneLineAsAStandardButtonWould) {
    (void)wrapping_button("EOQ");
    // Copied before the standard button is drawn, since the item functions then report that one.
    const ImVec2 ours = ImGui::GetItemRectSize();
    (void)ImGui::Button("EOQ");
    EXPECT_EQ(ours.x, ImGui::GetItemRectSize().x);
    EXPECT_EQ(ours.y, ImGui::GetItemRectSize().y);
}

TEST_F(WrappingButton, ALongNameWrapsInsideTheColumn) {
    const char* name = "Forecast accuracy: MAD, MSE, RMSE, MAPE, bias, tracking signal";
    ASSERT_GT(ImGui::CalcTextSize(name).x, COLUMN) << "the fixture must not fit";
    const float left = ImGui::GetCursorScreenPos().x;
    (void)wrapping_button(name);
    EXPECT_LE(ImGui::GetItemRectMax().x, left + COLUMN);
    // Two lines of text plus the padding above and below is the least height of a wrapped button.
    EXPECT_GE(ImGui::GetItemRectSize().y,
              2.0F * ImGui::GetTextLineHeight() + 2.0F * ImGui::GetStyle().FramePadding.y);
}

// A standard button hides its label from "##" on and shows just "A", so a greater width means the
// rest was drawn.
TEST_F(WrappingButton, AnIdentifierMarkInTheNameIsShownNotHidden) {
    (void)wrapping_button("A##B");
    const float ours = ImGui::GetItemRectSize().x;
    (void)ImGui::Button("A");
    EXPECT_GT(ours, ImGui::GetItemRectSize().x);
}

}  // namespace
}  // namespace korvel::desktop
