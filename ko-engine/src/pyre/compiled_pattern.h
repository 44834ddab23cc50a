// Compiled patterns and the per-thread pattern cache.
//
// re_compile turns a pattern in Python's syntax and a flags integer into a
// shared, immutable CompiledPattern, the payload of a re.Pattern value. The
// pattern is translated once (pattern_translation.h) and compiled four times,
// so that search, match and fullmatch never rebuild an anchored pattern:
//
//   search     {prefix}{translated}
//   match      {prefix}\A(?:{translated})
//   fullmatch  {prefix}\A(?:{translated})\z
//   tail       {prefix}(?:{translated})\z      (fullmatch from a position > 0)
//
// where {prefix} is flag_prefix(flags); with the X flag each closing ")" goes
// on a new line, so that a pattern ending in a comment cannot swallow it. Each thread keeps its own
// PATTERN_CACHE of every pattern it compiled, keyed by (pattern text, flags),
// with no bound and no eviction (every pattern the engine compiles is one of
// its own, so the set is small); failed compilations are not stored. No lock:
// a CompiledPattern, like every runtime value, stays on the thread that made it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pyre/engine.h"
#include "pyre/match_record.h"
#include "pyre/re_error.h"

namespace ko::pyre {

// Immutable once built; shared as std::shared_ptr<const CompiledPattern>.
struct CompiledPattern {
    detail::EngineCodePtr search;  // the four engine variants (see above)
    detail::EngineCodePtr match;
    detail::EngineCodePtr fullmatch;
    detail::EngineCodePtr tail;
    std::string pattern;                   // exactly as the caller passed it
    std::vector<NamedGroup> named_groups;  // group-number order; unnamed absent
    std::int64_t flags = 0;
    std::size_t group_count = 0;  // capturing groups, group 0 not counted
};

using PatternRef = std::shared_ptr<const CompiledPattern>;

// The pattern compiled for (pattern, flags), from this thread's cache when it
// was compiled here before (the same object is returned; nothing is
// translated or compiled again). Errors:
//   a flag bit other than 2, 8, 16, 64     Unsupported "re flags {}" (decimal)
//   a backslash ending the pattern         Other "re.error: bad escape (end of pattern)"
//   the engine refuses a variant           Other "re.error: {}" (engine's description)
[[nodiscard]] ReResult<PatternRef> re_compile(std::string_view pattern, std::int64_t flags);

// Compiles one variant text in the engine's dialect; a refusal is
// Other "re.error: {}" with the engine's description.
[[nodiscard]] ReResult<detail::EngineCodePtr> compile_variant(std::string_view text);

}  // namespace ko::pyre
