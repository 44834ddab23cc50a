#include "compute/embedded_fonts.h"

#include <array>

// The assembler copies each file into the program's read-only data; the
// directory comes from the build (KO_DEJAVU_DIR).
#define KO_EMBED(symbol, file)                                       \
    __asm__(".section .rodata\n"                                     \
            ".balign 16\n"                                           \
            ".global " #symbol "\n" #symbol ":\n"                    \
            ".incbin \"" KO_DEJAVU_DIR "/" file "\"\n"               \
            ".global " #symbol "_end\n" #symbol "_end:\n"            \
            ".previous\n");                                          \
    extern "C" const unsigned char symbol[];                        \
    extern "C" const unsigned char symbol##_end[];

KO_EMBED(ko_font_dejavu_sans, "DejaVuSans.ttf")
KO_EMBED(ko_font_dejavu_sans_bold, "DejaVuSans-Bold.ttf")
KO_EMBED(ko_font_dejavu_sans_mono, "DejaVuSansMono.ttf")

namespace ko::desktop {

std::span<const EmbeddedFont> figure_fonts() {
    static const std::array<EmbeddedFont, 3> FONTS = {{
        {"DejaVuSans.ttf", {ko_font_dejavu_sans, ko_font_dejavu_sans_end}},
        {"DejaVuSans-Bold.ttf", {ko_font_dejavu_sans_bold, ko_font_dejavu_sans_bold_end}},
        {"DejaVuSansMono.ttf", {ko_font_dejavu_sans_mono, ko_font_dejavu_sans_mono_end}},
    }};
    return FONTS;
}

}  // namespace ko::desktop
