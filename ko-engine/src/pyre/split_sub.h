// Splitting a text at the matches of a pattern, and replacing the matches.
//
// Both collect every match first (matching.h, collect_matches), so an engine
// failure anywhere fails the whole call even where maxsplit would not have
// needed the failing match. Results the runtime returns as values come back
// as plain C++ values: the pieces of a split as texts, with an empty entry
// where a group took no part (None at the value level); the result of a
// substitution as one text.
//
// re_sub here takes a str template. The value-level re.sub also accepts a
// function; its wrapper calls collect_matches, returns the subject when there
// is no match (without looking at the replacement), builds a MatchData for
// each match (build_match), calls the function, turns each result into text,
// and joins the pieces with splice_replacements.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pyre/compiled_pattern.h"
#include "pyre/match_record.h"
#include "pyre/re_error.h"

namespace ko::pyre {

// The pieces of `subject` between the matches, in order; after each piece,
// the text of groups 1..group count (empty where a group took no part). At
// most `maxsplit` matches are used when it is 1 or more; 0 or below means all.
// The rest of the text is always the last piece.
[[nodiscard]] ReResult<std::vector<std::optional<std::string>>> re_split(
    const CompiledPattern& pattern, std::string_view subject, std::int64_t maxsplit);

// `subject` with every match replaced by the expansion of the template
// (replacement_template.h for its syntax and failures). With no match the
// subject comes back unchanged and the template is not read at all.
[[nodiscard]] ReResult<std::string> re_sub(const CompiledPattern& pattern,
                                           std::string_view replacement, std::string_view subject);

// As re_sub, for matches already collected from `subject`.
[[nodiscard]] ReResult<std::string> substitute_template(const CompiledPattern& pattern,
                                                        std::span<const MatchRecord> matches,
                                                        std::string_view replacement,
                                                        std::string_view subject);

// `subject` with matches[k] replaced by replacements[k], for every k.
// Precondition: the matches come from collect_matches over `subject`, and
// there are as many replacements as matches.
[[nodiscard]] std::string splice_replacements(std::string_view subject,
                                              std::span<const MatchRecord> matches,
                                              std::span<const std::string> replacements);

}  // namespace ko::pyre
