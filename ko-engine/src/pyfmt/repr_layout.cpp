/*
 * Assembles Python-style representations by wrapping brackets, separators and fixed labels around
 * texts. Container functions insert item texts exactly as given, so quoting must already be done;
 * pattern_repr and match_repr quote their raw text themselves through string_repr.
 */
#include "pyfmt/repr_layout.h"

#include "pyfmt/float_repr.h"
#include "pyfmt/string_repr.h"
#include "unicode/utf8.h"

namespace ko::pyfmt {

namespace {

void append_joined(std::string& out, std::span<const std::string> items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ", ";
        out += items[i];
    }
}

}  // namespace

std::string list_repr(std::span<const std::string> items) {
    std::string out = "[";
    append_joined(out, items);
    out += ']';
    return out;
}

std::string tuple_repr(std::span<const std::string> items) {
    std::string out = "(";
    append_joined(out, items);
    // Without the trailing comma a single item would read as a parenthesised expression: "(a,)"
    // against "(a)".
    if (items.size() == 1) out += ',';
    out += ')';
    return out;
}

std::string set_repr(std::span<const std::string> items) {
    // Empty braces would be the text of an empty dict, so the empty set needs its own form.
    if (items.empty()) return "set()";
    std::string out = "{";
    append_joined(out, items);
    out += '}';
    return out;
}

std::string dict_repr(std::span<const std::pair<std::string, std::string>> entries) {
    std::string out = "{";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += ", ";
        out += entries[i].first;
        out += ": ";
        out += entries[i].second;
    }
    out += '}';
    return out;
}

std::string pattern_repr(std::string_view pattern) {
    return "re.compile(" + string_repr(pattern) + ")";
}

std::string match_repr(std::string_view subject, std::size_t start, std::size_t end) {
    // Offsets must satisfy start <= end and start <= subject.size(): substr throws on a start past
    // the end. Counting the prefix and then the match avoids walking the prefix twice. For "éb"
    // with bytes [2, 3) the span is (1, 2).
    const std::size_t char_start = unicode::count_code_points(subject.substr(0, start));
    const std::size_t char_end =
        char_start + unicode::count_code_points(subject.substr(start, end - start));
    return "<re.Match object; span=(" + std::to_string(char_start) + ", " +
           std::to_string(char_end) +
           "), match=" + string_repr(subject.substr(start, end - start)) + ">";
}

std::string mpf_repr(double nearest) {
    return "mpf('" + float_repr(nearest) + "')";
}

std::string poly_repr(std::string_view expression, std::string_view generator) {
    std::string out = "Poly(";
    out += expression;
    out += ", ";
    out += generator;
    out += ", domain='QQ')";
    return out;
}

}  // namespace ko::pyfmt
