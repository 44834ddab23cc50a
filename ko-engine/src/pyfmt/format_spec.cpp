/*
 * Parses a format specification from left to right into a FormatSpec, and lays out a finished
 * number text by the width, fill and alignment found there. parse_format_spec moves one position
 * through the text, so the options are recognised only in their fixed order, and it returns empty
 * when the text is unusable. pad_formatted uses the parsed struct later, with repeat_char making
 * the fills. Widths count code points, not bytes.
 */
#include "pyfmt/format_spec.h"

#include <limits>

#include "unicode/utf8.h"

namespace ko::pyfmt {

namespace {

bool is_align(char32_t c) {
    return c == U'<' || c == U'=' || c == U'>' || c == U'^';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a run of ASCII digits at text[at]; empty when the value exceeds 64 bits
// (the whole run is still consumed).
std::optional<std::uint64_t> read_digits(std::string_view text, std::size_t& at) {
    // An empty run also gives 0, so a caller that needs at least one digit must compare the
    // position before and after.
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    bool overflow = false;
    for (; at < text.size() && is_digit(text[at]); ++at) {
        const auto digit = static_cast<std::uint64_t>(text[at] - '0');
        // Tested before the multiplication, which would wrap: 18446744073709551615 still passes,
        // while a last digit of 6 sets the flag. The flag stays set, so the wrapped value is not
        // returned.
        if (value > kMax / 10 || (value == kMax / 10 && digit > kMax % 10)) overflow = true;
        value = value * 10 + digit;
    }
    if (overflow) return std::nullopt;
    return value;
}

}  // namespace

std::optional<FormatSpec> parse_format_spec(std::string_view text) {
    FormatSpec spec;
    std::size_t at = 0;

    // Fill and alignment: the fill is whatever code point precedes an alignment
    // character in second position (so "<<" pads with "<").
    if (!text.empty()) {
        const unicode::Decoded first = unicode::decode_utf8(text, 0);
        // The second position is tried first; otherwise "<<" would read as an alignment followed
        // by a stray "<". The fill may take several bytes, but an alignment character takes one,
        // hence the + 1.
        if (first.length < text.size() &&
            is_align(unicode::decode_utf8(text, first.length).code_point)) {
            spec.fill = first.code_point;
            spec.align = text[first.length];
            at = first.length + 1;
        } else if (is_align(first.code_point)) {
            spec.align = text[0];
            at = 1;
        }
    }
    if (at < text.size() && (text[at] == '+' || text[at] == '-' || text[at] == ' '))
        spec.sign = text[at++];
    if (at < text.size() && text[at] == 'z') ++at;  // negative zero as zero: no effect here
    if (at < text.size() && text[at] == '#') {
        spec.alternate = true;
        ++at;
    }
    // Taken before the width, so "08" is the zero option and width 8, and "0" alone has width 0.
    if (at < text.size() && text[at] == '0') {
        spec.zero = true;
        ++at;
    }

    const std::optional<std::uint64_t> width = read_digits(text, at);
    if (!width || *width > FORMAT_MAX_WIDTH) return std::nullopt;
    spec.width = static_cast<std::uint32_t>(*width);

    if (at < text.size()) {
        if (text[at] == ',' || text[at] == '_') spec.grouping = text[at++];
        if (at < text.size() && text[at] == '.') {
            ++at;
            const std::size_t digits_start = at;
            const std::optional<std::uint64_t> precision = read_digits(text, at);
            // read_digits gives 0 for a missing number, so only the unmoved position tells "."
            // from ".0".
            if (at == digits_start || !precision) return std::nullopt;
            spec.has_precision = true;
            spec.precision = *precision;
        }
        if (at < text.size()) {
            // What is left must be exactly one code point. Which types exist is not checked here;
            // that is up to the presentation using the result.
            if (at + unicode::decode_utf8(text, at).length != text.size()) return std::nullopt;
            spec.type = std::string(text.substr(at));
        }
    }

    // An alignment that was written keeps its own fill, so "<08" pads with spaces on the right.
    if (spec.zero && spec.align == 0) {
        spec.fill = U'0';
        spec.align = '=';
    }
    return spec;
}

std::string repeat_char(char32_t code_point, std::size_t count) {
    std::string one;
    unicode::append_utf8(one, code_point);
    // A one-byte fill needs no loop; a longer one is appended whole each time, giving count code
    // points but more bytes.
    if (one.size() == 1) return std::string(count, one[0]);
    std::string out;
    out.reserve(one.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        out += one;
    return out;
}

std::string pad_formatted(const FormatSpec& spec, std::string_view sign, std::string_view prefix,
                          std::string_view body, char default_align) {
    const std::size_t used = unicode::count_code_points(body) + unicode::count_code_points(prefix) +
                             (sign.empty() ? 0 : 1);
    std::string out;
    // Returning here when the text already fills the width also keeps the unsigned subtraction
    // below from wrapping.
    if (used >= spec.width) {
        out.reserve(sign.size() + prefix.size() + body.size());
        out.append(sign).append(prefix).append(body);
        return out;
    }
    const std::size_t fills = spec.width - used;
    switch (spec.align != 0 ? spec.align : default_align) {
        case '<':
            out.append(sign).append(prefix).append(body).append(repeat_char(spec.fill, fills));
            break;
        case '=':
            out.append(sign).append(prefix).append(repeat_char(spec.fill, fills)).append(body);
            break;
        case '^':
            // With an odd number of fills the extra one goes to the right: 5 fills become 2 before
            // and 3 after.
            out.append(repeat_char(spec.fill, fills / 2)).append(sign).append(prefix).append(body);
            out.append(repeat_char(spec.fill, fills - fills / 2));
            break;
        default:
            out.append(repeat_char(spec.fill, fills)).append(sign).append(prefix).append(body);
            break;
    }
    return out;
}

}  // namespace ko::pyfmt
