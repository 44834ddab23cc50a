/*
 * Places six DejaVu font files in the program's read-only data at build time and hands them out as
 * byte spans. The macro puts a start and an end label around the bytes of each file, and the table
 * pairs the two labels into a span whose length is the distance between them. The accessors return
 * views of, or pointers into, that one constant table, so callers own nothing and free nothing.
 */
#include "compute/embedded_fonts.h"

#include <algorithm>
#include <array>

// The assembler copies each file into the program's read-only data; the
// directory comes from the build (KO_DEJAVU_DIR).
// clang-format off
#define KO_EMBED(symbol, file)                                       \
    __asm__(".section .rodata\n"                                     \
            ".balign 16\n"                                           \
            ".global " #symbol "\n" #symbol ":\n"                    \
            ".incbin \"" KO_DEJAVU_DIR "/" file "\"\n"               \
            ".global " #symbol "_end\n" #symbol "_end:\n"            \
            ".previous\n");                                          \
    extern "C" const unsigned char symbol[];                        \
    extern "C" const unsigned char symbol##_end[];

// These labels are global to the linker, so a new one must be unique across the whole program.
KO_EMBED(ko_font_dejavu_sans, "DejaVuSans.ttf")
KO_EMBED(ko_font_dejavu_sans_bold, "DejaVuSans-Bold.ttf")
KO_EMBED(ko_font_dejavu_sans_mono, "DejaVuSansMono.ttf")
KO_EMBED(ko_font_dejavu_serif, "DejaVuSerif.ttf")
KO_EMBED(ko_font_dejavu_serif_italic, "DejaVuSerif-Italic.ttf")
KO_EMBED(ko_font_dejavu_serif_bold, "DejaVuSerif-Bold.ttf")
// clang-format on

namespace korvel::desktop {

namespace {

// Order matters here: figure_fonts takes the first three entries, so another face belongs after
// them.
const std::array<EmbeddedFont, 6> CARRIED_FONTS = {{
    {"sans", "DejaVuSans.ttf", {ko_font_dejavu_sans, ko_font_dejavu_sans_end}},
    {"bold", "DejaVuSans-Bold.ttf", {ko_font_dejavu_sans_bold, ko_font_dejavu_sans_bold_end}},
    {"mono", "DejaVuSansMono.ttf", {ko_font_dejavu_sans_mono, ko_font_dejavu_sans_mono_end}},
    {"serif", "DejaVuSerif.ttf", {ko_font_dejavu_serif, ko_font_dejavu_serif_end}},
    {"serif-it",
     "DejaVuSerif-Italic.ttf",
     {ko_font_dejavu_serif_italic, ko_font_dejavu_serif_italic_end}},
    {"serif-bf",
     "DejaVuSerif-Bold.ttf",
     {ko_font_dejavu_serif_bold, ko_font_dejavu_serif_bold_end}},
}};

}  // namespace

std::span<const EmbeddedFont> figure_fonts() {
    return std::span(CARRIED_FONTS).first(3);
}

std::span<const EmbeddedFont> carried_fonts() {
    return CARRIED_FONTS;
}

// Names compare exactly, case included.
const EmbeddedFont* carried_font(std::string_view name) {
    auto it = std::ranges::find(CARRIED_FONTS, name, &EmbeddedFont::name);
    return it != CARRIED_FONTS.end() ? &*it : nullptr;
}

}  // namespace korvel::desktop
