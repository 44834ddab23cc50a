#include "pyre/matching.h"

#include <memory>
#include <optional>
#include <string>

#include "pyre/engine.h"
#include "pyre/utf8_offsets.h"

namespace ko::pyre {
namespace {

ReError invalid_subject() {
    return re_error("the text is not valid UTF-8");
}

}  // namespace

ReResult<MatchRef> re_dispatch(const CompiledPattern& pattern, MatchMethod method,
                               std::string_view subject, std::int64_t start_position) {
    if (!utf8_valid(subject)) return std::unexpected(invalid_subject());
    const std::size_t position =
        start_position <= 0 ? 0 : utf8_offset_of(subject, static_cast<std::size_t>(start_position));

    const detail::EngineCode* code = pattern.search.get();
    bool must_start_at_position = false;
    if (position == 0) {
        if (method == MatchMethod::Match) code = pattern.match.get();
        if (method == MatchMethod::Fullmatch) code = pattern.fullmatch.get();
    } else {
        // Not anchored at the position: the start is tested afterwards, so a
        // failing attempt may scan (and fail in) the rest of the text.
        if (method == MatchMethod::Fullmatch) code = pattern.tail.get();
        must_start_at_position = method != MatchMethod::Search;
    }

    detail::EngineSearch search(*code, subject);
    auto found = search.find(position);
    if (!found) return std::unexpected(re_error(found.error()));
    if (!*found) return MatchRef{};
    if (must_start_at_position && (*found)->whole().start != position) return MatchRef{};
    return build_match(pattern, std::make_shared<const std::string>(subject), **found);
}

ReResult<std::vector<MatchRecord>> collect_matches(const CompiledPattern& pattern,
                                                   std::string_view subject) {
    if (!utf8_valid(subject)) return std::unexpected(invalid_subject());
    detail::EngineSearch search(*pattern.search, subject);
    std::vector<MatchRecord> matches;
    std::optional<std::size_t> previous_end;
    std::size_t from = 0;
    while (true) {
        auto found = search.find(from);
        if (!found) return std::unexpected(re_error(found.error()));
        if (!*found) break;
        const Span whole = (*found)->whole();
        std::size_t next = whole.end;
        bool skip = false;
        if (whole.start == whole.end) {
            // Step over one character (one byte past the end ends the scan);
            // an empty match right where the last match ended is not a new one.
            next = whole.end + utf8_width_at(subject, whole.end);
            skip = previous_end == whole.end;
        }
        previous_end = whole.end;
        if (!skip) matches.push_back(std::move(**found));
        if (next > subject.size()) break;
        from = next;
    }
    return matches;
}

}  // namespace ko::pyre
