#include "figures/figure_labels.h"

#include <algorithm>

#include "figures/answer_readers.h"
#include "figures/formula_text.h"
#include "figures/value_texts.h"
#include "unicode/case_mapping.h"
#include "unicode/char_properties.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"

namespace ko::figures {

namespace {

// The text with its first character replaced by `mapping`.
std::string replace_first(std::string_view text, const unicode::CharMapping& mapping) {
    const unicode::Decoded first = unicode::decode_utf8(text, 0);
    return mapping.text() + std::string(text.substr(first.length));
}

// The text opens with a formula's symbol, whose case is part of it: a first
// word with a digit, "_", "^" or "(" ("d2 constant", "h(t) = ..."), or one of
// one or two letters standing alone or before an operator or another symbol
// ("b", "a + b (n + h)", "c C_s + C_w L"); "x coordinate" opens with a word.
bool opens_with_symbol(std::string_view text) {
    const std::size_t end = text.find(' ');
    const std::string_view first = text.substr(0, end);
    if (first.find_first_of("0123456789_^(") != std::string_view::npos) return true;
    if (first.size() > 2 || !is_formula_symbol(first)) return false;
    const std::size_t next_start =
        text.find_first_not_of(' ', end == std::string_view::npos ? text.size() : end);
    if (next_start == std::string_view::npos) return true;
    const std::string_view next = text.substr(next_start, text.find(' ', next_start) - next_start);
    return is_formula_operator(next) || is_formula_symbol(next);
}

}  // namespace

std::string capitalize_first(std::string_view text) {
    if (text.empty() || opens_with_symbol(text)) return std::string(text);
    return replace_first(text, unicode::char_to_upper(unicode::decode_utf8(text, 0).code_point));
}

std::string lower_first_word(std::string_view text) {
    const std::string_view rest = unicode::trim_white_space_start(text);
    std::size_t length = 0;
    bool ordinary = true;
    for (auto it = unicode::code_points(rest).begin(); it != std::default_sentinel; ++it) {
        const char32_t c = *it;
        if (unicode::is_white_space(c)) break;
        ordinary = ordinary && (length == 0 ? unicode::is_uppercase(c) : unicode::is_lowercase(c));
        ++length;
    }
    if (!ordinary || length < 2) return std::string(text);
    // The first character of the text is the word's: leading white space is
    // kept as it stands.
    const std::size_t lead = text.size() - rest.size();
    return std::string(text.substr(0, lead)) +
           replace_first(rest, unicode::char_to_lower(unicode::decode_utf8(rest, 0).code_point));
}

std::string strip_unit_suffix(std::string_view text) {
    const std::size_t open = text.rfind(" (");
    if (text.empty() || text.back() != ')' || open == std::string_view::npos)
        return std::string(text);
    // A parenthesis that is part of a formula is no unit: "F / (p - v)",
    // "a + b (n + h)" stay whole, "Lead time (days)" loses "(days)".
    const std::string_view left = text.substr(0, open);
    if (ends_in_operator(left) || holds_formula(text.substr(open + 2, text.size() - open - 3)))
        return std::string(text);
    return std::string(left);
}

std::string output_title(const std::vector<AnswerRow>& rows, const OutputRef& ref) {
    const AnswerRow* row = nullptr;
    for (const AnswerRow& candidate : rows) {
        if (candidate.name != ref.output_name) continue;
        row = &candidate;
        break;
    }
    const std::string& base = row && !row->meaning.empty() ? row->meaning : ref.output_name;
    std::string title = cut_text(capitalize_first(base), 48);
    if (ref.index) title += ", entry " + std::to_string(*ref.index + 1);
    if (row && !row->unit.empty() && row->unit != "1") title += " (" + row->unit + ")";
    return title;
}

std::string axis_title(const SweepAxis& axis) {
    // Cut where it is drawn, by its measure there.
    std::string title = capitalize_first(axis.label);
    if (!axis.display_unit.empty() && axis.display_unit != "1") title += " (" + axis.display_unit + ")";
    return title;
}

std::string axis_name(const SweepAxis& axis) {
    if (axis.number_text) return "the number in " + axis.input_name;
    if (axis.axis_kind == AxisKind::scalar) return axis.input_name;
    if (!axis.matrix_columns) return axis.input_name + "[" + std::to_string(axis.entry_index + 1) + "]";
    const std::size_t columns = std::max<std::size_t>(*axis.matrix_columns, 1);
    return axis.input_name + "[" + std::to_string(axis.entry_index / columns + 1) + "," +
           std::to_string(axis.entry_index % columns + 1) + "]";
}

std::string row_label(const std::vector<AnswerRow>& rows, std::string_view name) {
    for (const AnswerRow& row : rows)
        if (row.name == name) return row.meaning.empty() ? row.name : row.meaning;
    return std::string(name);
}

std::optional<std::string> row_category_text(const std::vector<AnswerRow>& rows,
                                             const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    for (const AnswerRow& row : rows)
        if (row.name == *name) return category_text(row.value);
    return std::nullopt;
}

std::vector<std::string> value_lines(std::span<const std::string> labels,
                                     std::span<const std::optional<double>> values) {
    const std::size_t n = std::min(labels.size(), values.size());
    std::vector<double> present;
    for (std::size_t i = 0; i < n; ++i)
        if (values[i]) present.push_back(*values[i]);
    // The texts bars of these values are written with: two different values never alike.
    const std::vector<std::string> texts = apart_texts(present);
    std::vector<std::string> lines;
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i)
        lines.push_back(labels[i] + ": " + (values[i] ? texts[next++] : std::string("no answer")));
    return lines;
}

std::vector<coerce::GivenInput> with_input_text(const std::vector<coerce::GivenInput>& inputs,
                                                std::string_view name, std::string_view text) {
    std::vector<coerce::GivenInput> copy = inputs;
    for (coerce::GivenInput& input : copy)
        if (input.name == name) input.value = coerce::GivenValue::text(std::string(text));
    return copy;
}

}  // namespace ko::figures
