/*
 * Sets up the state for reading one question as one capability and answers small lookups on the
 * index and the pack. The state and the lookup results refer to the caller's data without owning
 * it, so the pack, the tokens and the index must outlive them.
 */
#include "ask/reader_state.h"

#include <algorithm>

#include "ask/dated_clauses.h"

namespace ko::ask {

// The used flags are sized from the tokens once, so the token list must not grow afterwards.
ReaderState::ReaderState(const pack::EnginePack& pack_, const QuestionTokens& tokens_,
                         std::string key)
    : pack(pack_), tokens(tokens_), used(tokens_.size(), false), clause_dating(clause_datings(tokens_)) {
    reading.key = std::move(key);
}

// For an unknown key the word set is a shared empty one, never null, but the input names are null
// and need a check.
NeighbourWords neighbours_of(const ReaderIndex& index, const std::string& key) {
    static const TermSet no_words;
    const auto own = index.neighbour_words.find(key);
    const auto names = index.input_names.find(key);
    return {own == index.neighbour_words.end() ? &no_words : &own->second,
            names == index.input_names.end() ? nullptr : &names->second};
}

// The cut lies at 15 capabilities: with 150 in the index it is ln 11, about 2.40, which a word
// held by 15 reaches and one held by 16 does not.
float distinctive_threshold(const ReaderIndex& index) {
    return inverse_frequency(static_cast<float>(index.capabilities.size()), 15.0f);
}

bool is_distinctive(const ReaderIndex& index, float threshold, const std::string& word) {
    const auto found = index.idf.find(word);
    return found != index.idf.end() && found->second >= threshold;
}

// Null means either an unknown kind or one whose exponents are all zero; callers cannot tell
// which.
const pack::QuantityKind* dimensioned_kind(const pack::EnginePack& pack, std::string_view kind) {
    const auto found = pack.kinds.find(kind);
    if (found == pack.kinds.end()) return nullptr;
    const bool any = std::ranges::any_of(found->second.dim,
                                         [](const units::Ratio& r) { return r.numerator != 0; });
    return any ? &found->second : nullptr;
}

}  // namespace ko::ask
