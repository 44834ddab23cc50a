/*
 * Checks the two steps that prepare unit text: normalising typographic characters, powers and
 * outer spaces, and cutting the text into tokens. Each test runs rows of input and expected output
 * through one function. The tokenizer's rows cover characters and the shape of exponents only;
 * whether the tokens form a sensible unit is not decided here.
 */
#include "units/unit_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ko::units {
namespace {

TEST(NormaliseUnitChar, FoldsTypographicForms) {
    EXPECT_EQ(normalise_unit_char(U'\u00B2'), "^2");
    EXPECT_EQ(normalise_unit_char(U'\u00B3'), "^3");
    EXPECT_EQ(normalise_unit_char(U'\u00B7'), "*");
    EXPECT_EQ(normalise_unit_char(U'\u22C5'), "*");
    EXPECT_EQ(normalise_unit_char(U'\u2212'), "-");
    // Everything else stays, the other superscripts and dots included.
    for (const char32_t c : {U'm', U'^', U'*', U'\u00B9', U'\u2074', U'\u2022', U'\u00D7',
                             U'\u2013', U'\u00B5', U'\u00B0'}) {
        // No value means that the character is kept. A replacement is text rather than a character
        // because it may be longer, as "^2" is.
        EXPECT_EQ(normalise_unit_char(c), std::nullopt) << static_cast<unsigned>(c);
    }
}

struct NormaliseRow {
    std::string_view text;
    std::string_view expected;
};

// The order shows in the results. Pairs of "*" are folded from the left without overlap, so
// "m***2" becomes "m^*2" with one star left over, and "m****2" becomes "m^^2". Trimming covers
// Unicode spaces too, and text of nothing else becomes empty.
TEST(NormaliseUnitText, ReplacesThenFoldsPowersThenTrims) {
    const NormaliseRow rows[] = {
        {"m\u00B2", "m^2"},
        {"m**2", "m^2"},
        {" N\u00B7m ", "N*m"},
        {"N\u22C5m", "N*m"},
        {"s\u22121", "s-1"},
        {"m***2", "m^*2"},
        {"m****2", "m^^2"},
        {"m\u00B7*s", "m^s"},  // the dot becomes "*" before "**" is read
        {"\u00A0\u3000m\u2003", "m"},
        {"\u2028", ""},
        {"m\xFF\xC0", "m\xFF\xC0"},  // ill-formed bytes pass through
    };
    for (const NormaliseRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(normalise_unit_text(row.text), row.expected);
    }
}

using K = UnitTokenKind;

struct TokenRow {
    std::string_view text;
    std::vector<std::pair<K, std::string_view>> tokens;
};

// An exponent is one token holding its caret, sign, brackets and inner spaces. Spaces between
// tokens produce no token, so "N m" is two symbols with no Times between them. "m^2^3" and "1)"
// are cut without complaint, because grammar is not checked at this step.
TEST(TokenizeUnitText, CutsTokens) {
    const TokenRow rows[] = {
        {"kg*m^2/s^(-1/2)",
         {{K::Symbol, "kg"},
          {K::Times, "*"},
          {K::Symbol, "m"},
          {K::Exponent, "^2"},
          {K::Divide, "/"},
          {K::Symbol, "s"},
          {K::Exponent, "^(-1/2)"}}},
        {"1/min", {{K::One, "1"}, {K::Divide, "/"}, {K::Symbol, "min"}}},
        {"(\u00B0C)", {{K::Open, "("}, {K::Symbol, "\u00B0C"}, {K::Close, ")"}}},
        {"\u00B5s \u03BC\u03A9", {{K::Symbol, "\u00B5s"}, {K::Symbol, "\u03BC\u03A9"}}},
        {"N m", {{K::Symbol, "N"}, {K::Symbol, "m"}}},
        {"%", {{K::Symbol, "%"}}},
        {"k%", {{K::Symbol, "k"}, {K::Symbol, "%"}}},
        {"m ^2", {{K::Symbol, "m"}, {K::Exponent, "^2"}}},
        {"m^-1.25", {{K::Symbol, "m"}, {K::Exponent, "^-1.25"}}},
        {"m^( -3 / 2 )", {{K::Symbol, "m"}, {K::Exponent, "^( -3 / 2 )"}}},
        {"m^(\u00A03\u00A0)", {{K::Symbol, "m"}, {K::Exponent, "^(\u00A03\u00A0)"}}},
        {"m^2^3", {{K::Symbol, "m"}, {K::Exponent, "^2"}, {K::Exponent, "^3"}}},
        {"1 1", {{K::One, "1"}, {K::One, "1"}}},
        {"1)", {{K::One, "1"}, {K::Close, ")"}}},
        {"1^2", {{K::One, "1"}, {K::Exponent, "^2"}}},
    };
    for (const TokenRow& row : rows) {
        SCOPED_TRACE(row.text);
        const std::optional<std::vector<UnitToken>> tokens = tokenize_unit_text(row.text);
        ASSERT_TRUE(tokens.has_value());
        // Must stop the test on a mismatch, since the loop indexes both lists with the same i.
        ASSERT_EQ(tokens->size(), row.tokens.size());
        for (std::size_t i = 0; i < tokens->size(); ++i) {
            EXPECT_EQ((*tokens)[i].kind, row.tokens[i].first) << i;
            EXPECT_EQ((*tokens)[i].text, row.tokens[i].second) << i;
        }
    }
}

// One bad spot refuses the whole text. "1" counts only when it stands alone, so "10" and "1m"
// fail. Decimals are allowed without brackets ("m^-1.25" is cut above) but not inside them, and a
// minus must touch its digits: "( -3 / 2 )" passes, "(- 1)" does not.
TEST(TokenizeUnitText, RefusesCharactersAndMalformedExponents) {
    const std::string_view rows[] = {
        "m2",      "10",     "2",       "1.5",    "1m",      "1_",       "1.",       "1\u0663",
        "1\u00E9", "m-1",    "-m",      "+m",     "m,s",     "m.s",      "m^+2",     "m^ 2",
        "m^",      "m^-",    "m^.5",    "m^2.",   "m^2.x",   "m^(1.5)",  "m^(1/2",   "m^()",
        "m^(/2)",  "m^(1/)", "m^(- 1)", "m^-(1)", "m^(+1)",  "m\u2126",  "\u00C5",   "m\xFF",
        "m\xC3",   "#",      "m_s",     "\u00B9", "m\u2074", "m\u00D7s", "m\u2215s",
    };
    for (const std::string_view text : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(tokenize_unit_text(text), std::nullopt);
    }
}

}  // namespace
}  // namespace ko::units
