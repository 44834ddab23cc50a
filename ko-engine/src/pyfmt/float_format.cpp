/*
 * Turns a double, or the two parts of a complex number, into text by a format specification.
 * format_float parses the specification to learn whether padding is needed; if so, it rebuilds a
 * smaller specification without the padding options, lets format_simple write the bare number and
 * hands that to pad_formatted. Without padding, or when parsing fails, format_simple reads the raw
 * specification itself. The digits come from std::to_chars, format_sig or float_repr, and
 * separators are put in afterwards. Nothing is kept between calls.
 */
#include "pyfmt/float_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "pyfmt/float_repr.h"
#include "pyfmt/format_sig.h"
#include "pyfmt/format_spec.h"

namespace ko::pyfmt {

namespace {

constexpr unsigned kNoTypeDigits = 12;              // significant digits when no type is written
constexpr std::uint64_t kTypeDefaultPrecision = 6;  // "e", "f", "g", "%" without precision
constexpr unsigned kNonFiniteDigits = 6;            // nan/inf texts come from format_sig

// Integer digits of the largest double, a sign, a point and slack.
constexpr std::size_t kFixedOverhead = 320;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "." + optional "+" + digits, at most FLOAT_MAX_PRECISION; anything else reads
// as no precision.
std::optional<std::uint64_t> read_precision(std::string_view text) {
    // A lone "." is too short to hold a digit and reads as no precision, so ".f" gets the default
    // of 6 digits.
    if (text.size() < 2 || text[0] != '.') return std::nullopt;
    text.remove_prefix(text[1] == '+' ? 2 : 1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (!is_digit(c)) return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked after each digit, so value never exceeds 655359 and a long digit run cannot wrap
        // around.
        if (value > FLOAT_MAX_PRECISION) return std::nullopt;
    }
    return value;
}

// x in exponent form with `precision` digits after the point: "-1.50e+00".
std::string format_exponent(double x, std::uint64_t precision) {
    // format_sig writes nan without a sign, whereas to_chars may show the sign bit of one.
    if (!std::isfinite(x)) return format_sig(x, kNonFiniteDigits);
    std::array<char, 128> small{};
    std::string large;
    char* first = small.data();
    char* last = first + small.size();
    // Beside the precision digits the text needs at most 8 characters: a sign, a digit, the point
    // and "e-308". Precisions above 112 move to the heap buffer, so to_chars has room and ec needs
    // no check.
    if (precision + 16 > small.size()) {
        large.resize(precision + 16);
        first = large.data();
        last = first + large.size();
    }
    auto [end, ec] =
        std::to_chars(first, last, x, std::chars_format::scientific, static_cast<int>(precision));
    return std::string(first, end);
}

bool take_prefix(std::string_view& text, char c) {
    if (!text.starts_with(c)) return false;
    text.remove_prefix(1);
    return true;
}

// The presentation of a spec without width, alignment or space sign, read
// from its text: [+|-][z][#][,|_][.precision][type]. Options "-", "z" and "#"
// change nothing here, but they are taken off so the precision after them
// still counts ("-.2f" is ".2f"); "_" groups like "," with its own separator.
std::string format_simple(double x, std::string_view spec) {
    const bool plus = take_prefix(spec, '+');
    if (!plus) take_prefix(spec, '-');
    take_prefix(spec, 'z');
    take_prefix(spec, '#');
    char separator = 0;
    if (spec.starts_with(',') || spec.starts_with('_')) {
        separator = spec[0];
        spec.remove_prefix(1);
    }

    // The first letter or "%" starts the type, and whatever stands before it must read as a
    // precision. ".2f" splits into ".2" and "f"; "10.f", which parse_format_spec rejects, leaves
    // "10.", which is no precision, so "f" uses 6 digits and the width has no effect.
    std::size_t type_at = 0;
    while (type_at < spec.size() && spec[type_at] != '%' && !is_ascii_letter(spec[type_at]))
        ++type_at;
    const std::optional<std::uint64_t> precision = read_precision(spec.substr(0, type_at));
    const std::string_view type = spec.substr(type_at);

    std::string text;
    if (type.empty()) {
        // The cast cannot lose anything, since read_precision returns at most FLOAT_MAX_PRECISION.
        // A precision of 0 is taken as 1 by format_sig.
        text = format_sig(x, static_cast<unsigned>(precision.value_or(kNoTypeDigits)));
        if (separator != 0) text = group_thousands(text, separator);
    } else if (type.size() == 1) {
        const std::uint64_t p = precision.value_or(kTypeDefaultPrecision);
        switch (type[0]) {
            case '%':
                // The product is a double, so a finite x near the top of the range can become
                // infinite: 1e307 gives "inf%".
                text = format_fixed(x * 100.0, p, separator) + "%";
                break;
            case 'e':
            case 'E':
                text = format_exponent(x, p);
                break;
            case 'f':
            case 'F':
                text = format_fixed(x, p, separator);
                break;
            case 'g':
            case 'G':
                text = format_sig(x, static_cast<unsigned>(p));
                if (separator != 0) text = group_thousands(text, separator);
                break;
            default:
                text = float_repr(x);
                break;
        }
    } else {
        // Several characters from the first letter on, as in ".2fx", are no known type; the
        // precision is then ignored.
        text = float_repr(x);
    }
    // The plus goes in after grouping because group_thousands steps over a leading "-" only; a
    // leading "+" would end its digit run at once. The text is tested rather than x, so -0.0 keeps
    // its "-", and nan becomes "+nan".
    if (plus && !text.starts_with('-')) text.insert(0, 1, '+');
    return text;
}

}  // namespace

std::string format_fixed(double x, std::uint64_t precision, char separator) {
    if (!std::isfinite(x)) return format_sig(x, kNonFiniteDigits);
    std::array<char, kFixedOverhead + 64> small{};
    std::string large;
    char* first = small.data();
    char* last = first + small.size();
    // The largest double has 309 integer digits, which with sign and point fit in kFixedOverhead.
    // The stack buffer therefore serves precisions up to 64.
    if (precision + kFixedOverhead > small.size()) {
        large.resize(precision + kFixedOverhead);
        first = large.data();
        last = first + large.size();
    }
    auto [end, ec] =
        std::to_chars(first, last, x, std::chars_format::fixed, static_cast<int>(precision));
    const std::string_view text(first, static_cast<std::size_t>(end - first));
    return separator == 0 ? std::string(text) : group_thousands(text, separator);
}

std::string group_thousands(std::string_view text, char separator) {
    if (separator == 0) return std::string(text);
    std::string out;
    if (text.starts_with('-')) {
        out += '-';
        text.remove_prefix(1);
    }
    // The run ends at the point, an "e" or the end of the text, so fraction digits are never
    // grouped, and "nan" has an empty run.
    std::size_t run = 0;
    while (run < text.size() && is_digit(text[run]))
        ++run;
    out.reserve(out.size() + text.size() + run / 3);
    for (std::size_t i = 0; i < run; ++i) {
        // Counts the digits still to come: for "1234567" the separator goes before i = 1 (6 left)
        // and i = 4 (3 left). The test on i keeps one from leading a run such as "123".
        if (i > 0 && (run - i) % 3 == 0) out += separator;
        out += text[i];
    }
    out += text.substr(run);
    return out;
}

std::string format_float(double x, std::string_view spec) {
    if (spec.empty()) return float_repr(x);
    const std::optional<FormatSpec> parsed = parse_format_spec(spec);
    // A leading "0" without an alignment counts as padding here, because the parser has turned it
    // into alignment "=".
    if (!parsed || (parsed->width == 0 && parsed->align == 0 && parsed->sign != ' '))
        return format_simple(x, spec);

    // Padding needed: format the number alone, then pad it. Padding zeros are
    // never grouped ("010," gives 000001,234).
    std::string inner;
    // The sign " " is left out because format_simple does not know it; it is added as the sign
    // when padding.
    if (parsed->sign == '+') inner += '+';
    if (parsed->grouping != 0) inner += parsed->grouping;
    if (parsed->has_precision) inner += "." + std::to_string(parsed->precision);
    inner += parsed->type;
    // With padding alone, as in "20", the full repr text is padded. format_simple would cut it to
    // 12 significant digits, as happens for "+20", whose inner text is "+".
    const std::string text = inner.empty() ? float_repr(x) : format_simple(x, inner);

    std::string_view body = text;
    std::string_view sign = parsed->sign == ' ' ? " " : "";
    // The sign is split off so that alignment "=" can fill between it and the digits: -5 with
    // "08.2f" gives "-0005.00". Both views point into text, which must outlive the padding call.
    if (text.starts_with('-') || text.starts_with('+')) {
        sign = std::string_view(text).substr(0, 1);
        body.remove_prefix(1);
    }
    return pad_formatted(*parsed, sign, "", body, '>');
}

std::string format_complex(double re, double im, std::string_view spec) {
    if (spec.empty()) return complex_repr(re, im);
    std::string out = format_float(re, spec);
    const std::string imag = format_float(im, spec);
    // A spec with "+" already signs the imaginary text: "+1+2j", never "+1++2j".
    if (!imag.starts_with('-') && !imag.starts_with('+')) out += '+';
    out += imag;
    out += 'j';
    return out;
}

}  // namespace ko::pyfmt
