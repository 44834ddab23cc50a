/*
 * Checks the unit symbol table and the reading of symbols with and without an SI prefix. TABLE
 * states the expected symbols, scales, exponents and prefix permission independently, and the
 * first two tests hold unit_symbol_table(), unit_symbol() and parse_unit() to it. The later tests
 * take si_prefix_factor() alone and then whole prefixed tokens, accepted and refused. expect_unit
 * compares scales bit for bit, so a change in how a product is rounded fails here.
 */
#include "units/unit_symbols.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "units/unit_reader.h"
#include "units/unit_test_support.h"

namespace ko::units {
namespace {

using test_support::expect_refused;
using test_support::expect_unit;
using test_support::exponents;

// One expected row. The scale is the factor to the unit built from kg, m, s, A, K, mol, cd and
// rad, so "g" has 0.001 and "kg" has 1. Exponents follow from definitions: F is C/V, and {0,0,1,1}
// less {1,2,-3,-1} gives {-1,-2,4,2}. Angle is a dimension of its own, which keeps rpm apart from
// Hz.
struct SymbolRow {
    std::string_view symbol;
    double scale;
    std::array<std::int64_t, DIMENSION_COUNT> exponents;  // M L T I Θ N J angle
    bool prefixable;
};

// The whole table, written out here rather than read from the code.
constexpr SymbolRow TABLE[] = {
    {"%", 0.01, {0, 0, 0, 0, 0, 0, 0, 0}, false},
    {"A", 1, {0, 0, 0, 1, 0, 0, 0, 0}, true},
    {"C", 1, {0, 0, 1, 1, 0, 0, 0, 0}, true},
    {"F", 1, {-1, -2, 4, 2, 0, 0, 0, 0}, true},
    {"H", 1, {1, 2, -2, -2, 0, 0, 0, 0}, true},
    {"J", 1, {1, 2, -2, 0, 0, 0, 0, 0}, true},
    {"K", 1, {0, 0, 0, 0, 1, 0, 0, 0}, true},
    {"L", 0.001, {0, 3, 0, 0, 0, 0, 0, 0}, true},
    {"N", 1, {1, 1, -2, 0, 0, 0, 0, 0}, true},
    {"S", 1, {-1, -2, 3, 2, 0, 0, 0, 0}, true},
    {"T", 1, {1, 0, -2, -1, 0, 0, 0, 0}, true},
    {"V", 1, {1, 2, -3, -1, 0, 0, 0, 0}, true},
    {"W", 1, {1, 2, -3, 0, 0, 0, 0, 0}, true},
    {"g", 0.001, {1, 0, 0, 0, 0, 0, 0, 0}, true},
    {"h", 3600, {0, 0, 1, 0, 0, 0, 0, 0}, false},
    {"m", 1, {0, 1, 0, 0, 0, 0, 0, 0}, true},
    {"s", 1, {0, 0, 1, 0, 0, 0, 0, 0}, true},
    {"t", 1000, {1, 0, 0, 0, 0, 0, 0, 0}, false},
    {"kg", 1, {1, 0, 0, 0, 0, 0, 0, 0}, false},
    {"cd", 1, {0, 0, 0, 0, 0, 0, 1, 0}, false},
    {"hr", 3600, {0, 0, 1, 0, 0, 0, 0, 0}, false},
    {"Pa", 1, {1, -1, -2, 0, 0, 0, 0, 0}, true},
    {"Hz", 1, {0, 0, -1, 0, 0, 0, 0, 0}, true},
    {"\u03A9", 1, {1, 2, -3, -2, 0, 0, 0, 0}, true},
    {"Wb", 1, {1, 2, -2, -1, 0, 0, 0, 0}, true},
    {"eV", 1.602176634e-19, {1, 2, -2, 0, 0, 0, 0, 0}, true},
    {"Wh", 3600, {1, 2, -2, 0, 0, 0, 0, 0}, true},
    {"Nm", 1, {1, 2, -2, 0, 0, 0, 0, 0}, false},
    {"ft", 0.3048, {0, 1, 0, 0, 0, 0, 0, 0}, false},
    {"mi", 1609.344, {0, 1, 0, 0, 0, 0, 0, 0}, false},
    {"yd", 0.9144, {0, 1, 0, 0, 0, 0, 0, 0}, false},
    {"hp", 745.6998715822702, {1, 2, -3, 0, 0, 0, 0, 0}, false},
    {"yr", 31557600, {0, 0, 1, 0, 0, 0, 0, 0}, false},
    {"VA", 1, {1, 2, -3, 0, 0, 0, 0, 0}, true},
    {"mol", 1, {0, 0, 0, 0, 0, 1, 0, 0}, true},
    {"rad", 1, {0, 0, 0, 0, 0, 0, 0, 1}, true},
    {"min", 60, {0, 0, 1, 0, 0, 0, 0, 0}, false},
    {"day", 86400, {0, 0, 1, 0, 0, 0, 0, 0}, false},
    {"atm", 101325, {1, -1, -2, 0, 0, 0, 0, 0}, false},
    {"bar", 100000, {1, -1, -2, 0, 0, 0, 0, 0}, true},
    {"ohm", 1, {1, 2, -3, -2, 0, 0, 0, 0}, true},
    {"mph", 0.44704, {0, 1, -1, 0, 0, 0, 0, 0}, false},
    {"cal", 4.184, {1, 2, -2, 0, 0, 0, 0, 0}, true},
    {"Cal", 4184, {1, 2, -2, 0, 0, 0, 0, 0}, false},
    {"rpm", 0.10471975511965977, {0, 0, -1, 0, 0, 0, 0, 1}, false},  // 2π/60
    {"var", 1, {1, 2, -3, 0, 0, 0, 0, 0}, true},
    {"VAr", 1, {1, 2, -3, 0, 0, 0, 0, 0}, true},
    {"mho", 1, {-1, -2, 3, 2, 0, 0, 0, 0}, false},
    {"mmHg", 133.322387415, {1, -1, -2, 0, 0, 0, 0, 0}, false},
};

// Equal sizes, no symbol twice in the code's table and each row found there together prove that
// both hold the same symbols. Scales and exponents are left to the next test.
TEST(UnitSymbolTable, HoldsExactlyTheListedSymbols) {
    ASSERT_EQ(unit_symbol_table().size(), std::size(TABLE));
    std::set<std::string_view> seen;
    for (const UnitSymbol& entry : unit_symbol_table()) {
        EXPECT_TRUE(seen.insert(entry.symbol).second) << entry.symbol;
    }
    for (const SymbolRow& row : TABLE) {
        SCOPED_TRACE(row.symbol);
        const UnitSymbol* entry = unit_symbol(row.symbol);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->symbol, row.symbol);
        EXPECT_EQ(entry->prefixable, row.prefixable);
    }
}

// Goes through parse_unit, so table and reader are tested together. With expect_unit's default
// offset, each symbol must also read with an offset of exactly 0.0. A failed ASSERT inside
// expect_unit leaves only that helper, so the remaining rows are still tried.
TEST(UnitSymbolTable, EverySymbolReadsWithItsExactScaleAndExponents) {
    for (const SymbolRow& row : TABLE) {
        SCOPED_TRACE(row.symbol);
        expect_unit(parse_unit(row.symbol), exponents(row.exponents), row.scale);
    }
}

// Case, a trailing space and look-alike letters each make the lookup miss, and a miss is a null
// pointer. "M" is a prefix but no symbol, so it misses too.
TEST(UnitSymbol, ComparesBytesExactly) {
    EXPECT_EQ(unit_symbol("M"), nullptr);
    EXPECT_EQ(unit_symbol("KG"), nullptr);
    EXPECT_EQ(unit_symbol("Kg"), nullptr);
    EXPECT_EQ(unit_symbol("\u2126"), nullptr);  // the ohm sign is not the Greek omega
    EXPECT_EQ(unit_symbol("\u03C9"), nullptr);
    EXPECT_EQ(unit_symbol("m "), nullptr);
    EXPECT_EQ(unit_symbol(""), nullptr);
    EXPECT_EQ(unit_symbol("\u00B0C"), nullptr);  // resolved by the reader, not a table row
    EXPECT_EQ(unit_symbol("deg"), nullptr);
}

// The first eleven rows must give a factor, the last eight none. Micro has three spellings: u,
// U+00B5 and U+03BC. T, h and K are symbols in TABLE but not prefixes.
TEST(SiPrefixFactor, OneCharacterPrefixesOnly) {
    struct Row {
        char32_t c;
        std::optional<double> factor;
    };
    const Row rows[] = {
        {U'G', 1e9},
        {U'M', 1e6},
        {U'k', 1000},
        {U'c', 0.01},
        {U'm', 0.001},
        {U'u', 1e-6},
        {U'\u00B5', 1e-6},
        {U'\u03BC', 1e-6},
        {U'n', 1e-9},
        {U'p', 1e-12},
        {U'f', 1e-15},
        {U'T', std::nullopt},
        {U'h', std::nullopt},
        {U'd', std::nullopt},
        {U'K', std::nullopt},
        {U'P', std::nullopt},
        {U'a', std::nullopt},
        {U'U', std::nullopt},
        {U'\u00C5', std::nullopt},
    };
    for (const Row& row : rows) {
        // Traced as the code point's number, such as 71 for U'G', because ordinary streams do not
        // print a char32_t as a character.
        SCOPED_TRACE(static_cast<unsigned>(row.c));
        EXPECT_EQ(si_prefix_factor(row.c), row.factor);
    }
}

// Every prefix in front of every symbol that takes one, against products
// computed outside this code (data/prefixed_scales.txt).
TEST(PrefixedSymbols, EveryCombinationHasTheProductScale) {
    std::ifstream in(std::string(KO_TEST_DATA_DIR) + "/prefixed_scales.txt");
    ASSERT_TRUE(in) << "missing prefixed_scales.txt";
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string token;
        std::string hex;
        ASSERT_TRUE(fields >> token >> hex) << line;
        // strtod accepts hexadecimal floating text, which can state a double to its last bit, as
        // the bitwise comparison needs.
        const double scale = std::strtod(hex.c_str(), nullptr);
        SCOPED_TRACE(token);
        // The exponents are those of the symbol after the one-character prefix.
        const std::size_t prefix_bytes = static_cast<unsigned char>(token[0]) < 0x80 ? 1 : 2;
        // A first byte below 0x80 means a one-byte ASCII prefix; the two other micro characters
        // take two bytes each in UTF-8. "ks" is cut after 1 byte, a token starting with U+00B5
        // (0xC2 0xB5) after 2. Without the cast to unsigned char, 0xC2 could be negative, pass as
        // below 0x80 and be cut in half.
        const UnitResult base = parse_unit(token.substr(prefix_bytes));
        ASSERT_TRUE(base.has_value());
        expect_unit(parse_unit(token), base->dim, scale);
        ++rows;
    }
    // An empty or shortened file would pass the loop, so the rows are counted too. "kg" is absent
    // because it is a symbol in its own right.
    EXPECT_EQ(rows, 318);  // 11 prefix characters x 29 symbols, less "kg"
}

