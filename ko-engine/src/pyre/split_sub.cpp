/*
 * Cuts a subject at its match spans, for splitting and for substitution. Both walks keep last_end,
 * the byte just after the previous match, and copy the text from there to the next match, so the
 * matches must be in subject order and must not overlap. For a template, substitute_template
 * expands one text per match and leaves the joining to splice_replacements.
 */
#include "pyre/split_sub.h"

#include "pyre/matching.h"
#include "pyre/replacement_template.h"

namespace ko::pyre {

ReResult<std::vector<std::optional<std::string>>> re_split(const CompiledPattern& pattern,
                                                           std::string_view subject,
                                                           std::int64_t maxsplit) {
    auto matches = collect_matches(pattern, subject);
    if (!matches) return std::unexpected(std::move(matches.error()));
    std::vector<std::optional<std::string>> pieces;
    std::size_t last_end = 0;
    std::int64_t used = 0;
    for (const MatchRecord& match : *matches) {
        // Splitting "a,b,c" at commas with maxsplit 1 stops here on the second match and gives "a"
        // and "b,c".
        if (maxsplit >= 1 && used >= maxsplit) break;
        const Span whole = match.whole();
        pieces.emplace_back(std::string(subject.substr(last_end, whole.start - last_end)));
        // Indexes up to group_count itself, so each record needs group_count + 1 entries.
        for (std::size_t g = 1; g <= pattern.group_count; ++g) {
            const std::optional<Span>& span = match.groups[g];
            if (span) {
                pieces.emplace_back(
                    std::string(subject.substr(span->start, span->end - span->start)));
            } else {
                // An empty optional, not "", keeps a group that took no part distinct from one
                // that matched an empty text.
                pieces.emplace_back();
            }
        }
        last_end = whole.end;
        ++used;
    }
    pieces.emplace_back(std::string(subject.substr(last_end)));
    return pieces;
}

ReResult<std::string> re_sub(const CompiledPattern& pattern, std::string_view replacement,
                             std::string_view subject) {
    auto matches = collect_matches(pattern, subject);
    if (!matches) return std::unexpected(std::move(matches.error()));
    return substitute_template(pattern, *matches, replacement, subject);
}

ReResult<std::string> substitute_template(const CompiledPattern& pattern,
                                          std::span<const MatchRecord> matches,
                                          std::string_view replacement, std::string_view subject) {
    if (matches.empty()) return std::string(subject);
    auto pieces = read_template(pattern, replacement);
    if (!pieces) return std::unexpected(std::move(pieces.error()));
    std::vector<std::string> replacements;
    replacements.reserve(matches.size());
    for (const MatchRecord& match : matches) {
        replacements.push_back(expand_template(*pieces, match, subject));
    }
    return splice_replacements(subject, matches, replacements);
}

std::string splice_replacements(std::string_view subject, std::span<const MatchRecord> matches,
                                std::span<const std::string> replacements) {
    std::string out;
    // Only a first estimate; out still grows when the replacements are longer than the matches.
    out.reserve(subject.size());
    std::size_t last_end = 0;
    // Replacing "b" in "abc" with "XY" appends "a" and "XY" and sets last_end to 2; the tail after
    // the loop then adds "c".
    for (std::size_t k = 0; k < matches.size(); ++k) {
        const Span whole = matches[k].whole();
        out.append(subject.substr(last_end, whole.start - last_end));
        out += replacements[k];
        last_end = whole.end;
    }
    out.append(subject.substr(last_end));
    return out;
}

}  // namespace ko::pyre
