#include "figures/answer_label.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "figures/answer_readers.h"
#include "figures/text_measure.h"
#include "figures/value_texts.h"
#include "pyfmt/format_sig.h"
#include "unicode/utf8.h"

namespace ko::figures {

namespace {

constexpr double TOP_LABEL_LENGTH = 46.0;
constexpr double TOP_LABEL_SIZE = 15.0;
constexpr double TOP_LABEL_CHARACTER = 0.602 * TOP_LABEL_SIZE;
constexpr std::string_view LABEL_SEPARATOR = ";  ";
constexpr const char* ELLIPSIS = "...";
constexpr std::string_view ROUNDED = "\u2248";

// A text's length in the label's character cells, measured as drawn: one an
// ASCII character, more a glyph drawn from a wider face or as a code box.
double length(std::string_view text) {
    // Rounded so that n ASCII characters measure n exactly.
    const double cells =
        text_width(text, TextFace::monospace, TOP_LABEL_SIZE) / TOP_LABEL_CHARACTER;
    return std::round(cells * 1e6) / 1e6;
}

// The text cut to at most `room` cells, "..." ending it where it is cut.
std::string cut_to(std::string_view text, double room) {
    if (length(text) <= room) return std::string(text);
    for (std::size_t n = unicode::count_code_points(text); n > 0; --n) {
        std::string cut = cut_text(text, n);
        if (length(cut) <= room) return cut;
    }
    return {};
}

std::string joined(const std::string& first, const std::string& second) {
    return first.empty() ? second : first + std::string(LABEL_SEPARATOR) + second;
}

// The first pair in `room` characters: whole, or its name cut between words
// and its value kept; nothing when even the value leaves no room for a name.
std::optional<std::string> fitted_pair(const std::string& first, double room) {
    if (length(first) <= room) return first;
    std::size_t equals = first.find(" = ");
    if (equals == std::string::npos) equals = first.find(" \u2248 ");
    if (equals == std::string::npos) return std::nullopt;
    const std::string value = first.substr(equals);
    if (length(value) + 3 >= room) return std::nullopt;
    const double width = TOP_LABEL_CHARACTER * (room - length(value));
    const std::string name = first.substr(0, equals);
    return fit_between_words(name, TextFace::monospace, TOP_LABEL_SIZE, width)
               .value_or(cut_to(name, room - length(value))) +
           value;
}

// The label is drawn from x 96 in 15 px monospace, 9.03 px a character: 46
// characters reach the view box's edge, fewer where glyphs are drawn wider.
// A value cut there would misstate it, so whole "name = value" pairs are
// dropped from the end instead, "..." telling that more follow; `more` says
// that some already are.
std::string fitted_label(const std::string& label, bool more) {
    if (!more && length(label) <= TOP_LABEL_LENGTH) return label;
    std::string kept;
    for (std::size_t start = 0; start < label.size();) {
        const std::size_t end = std::min(label.find(LABEL_SEPARATOR, start), label.size());
        const std::string longer = joined(kept, label.substr(start, end - start));
        if (length(joined(longer, ELLIPSIS)) > TOP_LABEL_LENGTH) break;
        kept = longer;
        start = end + LABEL_SEPARATOR.size();
    }
    if (!kept.empty()) return joined(kept, ELLIPSIS);
    // The first pair alone; its name is cut to leave room for "...", and
    // where even that would not do, the "..." gives way to the value.
    const std::string first = label.substr(0, label.find(LABEL_SEPARATOR));
    if (!more && first == label)
        return fitted_pair(first, TOP_LABEL_LENGTH).value_or(cut_to(first, TOP_LABEL_LENGTH));
    const double room = TOP_LABEL_LENGTH - length(LABEL_SEPARATOR) - length(ELLIPSIS);
    if (auto pair = fitted_pair(first, room)) return joined(*pair, ELLIPSIS);
    return fitted_pair(first, TOP_LABEL_LENGTH).value_or(cut_to(first, TOP_LABEL_LENGTH));
}

std::string bare(const std::string& text) {
    return text.starts_with(ROUNDED) ? text.substr(ROUNDED.size()) : text;
}

// The numbers the label may write: whole outputs and a list's leading entries.
constexpr std::size_t LISTED_ENTRIES = 4;

std::vector<double> label_numbers(const std::vector<AnswerRow>& rows) {
    std::vector<double> numbers;
    for (const AnswerRow& row : rows) {
        if (auto x = finite_number(row.value)) numbers.push_back(*x);
        const json::Array* items = row.value.as_array();
        if (!items || items->empty() || items->size() > 400) continue;
        if (auto entries = read_number_list(*items))
            for (std::size_t i = 0; i < entries->size() && i < LISTED_ENTRIES; ++i)
                numbers.push_back((*entries)[i]);
    }
    return numbers;
}

// The text of each number the label may write: the figure's where it writes
// the value (its most digits where it writes several), else `label_number`'s
// with more digits while it reads as the text of another value.
std::vector<WrittenValue> label_texts(const std::vector<AnswerRow>& rows,
                                      const std::vector<WrittenValue>& written) {
    std::vector<WrittenValue> texts;
    std::vector<bool> own;
    for (double v : label_numbers(rows)) {
        if (std::any_of(texts.begin(), texts.end(),
                        [&](const WrittenValue& w) { return w.value == v; }))
            continue;
        const WrittenValue* figure = nullptr;
        for (const WrittenValue& w : written)
            if (w.value == v && (!figure || significant_digits(bare(w.text)) >
                                                significant_digits(bare(figure->text))))
                figure = &w;
        texts.push_back({v, figure ? figure->text : label_number(v)});
        own.push_back(!figure);
    }
    const auto taken = [&](const WrittenValue& mine) {
        const auto other = [&](const WrittenValue& w) {
            return w.value != mine.value && bare(w.text) == bare(mine.text);
        };
        return std::any_of(texts.begin(), texts.end(), other) ||
               std::any_of(written.begin(), written.end(), other);
    };
    for (unsigned digits = 5; digits <= 17; ++digits) {
        std::vector<std::size_t> alike;
        for (std::size_t k = 0; k < texts.size(); ++k)
            if (own[k] && taken(texts[k])) alike.push_back(k);
        if (alike.empty()) break;
        for (std::size_t k : alike)
            if (significant_digits(texts[k].text) < digits)
                texts[k].text = pyfmt::format_sig(texts[k].value, digits);
    }
    return texts;
}

// The label of the rows with each number written as `texts` gives it.
std::string label_with(const std::vector<AnswerRow>& rows, const std::string& primary,
                       const std::vector<OutputRef>& plotted,
                       const std::vector<WrittenValue>& texts) {
    const auto text_of = [&](double v) {
        for (const WrittenValue& w : texts)
            if (w.value == v) return w.text;
        return label_number(v);
    };
    const auto value_label = [&](const AnswerRow& row) -> std::optional<std::string> {
        const std::string unit = row.unit.empty() || row.unit == "1" ? "" : " " + row.unit;
        if (auto x = finite_number(row.value)) {
            const std::string text = text_of(*x);
            const bool rounded = text.starts_with(ROUNDED);
            return row.name + (rounded ? " \u2248 " + bare(text) : " = " + text) + unit;
        }
        const json::Array* items = row.value.as_array();
        if (!items || items->empty() || items->size() > 400) return row_value_label(row);
        const auto entries = read_number_list(*items);
        if (!entries) return row_value_label(row);
        std::string label = row.name + " = [";
        for (std::size_t i = 0; i < entries->size() && i < LISTED_ENTRIES; ++i)
            label += (i ? ", " : "") + text_of((*entries)[i]);
        if (entries->size() > LISTED_ENTRIES) label += ", ...";
        return label + "]" + unit;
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
    bool left_out = false;  // an output with a value to write is not in the label
    // An output the label cannot write (a list too long, a text too wide) is
    // left out as much as one that finds no room: the reader is told so.
    const auto has_value = [](const AnswerRow& row) {
        return !row.value.is_null() && !row.value.as_object();
    };

    auto append_others = [&] {
        for (const AnswerRow& row : rows) {
            if (row.name == labelled->name) continue;
            auto other = value_label(row);
            if (!other) {
                left_out = left_out || has_value(row);
                continue;
            }
            if (length(label) < 35 && length(label) + length(*other) <= 55)
                label = joined(label, *other);
            else
                left_out = true;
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
            for (const AnswerRow& row : rows)
                if (&row != labelled && &row != number && has_value(row)) left_out = true;
        }
    }
    // "..." says that outputs were left out, after a headline alone as after
    // several pairs.
    return fitted_label(label, left_out && !label.empty());
}

}  // namespace

std::string answer_label(const std::vector<AnswerRow>& rows, const std::string& primary,
                         const std::vector<OutputRef>& plotted,
                         const std::vector<WrittenValue>& written) {
    return label_with(rows, primary, plotted, label_texts(rows, written));
}

std::string label_above(const FigureContext& context, const std::vector<WrittenValue>& written) {
    if (context.rows.empty()) return context.answer_label;
    const std::vector<WrittenValue> texts = label_texts(context.rows, written);
    const bool own = std::all_of(texts.begin(), texts.end(), [](const WrittenValue& w) {
        return w.text == label_number(w.value);
    });
    return own ? context.answer_label
               : label_with(context.rows, context.primary_output, context.plotted_outputs, texts);
}

std::string written_value(const std::vector<AnswerRow>& rows, double x, unsigned axis_digits) {
    std::string label = label_number(x);
    for (const WrittenValue& own : label_texts(rows, {}))
        if (own.value == x) label = own.text;
    std::string axis = pyfmt::format_sig(x, axis_digits);
    return significant_digits(axis) > significant_digits(label) ? axis : label;
}

}  // namespace ko::figures
