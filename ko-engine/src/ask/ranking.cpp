/*
 * Scores capabilities in two passes over the prebuilt index and sorts after each. The first pass
 * walks the postings of each word in a group and adds up the groups' best matches; the second
 * raises those hits whose name holds words matched at full weight. Capability numbers in the
 * postings, in name_words and in the results are all positions in index.capabilities, so these
 * must stay aligned.
 */
#include "ask/ranking.h"

#include <algorithm>
#include <unordered_set>

namespace ko::ask {

float idf_of(const ReaderIndex& index, const std::string& term) {
    const auto found = index.idf.find(term);
    return found == index.idf.end() ? 0.0f : found->second;
}

void sort_ranked(const ReaderIndex& index, std::vector<RankedCapability>& ranked) {
    std::ranges::stable_sort(ranked, [&](const RankedCapability& a, const RankedCapability& b) {
        if (a.score != b.score) return a.score > b.score;
        return index.capabilities[a.capability].key < index.capabilities[b.capability].key;
    });
}

std::vector<RankedCapability> rank_capabilities(const ReaderIndex& index,
                                                const std::vector<TermGroup>& groups) {
    std::vector<RankedCapability> ranked;
    if (index.capabilities.empty() || groups.empty()) return ranked;
    // Per group, each capability's best (field weight x match weight x idf);
    // the fields holding a word come from its postings, and a maximum does not
    // depend on the order it is taken in.
    const std::size_t n = index.capabilities.size();
    std::vector<float> total(n, 0.0f), best(n);
    for (const TermGroup& group : groups) {
        // Cleared per group, so alternatives within a group compete while groups add up. With idf
        // 2, a word of weight 1 in a 4.0 field gives 8 and an alternative of weight 0.5 in a 3.0
        // field gives 3: the group adds 8, not 11.
        std::ranges::fill(best, 0.0f);
        for (const TermExpansion& e : group) {
            const auto postings = index.postings.find(e.word);
            if (postings == index.postings.end()) continue;
            const float idf = idf_of(index, e.word);
            for (const auto& [c, weight] : postings->second)
                best[c] = std::max(best[c], (weight * e.weight) * idf);
        }
        for (std::size_t c = 0; c < n; ++c)
            total[c] = total[c] + best[c];
    }
    for (std::size_t c = 0; c < n; ++c)
        if (total[c] > 0.0f) ranked.push_back({c, total[c]});
    sort_ranked(index, ranked);

    std::unordered_set<std::string> exact;
    for (const TermGroup& group : groups)
        for (const TermExpansion& e : group)
            if (e.weight >= 1.0f) exact.insert(e.word);
    if (exact.empty()) return ranked;
    for (RankedCapability& r : ranked) {
        const NameWords& name = index.name_words[r.capability];
        // A name without terms has norm -0.0, which fails this test and so never divides.
        if (!(name.norm > 0.0f)) continue;
        float m = 0.0f;
        for (const std::string& w : name.words)
            if (exact.contains(w)) m = m + idf_of(index, w);
        // With name words of idf 1 and 3 the norm is 4; stating only the second adds 3 * 4 / 4 =
        // 3. Both sums run in the order of name.words, so a fully stated name adds 4.
        r.score = (m * 4.0f) / name.norm + r.score;
    }
    sort_ranked(index, ranked);
    return ranked;
}

}  // namespace ko::ask
