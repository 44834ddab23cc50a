/*
 * Walks the text by code point and copies the source bytes of what the font can draw.
 */
#include "pages/drawn_text.h"

#include <fmt/format.h>

#include "unicode/utf8.h"

namespace korvel::desktop {

namespace {

// Line breaks and the other controls are the toolkit's to handle, not glyphs.
bool drawable(const ImFont& font, char32_t c) {
    // The range test comes before the cast, which could cut a larger code point down to another
    // character. The lookup without fallback gives null for a missing glyph.
    return c < 0x20 || (c <= 0xFFFF && font.FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr);
}

}  // namespace

std::string drawn_text(std::string_view text, const ImFont& font) {
    std::string shown;
    shown.reserve(text.size());
    bool after_code_point = false;
    for (auto it = ko::unicode::code_points(text).begin(); it != std::default_sentinel; ++it) {
        if (drawable(font, *it)) {
            shown.append(text.substr(it.offset(), it.length()));
            after_code_point = false;
        } else {
            // Two missing neighbours give "U+0966 U+0967"; one between letters gives "aU+0966b",
            // with no space.
            shown += fmt::format("{}U+{:04X}", after_code_point ? " " : "", static_cast<std::uint32_t>(*it));
            after_code_point = true;
        }
    }
    return shown;
}

}  // namespace korvel::desktop