// A scale is the prefix factor times the symbol's scale: 1000 x 3600 for kWh, and 1e6 x 0.001 =
// 1000 for Mg, since mass is counted in kg.
TEST(PrefixedSymbols, SpotChecks) {
    expect_unit(parse_unit("kWh"), exponents({1, 2, -2, 0, 0, 0, 0, 0}), 3600000);
    expect_unit(parse_unit("Mg"), exponents({1, 0, 0, 0, 0, 0, 0, 0}), 1000);
    expect_unit(parse_unit("kg"), exponents({1, 0, 0, 0, 0, 0, 0, 0}), 1);
    expect_unit(parse_unit("mm"), exponents({0, 1, 0, 0, 0, 0, 0, 0}), 0.001);
    expect_unit(parse_unit("mPa"), exponents({1, -1, -2, 0, 0, 0, 0, 0}), 0.001);
    // Hexadecimal literals state the expected bits directly: cL is 0.01 x 0.001, about 1e-5, and
    // keV is 1000 x 1.602176634e-19.
    expect_unit(parse_unit("cL"), exponents({0, 3, 0, 0, 0, 0, 0, 0}), 0x1.4f8b588e368f1p-17);
    expect_unit(parse_unit("mL"), exponents({0, 3, 0, 0, 0, 0, 0, 0}), 0x1.0c6f7a0b5ed8dp-20);
    expect_unit(parse_unit("keV"), exponents({1, 2, -2, 0, 0, 0, 0, 0}), 0x1.716fd0c15cdcdp-53);
    expect_unit(parse_unit("fcal"), exponents({1, 2, -2, 0, 0, 0, 0, 0}), 0x1.2d7d2d5d44820p-48);
    expect_unit(parse_unit("Gbar"), exponents({1, -1, -2, 0, 0, 0, 0, 0}), 1e14);
    expect_unit(parse_unit("\u00B5s"), exponents({0, 0, 1, 0, 0, 0, 0, 0}), 1e-6);
    expect_unit(parse_unit("\u03BCs"), exponents({0, 0, 1, 0, 0, 0, 0, 0}), 1e-6);
    expect_unit(parse_unit("us"), exponents({0, 0, 1, 0, 0, 0, 0, 0}), 1e-6);
    expect_unit(parse_unit("k\u03A9"), exponents({1, 2, -3, -2, 0, 0, 0, 0}), 1000);
    expect_unit(parse_unit("\u03BC\u03A9"), exponents({1, 2, -3, -2, 0, 0, 0, 0}), 1e-6);
    expect_unit(parse_unit("mmol"), exponents({0, 0, 0, 0, 0, 1, 0, 0}), 0.001);
    expect_unit(parse_unit("mrad"), exponents({0, 0, 0, 0, 0, 0, 0, 1}), 0.001);
    expect_unit(parse_unit("GHz"), exponents({0, 0, -1, 0, 0, 0, 0, 0}), 1e9);
    expect_unit(parse_unit("nF"), exponents({-1, -2, 4, 2, 0, 0, 0, 0}), 1e-9);
    expect_unit(parse_unit("pF"), exponents({-1, -2, 4, 2, 0, 0, 0, 0}), 1e-12);
    expect_unit(parse_unit("MVAr"), exponents({1, 2, -3, 0, 0, 0, 0, 0}), 1e6);
}

