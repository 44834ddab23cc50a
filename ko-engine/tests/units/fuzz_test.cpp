// Random texts through the readers: nothing may crash, overflow or read out of
// bounds (run under the sanitizer build), and every answer must keep the
// readers' promises. The seeds are fixed, so a failure reproduces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "unicode/utf8.h"
#include "units/rational_text.h"
#include "units/unit_reader.h"
#include "units/unit_text.h"

namespace ko::units {
namespace {

// Pieces that the unit grammar cares about, including the typographic forms
// that normalise, near-misses (ohm sign, other superscripts) and long digit
// runs that reach the 64-bit limits.
constexpr std::string_view PIECES[] = {
    "m",
    "s",
    "k",
    "g",
    "kg",
    "W",
    "h",
    "\u00B0",
    "C",
    "degC",
    "\u00B5",
    "\u03BC",
    "\u03A9",
    "\u2126",
    "%",
    "1",
    "2",
    "0",
    "9223372036854775807",
    "9223372036854775808",
    "3037000500",
    "(",
    ")",
    "*",
    "**",
    "/",
    "^",
    "^-",
    "^(",
    ".",
    "-",
    "+",
    " ",
    "\t",
    "\u00A0",
    "\u3000",
    "\u00B2",
    "\u00B3",
    "\u00B7",
    "\u22C5",
    "\u2212",
    "\u00B9",
    "_",
    ",",
    "e",
    "Pa",
    "\xFF",
    "\xC0",
    "\x80",
    "\xE2\x82",
    "\xED\xA0\x80",
    "\xF4\x90",
    {"\0", 1},
    "\u0663",
};

// Joins 0 to 24 pieces drawn with repetition and without separators, so neighbours can fuse into
// something new: "k" and "g" make "kg", and a cut-off UTF-8 sequence can run into whatever follows
// it. A length of 0 leaves the text empty.
std::string random_piece_text(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(0, 24);
    // Both bounds of the distribution are inclusive, so the upper one has to be the last index;
    // the plain size would read past the table.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(PIECES) - 1);
    std::string text;
    const int n = length(rng);
    for (int i = 0; i < n; ++i)
        text += PIECES[pick(rng)];
    return text;
}

std::string random_bytes(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(0, 80);
    // Drawn as int because the standard does not define uniform_int_distribution for character
    // types; the cast below then narrows 0 to 255 to one byte.
    std::uniform_int_distribution<int> any_byte(0, 255);
    std::string text;
    const int n = length(rng);
    for (int i = 0; i < n; ++i)
        text.push_back(static_cast<char>(any_byte(rng)));
    return text;
}

// Short texts of random code points, mostly from the ranges a unit text uses.
std::string random_code_points(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> range(0, 3);
    std::uniform_int_distribution<char32_t> ascii(0x20, 0x7E);
    std::uniform_int_distribution<char32_t> latin_greek(0xA0, 0x3FF);
    std::uniform_int_distribution<char32_t> symbols(0x2000, 0x22FF);
    // This range also takes in the surrogates U+D800 to U+DFFF, so append_utf8 is called with
    // values that are not valid characters too.
    std::uniform_int_distribution<char32_t> any(0, 0x10FFFF);
    std::string text;
    const int n = length(rng);
    for (int i = 0; i < n; ++i) {
        char32_t c = 0;
        // Each range is equally likely, so about three texts' characters in four come from the
        // narrow ranges and one in four from the whole code space.
        switch (range(rng)) {
            case 0:
                c = ascii(rng);
                break;
            case 1:
                c = latin_greek(rng);
                break;
            case 2:
                c = symbols(rng);
                break;
            default:
                c = any(rng);
                break;
        }
        unicode::append_utf8(text, c);
    }
    return text;
}

// Texts shaped like units (factors, operators, groups, every exponent form,
// exponents near the 64-bit limits), then sometimes damaged by one random
// piece, so that accepted units and deep arithmetic are reached as well.
void append_factor(std::mt19937& rng, std::string& text, int depth) {
    static constexpr std::string_view SYMBOLS[] = {
        "m", "km", "s",   "kg", "g",      "\u00B5s", "\u03A9", "kWh", "\u00B0C", "degC", "%",
        "1", "h",  "rpm", "Hz", "\u00B0", "rev",     "Pa",     "cal", "mmHg",    "eV",   "fm",
    };
    // Most entries parse, but several lie at or beyond a limit. On a unit of length, 400 only
    // strains the scale, while the 19-digit numbers strain the exponent arithmetic as soon as
    // factors are multiplied or a group is raised again.
    static constexpr std::string_view EXPONENTS[] = {
        "",
        "",
        "^2",
        "\u00B2",
        "**3",
        "^-1",
        "^0.5",
        "^(1/2)",
        "^( -3 / 2 )",
        "^0",
        "^400",
        "^9223372036854775807",
        "^-9223372036854775808",
        "^(1/3037000500)",
        "^(7/9223372036854775807)",
        "^(-9223372036854775808/3)",
    };
    // One die serves two choices: a group opens on 0, one time in six, and the operator inside it
    // is "*" on 0 to 2, so half of the time.
    std::uniform_int_distribution<int> coin(0, 5);
    // The depth test comes first and ends the recursion: depths 0, 1 and 2 may open a group, depth
    // 3 always writes a symbol. One call therefore nests at most three parentheses and writes at
    // most eight symbols.
    if (depth < 3 && coin(rng) == 0) {
        text += '(';
        append_factor(rng, text, depth + 1);
        text += coin(rng) < 3 ? "*" : "/";
        append_factor(rng, text, depth + 1);
        text += ')';
    } else {
        std::uniform_int_distribution<std::size_t> pick(0, std::size(SYMBOLS) - 1);
        text += SYMBOLS[pick(rng)];
    }
    // The exponent is appended to a symbol and to a closed group alike, so powers can stack, as in
    // "(m^400*s)^400", where the reader must multiply 400 by 400.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(EXPONENTS) - 1);
    text += EXPONENTS[pick(rng)];
}

// Writes one to four factors with an operator between neighbours. The plain space among the
// operators joins nothing in the unit grammar, so well-formed factors in a refused text also
// occur.
std::string random_unit_shape(std::mt19937& rng) {
    static constexpr std::string_view OPERATORS[] = {"*", "/", " / ", "\u00B7", "\u22C5", " "};
    std::uniform_int_distribution<int> factors(1, 4);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(OPERATORS) - 1);
    std::string text;
    const int n = factors(rng);
    for (int i = 0; i < n; ++i) {
        if (i > 0) text += OPERATORS[pick(rng)];
        append_factor(rng, text, 0);
    }
    std::uniform_int_distribution<int> damage(0, 3);
    if (damage(rng) == 0 && !text.empty()) {
        // The upper bound is the size itself, not the last index, because inserting at text.size()
        // appends. The position counts bytes, so the piece may split a multi-byte character.
        std::uniform_int_distribution<std::size_t> at(0, text.size());
        std::uniform_int_distribution<std::size_t> piece(0, std::size(PIECES) - 1);
        text.insert(at(rng), PIECES[piece(rng)]);
    }
    return text;
}

// Holds the complete set of refusals a caller may see: four fixed messages, one that quotes the
// text and one that names a symbol. A new message in the reader has to be added here, or the fuzz
// tests fail on it.
bool is_known_message(const std::string& message, std::string_view text) {
    static constexpr std::string_view FIXED[] = {
        "empty or oversized unit",
        "unbalanced parenthesis",
        "an offset unit cannot be combined with another unit",
        "an offset unit cannot be raised to a power",
    };
    if (std::find(std::begin(FIXED), std::end(FIXED), message) != std::end(FIXED)) return true;
    // The quote must match byte for byte. The string is built from the view's length, so a zero
    // byte inside the text does not cut the comparison short.
    if (message == "not a unit: " + std::string(text)) return true;
    // The prefix is 14 characters long, so a longer message means that some symbol is named after
    // it.
    return message.starts_with("unknown unit: ") && message.size() > 14;
}

// Checks one text for all four tests. A failed ASSERT leaves only this function, so the caller's
// loop goes on with the next round and later failures are reported as well.
void check_unit_text(std::string_view source) {
    // Each text lives in a buffer of exactly its size, so the sanitizer catches
    // a read one byte past the end.
    const std::unique_ptr<char[]> buffer(new char[std::max<std::size_t>(source.size(), 1)]);
    std::copy(source.begin(), source.end(), buffer.get());
    // The view is not zero-terminated: a reader that relies on a terminator instead of the size
    // runs out of the buffer.
    const std::string_view text(buffer.get(), source.size());

    const UnitResult unit = parse_unit(text);
    if (unit) {
        for (const Ratio& r : unit->dim)
            ASSERT_TRUE(is_canonical(r));
        // Compared exactly on purpose: an offset that had gone through any rounding arithmetic
        // would fail here.
        ASSERT_TRUE(unit->offset == 0.0 || unit->offset == 273.15);
        // Rules out infinity, NaN, zero and negative scales, each of which would spoil a value
        // converted with the unit.
        ASSERT_TRUE(std::isfinite(unit->scale) && unit->scale > 0.0) << unit->scale;
        // Reading the same text a second time must succeed with the same dimension, which would
        // expose state carried over from one call to the next.
        const UnitResult again = parse_unit(text);
        ASSERT_TRUE(again.has_value());
        ASSERT_EQ(again->dim, unit->dim);
    } else {
        ASSERT_TRUE(is_known_message(unit.error(), text)) << unit.error();
    }

    // The same text goes to the rational reader, whether or not it was a unit. Refusal is fine for
    // any text; only an accepted value has a promise to keep.
    const std::optional<Ratio> r = parse_rational(text);
    if (r) {
        ASSERT_TRUE(is_canonical(*r));
    }
    (void)tokenize_unit_text(text);
    (void)normalise_unit_text(text);
}

TEST(Fuzz, PiecesOfUnitTexts) {
    // One generator runs through all rounds, so a round can be repeated only by running those
    // before it. The standard fixes the numbers of mt19937 but not the algorithm of the
    // distributions, so the texts may differ between standard libraries.
    std::mt19937 rng(20240612);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = random_piece_text(rng);
        SCOPED_TRACE(text);
        check_unit_text(text);
    }
}

TEST(Fuzz, UnitShapedTexts) {
    std::mt19937 rng(1105);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = random_unit_shape(rng);
        SCOPED_TRACE(text);
        check_unit_text(text);
    }
}

TEST(Fuzz, RandomBytes) {
    std::mt19937 rng(99);
    for (int round = 0; round < 5000; ++round) {
        const std::string text = random_bytes(rng);
        // The trace shows the round number and not the text, since arbitrary bytes may not be
        // printable.
        SCOPED_TRACE(round);
        check_unit_text(text);
    }
}

TEST(Fuzz, RandomCodePoints) {
    std::mt19937 rng(4321);
    for (int round = 0; round < 10000; ++round) {
        const std::string text = random_code_points(rng);
        SCOPED_TRACE(text);
        check_unit_text(text);
    }
}

}  // namespace
}  // namespace ko::units
