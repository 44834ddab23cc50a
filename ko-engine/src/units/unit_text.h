// The first two stages of reading a unit text: normalisation (typographic
// forms folded to plain ones) and cutting the text into tokens. The grammar
// over the tokens is in units/unit_reader.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ko::units {

// The replacement of one character: "²" gives "^2", "³" "^3", the middle dot
// "·" and the dot operator "⋅" give "*", the minus sign "−" gives "-"; nothing
// for every other character (it stays as it is).
[[nodiscard]] std::optional<std::string_view> normalise_unit_char(char32_t c);

// Every character replaced as normalise_unit_char says, then every "**" made
// "^", then white space trimmed from both ends. Ill-formed UTF-8 passes through
// unchanged (the tokens refuse it).
[[nodiscard]] std::string normalise_unit_text(std::string_view text);

enum class UnitTokenKind {
    Open,      // "("
    Close,     // ")"
    Times,     // "*"
    Divide,    // "/"
    One,       // "1", the dimensionless unit
    Exponent,  // "^2", "^-1", "^0.5", "^(1/2)", "^( -3 / 2 )"
    Symbol,    // a letter run ("kWh", "°C", "µs") or "%"
};

struct UnitToken {
    UnitTokenKind kind;
    std::string_view text;  // a view into the tokenized text
};

// The tokens of a normalised text, left to right, white space between them
// skipped; nothing when some character can start no token, a "1" runs into a
// letter, digit, "." or "_", or an exponent is malformed ('m2', 'm^+2', 'm^ 2').
[[nodiscard]] std::optional<std::vector<UnitToken>> tokenize_unit_text(std::string_view text);

}  // namespace ko::units
