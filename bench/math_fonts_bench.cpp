// The typesetter on the window's fonts: the headless context with its atlas
// (the self-test's MATH pass pays it once, the window at start-up), and the
// layout of the largest formula tree, which a capability header repeats up to
// three times in every frame.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "data/pack_data.h"
#include "fonts/install_fonts.h"
#include "math/imgui_math.h"
#include "math/math_layout.h"

namespace {

using namespace korvel::desktop;

std::size_t node_count(const ko::json::Value& value) {
    const ko::json::Array* items = value.as_array();
    if (items == nullptr) return 0;
    std::size_t count = 1;
    for (const ko::json::Value& item : *items)
        count += node_count(item);
    return count;
}

// The formula tree of the carried model with the most nodes.
const ko::json::Value& largest_formula() {
    static const ko::json::Value* largest = [] {
        const ko::json::Value* best = nullptr;
        for (const auto& [key, cap] : pack_data("industrial_engineering")->caps) {
            if (cap.math && (best == nullptr || node_count(*cap.math) > node_count(*best)))
                best = &*cap.math;
        }
        return best;
    }();
    return *largest;
}

void build_atlas(ImGuiContext& context) {
    ImGui::SetCurrentContext(&context);
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().DisplaySize = ImVec2(1320, 860);
    install_fonts(context);
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
}

void BM_HeadlessContextWithAtlas(benchmark::State& state) {
    int width = 0;
    for (auto _ : state) {
        ImGuiContext* context = ImGui::CreateContext();
        build_atlas(*context);
        width = ImGui::GetIO().Fonts->TexWidth;
        ImGui::NewFrame();
        ImGui::EndFrame();
        ImGui::DestroyContext(context);
    }
    state.counters["atlas_width"] = width;
}
BENCHMARK(BM_HeadlessContextWithAtlas)->Unit(benchmark::kMillisecond);

void BM_LayoutLargestFormula(benchmark::State& state) {
    ImGuiContext* context = ImGui::CreateContext();
    build_atlas(*context);
    const ImGuiMathFonts fonts(*ImGui::GetIO().Fonts);
    const MathContext math{fonts, {255, 255, 255, 255}, {255, 255, 255, 255}};
    const ko::json::Value& tree = largest_formula();
    for (auto _ : state)
        benchmark::DoNotOptimize(layout_math(math, tree, {21.0F, 21.0F, true}));
    state.counters["nodes"] = static_cast<double>(node_count(tree));
    ImGui::DestroyContext(context);
}
BENCHMARK(BM_LayoutLargestFormula)->Unit(benchmark::kMicrosecond);

}  // namespace
