#include "figures/sweep_axes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "coerce/coerce_input.h"
#include "figures/answer_readers.h"
#include "figures/boolean_readers.h"
#include "figures/value_texts.h"

namespace ko::figures {
namespace {

constexpr std::size_t MAX_CANDIDATES = 10;
constexpr std::size_t MAX_TEXT_BYTES = 400;
constexpr std::size_t MAX_VECTOR_ENTRIES = 64;
constexpr std::size_t VECTOR_CANDIDATES = 6;
constexpr std::size_t MAX_MATRIX_CELLS = 400;
constexpr std::size_t MATRIX_CANDIDATES = 4;
constexpr std::size_t MAX_NUMBER_DIGITS = 6;
constexpr std::size_t NUMBERS_PER_TEXT = 2;
constexpr double MAX_INTEGER_VALUE = 1e15;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A candidate and the declared type it came from (node labels drop only some).
struct Candidate {
    SweepAxis axis;
    std::string type;
};

struct CandidateLists {
    std::vector<Candidate> scalars;  // number and integer inputs
    std::vector<Candidate> entries;  // vector entries and numbers in texts
    std::vector<Candidate> cells;    // matrix cells
};

const FigureInput* declared(const FigureContext& context, std::string_view name) {
    for (const FigureInput& input : context.declared_inputs)
        if (input.name == name) return &input;
    return nullptr;
}

SweepAxis base_axis(const FigureInput& input, const std::string& name) {
    SweepAxis axis;
    axis.input_name = name;
    axis.label = input.meaning.empty() ? input.name : input.meaning;
    return axis;
}

void add_scalar(CandidateLists& lists, const FigureInput& input, const coerce::GivenInput& given) {
    const auto text = given_value_text(given.value);
    if (!text) return;
    const auto read = read_number_unit(*text);
    if (!read) return;
    const auto& [x, unit] = *read;
    SweepAxis axis = base_axis(input, given.name);
    axis.user_value = x;
    axis.lower_bound = input.lower_bound;
    axis.upper_bound = input.upper_bound;
    if (input.type == "integer") {
        if (!unit.empty() || std::fabs(x) > MAX_INTEGER_VALUE || x != std::trunc(x)) return;
        axis.integer = true;
    } else {
        axis.input_unit = unit;
        axis.display_unit = unit.empty() ? input.unit : unit;
    }
    lists.scalars.push_back({std::move(axis), input.type});
}

void add_vector(CandidateLists& lists, const FigureInput& input, const coerce::GivenInput& given) {
    if (!input.spec) return;
    const auto value = coerce::coerce_input(*input.spec, given.value);
    if (!value || !value->as_vector()) return;
    const std::vector<double>& entries = *value->as_vector();
    if (entries.empty() || entries.size() > MAX_VECTOR_ENTRIES) return;
    for (std::size_t k = 0; k < std::min(entries.size(), VECTOR_CANDIDATES); ++k) {
        SweepAxis axis = base_axis(input, given.name);
        axis.label += ", entry " + std::to_string(k + 1);
        axis.axis_kind = AxisKind::entry;
        axis.entry_index = k;
        axis.user_value = entries[k];
        axis.vector_values = entries;
        axis.display_unit = input.unit;
        lists.entries.push_back({std::move(axis), input.type});
    }
}

void add_matrix(CandidateLists& lists, const FigureInput& input, const coerce::GivenInput& given) {
    if (!input.spec) return;
    const auto value = coerce::coerce_input(*input.spec, given.value);
    if (!value || !value->as_matrix()) return;
    const coerce::InputMatrix& rows = *value->as_matrix();
    if (rows.empty() || rows.front().empty()) return;
    const std::size_t columns = rows.front().size();
    if (rows.size() > MAX_MATRIX_CELLS / columns) return;
    std::vector<double> cells;
    for (const auto& row : rows) cells.insert(cells.end(), row.begin(), row.end());
    for (std::size_t i = 0; i < std::min(cells.size(), MATRIX_CANDIDATES); ++i) {
        SweepAxis axis = base_axis(input, given.name);
        axis.label += ", row " + std::to_string(i / columns + 1) + " column " +
                      std::to_string(i % columns + 1);
        axis.axis_kind = AxisKind::entry;
        axis.entry_index = i;
        axis.matrix_columns = columns;
        axis.user_value = cells[i];
        axis.vector_values = cells;
        axis.display_unit = input.unit;
        lists.cells.push_back({std::move(axis), input.type});
    }
}

// A text the truth tables vary is no place to look for numbers.
void add_text_numbers(CandidateLists& lists, const FigureInput& input,
                      const coerce::GivenInput& given) {
    const auto text = given_value_text(given.value);
    if (!text || text->size() > MAX_TEXT_BYTES) return;
    if (read_assignment_list(*text) || read_boolean_formula(*text)) return;
    for (const NumberInText& number : numbers_in_text(*text)) {
        const std::string digits = text->substr(number.start, number.end - number.start);
        SweepAxis axis = base_axis(input, given.name);
        axis.user_value = std::stod(digits);
        axis.integer = true;
        axis.lower_bound = 0.0;
        axis.number_text = *text;
        axis.number_start = number.start;
        axis.number_end = number.end;
        axis.label = "the number " + std::to_string(static_cast<long long>(axis.user_value)) +
                     " in " + given.name + " (" + cut_text(*text, 24) + ")";
        lists.entries.push_back({std::move(axis), input.type});
    }
}

// Node names of every edges input, in order of first appearance.
std::vector<std::string> node_names(const FigureContext& context) {
    std::vector<std::string> names;
    const auto add = [&](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const coerce::GivenInput& given : context.given_inputs) {
        const FigureInput* input = declared(context, given.name);
        if (!input || input->type != "edges" || !input->spec) continue;
        const auto value = coerce::coerce_input(*input->spec, given.value);
        if (!value || !value->as_edges()) continue;
        for (const coerce::InputEdge& edge : *value->as_edges()) {
            add(edge.u);
            add(edge.v);
        }
    }
    return names;
}

bool is_node_label(const Candidate& candidate, const std::vector<std::string>& nodes) {
    if (candidate.type != "number" && candidate.type != "vector") return false;
    const double v = candidate.axis.user_value;
    if (!std::isfinite(v) || v != std::trunc(v) || std::fabs(v) > 9e18) return false;
    const std::string text = std::to_string(static_cast<long long>(v));
    return std::find(nodes.begin(), nodes.end(), text) != nodes.end();
}

}  // namespace

std::vector<NumberInText> numbers_in_text(std::string_view text) {
    std::vector<NumberInText> numbers;
    std::size_t at = 0;
    while (at < text.size() && numbers.size() < NUMBERS_PER_TEXT) {
        if (!is_digit(text[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < text.size() && is_digit(text[at])) ++at;
        const bool after_point = start > 0 && text[start - 1] == '.';
        const bool before_decimals = at + 1 < text.size() && text[at] == '.' && is_digit(text[at + 1]);
        if (!after_point && !before_decimals && at - start <= MAX_NUMBER_DIGITS)
            numbers.push_back({start, at});
    }
    return numbers;
}

std::vector<SweepAxis> sweep_candidates(const FigureContext& context, std::uint64_t runs_left) {
    CandidateLists lists;
    for (const coerce::GivenInput& given : context.given_inputs) {
        const FigureInput* input = declared(context, given.name);
        if (!input) continue;
        if (input->type == "number" || input->type == "integer") add_scalar(lists, *input, given);
        else if (input->type == "vector") add_vector(lists, *input, given);
        else if (input->type == "matrix") add_matrix(lists, *input, given);
        else if (input->type == "text") add_text_numbers(lists, *input, given);
    }
    std::vector<Candidate> candidates = lists.scalars;
    if (candidates.size() < MAX_CANDIDATES) {
        const std::size_t from_entries =
            std::min({std::size_t{8}, MAX_CANDIDATES - candidates.size(), lists.entries.size()});
        candidates.insert(candidates.end(), lists.entries.begin(),
                          lists.entries.begin() + static_cast<std::ptrdiff_t>(from_entries));
    }
    if (candidates.size() > MAX_CANDIDATES) candidates.resize(MAX_CANDIDATES);
    if (candidates.empty()) {
        candidates = lists.cells;
        if (candidates.size() > MAX_CANDIDATES) candidates.resize(MAX_CANDIDATES);
    }
    const std::vector<std::string> nodes = node_names(context);
    if (!nodes.empty())
        std::erase_if(candidates, [&](const Candidate& c) { return is_node_label(c, nodes); });
    const std::size_t kept = std::max<std::uint64_t>(1, runs_left / 10);
    std::vector<SweepAxis> axes;
    for (const Candidate& c : candidates)
        if (axes.size() < kept) axes.push_back(c.axis);
    return axes;
}

}  // namespace ko::figures
