#include "ask/question_tokens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "ask/neighbour_words.h"
#include "ask/question_lines.h"
#include "num/decimal_text.h"
#include "unicode/case_mapping.h"
#include "unicode/char_properties.h"
#include "unicode/utf8.h"

namespace ko::ask {

namespace {

// An invisible character is quoted by its code point, never raw.
void append_visible(std::string& text, char32_t c) {
    if (unicode::is_invisible(c))
        text += fmt::format("<U+{:04X}>", static_cast<std::uint32_t>(c));
    else
        unicode::append_utf8(text, c);
}

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

using Chars = std::vector<char32_t>;

bool is_digit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// Pass 1: the first 2000 characters with the typographic ones folded, and
// beside each folded character the one typed (0 for the second character of
// a fold into two).
struct FoldedText {
    Chars chars;
    Chars typed;
};

// A direction override, embedding or isolate (U+202A to U+202E, U+2066 to
// U+2069) shows the characters after it in another order: "0021" inside a
// right-to-left override is displayed as 1200. Its mark stays in the text
// wherever a digit lies between it and the mark that ends it (or the end of
// the text), so that a number displayed otherwise than typed is never read.
bool is_direction_control(char32_t c) {
    return (c >= U'\u202A' && c <= U'\u202E') || (c >= U'\u2066' && c <= U'\u2069');
}

bool is_direction_end(char32_t c) { return c == U'\u202C' || c == U'\u2069'; }

std::vector<bool> direction_marks_kept(const std::vector<LaidOutChar>& text) {
    std::vector<bool> kept(text.size(), false);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!is_direction_control(text[at].c) || is_direction_end(text[at].c)) continue;
        std::size_t end = at + 1;
        bool digit = false;
        while (end < text.size() && !is_direction_end(text[end].c)) {
            digit = digit || unicode::is_decimal_digit(text[end].c);
            ++end;
        }
        if (!digit) continue;
        kept[at] = true;
        if (end < text.size()) kept[end] = true;
    }
    return kept;
}

bool is_ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// "p.a.": single letters joined by points that spell a time word are that
// word, so "6 p.a." reads as "6 pa." does. The points between the letters
// are marked to leave out; a point after the last letter stays, since it
// may close the sentence too.
std::vector<bool> abbreviation_points(const std::vector<LaidOutChar>& text) {
    std::vector<bool> dropped(text.size(), false);
    const auto letter_at = [&](std::size_t k) { return k < text.size() && is_ascii_letter(text[k].c); };
    const auto point_at = [&](std::size_t k) { return k < text.size() && text[k].c == U'.'; };
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!letter_at(at) || (at > 0 && (letter_at(at - 1) || is_digit(text[at - 1].c) ||
                                          text[at - 1].c == U'.')))
            continue;
        std::size_t end = at;  // one past the last letter
        std::string letters;
        while (letter_at(end) && !letter_at(end + 1) && (end == at || point_at(end - 1))) {
            letters.push_back(static_cast<char>(text[end].c | 0x20));
            if (!point_at(end + 1) || !letter_at(end + 2)) {
                ++end;
                break;
            }
            end += 2;
        }
        if (letters.size() < 2 || letter_at(end) || is_digit(end < text.size() ? text[end].c : 0) ||
            time_basis(letters).empty())
            continue;
        for (std::size_t k = at + 1; k + 1 < end; k += 2)
            dropped[k] = true;
        at = end;
    }
    return dropped;
}

// A plain ASCII text of one line (the model's names and most questions) has
// nothing to fold or lay out: only the points inside an abbreviation drop.
// Spares the index build the general passes on thousands of names.
bool is_plain_line(std::string_view text) {
    return text.size() <= MAX_QUESTION_CHARS && std::ranges::all_of(text, [](char c) {
               return static_cast<unsigned char>(c) < 0x80 && c != '\n' && c != '\r' &&
                      c != '\v' && c != '\f';
           });
}