// The whole token is looked up before any prefix, so these are not prefixed forms.
TEST(PrefixedSymbols, WholeTokenWins) {
    expect_unit(parse_unit("min"), exponents({0, 0, 1, 0, 0, 0, 0, 0}), 60);
    expect_unit(parse_unit("mol"), exponents({0, 0, 0, 0, 0, 1, 0, 0}), 1);
    expect_unit(parse_unit("cd"), exponents({0, 0, 0, 0, 0, 0, 1, 0}), 1);
    // Here f is a prefix and t a symbol of mass, so splitting first and ignoring the prefixable
    // flag would give 1e-15 x 1000 as a mass instead of a length.
    expect_unit(parse_unit("ft"), exponents({0, 1, 0, 0, 0, 0, 0, 0}), 0.3048);
    expect_unit(parse_unit("mi"), exponents({0, 1, 0, 0, 0, 0, 0, 0}), 1609.344);
    expect_unit(parse_unit("mph"), exponents({0, 1, -1, 0, 0, 0, 0, 0}), 0.44704);
    expect_unit(parse_unit("mho"), exponents({-1, -2, 3, 2, 0, 0, 0, 0}), 1);
    expect_unit(parse_unit("mmHg"), exponents({1, -1, -2, 0, 0, 0, 0, 0}), 133.322387415);
}

