/*
 * Adds up glyph advances and ink extents to tell how wide a text is and how far its drawing
 * reaches. text_width and text_ink walk the code points, take each glyph from drawn_glyph, work in
 * em and scale to pixels at the end; plain ASCII in monospace takes a shortcut. fit_between_words
 * tries ever shorter heads of a name against text_width. The advance tables serve ascii_advance
 * and widest_advance.
 */
#include "figures/text_measure.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "figures/carried_glyphs.h"
#include "unicode/utf8.h"

namespace ko::figures {

namespace {

constexpr double MONOSPACE_EM = 0.602;
constexpr double UNITS_PER_EM = 2048.0;

// Advance widths of the characters U+0020 .. U+007E in font units (2048 an
// em), read from DejaVuSans.ttf and DejaVuSans-Bold.ttf; a test checks them
// against the files the program embeds.
constexpr std::array<std::uint16_t, 95> SANS = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
    1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716,
};
constexpr std::array<std::uint16_t, 95> SANS_BOLD = {
    713,  934,  1067, 1716, 1425, 2052, 1786, 627,  936,  936,  1071, 1716, 778,  850,  778,  748,
    1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 819,  819,  1716, 1716, 1716, 1188,
    2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714, 762,  762,  1587, 1305, 2038, 1714, 1741,
    1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579, 1483, 1485, 936,  748,  936,  1716, 1024,
    1024, 1382, 1466, 1214, 1466, 1389, 891,  1466, 1458, 702,  702,  1362, 702,  2134, 1458, 1407,
    1466, 1466, 1010, 1219, 979,  1458, 1335, 1892, 1321, 1335, 1192, 1458, 748,  1458, 1716,
};

}  // namespace

// For the sans faces c is the table index after subtracting the blank, so it must lie in U+0020 ..
// U+007E. "A" is entry 33, which in sans is 1401 / 2048 or about 0.684 em.
double ascii_advance(char c, TextFace face) {
    if (face == TextFace::monospace) return MONOSPACE_EM;
    const auto& widths = face == TextFace::sans ? SANS : SANS_BOLD;
    return widths[static_cast<std::size_t>(c - ' ')] / UNITS_PER_EM;
}

// Comes to 1 em for sans (2048 units) and about 1.103 em for sans bold (2259 units).
double widest_advance(TextFace face) {
    if (face == TextFace::monospace) return MONOSPACE_EM;
    const auto& widths = face == TextFace::sans ? SANS : SANS_BOLD;
    return *std::max_element(widths.begin(), widths.end()) / UNITS_PER_EM;
}

double text_width(std::string_view text, TextFace face, double size) {
    // With equal advances the length is enough, but only in ASCII, where bytes and characters
    // count the same: 5 characters at 10 px are 30.1 px wide. Other texts have to be decoded
    // first.
    if (face == TextFace::monospace &&
        std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~'; }))
        return MONOSPACE_EM * size * static_cast<double>(text.size());
    double em = 0.0;
    for (const char32_t c : unicode::code_points(text))
        em += drawn_glyph(c, face).advance;
    return em * size;
}

TextInk text_ink(std::string_view text, TextFace face, double size) {
    TextInk ink;
    double pen = 0.0;
    bool first = true;
    for (const char32_t c : unicode::code_points(text)) {
        const DrawnGlyph glyph = drawn_glyph(c, face);
        // A blank draws nothing: its advance alone moves the next glyph.
        if (glyph.x_max > glyph.x_min) {
            const double left = pen + glyph.x_min;
            const double right = pen + glyph.x_max;
            // The first glyph with ink sets the extents outright. Starting from the zeros in
            // TextInk would stretch the ink back to the pen, so a text whose ink begins at 0.1 em
            // would report 0.
            ink.left = first ? left : std::min(ink.left, left);
            ink.right = first ? right : std::max(ink.right, right);
            ink.top = first ? glyph.y_max : std::max(ink.top, glyph.y_max);
            // y_min counts upwards from the baseline, hence the sign. Ink wholly above the
            // baseline gives a negative bottom, which text_box raises to 0.
            ink.bottom = first ? -glyph.y_min : std::max(ink.bottom, -glyph.y_min);
            first = false;
        }
        pen += glyph.advance;
    }
    return {ink.left * size, ink.right * size, ink.top * size, ink.bottom * size};
}

std::optional<std::string> fit_between_words(std::string_view name, TextFace face, double size,
                                             double width) {
    if (text_width(name, face, size) <= width) return std::string(name);
    // Goes through the separators from the right, so the first cut that fits is the longest:
    // "alpha beta gamma" is tried as "alpha beta..." and then "alpha...". A separator at position
    // 0 has no word before it and ends the search.
    for (std::size_t end = name.find_last_of(" _"); end != std::string_view::npos && end > 0;
         end = name.find_last_of(" _", end - 1)) {
        // Steps back over a run of separators, so that the dots follow the word directly.
        const std::size_t head = name.find_last_not_of(" _", end);
        if (head == std::string_view::npos) break;
        std::string cut = std::string(name.substr(0, head + 1)) + "...";
        if (text_width(cut, face, size) <= width) return cut;
        // Just behind the word, so the next search begins at its last character and does not try
        // the same run again.
        end = head + 1;
    }
    return std::nullopt;
}

}  // namespace ko::figures
