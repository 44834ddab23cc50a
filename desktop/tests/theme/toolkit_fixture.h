// A toolkit context without a window, for code that sets the style or fonts.
#pragma once

#include <gtest/gtest.h>
#include <imgui.h>

namespace korvel::desktop::testing {

struct ToolkitTest : ::testing::Test {
    void SetUp() override {
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        ImGui::GetIO().DisplaySize = ImVec2(1320.0F, 860.0F);
    }
    void TearDown() override { ImGui::DestroyContext(); }
};

}  // namespace korvel::desktop::testing
