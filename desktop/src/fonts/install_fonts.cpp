#include "fonts/install_fonts.h"

#include <imgui.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "compute/embedded_fonts.h"
#include "data/bundled_documents.h"
#include "unicode/utf8.h"

namespace korvel::desktop {

namespace {

struct Family {
    std::string_view name;
    std::initializer_list<std::string_view> faces;  // font data names, first wins
    std::initializer_list<float> sizes;             // points, baked in this order
};

// Baked sizes: the text styles (heading 22 bold; body 14.5, button 14, small
// 12, bold titles at 16), the equation text fallback (20 and 13.2), prose in formulas (0.94 of
// 21 and of 15.5), formulas at 21 and conditions at 15.5 with their script
// sizes down to half of 21, and the big operators (1.45 and 1.75 of 21).
// Between them text is drawn scaled down from the next larger size.
const std::array<Family, 6> FAMILIES = {{
    {"proportional", {"sans"}, {14.5F, 12.0F, 13.2F, 14.0F, 20.0F}},
    {"monospace", {"mono", "sans"}, {14.0F}},
    {"bold", {"bold", "sans"}, {22.0F, 12.0F, 14.0F, 16.0F}},
    {"math", {"serif", "sans"}, {10.5F, 15.5F, 21.0F, 31.0F, 37.0F}},
    {"math-it", {"serif-it", "serif", "sans"}, {10.5F, 15.5F, 21.0F}},
    {"math-bf", {"serif-bf", "serif", "sans"}, {10.5F, 15.5F, 21.0F}},
}};

// Signs of the window and of formulas beyond the scripts and blocks below.
// The replacement character is the toolkit's fallback glyph when a font has
// it: a character no face has, in a field the user edits, shows as that
// rather than as a question mark the user may have typed.
constexpr const char* PROGRAM_SIGNS =
    "\uFFFD☀☾•…–—‘’“”‹›→←↑↓↔⇒⇐⇔≤≥≠≈≡∝±∓×÷·−√∛∑∏∫∬∭∮∯∂∇∞∈∉⊂⊆∩∪∖∧∨¬∀∃′″‴⌈⌉⌊⌋‖⟨⟩⊕⊗⊙∘∗∙⊔ℓ"
    "▸▾▴▶▼✓✗°µ€£¥‰ⁿ⁰¹²³⁴⁵⁶⁷⁸⁹₀₁₂₃₄₅₆₇₈₉";

// A carried face as the rasteriser reads it, parsed once; stb_truetype only
// reads it afterwards, so any thread may ask it for glyphs.
const stbtt_fontinfo& face_info(std::string_view name) {
    static const std::vector<stbtt_fontinfo> INFOS = [] {
        std::vector<stbtt_fontinfo> all;
        for (const EmbeddedFont& font : carried_fonts()) {
            stbtt_fontinfo info;
            const unsigned char* data = font.data.data();
            if (stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0)) == 0) {
                throw std::logic_error("the carried font " + std::string(font.file) + " reads");
            }
            all.push_back(info);
        }
        return all;
    }();
    const auto fonts = carried_fonts();
    const auto it = std::ranges::find(fonts, name, &EmbeddedFont::name);
    return INFOS.at(static_cast<std::size_t>(it - fonts.begin()));
}

// Per em of a face: the hhea ascent, and ascent plus descent, which the
// toolkit calls the font's size.
struct FaceMetrics {
    float ascent = 0;
    float height = 0;
};

const FaceMetrics& face_metrics(std::string_view name) {
    static const std::vector<FaceMetrics> METRICS = [] {
        std::vector<FaceMetrics> all;
        for (const EmbeddedFont& font : carried_fonts()) {
            const stbtt_fontinfo& info = face_info(font.name);
            int ascent = 0;
            int descent = 0;
            int line_gap = 0;
            stbtt_GetFontVMetrics(&info, &ascent, &descent, &line_gap);
            const float per_unit = stbtt_ScaleForMappingEmToPixels(&info, 1.0F);
            all.push_back({static_cast<float>(ascent) * per_unit, static_cast<float>(ascent - descent) * per_unit});
        }
        return all;
    }();
    const auto fonts = carried_fonts();
    const auto it = std::ranges::find(fonts, name, &EmbeddedFont::name);
    return METRICS.at(static_cast<std::size_t>(it - fonts.begin()));
}

