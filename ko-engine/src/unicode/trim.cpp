#include "unicode/trim.h"

#include "unicode/char_properties.h"
#include "unicode/utf8.h"

namespace ko::unicode {
namespace {

bool is_ascii_white_space(unsigned char byte) noexcept {
    return byte == ' ' || (byte >= 0x09 && byte <= 0x0D);
}

}  // namespace

std::string_view trim_white_space_start(std::string_view text) noexcept {
    std::size_t i = 0;
    while (i < text.size()) {
        const Decoded d = decode_utf8(text, i);
        if (!is_white_space(d.code_point)) break;
        i += d.length;
    }
    return text.substr(i);
}

std::string_view trim_white_space_end(std::string_view text) noexcept {
    // Trailing ASCII is settled from the end. At the first non-ASCII byte the
    // rest is decoded forwards instead, since only a forward decode says where an
    // ill-formed sequence's pieces start. Cutting after an ASCII byte is safe: an
    // ASCII byte is never part of a longer sequence, valid or not.
    std::size_t end = text.size();
    while (end > 0) {
        const auto last = static_cast<unsigned char>(text[end - 1]);
        if (last >= 0x80) break;
        if (!is_ascii_white_space(last)) return text.substr(0, end);
        --end;
    }
    std::size_t kept = 0;  // end of the last code point that is not white space
    const std::string_view head = text.substr(0, end);
    for (auto it = code_points(head).begin(); it != std::default_sentinel; ++it) {
        if (!is_white_space(*it)) kept = it.offset() + it.length();
    }
    return text.substr(0, kept);
}

std::string_view trim_white_space(std::string_view text) noexcept {
    return trim_white_space_end(trim_white_space_start(text));
}

}  // namespace ko::unicode
