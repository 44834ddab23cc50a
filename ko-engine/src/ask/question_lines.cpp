#include "ask/question_lines.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "unicode/char_properties.h"

namespace ko::ask {

namespace {

using Text = std::vector<char32_t>;

bool is_line_break(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\u0085' || c == U'\u2028' || c == U'\u2029' ||
           c == U'\v' || c == U'\f';
}

bool is_blank(char32_t c) { return unicode::is_white_space(c) && !is_line_break(c); }

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The characters of one line, its leading and trailing blanks left out.
struct Line {
    std::size_t first = 0;
    std::size_t end = 0;  // one past the last character
};

Line trimmed(const Text& text, Line line) {
    while (line.first < line.end && is_blank(text[line.first]))
        ++line.first;
    while (line.end > line.first && is_blank(text[line.end - 1]))
        --line.end;
    return line;
}

bool is_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// The length of the bullet or number mark that opens the line and the blank
// after it, or 0: "- ", "+ ", "* ", "• ", "1. ", "2) ", "(3) ", "[4] ", "a) ",
// "(b) ".
std::size_t bullet_length(const Text& text, const Line& line) {
    static constexpr std::u32string_view BULLETS =
        U"-+*\u2022\u2023\u25E6\u2043\u2013\u2014\u25AA\u25AB\u25CF\u25A0";
    const std::size_t n = line.end - line.first;
    if (n == 0) return 0;  // an empty line, perhaps the text's last
    const auto blank_at = [&](std::size_t k) { return k < n && is_blank(text[line.first + k]); };
    if (n >= 2 && BULLETS.find(text[line.first]) != std::u32string_view::npos && blank_at(1)) {
        std::size_t k = 1;
        while (blank_at(k))
            ++k;
        return k;
    }
    const char32_t opening = text[line.first];
    const std::size_t from = opening == U'(' || opening == U'[' ? 1 : 0;
    std::size_t digits = from;
    while (digits < n && digits < from + 3 && is_digit(text[line.first + digits]))
        ++digits;
    // One letter numbers a line as a digit does, but a lone letter before a
    // stop could be an initial, so it needs a bracket.
    const bool letter = digits == from && digits < n && is_letter(text[line.first + digits]);
    if (letter) ++digits;
    if (digits == from || digits + 1 >= n) return 0;
    const char32_t mark = text[line.first + digits];
    const char32_t closing = opening == U'[' ? U']' : U')';
    const bool closes = from == 1 ? mark == closing : mark == U')' || (mark == U'.' && !letter);
    if (!closes || !blank_at(digits + 1)) return 0;
    std::size_t k = digits + 1;
    while (blank_at(k))
        ++k;
    return k;
}

// A table row opens and closes with "|", or parts its cells with a "|" that
// blanks stand around ("name | value"); its rule row holds only "|", "-",
// ":" and blanks.
bool is_table_row(const Text& text, const Line& line) {
    if (line.end == line.first) return false;
    if (text[line.first] == U'|') return true;
    for (std::size_t k = line.first + 1; k + 1 < line.end; ++k)
        if (text[k] == U'|' && is_blank(text[k - 1]) && is_blank(text[k + 1])) return true;
    return false;
}

bool is_rule_row(const Text& text, const Line& line) {
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(line.first),
                       text.begin() + static_cast<std::ptrdiff_t>(line.end), [](char32_t c) {
                           return c == U'|' || c == U'-' || c == U':' || c == U'+' ||
                                  is_blank(c) || c == U'\u2013' || c == U'\u2014';
                       });
}

void append(std::vector<LaidOutChar>& out, const Text& text, std::size_t first, std::size_t end) {
    for (std::size_t k = first; k < end; ++k)
        out.push_back({text[k], true});
}

// The cells of a row, in order: split at every "|" of a markdown row, or at
// every run of blanks holding a tab in a row pasted from a spreadsheet
// ("shape<TAB>2"); a line of one cell is no row.
std::vector<Line> row_cells(const Text& text, const Line& line, bool barred) {
    std::vector<Line> cells;
    const auto push = [&](Line cell) {
        cell = trimmed(text, cell);
        if (cell.end > cell.first) cells.push_back(cell);
    };
    std::size_t start = line.first;
    for (std::size_t k = line.first; k < line.end;) {
        if (barred ? text[k] == U'|' : is_blank(text[k])) {
            std::size_t run = k;
            bool tab = false;
            while (run < line.end && (barred ? run == k : is_blank(text[run]))) {
                tab = tab || text[run] == U'\t';
                ++run;
            }
            if (barred || tab) {
                push({start, k});
                start = run;
            }
            k = run;
        } else {
            ++k;
        }
    }
    push({start, line.end});
    return cells;
}

// A row's cells as "name: value"; further cells follow with a space. A name
// cell that carries its own mark ("demand:") keeps it alone.
void append_row(std::vector<LaidOutChar>& out, const Text& text, const std::vector<Line>& cells) {
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        const char32_t mark = cell == 1 ? text[cells[0].end - 1] : 0;
        if (cell == 1 && mark != U':' && mark != U'=') out.push_back({U':', false});
        if (cell > 0) out.push_back({U' ', false});
        append(out, text, cells[cell].first, cells[cell].end);
    }
}