const Family* find_family(std::string_view name) {
    if (name == "prose") name = "proportional";
    const auto it = std::ranges::find(FAMILIES, name, &Family::name);
    return it != FAMILIES.end() ? &*it : nullptr;
}

// Adds the code points written as \uXXXX in a JSON text (the documents may
// escape what they do not write as UTF-8).
void add_json_escapes(ImFontGlyphRangesBuilder& builder, std::string_view json) {
    for (std::size_t at = json.find("\\u"); at != std::string_view::npos;
         at = json.find("\\u", at + 2)) {
        if (at + 6 > json.size()) break;
        unsigned value = 0;
        if (std::sscanf(std::string(json.substr(at + 2, 4)).c_str(), "%4x", &value) == 1) {
            builder.AddChar(static_cast<ImWchar>(value));
        }
    }
}

void add_text(ImFontGlyphRangesBuilder& builder, std::string_view text) {
    for (char32_t c : ko::unicode::code_points(text)) {
        if (c <= 0xFFFF) builder.AddChar(static_cast<ImWchar>(c));
    }
}

// Glyph ranges as the toolkit reads them: pairs of first and last code point,
// ended by 0.
std::vector<ImWchar> ranges_of(ImFontGlyphRangesBuilder& builder) {
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    return {ranges.begin(), ranges.end()};
}

bool in_ranges(const ImWchar* ranges, char32_t c) {
    for (; ranges[0] != 0; ranges += 2)
        if (ranges[0] <= c && c <= ranges[1]) return true;
    return false;
}

// The glyphs the program draws: printable ASCII, the signs above and every
// character of the display data and the model index, and for text that users
// type also Latin-1 (what else they type is added as it comes, in an atlas
// built anew: see build_window_atlas). Whole blocks at every size would make
// the atlas twice as large and several times slower to build.
std::vector<ImWchar> build_glyph_ranges(bool with_latin1) {
    ImFontGlyphRangesBuilder builder;
    constexpr ImWchar ASCII[] = {0x0020, 0x007E, 0};
    constexpr ImWchar LATIN1[] = {0x00A0, 0x00FF, 0};
    builder.AddRanges(ASCII);
    if (with_latin1) builder.AddRanges(LATIN1);
    add_text(builder, PROGRAM_SIGNS);
    for (std::string_view document : {display_data_text(), model_index_text()}) {
        add_text(builder, document);
        add_json_escapes(builder, document);
    }
    return ranges_of(builder);
}

// Read by every atlas that install_fonts or build_window_atlas fills, for as
// long as the program runs.
const std::vector<ImWchar>& text_ranges() {
    static const std::vector<ImWchar> TEXT = build_glyph_ranges(true);
    return TEXT;
}

const std::vector<ImWchar>& maths_ranges() {
    static const std::vector<ImWchar> MATHS = build_glyph_ranges(false);
    return MATHS;
}

bool is_text_family(const Family& family) {
    return !family.name.starts_with("math");
}

bool is_carried_font_data(const void* pointer) {
    return std::ranges::any_of(carried_fonts(), [&](const EmbeddedFont& font) {
        return pointer == static_cast<const void*>(font.data.data());
    });
}

void* allocate(std::size_t size, void* /*user_data*/) {
    return std::malloc(size);
}

void release(void* pointer, void* /*user_data*/) {
    if (!is_carried_font_data(pointer)) std::free(pointer);
}

// The toolkit copies the bytes of every font it does not own: about 0.5 MB
// per face and size, 25 MB here and most of the atlas's build time. So the
// atlas owns the carried bytes instead, and the toolkit's allocator (malloc
// and free, as its default) leaves them alone when it lets them go.
void let_the_atlas_reference_carried_fonts() {
    static std::once_flag once;
    std::call_once(once, [] { ImGui::SetAllocatorFunctions(allocate, release, nullptr); });
}

