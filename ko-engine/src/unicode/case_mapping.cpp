#include "unicode/case_mapping.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/stringpiece.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utypes.h>

#include <stdexcept>

#include "unicode/utf8.h"

namespace ko::unicode {
namespace {

// ICU's root locale: language-independent mappings, no tailoring.
constexpr const char* ROOT_LOCALE = "";

// ICU takes byte lengths as int32_t; a larger text is mapped in pieces of at most
// this many bytes.
constexpr std::size_t MAX_ICU_PIECE = std::size_t{1} << 30;

bool is_ascii(std::string_view text) noexcept {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Pure ASCII text maps byte for byte: no ASCII character has a special or
// context-dependent mapping in the root locale (the final-sigma rule only
// concerns U+03A3). Anything else goes to ICU whole, so that the context of a
// sigma is never cut.
std::string ascii_to_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string ascii_to_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

void map_piece(std::string_view piece, detail::Case kind, std::string& out) {
    const auto length = static_cast<int32_t>(piece.size());
    icu::StringByteSink<std::string> sink(&out, length);
    UErrorCode status = U_ZERO_ERROR;
    const icu::StringPiece source(piece.data(), length);
    if (kind == detail::Case::upper) {
        icu::CaseMap::utf8ToUpper(ROOT_LOCALE, 0, source, sink, nullptr, status);
    } else {
        icu::CaseMap::utf8ToLower(ROOT_LOCALE, 0, source, sink, nullptr, status);
    }
    // Valid input of a bounded length leaves only a missing ICU data library or
    // exhausted memory: the process cannot go on meaningfully.
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU case mapping failed: ") + u_errorName(status));
    }
}

std::string map_text(std::string_view text, detail::Case kind) {
    if (is_ascii(text)) {
        return kind == detail::Case::upper ? ascii_to_upper(text) : ascii_to_lower(text);
    }
    if (!is_valid_utf8(text)) {
        return detail::map_case_in_pieces(make_valid_utf8(text), kind, MAX_ICU_PIECE);
    }
    return detail::map_case_in_pieces(text, kind, MAX_ICU_PIECE);
}

CharMapping single(char32_t c) {
    CharMapping m;
    m.code_points[0] = c;
    m.size = 1;
    return m;
}

CharMapping map_char(char32_t c, detail::Case kind) {
    if (!is_scalar_value(c)) return single(REPLACEMENT_CHARACTER);
    if (c < 0x80) {
        if (kind == detail::Case::upper && c >= 'a' && c <= 'z') return single(c - 'a' + 'A');
        if (kind == detail::Case::lower && c >= 'A' && c <= 'Z') return single(c - 'A' + 'a');
        return single(c);
    }
    UChar source[2];
    int32_t source_length = 0;
    U16_APPEND_UNSAFE(source, source_length, static_cast<UChar32>(c));
    // Room for more than the longest full mapping (three BMP characters), so that
    // a longer one from a future Unicode version is detected below, not truncated.
    UChar mapped[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t mapped_length =
        kind == detail::Case::upper
            ? u_strToUpper(mapped, 8, source, source_length, ROOT_LOCALE, &status)
            : u_strToLower(mapped, 8, source, source_length, ROOT_LOCALE, &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU case mapping failed: ") + u_errorName(status));
    }
    CharMapping m;
    for (int32_t i = 0; i < mapped_length;) {
        UChar32 unit;
        U16_NEXT(mapped, i, mapped_length, unit);
        if (m.size == CharMapping::MAX_SIZE) {
            throw std::logic_error("a full case mapping longer than three code points");
        }
        m.code_points[m.size++] = static_cast<char32_t>(unit);
    }
    return m;
}

}  // namespace

std::string CharMapping::text() const {
    std::string out;
    for (std::size_t i = 0; i < size; ++i)
        append_utf8(out, code_points[i]);
    return out;
}

std::string to_upper(std::string_view text) {
    return map_text(text, detail::Case::upper);
}

std::string to_lower(std::string_view text) {
    return map_text(text, detail::Case::lower);
}

CharMapping char_to_upper(char32_t c) {
    return map_char(c, detail::Case::upper);
}

CharMapping char_to_lower(char32_t c) {
    return map_char(c, detail::Case::lower);
}

namespace detail {

std::string map_case_in_pieces(std::string_view text, Case kind, std::size_t max_piece) {
    // White space is neither cased nor case-ignorable, so the final-sigma context
    // of a character never reaches across it: cutting just after an ASCII white
    // space changes nothing. Only a piece with no such byte is cut at a plain code
    // point boundary (a sigma right there could then take the other form).
    constexpr std::string_view ASCII_WHITE_SPACE = " \t\n\v\f\r";
    if (max_piece == 0) max_piece = 1;
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        std::size_t cut = text.size();
        if (cut > max_piece) {
            const std::size_t space = text.find_last_of(ASCII_WHITE_SPACE, max_piece - 1);
            if (space != std::string_view::npos) {
                cut = space + 1;
            } else {
                cut = max_piece;
                while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
                    --cut;
                if (cut == 0) cut = decode_utf8(text, 0).length;
            }
        }
        map_piece(text.substr(0, cut), kind, out);
        text.remove_prefix(cut);
    }
    return out;
}

}  // namespace detail
}  // namespace ko::unicode
