// Matches: the payload of re.Match values and the answers of its attributes.
//
// A MatchData is built once per match and never changed; it does not refer to
// its pattern (its group count is the number of spans minus one, and it keeps
// its own copy of the named groups) and keeps the subject text alive.
// Positions that callers receive count characters; the byte spans are kept
// beside them for slicing the subject.
//
// Value-level results come back as plain C++ values: a group's text is
// std::optional<std::string> (empty for a group that took no part, None at the
// value level); "groups" is a vector of those, in which the wrapper puts a
// clone of its default for each empty entry; "span" is a pair of ints.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "pyre/compiled_pattern.h"
#include "pyre/match_record.h"
#include "pyre/re_error.h"

namespace ko::pyre {

// Immutable once built; shared as std::shared_ptr<const MatchData>.
struct MatchData {
    std::vector<std::optional<Span>> byte_spans;  // group 0 (whole match) upward
    std::vector<std::optional<Span>> char_spans;  // the same spans in characters
    std::vector<NamedGroup> named_groups;         // copy of the pattern's
    std::shared_ptr<const std::string> subject;   // the whole subject searched

    [[nodiscard]] std::size_t group_count() const { return byte_spans.size() - 1; }
};

using MatchRef = std::shared_ptr<const MatchData>;

// A group key: a group number, or a group name. (At the value level an int
// key is a number, a str key a name; every other kind, bool included, is an
// Index failure the wrapper raises itself.)
using GroupKey = std::variant<std::int64_t, std::string_view>;

// The MatchData of an engine record found in `subject` (which it shares).
[[nodiscard]] MatchRef build_match(const CompiledPattern& pattern,
                                   std::shared_ptr<const std::string> subject,
                                   const MatchRecord& record);

// The group number a key names: a name must be one of the named groups
// (first equal name, byte for byte); a number must lie in 0..group count.
// Anything else is an Index failure.
[[nodiscard]] ReResult<std::size_t> resolve_group(const MatchData& match, GroupKey key);

// The text of the group a key names; empty when the group took no part.
[[nodiscard]] ReResult<std::optional<std::string>> match_group(const MatchData& match,
                                                               GroupKey key);

// The texts of groups 1 to group count, in order; empty entries for groups
// that took no part (the wrapper fills in its default, or None).
[[nodiscard]] std::vector<std::optional<std::string>> match_groups(const MatchData& match);

// Characters of the subject before the group's start / end; -1 when the group
// took no part. Index failure for a key that names no group.
[[nodiscard]] ReResult<std::int64_t> match_start(const MatchData& match, GroupKey key);
[[nodiscard]] ReResult<std::int64_t> match_end(const MatchData& match, GroupKey key);
// (start, end) as above; (-1, -1) when the group took no part.
[[nodiscard]] ReResult<std::pair<std::int64_t, std::int64_t>> match_span(const MatchData& match,
                                                                         GroupKey key);

}  // namespace ko::pyre
