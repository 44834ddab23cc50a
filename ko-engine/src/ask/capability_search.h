// The window's search box: what the user has typed so far read into term
// groups (the last word may be unfinished, small misspellings still find
// their word), the capabilities ranked, lifted when the query spells a key
// or names them, and written as the JSON text of the hits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "pack/engine_pack.h"

namespace ko::ask {

// The query's characters read, the query words used, a snippet's characters.
inline constexpr std::size_t MAX_QUERY_CHARS = 200;
inline constexpr std::size_t MAX_QUERY_WORDS = 12;
inline constexpr std::size_t MAX_SNIPPET_CHARS = 160;

// The compact JSON array of at most `limit` hits, best first, each {"key",
// "name", "kind", "topic", "score", "snippet"}; "[]" when nothing matches.
[[nodiscard]] std::string search_capabilities(const pack::EnginePack& pack, std::string_view query,
                                              std::size_t limit);

// At most `count` leading characters of a text.
[[nodiscard]] std::string take_chars(std::string_view text, std::size_t count);

// A score as written: the float widened, rounded to three decimals (halves away
// from zero), as the shortest text that reads back.
[[nodiscard]] double score_value(float score);

}  // namespace ko::ask
