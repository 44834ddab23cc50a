// One declared input of a procedure capability.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ko::pack {

// A limit of an input: the value, and the text that shows it in messages
// ("5", "2.5", "1e+20"; an integer literal keeps all its digits).
struct InputBound {
    double value = 0.0;
    std::string text;
};

struct InputSpec {
    std::optional<std::uint64_t> min_length;  // least entries of a list input
    std::optional<std::uint64_t> max_length;  // most entries of a list input
    std::string symbol;                       // the input's name
    std::string kind;                         // quantity kind name ("number" for plain numbers)
    std::string meaning;                      // description
    std::string type;  // "number", "integer", "choice", "vector", ...; empty reads as "number"
    std::vector<std::string> choices;  // allowed values of a choice input
    std::optional<InputBound> min;
    std::optional<InputBound> max;
    bool required = true;  // false only when the document says false
};

}  // namespace ko::pack
