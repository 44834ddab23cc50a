/*
 * Turns exceptions, strings and residuals into one-line diagnostic text and writes such lines to
 * standard error. An exception's text is its kind's name, with the message passed through the
 * quoting code where the kind shows one. Quoting decodes the text one code point at a time, and
 * the file-local category test decides which of them become hex escapes. No state is kept between
 * calls.
 */
#include "procedures/debug_text.h"

#include <unicode/uchar.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "num/decimal_text.h"
#include "unicode/utf8.h"

namespace ie::procedures {

namespace {

// Characters shown as an escape rather than as themselves: the general
// categories that print nothing visible (controls, formats, surrogates,
// private use, unassigned, separators other than the space) and the marks
// that extend the character before them.
bool needs_escape(char32_t c) {
    // ASCII is settled here without a table lookup, so the plain space stays as it is, while the
    // space separators tested below, such as U+00A0, are escaped.
    if (c < 0x80) return c < 0x20 || c == 0x7f;
    switch (u_charType(static_cast<UChar32>(c))) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_SURROGATE:
        case U_PRIVATE_USE_CHAR:
        case U_UNASSIGNED:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
        case U_SPACE_SEPARATOR:
            return true;
        default:
            return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_GRAPHEME_EXTEND) != 0;
    }
}

// With no default label, a compiler can warn when a new kind is left out; the last return serves
// values outside the enumeration.
bool has_message(ko::py::ExceptionKind kind) {
    switch (kind) {
        case ko::py::ExceptionKind::Value:
        case ko::py::ExceptionKind::Type:
        case ko::py::ExceptionKind::Key:
        case ko::py::ExceptionKind::Unsupported:
        case ko::py::ExceptionKind::Other:
            return true;
        case ko::py::ExceptionKind::ZeroDivision:
        case ko::py::ExceptionKind::Overflow:
        case ko::py::ExceptionKind::Index:
            return false;
    }
    return false;
}

}  // namespace

bool ko_debug_set() {
    return std::getenv("KO_DEBUG") != nullptr;
}

void write_debug_line(std::string_view line) {
    std::string whole(line);
    whole += '\n';
    // One call under the stream's lock: the line is never interleaved.
    std::fwrite(whole.data(), 1, whole.size(), stderr);
}

std::string quoted_literal(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (std::size_t at = 0; at < text.size();) {
        const ko::unicode::Decoded d = ko::unicode::decode_utf8(text, at);
        at += d.length;
        const char32_t c = d.code_point;
        // In these cases continue moves on to the next character of the loop. The quote and
        // backslash must be caught here, since needs_escape would let them through bare.
        switch (c) {
            case U'"':
                out += "\\\"";
                continue;
            case U'\\':
                out += "\\\\";
                continue;
            case U'\t':
                out += "\\t";
                continue;
            case U'\r':
                out += "\\r";
                continue;
            case U'\n':
                out += "\\n";
                continue;
            case U'\0':
                out += "\\0";
                continue;
            default:
                break;
        }
        if (needs_escape(c)) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(c));
            out += buf;
        } else {
            ko::unicode::append_utf8(out, c);
        }
    }
    out += '"';
    return out;
}

std::string fmt_exception_debug(const ko::py::RuntimeException& e) {
    std::string out(ko::py::exception_kind_name(e.kind));
    if (!has_message(e.kind)) return out;
    out += '(';
    out += quoted_literal(e.message);
    out += ')';
    return out;
}

std::string residual_text(double residual) {
    // NaN and the infinities have no decimal digits, so they leave before the digits are taken.
    if (std::isnan(residual)) return "NaN";
    if (std::isinf(residual)) return residual > 0 ? "inf" : "-inf";
    const ko::num::ShortestDigits d = ko::num::shortest_digits(residual);
    std::string out = d.negative ? "-" : "";
    const std::string_view shown = d.digits();
    const int digits = static_cast<int>(shown.size());
    if (d.exponent < 0) {
        // 0.000ddd
        out += "0.";
        // The exponent is that of the first digit: 2e-9 has -9, which gives 8 zeros before the 2.
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += shown;
    } else if (d.exponent + 1 >= digits) {
        // ddd000: a whole number, written without a point
        out += shown;
        // 1500 has digits 15 and exponent 3, so 3 + 1 - 2 = 2 zeros follow.
        out.append(static_cast<std::size_t>(d.exponent + 1 - digits), '0');
    } else {
        // 12.5 has digits 125 and exponent 1, so two digits precede the point.
        out += shown.substr(0, static_cast<std::size_t>(d.exponent + 1));
        out += '.';
        out += shown.substr(static_cast<std::size_t>(d.exponent + 1));
    }
    return out;
}

}  // namespace ie::procedures
