/*
 * Turns a replacement template into a list of pieces once, then fills that list in for as many
 * matches as needed. read_template jumps from backslash to backslash and feeds a TemplateReader,
 * which joins neighbouring literals and checks group numbers against the pattern. expand_template
 * then walks the pieces, copying literals and fetching group text through template_group_text.
 * Since the numbers are checked while reading, expansion has no failure to report.
 */
#include "pyre/replacement_template.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "pyre/utf8_offsets.h"

namespace ko::pyre {
namespace {

bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_ascii_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// An unsigned decimal number: digits, optionally after one "+", that fit in
// 64 bits. Empty for anything else (the text is then a group name).
std::optional<std::uint64_t> read_group_number(std::string_view text) {
    // Only one plus is dropped: "+3" reads as 3, while "+" leaves nothing and "++3" stops at the
    // second plus, so both are taken as names.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (!is_ascii_digit(c)) return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying so the value cannot wrap. After 1844674407370955161, a digit 5
        // gives exactly the 64-bit maximum and passes; a digit 6 lowers the limit to
        // 1844674407370955160 and is refused.
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// The one-character escapes: \\ \a \f \n \r \t \v.
std::optional<char> simple_escape(char c) {
    switch (c) {
        case '\\':
            return '\\';
        case 'a':
            return '\a';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'v':
            return '\v';
        default:
            return std::nullopt;
    }
}

class TemplateReader {
  public:
    explicit TemplateReader(std::size_t group_count) : group_count_(group_count) {}

    // Extends the last piece when it is text and starts a new one otherwise, so literals on both
    // sides of an escape end up in a single piece. An empty text may leave an empty piece, as
    // before \1 at the start of a template; it expands to nothing.
    void literal(std::string_view text) {
        if (pieces_.empty() || !std::holds_alternative<std::string>(pieces_.back())) {
            pieces_.emplace_back(std::string{});
        }
        std::get<std::string>(pieces_.back()) += text;
    }

    // Group 0 passes for every pattern. With two groups, 0 to 2 are accepted and 3 fails.
    ReResult<void> group(std::uint64_t number) {
        if (number > group_count_) {
            return std::unexpected(re_error("invalid group reference " + std::to_string(number)));
        }
        pieces_.emplace_back(static_cast<std::size_t>(number));
        return {};
    }

    std::vector<TemplatePiece> take() { return std::move(pieces_); }

  private:
    std::size_t group_count_;
    std::vector<TemplatePiece> pieces_;
};

}  // namespace

// Reads byte by byte: every character the syntax looks at is ASCII, and the
// two places that step over a whole character use its UTF-8 width.
ReResult<std::vector<TemplatePiece>> read_template(const CompiledPattern& pattern,
                                                   std::string_view text) {
    if (!utf8_valid(text)) return std::unexpected(re_error("the replacement is not valid UTF-8"));
    TemplateReader reader(pattern.group_count);
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t backslash = text.find('\\', i);
        if (backslash == std::string_view::npos) {
            reader.literal(text.substr(i));
            break;
        }
        reader.literal(text.substr(i, backslash - i));
        i = backslash;
        if (i + 1 == n) {  // a final backslash stands for itself
            reader.literal("\\");
            break;
        }
        const char c = text[i + 1];
        if (is_ascii_digit(c)) {  // at most two digits: \1, \10; \0 is the whole match
            std::uint64_t number = static_cast<std::uint64_t>(c - '0');
            i += 2;
            // A second digit is taken whenever there is one, whatever the group count: \123 is
            // group 12 followed by a literal 3, and \10 fails in a pattern with one group instead
            // of meaning group 1 and a 0.
            if (i < n && is_ascii_digit(text[i])) {
                number = number * 10 + static_cast<std::uint64_t>(text[i] - '0');
                ++i;
            }
            if (auto ok = reader.group(number); !ok) return std::unexpected(std::move(ok.error()));
            continue;
        }
        if (c == 'g') {
            // The search starts at the backslash, but neither it nor the g can match, so close is
            // at least i + 2.
            const std::size_t close = text.find('>', i);
            if (close == std::string_view::npos) return std::unexpected(re_error("missing >"));
            if (close == i + 2) return std::unexpected(re_error("missing group name"));
            // The character after the g (normally "<") is skipped unread.
            const std::size_t name_start = i + 2 + utf8_width_at(text, i + 2);
            // For \g<12> at i = 0 the name starts at 3 and close is 5, which gives "12". For \g<>
            // the name is empty and goes on to the lookup below.
            const std::string_view name = text.substr(name_start, close - name_start);
            std::optional<std::uint64_t> number = read_group_number(name);
            // Names are searched only when the text is not a number, which includes digits too
            // large for 64 bits.
            if (!number) {
                for (const NamedGroup& group : pattern.named_groups) {
                    if (group.name == name) {
                        number = group.number;
                        break;
                    }
                }
            }
            if (!number) {
                return std::unexpected(re_error("unknown group name '" + std::string(name) + "'"));
            }
            if (auto ok = reader.group(*number); !ok) return std::unexpected(std::move(ok.error()));
            i = close + 1;
            continue;
        }
        if (const std::optional<char> escaped = simple_escape(c)) {
            // The view points into the local optional; literal copies the character before that
            // goes out of scope.
            reader.literal(std::string_view(&*escaped, 1));
            i += 2;
            continue;
        }
        if (is_ascii_letter(c)) {
            return std::unexpected(re_error(std::string("bad escape \\") + c));
        }
        // The whole character is taken so that a multi-byte one is not cut: with a two-byte
        // character after the backslash, three bytes are copied and i moves on by three.
        const std::size_t width = utf8_width_at(text, i + 1);
        reader.literal(text.substr(i, 1 + width));  // \& stays \&
        i += 1 + width;
    }
    return reader.take();
}

ReResult<std::string_view> template_group_text(std::size_t group_count, const MatchRecord& record,
                                               std::string_view subject, std::size_t number) {
    if (number > group_count) {
        return std::unexpected(re_error("invalid group reference " + std::to_string(number)));
    }
    // The size test comes first to keep the index in range. A number beyond this record's entries
    // gives the same empty text as a group without a span.
    if (number >= record.groups.size() || !record.groups[number]) return std::string_view{};
    const Span span = *record.groups[number];
    return subject.substr(span.start, span.end - span.start);
}

// The record needs at least its entry 0, because groups.size() - 1 would wrap around on an empty
// one.
std::string expand_template(const std::vector<TemplatePiece>& pieces, const MatchRecord& record,
                            std::string_view subject) {
    std::string out;
    for (const TemplatePiece& piece : pieces) {
        if (const auto* text = std::get_if<std::string>(&piece)) {
            out += *text;
        } else {
            // read_template has checked every number against the group count.
            out += template_group_text(record.groups.size() - 1, record, subject,
                                       std::get<std::size_t>(piece))
                       .value_or(std::string_view{});
        }
    }
    return out;
}

}  // namespace ko::pyre
