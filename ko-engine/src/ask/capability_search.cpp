/*
 * Turns a search query into a ranked JSON list of capabilities. The query is cut to its character
 * limit, split into groups of index terms, and those groups drive the base ranking, the bonus for
 * matching name words and the choice of snippet. The lowered query text is used separately, for
 * whole-key and part-of-name bonuses. Bonuses go only to capabilities the ranking has returned,
 * and sorting and cutting to the limit must follow them.
 */
#include "ask/capability_search.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "ask/index_cache.h"
#include "ask/question_tokens.h"
#include "ask/ranking.h"
#include "ask/terms.h"
#include "json/value.h"
#include "json/writer.h"
#include "pyfmt/float_repr.h"
#include "unicode/case_mapping.h"
#include "unicode/char_properties.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"

namespace ko::ask {

namespace {

// The groups of the query's words, in order.
std::vector<TermGroup> query_groups(const ReaderIndex& index, std::string_view q) {
    bool prefix_on = q.empty();
    if (!q.empty()) {
        char32_t last = 0;
        for (char32_t c : unicode::code_points(q))
            last = c;
        // White space at the end says the last word is finished; without it that word is expanded
        // as one still being typed.
        prefix_on = !unicode::is_white_space(last);
    }
    std::vector<std::string> words;
    for (const QuestionToken& t : tokenize_question(q)) {
        if (t.kind != TokenKind::Word) continue;
        std::string word = t.lower;
        // Apostrophes go before the term is normalised, so "little's" is looked up as "littles".
        std::erase(word, '\'');
        words.push_back(std::move(word));
        if (words.size() == MAX_QUERY_WORDS) break;
    }
    std::vector<TermGroup> groups;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool typing = prefix_on && i + 1 == words.size();
        // A stop word still being typed is kept, since it may be the start of a longer word, as
        // "a" is of "arrival".
        if (is_stop_word(word) && !typing) continue;
        groups.push_back(expand_term(index.vocabulary, normalize_term(word), typing));
        if (word.find('-') == std::string::npos) continue;
        std::size_t start = 0;
        while (start <= word.size()) {
            std::size_t end = word.find('-', start);
            if (end == std::string::npos) end = word.size();
            const std::string_view piece = std::string_view(word).substr(start, end - start);
            // A hyphenated word counts whole and by its pieces, but a one-letter piece is too
            // vague to search: "p-chart" adds "chart" and not "p". This also drops the empty piece
            // a doubled or closing hyphen leaves.
            if (piece.size() >= 2)
                groups.push_back(expand_term(index.vocabulary, normalize_term(piece), false));
            start = end + 1;
        }
    }
    return groups;
}

// The best match weight of each name word, summed over the name, times 3 per word.
float name_word_bonus(const NameWords& name, const std::vector<TermGroup>& groups) {
    if (name.words.empty()) return 0.0f;
    float sum = 0.0f;
    for (const std::string& w : name.words) {
        float best = 0.0f;
        for (const TermGroup& g : groups)
            for (const TermExpansion& e : g)
                if (e.word == w) best = std::max(best, e.weight);
        // Taking the best weight, not the total, keeps a word repeated in the query from counting
        // twice.
        sum = sum + best;
    }
    // Dividing by the name's length favours names the query covers more fully: two words of four
    // matched at weight 1 give 3 * 2 / 4 = 1.5, both words of a two-word name give 3.
    return (3.0f * sum) / static_cast<float>(name.words.size());
}

std::string snippet_of(const IndexedCapability& c, const std::unordered_set<std::string>& words) {
    const std::string* chosen = &c.default_snippet;
    if (!words.empty()) {
        for (std::size_t i = 0; i < c.snippet_texts.size(); ++i) {
            // Terms and texts are parallel lists, so an index into one must be valid in the other.
            const TermSet& terms = c.snippet_terms[i];
            if (std::ranges::any_of(words, [&](const std::string& w) { return terms.contains(w); })) {
                chosen = &c.snippet_texts[i];
                break;
            }
        }
    }
    std::string snippet = take_chars(*chosen, MAX_SNIPPET_CHARS);
    // The ellipsis marks a real cut only and comes on top of the character limit.
    if (snippet.size() < chosen->size()) snippet += "\u2026";
    return snippet;
}

}  // namespace

std::string take_chars(std::string_view text, std::size_t count) {
    // The cut falls between code points, so a multi-byte character is never split; with no offset
    // returned, the text is kept whole.
    const std::optional<std::size_t> end = unicode::code_point_offset(text, count);
    return std::string(end ? text.substr(0, *end) : text);
}

double score_value(float score) {
    return std::round(static_cast<double>(score) * 1000.0) / 1000.0;
}

std::string search_capabilities(const pack::EnginePack& pack, std::string_view query,
                                std::size_t limit) {
    // Holding the shared pointer keeps the index alive for as long as the reference below is used.
    const std::shared_ptr<const ReaderIndex> shared = reader_index(pack);
    const ReaderIndex& index = *shared;
    const std::string q = take_chars(query, MAX_QUERY_CHARS);
    const std::vector<TermGroup> groups = query_groups(index, q);
    const std::string ql = unicode::to_lower(unicode::trim_white_space(q));
    std::string ql_key = ql;
    // Lets a key be typed with spaces: "reorder point" equals the key "reorder_point".
    std::ranges::replace(ql_key, ' ', '_');
    // One or two characters occur inside too many names to say which is meant.
    const bool name_bonus_possible = unicode::count_code_points(ql) >= 3;

    std::vector<RankedCapability> ranked = rank_capabilities(index, groups);
    for (RankedCapability& r : ranked) {
        const IndexedCapability& c = index.capabilities[r.capability];
        r.score = name_word_bonus(index.name_words[r.capability], groups) + r.score;
        if (ql.empty()) continue;
        // The two lifts exclude each other: a query equal to the key gains 10, not 13.
        if (unicode::to_lower(c.key) == ql_key)
            r.score = r.score + 10.0f;
        else if (name_bonus_possible && unicode::to_lower(c.name).find(ql) != std::string::npos)
            r.score = r.score + 3.0f;
    }
    sort_ranked(index, ranked);
    if (ranked.size() > limit) ranked.resize(limit);

    std::unordered_set<std::string> words;
    for (const TermGroup& g : groups)
        for (const TermExpansion& e : g)
            words.insert(e.word);
    json::Array hits;
    for (const RankedCapability& r : ranked) {
        const IndexedCapability& c = index.capabilities[r.capability];
        json::Object hit;
        hit.insert("key", json::Value::string(c.key));
        hit.insert("name", json::Value::string(c.name));
        hit.insert("kind", json::Value::string(c.kind));
        hit.insert("topic", json::Value::string(c.topic));
        hit.insert("score", json::Value::own_number(pyfmt::float_repr(score_value(r.score))));
        hit.insert("snippet", json::Value::string(snippet_of(c, words)));
        hits.push_back(json::Value::object(std::move(hit)));
    }
    return json::write_compact(json::Value::array(std::move(hits)));
}

}  // namespace ko::ask
