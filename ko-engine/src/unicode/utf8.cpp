#include "unicode/utf8.h"

#include <cstring>

namespace ko::unicode {
namespace {

// Eight bytes at a time while they are all ASCII: most texts the engine handles
// (labels, keys, numbers) are pure ASCII, where one byte is one code point.
constexpr std::size_t WORD = sizeof(std::uint64_t);
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080u;

bool ascii_word_at(const char* p) noexcept {
    std::uint64_t word;
    std::memcpy(&word, p, WORD);
    return (word & HIGH_BITS) == 0;
}

constexpr Decoded ill_formed(std::size_t length) noexcept {
    return {REPLACEMENT_CHARACTER, static_cast<std::uint8_t>(length), false};
}

}  // namespace

Decoded decode_utf8(std::string_view text, std::size_t offset) noexcept {
    if (offset >= text.size()) return {};
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + offset;
    const std::size_t available = text.size() - offset;
    const unsigned lead = p[0];
    if (lead < 0x80) return {lead, 1, true};

    // Well-formed sequences (the Unicode standard's table 3-7): the lead byte fixes
    // the length and the range of the SECOND byte; later bytes are 80..BF. The
    // narrowed second-byte ranges are what exclude overlong forms (E0, F0),
    // surrogates (ED) and values above U+10FFFF (F4).
    std::size_t length;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    char32_t c;
    if (lead < 0xC2) {
        return ill_formed(1);  // a continuation byte, or C0/C1 (always overlong)
    } else if (lead < 0xE0) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead < 0xF0) {
        length = 3;
        c = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead < 0xF5) {
        length = 4;
        c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return ill_formed(1);  // F5..FF never occur in UTF-8
    }
    for (std::size_t i = 1; i < length; ++i) {
        // Cut short, or a byte that does not continue: the lead and the valid
        // continuation bytes so far are one maximal subpart; the offending byte is
        // left for the next decode.
        if (i >= available) return ill_formed(i);
        const unsigned byte = p[i];
        if (byte < low || byte > high) return ill_formed(i);
        low = 0x80;
        high = 0xBF;
        c = (c << 6) | (byte & 0x3F);
    }
    return {c, static_cast<std::uint8_t>(length), true};
}

bool is_valid_utf8(std::string_view text) noexcept {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.size() - i >= WORD && ascii_word_at(text.data() + i)) {
            i += WORD;
            continue;
        }
        const Decoded d = decode_utf8(text, i);
        if (!d.valid) return false;
        i += d.length;
    }
    return true;
}

std::size_t count_code_points(std::string_view text) noexcept {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.size() - i >= WORD && ascii_word_at(text.data() + i)) {
            i += WORD;
            count += WORD;
            continue;
        }
        i += decode_utf8(text, i).length;
        ++count;
    }
    return count;
}

std::optional<std::size_t> code_point_offset(std::string_view text, std::size_t index) noexcept {
    std::size_t i = 0;
    while (index > 0 && i < text.size()) {
        if (index >= WORD && text.size() - i >= WORD && ascii_word_at(text.data() + i)) {
            i += WORD;
            index -= WORD;
            continue;
        }
        i += decode_utf8(text, i).length;
        --index;
    }
    if (index > 0) return std::nullopt;
    return i;
}

void append_utf8(std::string& out, char32_t c) {
    if (!is_scalar_value(c)) c = REPLACEMENT_CHARACTER;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        const char bytes[] = {static_cast<char>(0xC0 | (c >> 6)),
                              static_cast<char>(0x80 | (c & 0x3F))};
        out.append(bytes, 2);
    } else if (c < 0x10000) {
        const char bytes[] = {static_cast<char>(0xE0 | (c >> 12)),
                              static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                              static_cast<char>(0x80 | (c & 0x3F))};
        out.append(bytes, 3);
    } else {
        const char bytes[] = {
            static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        out.append(bytes, 4);
    }
}

std::string encode_utf8(char32_t c) {
    std::string out;
    append_utf8(out, c);
    return out;
}

std::string make_valid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const Decoded d = decode_utf8(text, i);
        if (d.valid) {
            out.append(text.data() + i, d.length);
        } else {
            append_utf8(out, REPLACEMENT_CHARACTER);
        }
        i += d.length;
    }
    return out;
}

}  // namespace ko::unicode
