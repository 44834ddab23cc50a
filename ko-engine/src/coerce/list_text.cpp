/*
 * Cuts typed text into pieces for lists and matrices, and turns array items, object keys or
 * characters into given values. Matrix text goes through two stages: split_matrix_text yields
 * whole rows, and split_list_text cuts a row into its items. matrix_brackets_balance is a separate
 * test that split_matrix_text does not call, so a caller that cares about pairing has to ask it.
 * The pieces are still text here, and no number is parsed.
 */
#include "coerce/list_text.h"

#include "unicode/char_properties.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"

namespace ko::coerce {

namespace {

bool is_blank_text(std::string_view text) {
    return unicode::trim_white_space(text).empty();
}

// Bytes of white space starting at `at` (0 when there is none).
std::size_t white_space_length(std::string_view text, std::size_t at) {
    // Moves by whole code points, so white space of several bytes counts in full. A malformed byte
    // ends the run.
    std::size_t end = at;
    while (end < text.size()) {
        unicode::Decoded d = unicode::decode_utf8(text, end);
        if (!d.valid || !unicode::is_white_space(d.code_point)) break;
        end += d.length;
    }
    return end - at;
}

// When the "]" at `at` ends a row (optional white space, at most one "," or
// ";", optional white space, "["): the offset just after that "[".
std::optional<std::size_t> row_break_end(std::string_view text, std::size_t at) {
    // For "], [3" with `at` on the "]", this passes the comma and the blank and returns the offset
    // of the "3". A second separator stops the match, so "],,[" ends no row.
    std::size_t i = at + 1;
    i += white_space_length(text, i);
    if (i < text.size() && (text[i] == ',' || text[i] == ';')) {
        ++i;
        i += white_space_length(text, i);
    }
    if (i < text.size() && text[i] == '[') return i + 1;
    return std::nullopt;
}

}  // namespace

std::vector<std::string> split_list_text(std::string_view text) {
    std::string_view body = unicode::trim_white_space(text);
    if (body.size() >= 2 && body.front() == '[' && body.back() == ']')
        body = body.substr(1, body.size() - 2);
    std::vector<std::string> items;
    std::string piece;
    for (auto it = unicode::code_points(body).begin(); it != std::default_sentinel; ++it) {
        char32_t c = *it;
        // Malformed bytes are not tested as white space; they go into the piece as they stand.
        bool cut = c == U',' || c == U';' || (it.valid() && unicode::is_white_space(c));
        if (cut) {
            // In "a, b" the comma stores "a" and the blank then finds an empty piece, so no empty
            // item appears. The clear() puts the moved-from string back into a known state.
            if (!piece.empty()) items.push_back(std::move(piece));
            piece.clear();
        } else {
            piece.append(body.substr(it.offset(), it.length()));
        }
    }
    if (!piece.empty()) items.push_back(std::move(piece));
    return items;
}

bool matrix_brackets_balance(std::string_view text) {
    if (!unicode::trim_white_space(text).starts_with("[[")) return true;
    long depth = 0;
    for (const char c : text) {
        if (c == '[') ++depth;
        // Failing at once matters: "[[1]]][" has three of each bracket and would end at depth 0,
        // although its third "]" closes nothing.
        if (c == ']' && --depth < 0) return false;
    }
    return depth == 0;
}

std::vector<std::string> split_matrix_text(std::string_view text) {
    std::string_view body = unicode::trim_white_space(text);
    std::vector<std::string> rows;
    auto keep = [&rows](std::string_view row) {
        if (!is_blank_text(row)) rows.emplace_back(row);
    };
    if (body.starts_with("[[")) {
        // Stripping both ends turns "[[1, 2], [3, 4]]" into "1, 2], [3, 4", so only the brackets
        // between rows are left to find. A text made of brackets alone, such as "[[]]", gives no
        // rows.
        std::size_t first = body.find_first_not_of("[]");
        if (first == std::string_view::npos) return rows;
        std::size_t last = body.find_last_not_of("[]");
        body = body.substr(first, last - first + 1);
        std::size_t row_start = 0;
        for (std::size_t i = 0; i < body.size(); ++i) {
            // Inside the brackets ";" ends a row as it does without them.
            if (body[i] == ';') {
                keep(body.substr(row_start, i - row_start));
                row_start = i + 1;
                continue;
            }
            if (body[i] != ']') continue;
            // A "]" that ends no row stays in the row's text. When it does end one, the jump also
            // passes a ";" in between, so "]; [" cuts once.
            if (std::optional<std::size_t> next = row_break_end(body, i)) {
                keep(body.substr(row_start, i - row_start));
                row_start = *next;
                // The loop's own increment then lands on the first byte after the "[".
                i = *next - 1;
            }
        }
        keep(body.substr(row_start));
        return rows;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t cut = body.find(';', start);
        // With no further ";" the length is npos, which makes substr take the rest as the last
        // row.
        keep(body.substr(start, cut == std::string_view::npos ? cut : cut - start));
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    return rows;
}

std::vector<GivenValue> text_characters(std::string_view text) {
    std::vector<GivenValue> items;
    // Slices the original bytes instead of encoding the code point again, so each item holds
    // exactly what the text held.
    for (auto it = unicode::code_points(text).begin(); it != std::default_sentinel; ++it)
        items.push_back(GivenValue::text(std::string(text.substr(it.offset(), it.length()))));
    return items;
}

std::optional<std::vector<GivenValue>> given_list_items(const GivenValue& value) {
    const json::Value* json = value.as_json();
    if (!json) return std::nullopt;
    std::vector<GivenValue> items;
    if (const json::Array* array = json->as_array()) {
        items.reserve(array->size());
        for (const json::Value& item : *array)
            items.push_back(json_to_input(item));
        return items;
    }
    // Only the keys are taken, and they stay Texts even when they look like numbers: {"1": 2}
    // gives the Text "1". An empty object or array gives an empty list, which is different from
    // nothing.
    if (const json::Object* object = json->as_object()) {
        items.reserve(object->size());
        for (const json::Member& member : *object)
            items.push_back(GivenValue::text(member.key));
        return items;
    }
    return std::nullopt;
}

std::optional<std::vector<GivenValue>> given_sequence_items(const GivenValue& value) {
    if (const std::string* text = value.as_text()) return text_characters(*text);
    // A JSON string held whole must be caught here, because given_list_items gives nothing for it.
    if (const json::Value* json = value.as_json(); json && json->as_string())
        return text_characters(*json->as_string());
    return given_list_items(value);
}

}  // namespace ko::coerce
