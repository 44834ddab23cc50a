/*
 * Builds the shared failures and renders an exception as text. exception_debug_text starts from
 * the kind's name, asks has_message whether a message belongs to that kind, and if so adds it
 * through quoted. Nothing here fails or keeps state.
 */
#include "py/exception.h"

#include <cstdio>

namespace ko::py {

std::unexpected<RuntimeException> unsupported_operand(std::string_view symbol) {
    std::string message = "unsupported operand for ";
    message += symbol;
    return raise(ExceptionKind::Type, std::move(message));
}

std::unexpected<RuntimeException> integer_beyond_64_bits() {
    return raise(ExceptionKind::Unsupported, "an integer beyond 64 bits");
}

std::string_view exception_kind_name(ExceptionKind kind) {
    switch (kind) {
        case ExceptionKind::Value:
            return "Value";
        case ExceptionKind::ZeroDivision:
            return "ZeroDivision";
        case ExceptionKind::Overflow:
            return "Overflow";
        case ExceptionKind::Type:
            return "Type";
        case ExceptionKind::Key:
            return "Key";
        case ExceptionKind::Index:
            return "Index";
        case ExceptionKind::Unsupported:
            return "Unsupported";
        case ExceptionKind::Other:
            return "Other";
    }
    // The switch has no default, so a compiler can warn when a new kind is left out; this line
    // serves only values outside the enumerators.
    return "Other";
}

namespace {

// Decided by kind, not by the text: a Value with an empty message still prints as Value(""), while
// a message put on an Overflow is not shown.
bool has_message(ExceptionKind kind) {
    switch (kind) {
        case ExceptionKind::Value:
        case ExceptionKind::Type:
        case ExceptionKind::Key:
        case ExceptionKind::Unsupported:
        case ExceptionKind::Other:
            return true;
        case ExceptionKind::ZeroDivision:
        case ExceptionKind::Overflow:
        case ExceptionKind::Index:
            return false;
    }
    return false;
}

// The message between double quotes, with quotes, backslashes and control
// characters escaped; other bytes (UTF-8 included) pass unchanged.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the < 0x20
        // test below; as unsigned they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    char buf[12];
                    std::snprintf(buf, sizeof buf, "\\u{%x}", byte);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace

std::string exception_debug_text(const RuntimeException& e, bool multi_line) {
    std::string out(exception_kind_name(e.kind));
    if (!has_message(e.kind)) return out;
    // Newlines in the message are already escaped by quoted, so it stays on one line in both
    // forms.
    if (multi_line) {
        out += "(\n    ";
        out += quoted(e.message);
        out += ",\n)";
    } else {
        out += '(';
        out += quoted(e.message);
        out += ')';
    }
    return out;
}

}  // namespace ko::py
