// Readers that find boolean content in a free-text input, so that a figure can
// write other values into the same text and let the capability compute. They
// never evaluate: a formula is only tokenised. Positions are byte offsets (start
// inclusive, end exclusive) and the 400-byte limits count bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ko::figures {

// One "name = value" of an assignment list; the value's bytes may be rewritten.
struct AssignmentEntry {
    std::string name;  // exactly as written; names are case-sensitive
    std::size_t value_start = 0;
    std::size_t value_end = 0;
};

// One variable word of a formula, with its letter case as written.
struct VariableOccurrence {
    std::size_t start = 0;
    std::size_t end = 0;
    std::string name;
};

struct FormulaReading {
    std::vector<std::string> variables;           // distinct, ascending byte order, 1 to 6
    std::vector<VariableOccurrence> occurrences;  // text order, repeats included
};

// "a = 1, b: false": 1 to 6 entries with distinct names and 0/1/true/false/t/f
// values (any case), separated by blanks, "," or ";". Nothing for any other text.
[[nodiscard]] std::optional<std::vector<AssignmentEntry>> read_assignment_list(
    std::string_view text);

// "a and not b", "x & y", "p -> q": at least one operator and 1 to 6 distinct
// variables, every other word an operator or a constant. Nothing otherwise.
[[nodiscard]] std::optional<FormulaReading> read_boolean_formula(std::string_view text);

}  // namespace ko::figures
