#include "pyre/pattern_translation.h"

#include "pyre/utf8_offsets.h"

namespace ko::pyre {
namespace {

bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!is_ascii_digit(c)) return false;
    }
    return true;
}

// The text between the braces of a counted repetition: m, "m,", ",n" or
// "m,n" with m and n non-empty runs of ASCII digits.
bool is_repetition_body(std::string_view body) {
    const std::size_t comma = body.find(',');
    if (comma == std::string_view::npos) return all_digits(body);
    const std::string_view low = body.substr(0, comma);
    const std::string_view high = body.substr(comma + 1);
    if (high.find(',') != std::string_view::npos) return false;
    if (low.empty()) return all_digits(high);
    if (high.empty()) return all_digits(low);
    return all_digits(low) && all_digits(high);
}

}  // namespace

std::string flag_prefix(std::int64_t flags) {
    if (flags == 0) return {};
    std::string prefix = "(?";
    if (flags & RE_IGNORECASE) prefix += 'i';
    if (flags & RE_MULTILINE) prefix += 'm';
    if (flags & RE_DOTALL) prefix += 's';
    if (flags & RE_VERBOSE) prefix += 'x';
    prefix += ')';
    return prefix;
}

// Reads the pattern byte by byte: every character the rules look at is ASCII
// and UTF-8 continuation bytes are never ASCII, so a multi-byte character is
// copied unchanged exactly as if it were read whole. The one place that needs
// a whole character is the one after a backslash.
ReResult<std::string> translate_pattern(std::string_view pattern, std::int64_t flags) {
    const bool multiline = (flags & RE_MULTILINE) != 0;
    const std::size_t n = pattern.size();
    std::string out;
    out.reserve(n + 16);
    bool in_class = false;
    std::size_t i = 0;
    while (i < n) {
        const char c = pattern[i];
        if (c == '\\') {
            if (i + 1 == n) return std::unexpected(re_error("bad escape (end of pattern)"));
            const std::size_t width = utf8_width_at(pattern, i + 1);
            if (!in_class && pattern[i + 1] == 'Z') {
                out += "\\z";  // Python's \Z is the very end; the engine's \Z allows a final \n
            } else {
                out.append(pattern.substr(i, 1 + width));
            }
            i += 1 + width;
            continue;
        }
        if (in_class) {
            if (c == '[') {
                out += "\\[";
            } else {
                out += c;
                if (c == ']') in_class = false;
            }
            ++i;
            continue;
        }
        switch (c) {
            case '$':
                out += multiline ? "$" : "(?:\\z|(?=\\n\\z))";
                ++i;
                break;
            case '[':
                out += '[';
                ++i;
                if (i < n && pattern[i] == '^') {
                    out += '^';
                    ++i;
                }
                if (i < n && pattern[i] == ']') {  // a leading "]" is a member
                    out += "\\]";
                    ++i;
                }
                in_class = true;
                break;
            case '{': {
                const std::size_t close = pattern.find('}', i + 1);
                const std::string_view body = close == std::string_view::npos
                                                  ? std::string_view{}
                                                  : pattern.substr(i + 1, close - i - 1);
                if (close != std::string_view::npos && is_repetition_body(body)) {
                    out += '{';
                    if (body.front() == ',') out += '0';  // {,n} means {0,n}
                    out += body;
                    out += '}';
                    i = close + 1;
                } else {
                    out += "\\{";
                    ++i;
                }
                break;
            }
            case '}':
                out += "\\}";
                ++i;
                break;
            default:
                out += c;
                ++i;
                break;
        }
    }
    return out;
}

}  // namespace ko::pyre
