/*
 * Typesets the formulas and conditions of a model's display data and counts successes and
 * failures, without opening a window. run_math_pass sets up a temporary toolkit context with the
 * fonts installed, wraps its atlas as math fonts, and passes them with the ordered keys to
 * count_typeset_math. That order also decides the order of the failure texts, so it is made
 * repeatable.
 */
#include "selftest/math_pass.h"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <stdexcept>

#include "data/model_index.h"
#include "fonts/install_fonts.h"
#include "math/imgui_math.h"
#include "program/program_options.h"
#include "selftest/typeset_check.h"

namespace korvel::desktop {

namespace {

constexpr float FORMULA_POINTS = 21.0F;
constexpr float CONDITION_POINTS = 15.5F;

// A headless toolkit context, current while it lives.
class HeadlessContext {
  public:
    HeadlessContext() : previous_(ImGui::GetCurrentContext()), context_(ImGui::CreateContext()) {
        // CreateContext leaves an already current context in place, so the new one has to be
        // selected before GetIO and the font calls.
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        // NewFrame needs a valid display size, which a platform backend would otherwise supply.
        io.DisplaySize = ImVec2(1320, 860);
        io.IniFilename = nullptr;  // the self-test writes no files
        install_fonts(*context_);
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // Asking for the pixels makes the toolkit build the atlas, as no renderer does so here;
        // the pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        ImGui::NewFrame();
        ImGui::EndFrame();
    }
    ~HeadlessContext() {
        // Destroying the current context leaves none current, so the previous one is restored
        // afterwards; it may be null, when there was none.
        ImGui::DestroyContext(context_);
        ImGui::SetCurrentContext(previous_);
    }
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    const ImFontAtlas& atlas() const { return *ImGui::GetIO().Fonts; }

  private:
    // Must stay declared before context_: members are initialised in this order, and CreateContext
    // makes the new context current when there is none, which would then be recorded as the
    // previous one.
    ImGuiContext* previous_;
    ImGuiContext* context_;
};

}  // namespace

// Indexed keys come first, once each and only if the data has them, then the remaining keys
// sorted. With b, a, b, x in the index and a, b, c, d in the data, the result is b, a, c, d.
std::vector<std::string> capabilities_in_index_order(std::string_view model_id,
                                                     const PackData& data) {
    std::vector<std::string> keys;
    for (const IndexModel& model : model_index()) {
        if (model.id != model_id) continue;
        for (const IndexTopic& topic : model.topics) {
            for (const IndexCap& cap : topic.caps) {
                if (data.caps.contains(cap.key) && std::ranges::find(keys, cap.key) == keys.end()) {
                    keys.push_back(cap.key);
                }
            }
        }
    }
    std::vector<std::string> rest;
    for (const auto& [key, cap] : data.caps) {
        if (std::ranges::find(keys, key) == keys.end()) rest.push_back(key);
    }
    // Keeps the tail independent of the order in which the map yields its keys.
    std::ranges::sort(rest);
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

MathCounts count_typeset_math(const MathFonts& fonts, std::string_view model_id,
                              const PackData& data, std::span<const std::string> keys) {
    MathCounts counts;
    for (const std::string& key : keys) {
        const auto it = data.caps.find(key);
        if (it == data.caps.end()) continue;
        const CapData& cap = it->second;
        // A formula with text but no math tree counts here, yet is neither typeset nor a failure,
        // so formulas can exceed the sum of both.
        if (!cap.eq.empty() || cap.math.has_value()) ++counts.formulas;
        if (cap.math) {
            auto checked = typeset_check(fonts, *cap.math, FORMULA_POINTS);
            if (checked) {
                ++counts.typeset;
            } else {
                counts.failures.push_back(fmt::format("{}/{}: {}", model_id, key, checked.error()));
            }
        }
        counts.conditions += static_cast<unsigned>(cap.conditions.size());
        // An absent tree is skipped without a failure; its condition was already counted above.
        for (const std::optional<ko::json::Value>& tree : cap.cond_math) {
            if (!tree) continue;
            auto checked = typeset_check(fonts, *tree, CONDITION_POINTS);
            if (checked) {
                ++counts.conditions_with_typeset_math;
            } else {
                counts.failures.push_back(
                    fmt::format("{}/{} (condition): {}", model_id, key, checked.error()));
            }
        }
    }
    return counts;
}

MathCounts run_math_pass() {
    // Declared before the fonts built from its atlas, so it is destroyed after them; if the pass
    // throws, its destructor still restores the previous context.
    const HeadlessContext context;
    const ImGuiMathFonts fonts(context.atlas());
    const PackData* data = pack_data(CARRIED_MODEL_ID);
    if (data == nullptr) throw std::runtime_error("the carried model has display data");
    return count_typeset_math(fonts, CARRIED_MODEL_ID, *data,
                              capabilities_in_index_order(CARRIED_MODEL_ID, *data));
}

}  // namespace korvel::desktop
