// The window's font families on a headless toolkit context (no window, no
// SDL_Init): the atlas builds, each family's first face gives its glyphs, the
// typesetter measures and paints real formulas with them.
#include "fonts/install_fonts.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/embedded_fonts.h"
#include "data/pack_data.h"
#include "json/reader.h"
#include "math/draw_math.h"
#include "math/imgui_math.h"
#include "math/math_layout.h"
#include "math/math_node.h"
#include "unicode/utf8.h"

namespace korvel::desktop {
namespace {

TEST(CarriedFonts, TheSixFacesWhole) {
    const struct {
        std::string_view name;
        std::string_view file;
        std::size_t bytes;
    } want[] = {
        {"sans", "DejaVuSans.ttf", 759720},
        {"bold", "DejaVuSans-Bold.ttf", 708920},
        {"mono", "DejaVuSansMono.ttf", 343140},
        {"serif", "DejaVuSerif.ttf", 380660},
        {"serif-it", "DejaVuSerif-Italic.ttf", 346544},
        {"serif-bf", "DejaVuSerif-Bold.ttf", 356668},
    };
    const auto fonts = carried_fonts();
    ASSERT_EQ(fonts.size(), std::size(want));
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        SCOPED_TRACE(want[i].file);
        EXPECT_EQ(fonts[i].name, want[i].name);
        EXPECT_EQ(fonts[i].file, want[i].file);
        EXPECT_EQ(fonts[i].data.size(), want[i].bytes);
        EXPECT_EQ(carried_font(want[i].name), &fonts[i]);
    }
    EXPECT_EQ(carried_font("serif-bi"), nullptr);
}

// One headless context with the fonts installed and the atlas built, inside a frame.
class HeadlessFonts : public testing::Test {
  protected:
    void SetUp() override {
        previous_ = ImGui::GetCurrentContext();
        context_ = ImGui::CreateContext();
        ImGui::SetCurrentContext(nullptr);
        install_fonts(*context_);
        EXPECT_EQ(ImGui::GetCurrentContext(), nullptr) << "install_fonts keeps the current context";
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1320, 860);
        unsigned char* pixels = nullptr;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width_, &height_);
        ImGui::NewFrame();
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext(context_);
        ImGui::SetCurrentContext(previous_);
    }
    const ImFontAtlas& atlas() const { return *ImGui::GetIO().Fonts; }

    ImGuiContext* previous_ = nullptr;
    ImGuiContext* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

TEST_F(HeadlessFonts, TheAtlasHoldsEveryFamily) {
    EXPECT_GT(width_, 0);
    EXPECT_LE(width_, 4096);
    EXPECT_LE(height_, 4096);
    for (std::string_view family :
         {"proportional", "prose", "monospace", "bold", "math", "math-it", "math-bf"}) {
        SCOPED_TRACE(family);
        const FontChoice choice = choose_font(atlas(), family, 14.0F);
        ASSERT_NE(choice.font, nullptr);
        EXPECT_NE(choice.font->FindGlyphNoFallback(U'x'), nullptr);
        EXPECT_NE(choice.font->FindGlyphNoFallback(U'λ'), nullptr);
        EXPECT_NE(choice.font->FindGlyphNoFallback(U'∑'), nullptr);
    }
    EXPECT_EQ(choose_font(atlas(), "math-sf", 14.0F).font, nullptr);
    // the body family at 14.5 points is the toolkit's default font
    EXPECT_EQ(atlas().Fonts[0], choose_font(atlas(), "proportional", 14.5F).font);
}

// hhea (1901 + 483) / 2048 for five faces, (1923 + 483) / 2048 for Serif Bold
constexpr float PIXELS_PER_EM = 2384.0F / 2048;
constexpr float SERIF_BOLD_PIXELS_PER_EM = 2406.0F / 2048;

TEST_F(HeadlessFonts, SizedByAscentPlusDescent) {
    EXPECT_NEAR(choose_font(atlas(), "math", 21.0F).pixel_size, 21.0F * PIXELS_PER_EM, 1e-3);
    EXPECT_NEAR(choose_font(atlas(), "math-bf", 21.0F).pixel_size, 21.0F * SERIF_BOLD_PIXELS_PER_EM,
                1e-3);
    EXPECT_NEAR(choose_font(atlas(), "math-bf", 21.0F).font->FontSize,
                21.0F * SERIF_BOLD_PIXELS_PER_EM, 1e-3);
    EXPECT_NEAR(family_ascent("math", 20.0F), 20.0F * 1901 / 2048, 1e-4);
    // the next larger baked size serves a size between two; the largest one above them all
    EXPECT_NEAR(choose_font(atlas(), "math", 14.91F).font->FontSize, 15.5F * PIXELS_PER_EM, 1e-3);
    EXPECT_NEAR(choose_font(atlas(), "math", 21.1F).font->FontSize, 31.0F * PIXELS_PER_EM, 1e-3);
    EXPECT_NEAR(choose_font(atlas(), "math", 60.0F).font->FontSize, 37.0F * PIXELS_PER_EM, 1e-3);
}

