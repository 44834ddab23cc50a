/*
 * Rewrites the geometry attributes of an SVG text so that extreme coordinates shrink before
 * rendering, and copies the rest unchanged. limit_svg_geometry scans for quoted attribute values
 * and sends a "d" value to limit_path and the other geometry values to sanitize_svg_numbers.
 * limit_path tokenizes the path, then returns it untouched, clips its segments to the drawing box,
 * or falls back to clamping number by number. The functions share no mutable state.
 */
#include "compute/svg_limits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "figures/drawing_box.h"
#include "num/decimal_text.h"
#include "pyfmt/float_format.h"

namespace korvel::desktop {

namespace {

constexpr double NUMBER_LIMIT = 100000.0;
// A coordinate must exceed this in magnitude before a path is clipped; one at exactly 3000 does
// not trigger it.
constexpr double PATH_TRIGGER = 3000.0;

constexpr std::array<std::string_view, 15> GEOMETRY = {
    "d", "r", "x", "y", "cx", "cy", "x1", "y1", "x2", "y2", "rx", "ry", "width", "height", "points"};

bool is_geometry(std::string_view name) {
    return std::ranges::find(GEOMETRY, name) != GEOMETRY.end();
}

bool is_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::optional<double> read_number(std::string_view text) {
    return ko::num::read_decimal(text);
}

// A letter with the numbers that follow it, later read in pairs as x and y: "M1,2 3,4" is one
// command with four numbers.
struct Command {
    char letter;
    std::vector<double> numbers;
};

// Moves and lines, or nothing when the path is anything else.
struct PathTokens {
    std::vector<Command> commands;
    bool ok = true;
    bool any_number = false;
};

// Collects characters in a buffer until a separator, a minus sign or a command letter ends the
// number. "M0,0L5-3" gives M with 0 and 0, then L with 5 and -3. The letter e stays in the buffer
// because it may belong to an exponent.
PathTokens tokenize_path(std::string_view d) {
    PathTokens path;
    std::string buffer;
    const auto flush = [&] {
        if (buffer.empty()) return;
        const std::optional<double> x = read_number(buffer);
        // A number ahead of the first command has nothing to belong to, so it fails the path just
        // as an unreadable number does.
        if (x && !path.commands.empty()) {
            path.commands.back().numbers.push_back(*x);
            path.any_number = true;
        } else {
            path.ok = false;
        }
        buffer.clear();
    };
    for (char c : d) {
        if (is_ascii_letter(c) && c != 'e' && c != 'E') {
            flush();
            path.commands.push_back({c, {}});
            if (c != 'M' && c != 'L') path.ok = false;
        } else if (c == 'e' || c == 'E') {
            buffer.push_back(c);
        } else if (c == ' ' || c == ',') {
            flush();
        } else if (c == '-') {
            // A minus sign starts a new number unless it is an exponent's.
            if (!buffer.empty() && buffer.back() != 'e' && buffer.back() != 'E') flush();
            buffer.push_back(c);
        } else {
            buffer.push_back(c);
        }
    }
    flush();
    return path;
}

void write_point(std::string& out, char letter, double x, double y) {
    out += letter;
    out += format_trimmed_number(x);
    out += ',';
    out += format_trimmed_number(y);
    out += ' ';
}

// Cuts each segment to the box on its own. The pen is where the written path stands, which differs
// from the previous input point once something was cut; a fresh M then keeps the gap from being
// bridged by a line.
std::string clip_path(const std::vector<Command>& commands) {
    std::string out;
    bool has_previous = false, pen_valid = false;
    double px = 0, py = 0, qx = 0, qy = 0;  // the previous point and the pen
    for (const Command& command : commands) {
        for (std::size_t i = 0; i + 1 < command.numbers.size(); i += 2) {
            const double x = command.numbers[i], y = command.numbers[i + 1];
            // Further pairs after an M are lines, as SVG defines. An L with no point before it has
            // nowhere to start from and counts as a move.
            const bool line = has_previous && (command.letter == 'L' || i > 0);
            if (!line) {
                pen_valid = false;
                // A move outside the box writes nothing; the next segment that enters the box
                // writes its own M.
                if (ko::figures::inside_drawing_box(x, y)) {
                    write_point(out, 'M', x, y);
                    qx = x;
                    qy = y;
                    pen_valid = true;
                }
            } else {
                const double dx = x - px, dy = y - py;
                // The range holds fractions of the segment: from x = 0 with dx = 10000, a second
                // fraction of 0.4 ends the line at 4000.
                if (const auto range = ko::figures::clip_to_drawing_box(px, py, dx, dy)) {
                    const double sx = px + range->first * dx, sy = py + range->first * dy;
                    const double ex = px + range->second * dx, ey = py + range->second * dy;
                    if (!pen_valid || qx != sx || qy != sy) write_point(out, 'M', sx, sy);
                    write_point(out, 'L', ex, ey);
                    qx = ex;
                    qy = ey;
                    pen_valid = true;
                }
            }
            // Advances even when nothing was written, because the next segment starts at the
            // original point, not at the clipped one.
            px = x;
            py = y;
            has_previous = true;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    // With nothing left inside the box, a lone move keeps the path valid without holding a
    // segment.
    return out.empty() ? "M0,0" : out;
}

}  // namespace

std::string format_trimmed_number(double x) {
    std::string text = ko::pyfmt::format_fixed(x, 2);
    // Stops at the decimal point, so whole-number zeros survive: "200.00" becomes "200." here and
    // "200" after the next loop.
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    while (!text.empty() && text.back() == '.')
        text.pop_back();
    if (text.empty() || text == "-") return "0";
    return text;
}

void sanitize_svg_number(std::string& token, std::string& out) {
    if (token.empty()) return;
    const std::optional<double> x = read_number(token);
    // NaN fails this comparison and infinity exceeds the limit, so both go on to the finite test,
    // which must precede the clamp or infinity would become 100000.
    if (!x || std::fabs(*x) <= NUMBER_LIMIT)
        out += token;
    else if (!std::isfinite(*x))
        out += "0";
    else
        out += format_trimmed_number(std::clamp(*x, -NUMBER_LIMIT, NUMBER_LIMIT));
    token.clear();
}

std::string sanitize_svg_numbers(std::string_view value) {
    std::string out, token;
    out.reserve(value.size());
    for (char c : value) {
        if ((c >= '0' && c <= '9') || c == '.') {
            token.push_back(c);
        } else if (c == '+' || c == '-') {
            // A sign joins the token only at its start or after an exponent's e. Otherwise it ends
            // the token and is copied directly: "10-250000" becomes "10-100000".
            if (token.empty() || token.back() == 'e' || token.back() == 'E') {
                token.push_back(c);
            } else {
                sanitize_svg_number(token, out);
                out.push_back(c);
            }
        } else if (c == 'e' || c == 'E') {
            if (token.empty())
                out.push_back(c);
            else
                token.push_back(c);
        } else {
            sanitize_svg_number(token, out);
            out.push_back(c);
        }
    }
    sanitize_svg_number(token, out);
    return out;
}

std::string limit_path(std::string_view d) {
    const PathTokens path = tokenize_path(d);
    if (path.commands.empty() && !path.any_number && path.ok) return std::string(d);
    const bool odd = std::ranges::any_of(
        path.commands, [](const Command& c) { return c.numbers.size() % 2 != 0; });
    // Curves, relative commands, a closing Z or an unpaired number cannot be clipped as straight
    // lines between points.
    if (!path.ok || odd) return sanitize_svg_numbers(d);
    // A difference beyond the double range cannot be clipped: clamp instead.
    bool beyond = false, finite_differences = true;
    std::optional<std::pair<double, double>> previous;
    for (const Command& command : path.commands)
        for (std::size_t i = 0; i + 1 < command.numbers.size(); i += 2) {
            const double x = command.numbers[i], y = command.numbers[i + 1];
            beyond = beyond || std::fabs(x) > PATH_TRIGGER || std::fabs(y) > PATH_TRIGGER;
            // Two finite points can still lie infinitely far apart: -1e308 to 1e308 is 2e308,
            // above the double range.
            if (previous && (!std::isfinite(x - previous->first) || !std::isfinite(y - previous->second)))
                finite_differences = false;
            if (!std::isfinite(x) || !std::isfinite(y)) finite_differences = false;
            previous = std::pair{x, y};
        }
    if (!beyond) return std::string(d);
    if (!finite_differences) return sanitize_svg_numbers(d);
    return clip_path(path.commands);
}

std::string limit_svg_geometry(std::string_view svg) {
    std::string out;
    out.reserve(svg.size());
    // Marks the first character not yet copied to the output.
    std::size_t w = 0;
    while (true) {
        const std::size_t eq = svg.find("=\"", w);
        if (eq == std::string_view::npos) break;
        std::size_t name_start = eq;
        while (name_start > w && is_name_char(svg[name_start - 1]))
            --name_start;
        const std::size_t value_start = eq + 2;
        const std::size_t close = svg.find('"', value_start);
        if (close == std::string_view::npos) break;
        const std::string_view name = svg.substr(name_start, eq - name_start);
        const std::string_view value = svg.substr(value_start, close - value_start);
        out.append(svg.substr(w, value_start - w));
        // The whole name must match and follow a space. "stroke-width" is read as one name because
        // the hyphen counts as a name character, so it is not taken for "width".
        const bool rewrite = is_geometry(name) && name_start > w && svg[name_start - 1] == ' ';
        if (!rewrite)
            out.append(value);
        else if (name == "d")
            out += limit_path(value);
        else
            out += sanitize_svg_numbers(value);
        out.push_back('"');
        w = close + 1;
    }
    out.append(svg.substr(w));
    return out;
}

}  // namespace korvel::desktop
