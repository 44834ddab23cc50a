// What the figure tests share: JSON from text, answer rows, and a small
// hand-built capability whose answers the tests script through the runner's
// compute hook.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "figures/figure_context.h"
#include "json/reader.h"
#include "pack/engine_pack.h"

namespace ko::figures::testing {

inline json::Value parse_json(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(json::Value());
}

inline AnswerRow row(std::string name, std::string_view value_json, std::string unit = "",
                     std::string meaning = "") {
    return AnswerRow{std::move(name), std::move(unit), std::move(meaning), parse_json(value_json)};
}

// An answer of these rows under the given label, as the planner reads it.
inline FigureContext answer_context(std::vector<AnswerRow> rows, std::string answer_label) {
    FigureContext context;
    context.rows = std::move(rows);
    context.answer_label = std::move(answer_label);
    return context;
}

// Counts the occurrences of `part` in `text`.
inline std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size()))
        ++count;
    return count;
}

}  // namespace ko::figures::testing
