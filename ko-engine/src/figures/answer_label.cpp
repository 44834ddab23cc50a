#include "figures/answer_label.h"

#include <algorithm>

#include "figures/answer_readers.h"
#include "figures/text_measure.h"
#include "figures/value_texts.h"
#include "pyfmt/format_sig.h"
#include "unicode/utf8.h"

namespace ko::figures {

namespace {

constexpr std::size_t TOP_LABEL_LENGTH = 46;
constexpr double TOP_LABEL_SIZE = 15.0;
constexpr double TOP_LABEL_CHARACTER = 0.602 * TOP_LABEL_SIZE;
constexpr std::string_view LABEL_SEPARATOR = ";  ";
constexpr const char* ELLIPSIS = "...";
constexpr std::string_view ROUNDED = "\u2248";

std::size_t length(std::string_view text) {
    return unicode::count_code_points(text);
}

std::string joined(const std::string& first, const std::string& second) {
    return first.empty() ? second : first + std::string(LABEL_SEPARATOR) + second;
}

// The label is drawn from x 96 in 15 px monospace, 9.03 px a character: 46
// characters reach the view box's edge. A value cut there would misstate it,
// so whole "name = value" pairs are dropped from the end instead, "..." telling
// that more follow.
std::string fitted_label(const std::string& label) {
    if (length(label) <= TOP_LABEL_LENGTH) return label;
    std::string kept;
    for (std::size_t start = 0; start < label.size();) {
        const std::size_t end = std::min(label.find(LABEL_SEPARATOR, start), label.size());
        const std::string more = joined(kept, label.substr(start, end - start));
        if (length(joined(more, ELLIPSIS)) > TOP_LABEL_LENGTH) break;
        kept = more;
        start = end + LABEL_SEPARATOR.size();
    }
    if (!kept.empty()) return joined(kept, ELLIPSIS);
    // The first pair alone; when even it is too long, its name is cut and
    // its value kept.
    const std::string first = label.substr(0, label.find(LABEL_SEPARATOR));
    std::size_t equals = first.find(" = ");
    if (equals == std::string::npos) equals = first.find(" \u2248 ");
    if (length(first) <= TOP_LABEL_LENGTH || equals == std::string::npos)
        return cut_text(first, TOP_LABEL_LENGTH);
    const std::string value = first.substr(equals);
    if (length(value) + 3 >= TOP_LABEL_LENGTH) return cut_text(first, TOP_LABEL_LENGTH);
    const double room = TOP_LABEL_CHARACTER * static_cast<double>(TOP_LABEL_LENGTH - length(value));
    const std::string name = first.substr(0, equals);
    return fit_between_words(name, TextFace::monospace, TOP_LABEL_SIZE, room)
               .value_or(cut_text(name, TOP_LABEL_LENGTH - length(value))) +
           value;
}

}  // namespace

std::string answer_label(const std::vector<AnswerRow>& rows, const std::string& primary,
                         const std::vector<OutputRef>& plotted,
                         const std::vector<WrittenValue>& written) {
    const auto value_label = [&](const AnswerRow& row) -> std::optional<std::string> {
        const auto own = std::find_if(written.begin(), written.end(),
                                      [&](const WrittenValue& w) { return w.first == row.name; });
        if (own == written.end() || !finite_number(row.value)) return row_value_label(row);
        const bool unit = !row.unit.empty() && row.unit != "1";
        const std::string& text = own->second;
        const bool rounded = text.starts_with(ROUNDED);
        return row.name + (rounded ? " \u2248 " + text.substr(ROUNDED.size()) : " = " + text) +
               (unit ? " " + row.unit : "");
    };
    const AnswerRow* labelled = nullptr;
    for (const AnswerRow& row : rows) {
        if (row.name != primary || !value_label(row)) continue;
        labelled = &row;
        break;
    }
    if (!labelled && !plotted.empty() && !plotted.front().index) {
        for (const AnswerRow& row : rows) {
            if (row.name != plotted.front().output_name) continue;
            labelled = &row;
            break;
        }
    }
    if (!labelled) labelled = &rows.front();
    std::string label = value_label(*labelled).value_or("");

    auto append_others = [&] {
        for (const AnswerRow& row : rows) {
            if (length(label) >= 35) break;
            if (row.name == labelled->name) continue;
            auto other = value_label(row);
            if (other && length(label) + length(*other) <= 55) label = joined(label, *other);
        }
    };
    if (finite_number(labelled->value)) {
        append_others();
    } else {
        const AnswerRow* number = nullptr;
        for (const AnswerRow& row : rows) {
            if (row.name == labelled->name || !finite_number(row.value)) continue;
            number = &row;
            break;
        }
        if (!number) {
            append_others();
        } else {
            const std::string other = *value_label(*number);
            // The short numeric label goes first when both would not fit the width.
            const std::string both = joined(label, other);
            label = label.empty() || length(both) <= TOP_LABEL_LENGTH ? both : joined(other, label);
        }
    }
    return fitted_label(label);
}

std::string written_value(double x, unsigned axis_digits) {
    std::string label = label_number(x);
    std::string axis = pyfmt::format_sig(x, axis_digits);
    return significant_digits(axis) > significant_digits(label) ? axis : label;
}

}  // namespace ko::figures
