/*
 * Makes new str values: each builder fills a fresh StrBox and gives it to adopt_box only once its
 * bytes are complete. Until then the raw pointer belongs to the function, which is why str_repeat
 * deletes the box on its failure paths.
 */
#include "py/str_value.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "py/repetition.h"

namespace ko::py {

RuntimeValue new_str_value(std::string_view bytes) {
    auto* box = new StrBox;
    box->bytes.assign(bytes);
    return RuntimeValue::adopt_box(Kind::Str, box);
}

namespace {

// Bytes in the UTF-8 sequence that starts with `lead` (valid UTF-8 assumed).
std::size_t sequence_length(unsigned char lead) {
    // Only the upper bounds are tested: 0xC3 gives 2 and 0xE2 gives 3, but a continuation byte
    // such as 0x82 would also give 2, so `pos` must stand on a lead byte.
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

}  // namespace

RuntimeValue next_char_value(std::string_view text, std::size_t& pos) {
    std::size_t len = sequence_length(static_cast<unsigned char>(text[pos]));
    if (len > text.size() - pos) len = text.size() - pos;  // never read past the end
    RuntimeValue ch = new_str_value(text.substr(pos, len));
    pos += len;
    return ch;
}

RuntimeValue str_concat(const RuntimeValue& a, const RuntimeValue& b) {
    auto* box = new StrBox;
    const std::string_view left = str_bytes(a);
    const std::string_view right = str_bytes(b);
    box->bytes.reserve(left.size() + right.size());
    box->bytes.append(left);
    box->bytes.append(right);
    return RuntimeValue::adopt_box(Kind::Str, box);
}

RuntimeResult str_repeat(const RuntimeValue& text, std::int64_t n) {
    const std::string_view unit = str_bytes(text);
    // A negative n must stop here, because repeated_size casts the count to unsigned.
    if (n <= 0 || unit.empty()) return new_str_value({});
    // Exists only to ask for max_size(), which is not a static member.
    const std::string probe;
    const auto size = repeated_size(unit.size(), n, 1, probe.max_size());
    if (!size) return repetition_too_large();
    auto* box = new StrBox;
    try {
        box->bytes.reserve(*size);
    } catch (const std::bad_alloc&) {
        delete box;
        return repetition_too_large();
    } catch (const std::length_error&) {
        delete box;
        return repetition_too_large();
    }
    // Doubling: each append copies what is already there (no reallocation
    // happens after the reserve, so the source stays valid).
    std::string& out = box->bytes;
    // For "ab" * 5 the length goes 2, 4, 8, and the last append is cut to 2 bytes to end at 10.
    out.append(unit);
    while (out.size() < *size)
        out.append(out.data(), std::min(out.size(), *size - out.size()));
    return RuntimeValue::adopt_box(Kind::Str, box);
}

}  // namespace ko::py