FoldedText plain_line_folded(std::string_view text) {
    FoldedText folded;
    folded.chars.assign(text.begin(), text.end());
    if (text.find('.') != std::string_view::npos) {
        std::vector<LaidOutChar> laid_out;
        laid_out.reserve(text.size());
        for (char c : text)
            laid_out.push_back({static_cast<char32_t>(c), true});
        const std::vector<bool> abbreviated = abbreviation_points(laid_out);
        std::size_t kept = 0;
        for (std::size_t at = 0; at < laid_out.size(); ++at)
            if (!abbreviated[at]) folded.chars[kept++] = laid_out[at].c;
        folded.chars.resize(kept);
    }
    folded.typed = folded.chars;
    return folded;
}

FoldedText fold_characters(std::string_view text) {
    if (is_plain_line(text)) return plain_line_folded(text);
    FoldedText folded;
    Chars& out = folded.chars;
    Chars given;
    given.reserve(std::min(text.size(), MAX_QUESTION_CHARS));
    for (char32_t c : unicode::code_points(text)) {
        if (given.size() == MAX_QUESTION_CHARS) break;
        given.push_back(c);
    }
    const std::vector<LaidOutChar> laid_out = lay_out_lines(given);
    const std::vector<bool> direction_kept = direction_marks_kept(laid_out);
    const std::vector<bool> abbreviated = abbreviation_points(laid_out);
    // Folds write at most two characters for one; reserving spares the
    // model's thousands of short names a run of regrowths each.
    out.reserve(laid_out.size() + 8);
    folded.typed.reserve(laid_out.size() + 8);
    for (std::size_t at = 0; at < laid_out.size(); ++at) {
        const char32_t c = laid_out[at].c;
        if (abbreviated[at]) continue;
        // An invisible format character (a zero-width space, a byte-order
        // mark, a direction mark) is no part of the text, except between two
        // digits, where it stays a mark of its own that leaves the number
        // unread, and a direction control around digits.
        if (unicode::is_format(c) && !direction_kept[at]) {
            const bool between_digits = !out.empty() && is_digit(out.back()) &&
                                        at + 1 < laid_out.size() && is_digit(laid_out[at + 1].c);
            if (!between_digits) continue;
        }
        switch (c) {
            case U'\u00A0':
                out.push_back(U' ');
                break;
            case U'\u00B7':
            case U'\u00D7':
            case U'\u22C5':
                out.push_back(U'*');
                break;
            case U'\u2212':
            case U'\u2013':
            case U'\u2014':
                out.push_back(U'-');
                break;
            case U'\u2018':
            case U'\u2019':
                out.push_back(U'\'');
                break;
            case U'\u201C':
            case U'\u201D':
                out.push_back(U'"');
                break;
            case U'\u2264':
                out.push_back(U'<');
                out.push_back(U'=');
                break;
            case U'\u2265':
                out.push_back(U'>');
                out.push_back(U'=');
                break;
            default:
                out.push_back(c);
        }
        folded.typed.push_back(laid_out[at].typed ? c : 0);
        folded.typed.resize(out.size(), 0);
    }
    return folded;
}

bool is_letter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           (c >= 0xAA && unicode::is_alphabetic(c));
}

std::string utf8_of(const Chars& chars, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i)
        unicode::append_utf8(out, chars[i]);
    return out;
}

// The scan of pass 2 over the folded characters.
class Scanner {
  public:
    explicit Scanner(FoldedText text) : c_(std::move(text.chars)), typed_(std::move(text.typed)) {}

    QuestionTokens run() {
        while (at_ < c_.size() && tokens_.size() < MAX_QUESTION_TOKENS) {
            if (unicode::is_white_space(c_[at_])) {
                ++at_;
                continue;
            }
            spaced_ = at_ == 0 || unicode::is_white_space(c_[at_ - 1]);
            scan_token();
        }
        return std::move(tokens_);
    }

  private:
    [[nodiscard]] char32_t peek(std::size_t i) const { return i < c_.size() ? c_[i] : U'\0'; }

    void scan_token() {
        const char32_t c = c_[at_];
        if (c == U'(' && parenthesised_list()) return;
        if (c == U'[' && bracketed_list()) return;
        if (number_starts_here()) return number();
        if (is_letter(c) || c == U'_') return word();
        symbol();
    }

    // The token of the characters from at_ to `end`.
    void push(TokenKind kind, std::size_t end, std::string text, std::string lower,
              double value = NOT_A_NUMBER) {
        std::string written;
        for (std::size_t i = at_; i < end && i < typed_.size(); ++i) {
            if (typed_[i] == 0) continue;
            if (typed_[i] < 0x80) {  // ASCII is written as it is
                written.push_back(static_cast<char>(typed_[i]));
                continue;
            }
            append_visible(written, typed_[i]);
        }
        tokens_.push_back(QuestionToken{std::move(lower), std::move(text), value, spaced_, kind,
                                        std::move(written)});
    }

