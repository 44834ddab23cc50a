// The window's font families, made of the carried DejaVu faces and baked into
// the toolkit's font atlas at the sizes the program draws text at. Neighbours:
// compute/embedded_fonts.h (the faces), math/imgui_math.h (the typesetter's
// measuring and painting on these families).
//
// A family is one toolkit font per baked size, built by merging its faces in
// order: the first face that has a glyph gives it.
//
//   family          faces in order                  used for
//   "proportional"  sans                            body, button and small text
//   "monospace"     mono, sans                      monospace text
//   "bold"          bold, sans                      headings, wordmark, titles
//   "math"          serif, sans                     upright maths
//   "math-it"       serif-it, serif, sans           italic maths
//   "math-bf"       serif-bf, serif, sans           bold maths
//
// Sizes are points, one em. The toolkit sizes a font by its ascent plus
// descent, so a font of em E is baked at E x (hhea ascent - descent) / units
// per em of its face: 1.1641 for five faces, 1.1748 for DejaVu Serif Bold.
#pragma once

#include <imgui.h>

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace korvel::desktop {

// Adds the six families to the context's font atlas, each face referenced in
// place (nothing is copied or read from disk), with only the glyphs the
// program uses. The atlas is built by the next GetTexData call (the
// renderer's first frame); the first font, the proportional family at 14.5
// points, is the toolkit's default. Once per context.
void install_fonts(ImGuiContext& context);

// A baked font of a family and the size, in the toolkit's pixel measure, to
// draw or measure it at so that its em is the asked size.
struct FontChoice {
    ImFont* font = nullptr;  // nullptr when the atlas has no such family
    float pixel_size = 0;
};

// The family's baked font nearest above `size` points (the largest when none
// is that large): text is scaled down rather than up. "prose" names the
// proportional family.
[[nodiscard]] FontChoice choose_font(const ImFontAtlas& atlas, std::string_view family, float size);

// From the top of a line of the family at `size` points to its baseline: the
// first face's own hhea ascent scaled, unrounded (the toolkit's ImFont::Ascent
// is whole pixels of the baked size). 0 for an unknown family.
[[nodiscard]] float family_ascent(std::string_view family, float size);

// Whether a face of the family has a glyph for `c`. The toolkit draws no
// character beyond the first 65536, so none of those.
[[nodiscard]] bool family_has_glyph(std::string_view family, char32_t c);

// The characters of `text` that a text family (all but the maths) draws from
// a carried face and an atlas lacks when install_fonts filled it, or
// build_window_atlas with `typed` (sorted): sorted, each once. Without them
// the user's characters would show as the toolkit's fallback glyph.
[[nodiscard]] std::vector<char32_t> glyphs_to_add(std::string_view text, std::span<const char32_t> typed);

struct AtlasDeleter {
    void operator()(ImFontAtlas* atlas) const;  // as the toolkit frees an atlas it owns
};

// An atlas of its own, with the glyph ranges its fonts were given, which it
// keeps pointers to: they live as long as it does.
struct WindowAtlas {
    std::unique_ptr<ImFontAtlas, AtlasDeleter> atlas;
    std::vector<ImWchar> text_ranges;
};

// A new atlas of the six families as install_fonts gives them, the text
// families holding the characters of `typed` besides, built: its pixels are
// ready for the renderer. It takes seconds' fractions, so the window has it
// made off the drawing thread; it reads no toolkit context (only the toolkit's
// count of its allocations, which nothing here reads, sees it).
[[nodiscard]] WindowAtlas build_window_atlas(std::span<const char32_t> typed);

}  // namespace korvel::desktop