// Every family at every baked size, the text families with `text_glyphs`.
void add_families(ImFontAtlas& atlas, const ImWchar* text_glyphs) {
    let_the_atlas_reference_carried_fonts();
    for (const Family& family : FAMILIES) {
        const ImWchar* ranges = is_text_family(family) ? text_glyphs : maths_ranges().data();
        for (float size : family.sizes) {
            bool merge = false;
            for (std::string_view face : family.faces) {
                const EmbeddedFont* font = carried_font(face);
                ImFontConfig config;
                config.FontDataOwnedByAtlas = true;  // never freed: see release()
                config.MergeMode = merge;
                std::snprintf(config.Name, sizeof config.Name, "%.*s %.1f",
                              static_cast<int>(family.name.size()), family.name.data(), size);
                atlas.AddFontFromMemoryTTF(const_cast<unsigned char*>(font->data.data()),
                                           static_cast<int>(font->data.size()),
                                           size * face_metrics(face).height, &config, ranges);
                merge = true;
            }
        }
    }
}

}  // namespace

void install_fonts(ImGuiContext& context) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(&context);
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    ImGui::SetCurrentContext(previous);
    add_families(atlas, text_ranges().data());
}

FontChoice choose_font(const ImFontAtlas& atlas, std::string_view family_name, float size) {
    const Family* family = find_family(family_name);
    if (family == nullptr) return {};
    // The families are the atlas's first fonts, one per baked size, in table order.
    int index = 0;
    for (const Family& f : FAMILIES) {
        if (&f == family) break;
        index += static_cast<int>(f.sizes.size());
    }
    int best = -1;
    float best_size = 0;
    int position = index;
    for (float baked : family->sizes) {
        const bool above = baked >= size;
        const bool best_above = best >= 0 && best_size >= size;
        if (best < 0 || (above && (!best_above || baked < best_size)) ||
            (!above && !best_above && baked > best_size)) {
            best = position;
            best_size = baked;
        }
        ++position;
    }
    if (best < 0 || best >= atlas.Fonts.Size) return {};
    const float per_em = face_metrics(*family->faces.begin()).height;
    ImFont* font = atlas.Fonts[best];
    // A built font knows its size: one that differs was not added by install_fonts.
    if (font->FontSize != 0 && font->FontSize != best_size * per_em) return {};
    return {font, size * per_em};
}

bool family_has_glyph(std::string_view family_name, char32_t c) {
    const Family* family = find_family(family_name);
    if (family == nullptr || c > 0xFFFF) return false;
    return std::ranges::any_of(family->faces, [&](std::string_view face) {
        return stbtt_FindGlyphIndex(&face_info(face), static_cast<int>(c)) != 0;
    });
}

std::vector<char32_t> glyphs_to_add(std::string_view text, std::span<const char32_t> typed) {
    const ImWchar* given = text_ranges().data();
    auto drawable = [](char32_t c) {
        return std::ranges::any_of(FAMILIES, [&](const Family& family) {
            return is_text_family(family) && family_has_glyph(family.name, c);
        });
    };
    std::vector<char32_t> wanted;
    for (char32_t c : ko::unicode::code_points(text)) {
        if (std::ranges::binary_search(wanted, c) || std::ranges::binary_search(typed, c)) continue;
        if (in_ranges(given, c) || !drawable(c)) continue;
        wanted.insert(std::ranges::upper_bound(wanted, c), c);
    }
    return wanted;
}

void AtlasDeleter::operator()(ImFontAtlas* atlas) const {
    IM_DELETE(atlas);
}

WindowAtlas build_window_atlas(std::span<const char32_t> typed) {
    WindowAtlas built;
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(text_ranges().data());
    for (char32_t c : typed) builder.AddChar(static_cast<ImWchar>(c));
    built.text_ranges = ranges_of(builder);
    built.atlas.reset(IM_NEW(ImFontAtlas)());
    add_families(*built.atlas, built.text_ranges.data());
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    built.atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    return built;
}

float family_ascent(std::string_view family_name, float size) {
    const Family* family = find_family(family_name);
    return family != nullptr ? face_metrics(*family->faces.begin()).ascent * size : 0.0F;
}

}  // namespace korvel::desktop
