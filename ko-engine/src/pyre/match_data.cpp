/*
 * Builds the payload of a match from an engine record and answers lookups by group from it.
 * build_match brings the byte spans to one entry per group and derives the character spans, so
 * both lists share the same indexes. A lookup by key passes through resolve_group first, which
 * makes the returned number a valid index into either list. Texts are then cut from the subject
 * with byte spans, while positions are answered from character spans.
 */
#include "pyre/match_data.h"

#include <algorithm>

#include "pyre/utf8_offsets.h"

namespace ko::pyre {
namespace {

ReError index_error() {
    return ReError{ReErrorKind::Index, {}};
}

// Character positions of byte offsets, in one pass over the subject: the
// offsets are visited in increasing order while the characters are counted.
std::vector<std::optional<Span>> to_char_spans(std::string_view subject,
                                               const std::vector<std::optional<Span>>& spans) {
    std::vector<std::pair<std::size_t, std::size_t*>> offsets;  // byte offset, where it goes
    // Sized once and never resized, because the offsets list keeps pointers into its elements.
    std::vector<std::optional<Span>> result(spans.size());
    for (std::size_t g = 0; g < spans.size(); ++g) {
        if (!spans[g]) continue;
        // The optional must hold a Span before the addresses of its members are taken below.
        result[g] = Span{};
        offsets.emplace_back(spans[g]->start, &result[g]->start);
        offsets.emplace_back(spans[g]->end, &result[g]->end);
    }
    // Group order is not offset order: an outer group ends after the groups inside it. Without
    // sorting, offset - byte below could go negative and wrap, being unsigned.
    std::sort(offsets.begin(), offsets.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t byte = 0;
    std::size_t chars = 0;
    for (const auto& [offset, slot] : offsets) {
        // Only the stretch since the previous offset is counted. In "aéb" the group "é" has bytes
        // 1..3: "a" brings the count to 1, the two bytes of "é" bring it to 2, so the character
        // span is 1..2.
        chars += utf8_count(subject.substr(byte, offset - byte));
        byte = offset;
        *slot = chars;
    }
    return result;
}

}  // namespace

MatchRef build_match(const CompiledPattern& pattern, std::shared_ptr<const std::string> subject,
                     const MatchRecord& record) {
    auto match = std::make_shared<MatchData>();
    match->byte_spans = record.groups;
    // group_count() is derived from this size, so it must be the pattern's count plus one. Entries
    // added here are empty and read as groups that took no part. It has to happen before the
    // conversion, which returns a list of the same length.
    match->byte_spans.resize(pattern.group_count + 1);
    match->char_spans = to_char_spans(*subject, match->byte_spans);
    match->named_groups = pattern.named_groups;
    // Moved last, since the conversion above still reads the subject.
    match->subject = std::move(subject);
    return match;
}

ReResult<std::size_t> resolve_group(const MatchData& match, GroupKey key) {
    if (const auto* name = std::get_if<std::string_view>(&key)) {
        for (const NamedGroup& group : match.named_groups) {
            if (group.name == *name) return group.number;
        }
        return std::unexpected(index_error());
    }
    const std::int64_t number = std::get<std::int64_t>(key);
    // The sign is tested before the cast to unsigned. With two groups 0, 1 and 2 pass, while 3 and
    // -1 fail: negative numbers do not count from the end.
    if (number < 0 || static_cast<std::uint64_t>(number) > match.group_count()) {
        return std::unexpected(index_error());
    }
    return static_cast<std::size_t>(number);
}

ReResult<std::optional<std::string>> match_group(const MatchData& match, GroupKey key) {
    auto number = resolve_group(match, key);
    if (!number) return std::unexpected(std::move(number.error()));
    const std::optional<Span>& span = match.byte_spans[*number];
    // Success without a text, which differs from a group that matched the empty string and returns
    // "".
    if (!span) return std::optional<std::string>{};
    return std::optional<std::string>(match.subject->substr(span->start, span->end - span->start));
}

std::vector<std::optional<std::string>> match_groups(const MatchData& match) {
    std::vector<std::optional<std::string>> texts;
    texts.reserve(match.group_count());
    // Starts at 1 to leave out the whole match, so a pattern without groups gives an empty list.
    for (std::size_t g = 1; g <= match.group_count(); ++g) {
        const std::optional<Span>& span = match.byte_spans[g];
        if (span) {
            texts.emplace_back(match.subject->substr(span->start, span->end - span->start));
        } else {
            texts.emplace_back();
        }
    }
    return texts;
}

ReResult<std::pair<std::int64_t, std::int64_t>> match_span(const MatchData& match, GroupKey key) {
    auto number = resolve_group(match, key);
    if (!number) return std::unexpected(std::move(number.error()));
    const std::optional<Span>& span = match.char_spans[*number];
    if (!span) return std::pair<std::int64_t, std::int64_t>{-1, -1};
    return std::pair<std::int64_t, std::int64_t>{static_cast<std::int64_t>(span->start),
                                                 static_cast<std::int64_t>(span->end)};
}

ReResult<std::int64_t> match_start(const MatchData& match, GroupKey key) {
    auto span = match_span(match, key);
    if (!span) return std::unexpected(std::move(span.error()));
    return span->first;
}

ReResult<std::int64_t> match_end(const MatchData& match, GroupKey key) {
    auto span = match_span(match, key);
    if (!span) return std::unexpected(std::move(span.error()));
    return span->second;
}

}  // namespace ko::pyre
