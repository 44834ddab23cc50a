// A query word matched against the index's vocabulary, for words still being
// typed and small misspellings: the vocabulary words it may stand for, each
// with a weight from 1.0 (the same word) down to 0.5 (two edits away).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ko::ask {

struct TermExpansion {
    std::string word;
    float weight = 0.0f;
};

// Weight descending, then word in byte order; at most 40.
using TermGroup = std::vector<TermExpansion>;

inline constexpr std::size_t MAX_GROUP_SIZE = 40;
// The characters of each word the edit distance looks at.
inline constexpr std::size_t EDIT_WINDOW = 40;

// The group of a normalised query word. `prefix_mode` for the word the user
// may still be typing.
[[nodiscard]] TermGroup expand_term(const std::vector<std::string>& vocabulary,
                                    std::string_view term, bool prefix_mode);

}  // namespace ko::ask
