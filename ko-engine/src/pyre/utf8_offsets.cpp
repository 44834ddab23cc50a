/*
 * Validates UTF-8 and converts between character positions and byte offsets. Counting and offset
 * lookup rest on one property of valid text: each character has exactly one byte that is not a
 * continuation byte. They do not check it themselves, so their results are exact only for text
 * that utf8_valid accepts.
 */
#include "pyre/utf8_offsets.h"

#include <cstdint>

namespace ko::pyre {
namespace {

// The mask keeps the top two bits, which are 10 in a continuation byte.
bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The sequence length a lead byte announces; 0 for bytes that cannot lead.
std::size_t announced_width(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;  // continuation bytes, C0/C1 (always overlong), F5..FF
}

}  // namespace

bool utf8_valid(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char lead = bytes[i];
        const std::size_t width = announced_width(lead);
        // i is below n here, so n - i cannot wrap, and the test keeps the loop below from reading
        // past the end.
        if (width == 0 || n - i < width) return false;
        for (std::size_t k = 1; k < width; ++k) {
            if (!is_continuation(bytes[i + k])) return false;
        }
        // The second byte's range rules out overlong forms, surrogates
        // (ED A0..BF) and code points above U+10FFFF (F4 90..).
        const unsigned char second = width > 1 ? bytes[i + 1] : 0;
        if (lead == 0xE0 && second < 0xA0) return false;
        if (lead == 0xED && second > 0x9F) return false;
        if (lead == 0xF0 && second < 0x90) return false;
        if (lead == 0xF4 && second > 0x8F) return false;
        i += width;
    }
    return true;
}

std::size_t utf8_count(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if (!is_continuation(static_cast<unsigned char>(c))) ++count;
    }
    return count;
}

std::size_t utf8_offset_of(std::string_view text, std::size_t index) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // With a two-byte character between "a" and "b", index 2 skips that character's second
        // byte and gives byte offset 3.
        if (is_continuation(static_cast<unsigned char>(text[i]))) continue;
        if (seen == index) return i;
        ++seen;
    }
    return text.size();
}

std::size_t utf8_width_at(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return 1;
    std::size_t width = announced_width(static_cast<unsigned char>(text[offset]));
    if (width == 0) width = 1;
    // A sequence cut short by the end gives only the bytes left: E2 as the last byte gives 1, not
    // 3.
    return width <= text.size() - offset ? width : text.size() - offset;
}

}  // namespace ko::pyre