TEST(PrefixedSymbols, UnknownWithoutAPrefixableSymbol) {
    // Tokens fail for different reasons: the symbol takes no prefix ("kNm"), the first letter is
    // no prefix ("Tm", "hPa", "KW"), nothing follows the prefix ("k"), or the rest is itself
    // prefixed ("kkm"), as only one prefix is taken off. The message names the whole token, not
    // the remainder.
    const std::string_view rows[] = {
        "kNm",   "kkg",  "kh",    "kt",       "kmin",    "khr",  "kcd",  "kft",  "kmi",
        "kyd",   "khp",  "kyr",   "kday",     "katm",    "kmph", "kCal", "krpm", "kmho",
        "kmmHg", "Tm",   "dm",    "dam",      "hPa",     "Km",   "Pm",   "am",   "\u00B5",
        "k",     "Gdeg", "kdegC", "m\u00B0C", "k\u00B0", "krev", "mdeg", "kkm",  "\u00B5\u00B5s",
        "KW",    "Kg",
    };
    for (const std::string_view token : rows) {
        SCOPED_TRACE(token);
        expect_refused(parse_unit(token), "unknown unit: " + std::string(token));
    }
    // "k" and "%" are two tokens, and "k" alone is unknown.
    expect_refused(parse_unit("k%"), "unknown unit: k");
}

}  // namespace
}  // namespace ko::units