// The advance of a code point in a carried face, at a toolkit pixel size.
float face_advance(std::string_view face, char32_t c, float pixel_size) {
    const EmbeddedFont& font = *carried_font(face);
    stbtt_fontinfo info;
    stbtt_InitFont(&info, font.data.data(), 0);
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &advance, &bearing);
    return static_cast<float>(advance) * stbtt_ScaleForPixelHeight(&info, pixel_size);
}

TEST_F(HeadlessFonts, TheFirstFaceWithTheGlyphGivesIt) {
    const struct {
        std::string_view family;
        char32_t c;
        std::string_view face;
    } rows[] = {
        {"math-it", U'x', "serif-it"},
        {"math", U'x', "serif"},
        {"math-bf", U'x', "serif-bf"},
        {"bold", U'x', "bold"},
        {"monospace", U'x', "mono"},
        // the serif faces have no sun: the sans face behind them gives it
        {"math", U'☀', "sans"},
        {"math-it", U'☀', "sans"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.family) + " " + std::string(row.face));
        const FontChoice choice = choose_font(atlas(), row.family, 21.0F);
        const ImFontGlyph* glyph = choice.font->FindGlyphNoFallback(static_cast<ImWchar>(row.c));
        ASSERT_NE(glyph, nullptr);
        // the glyph as baked: every face of these families has the first face's
        // ascent plus descent, so it is baked at the font's own pixel size
        EXPECT_NEAR(glyph->AdvanceX, face_advance(row.face, row.c, choice.font->FontSize), 0.02F);
    }
}

TEST_F(HeadlessFonts, WidthsScaleWithTheSizeWhicheverFontIsBaked) {
    const ImGuiMathFonts fonts(atlas());
    // 20.9 points is drawn from the 21-point font, 21.1 from the 31-point one
    const float low = fonts.lay_out("service", "math-it", 20.9F, {})->width;
    const float high = fonts.lay_out("service", "math-it", 21.1F, {})->width;
    EXPECT_NEAR(high / low, 21.1F / 20.9F, 1e-3);
    const auto galley = fonts.lay_out("λ", "math-it", 21.0F, {});
    EXPECT_GT(galley->width, 5.0F);
    ASSERT_TRUE(galley->baseline.has_value());
    EXPECT_FLOAT_EQ(*galley->baseline, family_ascent("math-it", 21.0F));
    EXPECT_FALSE(fonts.lay_out("", "math", 21.0F, {})->baseline.has_value());
    EXPECT_EQ(fonts.lay_out("x", "no-such-family", 21.0F, {})->width, 0.0F);
}

TEST_F(HeadlessFonts, EveryFormulaTypesetsAndPaints) {
    const PackData* data = pack_data("industrial_engineering");
    ASSERT_NE(data, nullptr);
    const ImGuiMathFonts fonts(atlas());
    const MathContext context{fonts, {255, 255, 255, 255}, {255, 255, 255, 255}};
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    int formulas = 0;
    for (const auto& [key, cap] : data->caps) {
        if (!cap.math || validate_math_node(*cap.math)) continue;
        SCOPED_TRACE(key);
        const MathBox box = layout_math(context, *cap.math, {21.0F, 21.0F, true});
        EXPECT_TRUE(std::isfinite(box.width) && box.width > 0);
        EXPECT_TRUE(std::isfinite(box.height) && std::isfinite(box.depth));
        const int before = list.VtxBuffer.Size;
        {
            ImGuiMathPainter painter(list, atlas(), {0, 0}, {1320, 860});
            paint_math_box(painter, box.shapes, {255, 255, 255, 255}, {10, 40});
        }
        EXPECT_GT(list.VtxBuffer.Size, before);
        ++formulas;
    }
    EXPECT_EQ(formulas, 94);
}

// The height of the last line and the vertices drawn by one draw_math in a window.
struct Drawn {
    float last_line = 0;
    int vertices = 0;
};

Drawn draw_in_window(const CapData& cap) {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(900, 700));
    ImGui::Begin("formula");
    ImDrawList& list = *ImGui::GetWindowDrawList();
    const int before = list.VtxBuffer.Size;
    draw_math(cap, {10, 20, 30, 255}, ImGui::GetContentRegionAvail().x);
    const Drawn drawn{ImGui::GetItemRectSize().y, list.VtxBuffer.Size - before};
    ImGui::End();
    return drawn;
}