// The last character laid out that is no blank, or 0.
char32_t last_char(const std::vector<LaidOutChar>& out) {
    for (auto it = out.rbegin(); it != out.rend(); ++it)
        if (!is_blank(it->c)) return it->c;
    return 0;
}

// Whether a line break after a line ending in `c` closes a clause that no
// mark closes: after a value's end ("10000", "25%", "[1, 2]"), or anywhere
// between lines of a list or a table, whose lines are items of their own.
bool break_closes(char32_t c, bool items) {
    if (c == 0 || std::u32string_view(U".;?!:,").contains(c)) return false;
    return items || is_digit(c) || std::u32string_view(U"%)]}\"'").contains(c);
}

// A line quoted from an earlier message ("> demand was 500?"), as a reply
// quotes it: what it states is that message's, not this question's.
bool is_quoted(const Text& text, const Line& line) {
    return line.end > line.first && text[line.first] == U'>';
}

}  // namespace

std::vector<LaidOutChar> lay_out_lines(const Text& text) {
    std::vector<LaidOutChar> out;
    out.reserve(text.size() + 8);
    if (std::ranges::none_of(text, is_line_break)) {
        append(out, text, 0, text.size());
        return out;
    }
    // Quoted lines are left out where the question also writes lines of its own.
    bool own_line = false;
    for (std::size_t first = 0; first <= text.size() && !own_line;) {
        std::size_t end = first;
        while (end < text.size() && !is_line_break(text[end]))
            ++end;
        const Line line = trimmed(text, {first, end});
        own_line = line.end > line.first && !is_quoted(text, line);
        first = end + 1;
    }
    bool open = false;    // a line was laid out before this one
    bool listed = false;  // that line was an item of a list or a table row
    for (std::size_t first = 0; first <= text.size();) {
        std::size_t end = first;
        while (end < text.size() && !is_line_break(text[end]))
            ++end;
        const Line line = trimmed(text, {first, end});
        if (own_line && is_quoted(text, line)) {
            first = end + 1;
            continue;
        }
        const bool barred = is_table_row(text, line);
        const std::size_t bullet = barred ? 0 : bullet_length(text, line);
        const std::vector<Line> cells = row_cells(text, {line.first + bullet, line.end}, barred);
        const bool row = barred || cells.size() >= 2;
        if (line.end > line.first && !(barred && is_rule_row(text, line))) {
            const bool item = row || bullet > 0;
            if (open) {
                if (break_closes(last_char(out), item || listed)) out.push_back({U';', false});
                out.push_back({U' ', false});
            }
            if (row)
                append_row(out, text, cells);
            else
                append(out, text, line.first + bullet, line.end);
            open = true;
            listed = item;
        }
        first = end + 1;
    }
    return out;
}

}  // namespace ko::ask