    // "(" up to the first ")" before any other "(", holding 2 to 2000
    // comma-separated numbers: one List token written "(a, b, c)".
    bool parenthesised_list() {
        std::size_t close = at_ + 1;
        while (close < c_.size() && c_[close] != U'(' && c_[close] != U')')
            ++close;
        if (close >= c_.size() || c_[close] != U')') return false;
        std::vector<std::string> pieces;
        std::size_t start = at_ + 1;
        for (std::size_t i = at_ + 1; i <= close; ++i) {
            if (i < close && c_[i] != U',') continue;
            std::size_t a = start, b = i;
            while (a < b && unicode::is_white_space(c_[a]))
                ++a;
            while (b > a && unicode::is_white_space(c_[b - 1]))
                --b;
            if (!number_piece(a, b)) return false;
            pieces.push_back(utf8_of(c_, a, b));
            if (pieces.size() > 2000) return false;
            start = i + 1;
        }
        if (pieces.size() < 2) return false;
        std::string text = "(";
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0) text += ", ";
            text += pieces[i];
        }
        text += ")";
        push(TokenKind::List, close + 1, text, text);
        at_ = close + 1;
        return true;
    }

    // A piece of a parenthesised list: digits and "+-.eE" only, at least one
    // digit, and the whole of it a decimal literal.
    [[nodiscard]] bool number_piece(std::size_t a, std::size_t b) const {
        if (a == b) return false;
        bool digit = false;
        for (std::size_t i = a; i < b; ++i) {
            const char32_t c = c_[i];
            digit = digit || is_digit(c);
            if (!is_digit(c) && c != U'+' && c != U'-' && c != U'.' && c != U'e' && c != U'E')
                return false;
        }
        return digit && num::read_decimal(utf8_of(c_, a, b)).has_value();
    }

    // "[" to its matching "]", nested brackets and white space included.
    bool bracketed_list() {
        std::size_t depth = 0;
        for (std::size_t i = at_; i < c_.size(); ++i) {
            if (c_[i] == U'[') ++depth;
            if (c_[i] == U']' && --depth == 0) {
                std::string text = utf8_of(c_, at_, i + 1);
                std::string lower = unicode::to_lower(text);
                push(TokenKind::List, i + 1, std::move(text), std::move(lower));
                at_ = i + 1;
                return true;
            }
        }
        return false;
    }

    [[nodiscard]] bool digit_or_point_digit(std::size_t i) const {
        return is_digit(peek(i)) || (peek(i) == U'.' && is_digit(peek(i + 1)));
    }

    [[nodiscard]] bool number_starts_here() const {
        const char32_t c = c_[at_];
        if (c == U'+' || c == U'-') {
            if (!digit_or_point_digit(at_ + 1)) return false;
            if (at_ == 0) return true;
            const char32_t before = c_[at_ - 1];
            static constexpr std::u32string_view OPENERS = U"([{,=:;<>";
            return unicode::is_white_space(before) || OPENERS.find(before) != OPENERS.npos;
        }
        return digit_or_point_digit(at_);
    }

    void number() {
        const std::size_t start = at_;
        std::size_t i = at_;
        if (c_[i] == U'+' || c_[i] == U'-') ++i;
        while (is_digit(peek(i)))
            ++i;
        if (peek(i) == U'.' && is_digit(peek(i + 1))) {
            ++i;
            while (is_digit(peek(i)))
                ++i;
        }
        if (peek(i) == U'e' || peek(i) == U'E') {
            std::size_t e = i + 1;
            if (peek(e) == U'+' || peek(e) == U'-') ++e;
            if (is_digit(peek(e))) {
                while (is_digit(peek(e)))
                    ++e;
                // 1e5kg is the number 1 and the word e5kg.
                if (e >= c_.size() || !is_letter(c_[e])) i = e;
            }
        }
        std::string text = utf8_of(c_, start, i);
        const std::optional<double> value = num::read_decimal(text);
        std::string lower = unicode::to_lower(text);
        push(TokenKind::Number, i, std::move(text), std::move(lower), value.value_or(NOT_A_NUMBER));
        at_ = i;
    }

    void word() {
        std::size_t i = at_ + 1;
        for (; i < c_.size(); ++i) {
            const char32_t c = c_[i];
            if (is_letter(c) || is_digit(c) || c == U'_') continue;
            if (c >= 0xB2 && unicode::is_numeric(c)) continue;  // m² is one word
            if ((c == U'-' || c == U'\'') && is_letter(peek(i + 1))) continue;
            break;
        }
        std::string text = utf8_of(c_, at_, i);
        std::string lower = unicode::to_lower(text);
        push(TokenKind::Word, i, std::move(text), std::move(lower));
        at_ = i;
    }

    void symbol() {
        std::string text = utf8_of(c_, at_, at_ + 1);
        std::string lower = unicode::to_lower(text);
        push(TokenKind::Symbol, at_ + 1, std::move(text), std::move(lower));
        ++at_;
    }

    Chars c_;
    Chars typed_;
    std::size_t at_ = 0;
    bool spaced_ = true;
    QuestionTokens tokens_;
};