TEST_F(HeadlessFonts, DrawMathTypesetsOrFallsBackToTheEquationText) {
    CapData empty_row;
    empty_row.math = ko::json::parse(R"j(["g",[]])j").value();
    const Drawn empty = draw_in_window(empty_row);
    EXPECT_FLOAT_EQ(empty.last_line, 4.0F);  // one line of height 4, nothing painted
    EXPECT_EQ(empty.vertices, 0);

    const CapData& eoq = pack_data("industrial_engineering")->caps.at("ie_eoq");
    const Drawn typeset = draw_in_window(eoq);
    EXPECT_GT(typeset.vertices, 0);
    EXPECT_GT(typeset.last_line, 21.0F);

    CapData text_only = eoq;
    text_only.math = ko::json::parse(R"j(["s","1"])j").value();  // fails validation
    const Drawn fallback = draw_in_window(text_only);
    EXPECT_GT(fallback.vertices, 0);
    EXPECT_FLOAT_EQ(fallback.last_line, choose_font(atlas(), "proportional", 20.0F).pixel_size);

    CapData nothing;
    const Drawn none = draw_in_window(nothing);
    EXPECT_EQ(none.vertices, 0);
}

// A text's code points, as the toolkit's 16-bit characters.
std::vector<ImWchar> characters(std::string_view text) {
    std::vector<ImWchar> out;
    for (char32_t c : ko::unicode::code_points(text)) out.push_back(static_cast<ImWchar>(c));
    return out;
}

// How many of the characters are baked into the font.
int baked_count(const ImFont& font, const std::vector<ImWchar>& chars) {
    return static_cast<int>(std::ranges::count_if(
        chars, [&](ImWchar c) { return font.FindGlyphNoFallback(c) != nullptr; }));
}

// Typed characters reach a new atlas, made without a toolkit context (the
// window builds it off the drawing thread), which holds every glyph of the
// installed one and those characters besides, in the text families only.
TEST(TypedGlyphs, TheTextFamiliesGainWhatTheFacesHaveAndTheAtlasLacks) {
    const std::string arabic_indic = "\u0669\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0660";
    const std::string devanagari = "\u0966\u0967\u0968";
    for (std::string_view family : {"proportional", "monospace", "bold"}) {
        SCOPED_TRACE(family);
        for (char32_t c : ko::unicode::code_points(arabic_indic)) EXPECT_TRUE(family_has_glyph(family, c));
        for (char32_t c : ko::unicode::code_points(devanagari)) EXPECT_FALSE(family_has_glyph(family, c));
        EXPECT_FALSE(family_has_glyph(family, U'\U0001F600')) << "beyond the toolkit's characters";
    }

    // What the atlas holds, or no face has, asks for nothing.
    EXPECT_TRUE(glyphs_to_add("order quantity, demand = 1200 \u00e9 \u2264 \u2014", {}).empty());
    EXPECT_TRUE(glyphs_to_add(devanagari + " \U0001F600 \xff", {}).empty());
    const std::vector<char32_t> digits = glyphs_to_add("demand = " + arabic_indic + devanagari + arabic_indic, {});
    const std::vector<char32_t> sorted_once = {U'\u0660', U'\u0661', U'\u0662', U'\u0663', U'\u0664',
                                               U'\u0665', U'\u0666', U'\u0667', U'\u0668', U'\u0669'};
    EXPECT_EQ(digits, sorted_once);
    EXPECT_TRUE(glyphs_to_add(arabic_indic, digits).empty()) << "given once";
    EXPECT_EQ(glyphs_to_add("\u0430\u0662", digits), std::vector<char32_t>{U'\u0430'});

    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    install_fonts(*context);
    ImFontAtlas& installed = *ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    installed.GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::SetCurrentContext(nullptr);

    const WindowAtlas grown = build_window_atlas(digits);
    ASSERT_NE(grown.atlas, nullptr);
    EXPECT_NE(grown.atlas->TexPixelsRGBA32, nullptr) << "built, ready for the renderer";
    ASSERT_EQ(grown.atlas->Fonts.Size, installed.Fonts.Size);
    const std::vector<ImWchar> added = characters(arabic_indic);
    for (int i = 0; i < installed.Fonts.Size; ++i) {
        const ImFont& before = *installed.Fonts[i];
        const ImFont& font = *grown.atlas->Fonts[i];
        const std::string_view name = font.GetDebugName();
        SCOPED_TRACE(name);
        EXPECT_EQ(name, before.GetDebugName());
        EXPECT_EQ(font.FontSize, before.FontSize);
        const bool maths = name.starts_with("math");
        EXPECT_EQ(baked_count(before, added), 0);
        EXPECT_EQ(baked_count(font, added), maths ? 0 : 10);
        EXPECT_EQ(font.Glyphs.Size, before.Glyphs.Size + (maths ? 0 : 10))
            << "every glyph it had before, and only the ten digits more";
        EXPECT_EQ(baked_count(font, characters(devanagari)), 0);
        EXPECT_EQ(font.FallbackChar, 0xFFFD) << "the faces' replacement character, not a question mark";
    }
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
}

}  // namespace
}  // namespace korvel::desktop
