// Every capability of an index scored against the words of a query: a word
// counts once, in the strongest field that holds it (field weight x match
// weight x idf), and the words of a capability's name stated exactly add up to
// 4.0. The search and the question reader both rank through here.
#pragma once

#include <cstddef>
#include <vector>

#include "ask/reader_index.h"
#include "ask/term_expansion.h"

namespace ko::ask {

struct RankedCapability {
    std::size_t capability = 0;  // position in the index's capabilities
    float score = 0.0f;          // finite, above 0
};

// The capabilities that match at all, score descending, then key in byte order.
[[nodiscard]] std::vector<RankedCapability> rank_capabilities(const ReaderIndex& index,
                                                              const std::vector<TermGroup>& groups);

// Score descending, then the capability's key in byte order (stable).
void sort_ranked(const ReaderIndex& index, std::vector<RankedCapability>& ranked);

// The idf of a term, 0 for a term the index does not hold.
[[nodiscard]] float idf_of(const ReaderIndex& index, const std::string& term);

}  // namespace ko::ask
