// A figure read back as its reader sees it: the plane's points, the labels
// beside them with their leaders, the legend, the label above the plot and
// the bars' value texts; and the judgement whether a number text names a
// value (exactly as the answer prints it, or, marked rounded, to its digits).
#pragma once

#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "figures/drawing_box.h"
#include "figures/text_boxes.h"
#include "pyfmt/format_sig.h"

namespace ko::figures::testing {

inline const std::string ROUNDED_MARK = "\u2248";

struct ReadPoint {
    double x;
    double y;
};

struct ReadLabel {
    std::string text;
    Box box;
    bool led = false;  // joined to its point by a leader
    Segment leader;
};

inline std::string plain_text(std::string text) {
    for (const auto& [entity, c] : {std::pair<std::string, std::string>{"&amp;", "&"}, {"&lt;", "<"},
                                    {"&gt;", ">"}, {"&quot;", "\""}})
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at))
            text.replace(at, entity.size(), c);
    return text;
}

inline std::vector<ReadPoint> plane_points(const std::string& body) {
    static const std::regex circle(R"re(<circle class="kop-d[234]?" cx="([^"]*)" cy="([^"]*)" r="5"/>)re");
    std::vector<ReadPoint> points;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), circle); it != std::sregex_iterator(); ++it)
        points.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    return points;
}

// The bold texts after the plot's clip group: the points' labels.
inline std::vector<ReadLabel> plane_labels(const std::string& body) {
    static const std::regex label(
        R"re((?:<line class="kop-ld" x1="([^"]*)" y1="([^"]*)" x2="([^"]*)" y2="([^"]*)"/>)?)re"
        R"re(<text class="kop-bt" x="([^"]*)" y="([^"]*)"(?: text-anchor="(end|middle)")?>([^<]*)</text>)re");
    std::vector<ReadLabel> labels;
    const std::string after = body.substr(body.find("</g>"));
    for (auto it = std::sregex_iterator(after.begin(), after.end(), label); it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        ReadLabel read;
        read.text = plain_text(m[8]);
        const TextAnchor anchor = m[7] == "end" ? TextAnchor::end : m[7] == "middle" ? TextAnchor::middle
                                                                                     : TextAnchor::start;
        read.box = text_box(read.text, TextFace::sans_bold, 13.0, std::stod(m[5]), std::stod(m[6]), anchor);
        if (m[1].matched) {
            read.led = true;
            read.leader = {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
        }
        labels.push_back(read);
    }
    return labels;
}

// The number a text writes, its rounded mark aside.
inline double text_number(const std::string& text) {
    const std::string plain = text.starts_with(ROUNDED_MARK) ? text.substr(ROUNDED_MARK.size()) : text;
    return std::strtod(plain.c_str(), nullptr);
}

// The value as the answer prints it.
inline double answer_reading(double value) {
    return std::strtod(pyfmt::format_sig(value, 12).c_str(), nullptr);
}

// The significant digits a text shows.
inline unsigned text_digits(const std::string& text) {
    std::string digits;
    for (char c : text.substr(0, text.find('e')))
        if (c >= '0' && c <= '9') digits += c;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 1;
    return static_cast<unsigned>(digits.find_last_not_of('0') - first + 1);
}

// The text names the value: exactly as the answer prints it, or marked
// rounded and the value rounded to some digits reads as it.
inline bool names_value(const std::string& text, double value) {
    const double read = text_number(text);
    if (read == answer_reading(value)) return true;
    if (!text.starts_with(ROUNDED_MARK)) return false;
    for (unsigned digits = 1; digits <= 17; ++digits)
        if (std::strtod(pyfmt::format_sig(value, digits).c_str(), nullptr) == read) return true;
    return false;
}

// The text is the value rounded to some digits ("1.897e+117").
inline bool rounds_from(const std::string& text, double value) {
    const double read = text_number(text);
    for (unsigned digits = 1; digits <= 17; ++digits)
        if (std::strtod(pyfmt::format_sig(value, digits).c_str(), nullptr) == read) return true;
    return false;
}

// The shorter text agrees with the longer to its own digits.
inline bool agree(const std::string& a, const std::string& b) {
    const std::string& shorter = text_digits(a) <= text_digits(b) ? a : b;
    const std::string& longer = &shorter == &a ? b : a;
    const double x = text_number(longer);
    for (unsigned digits = 1; digits <= 17; ++digits)
        if (std::strtod(pyfmt::format_sig(x, digits).c_str(), nullptr) == text_number(shorter)) return true;
    return text_number(a) == text_number(b);
}

// "name = 12.5" and "name ≈ 12.5" pairs of the label above the plot.
inline std::vector<std::pair<std::string, std::string>> top_label_values(const std::string& body) {
    static const std::regex top(R"re(<text class="kop-mt" x="96" y="20">([^<]*)</text>)re");
    static const std::regex pair(R"re((\S+) (=|\u2248) ([-+0-9.e]+))re");
    std::vector<std::pair<std::string, std::string>> values;
    std::smatch m;
    if (!std::regex_search(body, m, top)) return values;
    const std::string label = plain_text(m[1]);
    for (auto it = std::sregex_iterator(label.begin(), label.end(), pair); it != std::sregex_iterator(); ++it)
        values.emplace_back((*it)[1], ((*it)[2] == "=" ? "" : ROUNDED_MARK) + std::string((*it)[3]));
    return values;
}

}  // namespace ko::figures::testing