// The lead-in phrases, tried in this order.
constexpr std::array<std::array<std::string_view, 2>, 19> FILLER_PHRASES = {{
    {"please", ""},    {"can", "you"},       {"could", "you"}, {"what", "is"},
    {"what", "are"},   {"what's", ""},       {"whats", ""},    {"find", ""},
    {"compute", ""},   {"calculate", ""},    {"determine", ""}, {"evaluate", ""},
    {"give", ""},      {"get", ""},          {"obtain", ""},   {"tell", "me"},
    {"work", "out"},   {"me", ""},           {"the", ""},
}};

// The courtesies that may close a question after a comma or a sentence's end.
constexpr std::array<std::array<std::string_view, 2>, 4> CLOSING_PHRASES = {{
    {"thank", "you"}, {"thanks", ""}, {"please", ""}, {"cheers", ""},
}};

bool is_closing_mark(const QuestionToken& token) {
    return token.kind == TokenKind::Symbol &&
           (token.text == "." || token.text == "?" || token.text == "!");
}

// The end of the tokens before a closing courtesy ("..., thanks."), or `end`.
std::size_t before_courtesy(const QuestionTokens& tokens, std::size_t start, std::size_t end) {
    for (const auto& phrase : CLOSING_PHRASES) {
        const std::size_t words = phrase[1].empty() ? 1 : 2;
        if (end < start + words + 2) continue;
        bool match = true;
        for (std::size_t w = 0; w < words && match; ++w) {
            const QuestionToken& t = tokens[end - words + w];
            match = t.kind == TokenKind::Word && t.lower == phrase[w];
        }
        const QuestionToken& mark = tokens[end - words - 1];
        if (match && mark.kind == TokenKind::Symbol && (mark.text == "," || is_closing_mark(mark)))
            return end - words - (mark.text == "," ? 1 : 0);
    }
    return end;
}

}  // namespace

QuestionTokens tokenize_question(std::string_view text) {
    return Scanner(fold_characters(text)).run();
}

std::pair<std::size_t, std::size_t> trim_question(const QuestionTokens& tokens) {
    std::size_t start = 0;
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const auto& phrase : FILLER_PHRASES) {
            const std::size_t words = phrase[1].empty() ? 1 : 2;
            if (words >= tokens.size() - start) continue;
            bool match = true;
            for (std::size_t w = 0; w < words && match; ++w) {
                const QuestionToken& t = tokens[start + w];
                match = t.kind == TokenKind::Word && t.lower == phrase[w];
            }
            if (match) {
                start += words;
                stripped = true;
                break;
            }
        }
    }
    std::size_t end = tokens.size();
    while (end > start && is_closing_mark(tokens[end - 1]))
        --end;
    end = before_courtesy(tokens, start, end);
    while (end > start && is_closing_mark(tokens[end - 1]))
        --end;
    return {start, end};
}

std::string visible_text(std::string_view text) {
    // No ASCII character is invisible.
    if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(text);
    std::string visible;
    for (char32_t c : unicode::code_points(text))
        append_visible(visible, c);
    return visible;
}

}  // namespace ko::ask
