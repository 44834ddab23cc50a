/*
 * Splits the text of one expression into number, identifier, string and operator tokens, working
 * on decoded code points rather than bytes. The main loop looks at the character under a shared
 * position and picks a reader by it; the reader moves the position past what it took and appends
 * at most one token. A shared bracket depth decides whether a line break is skipped or ends the
 * expression. One failing reader makes the whole run return nothing, so no partial list comes out.
 */
#include "symparse/tokenizer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "unicode/char_properties.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"

namespace ko::symparse {
namespace {

using Chars = std::u32string;

bool is_ascii_digit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool is_ascii_letter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
bool is_quote(char32_t c) {
    return c == U'\'' || c == U'"';
}

bool starts_identifier(char32_t c) {
    return is_ascii_letter(c) || c == U'_' || (c > 0x7F && unicode::is_alphabetic(c));
}
// Numeric characters outside ASCII may continue an identifier but not start one: "x²" is a single
// identifier token, while a lone "²" begins no token and fails the run.
bool continues_identifier(char32_t c) {
    return is_ascii_letter(c) || is_ascii_digit(c) || c == U'_' ||
           (c > 0x7F && (unicode::is_alphabetic(c) || unicode::is_numeric(c)));
}

std::string utf8_of(const Chars& chars, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i)
        unicode::append_utf8(out, chars[i]);
    return out;
}

// String prefixes are at most two bytes, all from "rRbBuUfF".
bool is_string_prefix(const std::string& ident) {
    // The length is in UTF-8 bytes, which is enough because each accepted prefix character is
    // ASCII. The check goes character by character, so order and repeats don't matter.
    if (ident.size() > 2) return false;
    for (char c : ident)
        if (std::string_view("rRbBuUfF").find(c) == std::string_view::npos) return false;
    return true;
}

// The tables are searched from the longest operators to the shortest. Otherwise "**=" would come
// out as "*", "*" and "=".
constexpr std::array<std::string_view, 5> THREE_CHAR_OPS = {"**=", "//=", ">>=", "<<=", "..."};
constexpr std::array<std::string_view, 19> TWO_CHAR_OPS = {
    "**", "//", "<<", ">>", "<=", ">=", "==", "!=", "->", ":=",
    "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "@="};
constexpr std::string_view ONE_CHAR_OPS = "+-*/%@&|^~<>()[]{},:.;=";

class Tokenizer {
  public:
    explicit Tokenizer(std::string_view text) {
        for (char32_t c : unicode::code_points(text))
            chars_.push_back(c);
    }

    // Good for one call only, because the token list is moved out at the end. Empty text is not a
    // failure here: it gives a list holding just End.
    std::optional<TokenList> run() {
        while (pos_ < chars_.size()) {
            const char32_t c = chars_[pos_];
            if (c == U'\t' || c == U'\f' || c == U' ') {
                ++pos_;
            } else if (c == U'\n' || c == U'\r') {
                // Inside brackets a line break is mere spacing. At depth 0 it ends the expression,
                // and the loop is left without reading further tokens.
                if (depth_ > 0) {
                    ++pos_;
                    continue;
                }
                if (!only_blank_or_comment_lines_follow()) return std::nullopt;
                break;
            } else if (c == U'#') {
                // The newline itself is left in place, so the next turn of the loop applies the
                // bracket rule or the end-of-expression rule to it.
                while (pos_ < chars_.size() && chars_[pos_] != U'\n')
                    ++pos_;
            } else if (c == U'\\') {
                if (pos_ + 1 >= chars_.size() ||
                    (chars_[pos_ + 1] != U'\r' && chars_[pos_ + 1] != U'\n'))
                    return std::nullopt;
                pos_ += 2;
            } else if (is_ascii_digit(c) || (c == U'.' && pos_ + 1 < chars_.size() &&
                                             is_ascii_digit(chars_[pos_ + 1]))) {
                read_number();
            } else if (starts_identifier(c)) {
                if (!read_identifier_or_prefixed_string()) return std::nullopt;
            } else if (is_quote(c)) {
                if (!read_string()) return std::nullopt;
            } else if (!read_operator()) {
                return std::nullopt;
            }
        }
        if (depth_ != 0) return std::nullopt;
        tokens_.push_back({TokenKind::End, {}});
        return std::move(tokens_);
    }

  private:
    // At a top-level line break the expression ends; what follows may only be
    // blank lines and comments.
    bool only_blank_or_comment_lines_follow() const {
        const std::string rest = utf8_of(chars_, pos_, chars_.size());
        std::size_t start = 0;
        // The bound includes rest.size() so that an empty last line is visited too; start then
        // becomes rest.size() + 1 and the loop ends.
        while (start <= rest.size()) {
            std::size_t end = rest.find('\n', start);
            if (end == std::string::npos) end = rest.size();
            const std::string_view line =
                unicode::trim_white_space(std::string_view(rest).substr(start, end - start));
            if (!line.empty() && line.front() != '#') return false;
            start = end + 1;
        }
        return true;
    }

    // Takes the longest run that could belong to a number and does not check its form: "1.2.3" and
    // "2x" each become one Num token. Whoever reads the token must validate its text.
    void read_number() {
        const std::size_t start = pos_;
        ++pos_;
        while (pos_ < chars_.size()) {
            const char32_t c = chars_[pos_];
            if (is_ascii_letter(c) || is_ascii_digit(c) || c == U'.' || c == U'_') {
                ++pos_;
                continue;
            }
            const char32_t before = chars_[pos_ - 1];
            // A sign belongs to the number only straight after an exponent letter: "1e-5" is one
            // token. In a hexadecimal literal "e" is a digit, so "0x1e-5" splits into "0x1e", "-"
            // and "5".
            if ((c == U'+' || c == U'-') && (before == U'e' || before == U'E') &&
                !is_hex_literal(start)) {
                ++pos_;
                continue;
            }
            break;
        }
        tokens_.push_back({TokenKind::Num, utf8_of(chars_, start, pos_)});
    }

    bool is_hex_literal(std::size_t start) const {
        return pos_ - start >= 2 && chars_[start] == U'0' &&
               (chars_[start + 1] == U'x' || chars_[start + 1] == U'X');
    }

    bool read_identifier_or_prefixed_string() {
        const std::size_t start = pos_;
        ++pos_;
        while (pos_ < chars_.size() && continues_identifier(chars_[pos_]))
            ++pos_;
        std::string ident = utf8_of(chars_, start, pos_);
        // A prefix counts only when the quote follows immediately. It is then dropped, and
        // read_string starts at the quote with the same escape handling for all prefixes.
        if (pos_ < chars_.size() && is_quote(chars_[pos_]) && is_string_prefix(ident))
            return read_string();
        tokens_.push_back({TokenKind::Ident, std::move(ident)});
        return true;
    }

    // Moves past the closing quote and pushes a Str token with empty text, so the contents of a
    // string are not kept.
    bool read_string() {
        const char32_t q = chars_[pos_];
        // Three equal quotes are needed here. An empty string such as '' fails this test and is
        // closed by its second quote in the single-line loop below.
        const bool triple =
            pos_ + 2 < chars_.size() && chars_[pos_ + 1] == q && chars_[pos_ + 2] == q;
        if (triple) {
            pos_ += 3;
            while (pos_ + 2 < chars_.size()) {
                if (chars_[pos_] == U'\\') {
                    // Skipping the escaped character keeps an escaped quote from closing the
                    // string. The step may land beyond the end of the text; the loop condition
                    // then stops it and the string counts as unterminated.
                    pos_ += 2;
                } else if (chars_[pos_] == q && chars_[pos_ + 1] == q && chars_[pos_ + 2] == q) {
                    pos_ += 3;
                    tokens_.push_back({TokenKind::Str, {}});
                    return true;
                } else {
                    ++pos_;
                }
            }
            return false;
        }
        ++pos_;
        while (pos_ < chars_.size()) {
            const char32_t c = chars_[pos_];
            // A bare newline ends a single-quoted string in failure, but one straight after a
            // backslash is jumped over by the escape step and the string goes on.
            if (c == U'\n') return false;
            if (c == U'\\') {
                pos_ += 2;
            } else if (c == q) {
                ++pos_;
                tokens_.push_back({TokenKind::Str, {}});
                return true;
            } else {
                ++pos_;
            }
        }
        return false;
    }

    bool matches_at(std::string_view op) const {
        if (pos_ + op.size() > chars_.size()) return false;
        for (std::size_t i = 0; i < op.size(); ++i)
            if (chars_[pos_ + i] != static_cast<char32_t>(op[i])) return false;
        return true;
    }

    bool read_operator() {
        for (std::string_view op : THREE_CHAR_OPS)
            if (matches_at(op)) return push_operator(op);
        for (std::string_view op : TWO_CHAR_OPS)
            if (matches_at(op)) return push_operator(op);
        const char32_t c = chars_[pos_];
        // The range check must precede the cast to char, which would otherwise cut a large code
        // point down to an ASCII look-alike: U+012B would turn into 0x2B, the plus sign.
        if (c < 0x80 && ONE_CHAR_OPS.find(static_cast<char>(c)) != std::string_view::npos)
            return push_operator(
                std::string_view(ONE_CHAR_OPS).substr(ONE_CHAR_OPS.find(static_cast<char>(c)), 1));
        return false;
    }

    bool push_operator(std::string_view op) {
        pos_ += op.size();
        if (op == "(" || op == "[" || op == "{") ++depth_;
        if (op == ")" || op == "]" || op == "}") {
            // Failing as soon as the depth drops below zero refuses ")(", whose final depth of 0
            // would pass the check at the end of run().
            if (--depth_ < 0) return false;
        }
        tokens_.push_back({TokenKind::Op, std::string(op)});
        return true;
    }

    Chars chars_;
    std::size_t pos_ = 0;
    std::int32_t depth_ = 0;
    TokenList tokens_;
};

}  // namespace

std::optional<TokenList> tokenize_expression(std::string_view text) {
    return Tokenizer(text).run();
}

}  // namespace ko::symparse
