/*
 * Turns a pattern and its flags into a shared compiled object, reusing the thread's earlier result
 * when there is one. On a miss the flags are checked, the text is translated, and the variants are
 * compiled in turn; the first failure ends the work. The object is filled and cached only after
 * all of them succeed, so a cached entry is complete.
 */
#include "pyre/compiled_pattern.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "pyre/pattern_translation.h"

namespace ko::pyre {
namespace {

struct CacheKey {
    std::string pattern;
    std::int64_t flags;
};

// A lookup key that borrows the caller's text, so a cache hit allocates nothing.
struct CacheProbe {
    std::string_view pattern;
    std::int64_t flags;
};

// Key and probe go through the same two-argument hash, which they must: a stored key and an equal
// probe have to land in the same bucket. is_transparent on both functors enables lookup by probe.
struct CacheKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view pattern, std::int64_t flags) const {
        const std::size_t h = std::hash<std::string_view>{}(pattern);
        return h ^ (std::hash<std::int64_t>{}(flags) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
    std::size_t operator()(const CacheKey& k) const { return (*this)(k.pattern, k.flags); }
    std::size_t operator()(const CacheProbe& k) const { return (*this)(k.pattern, k.flags); }
};

struct CacheKeyEqual {
    using is_transparent = void;
    // One template compares keys with keys and with probes, since both expose pattern and flags.
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return a.flags == b.flags && std::string_view(a.pattern) == std::string_view(b.pattern);
    }
};

using PatternCache = std::unordered_map<CacheKey, PatternRef, CacheKeyHash, CacheKeyEqual>;

// Built on the thread's first compilation, destroyed with the thread.
thread_local PatternCache PATTERN_CACHE;

}  // namespace

ReResult<detail::EngineCodePtr> compile_variant(std::string_view text) {
    auto code = detail::engine_compile(text);
    if (!code) return std::unexpected(re_error(code.error()));
    return std::move(*code);
}

ReResult<PatternRef> re_compile(std::string_view pattern, std::int64_t flags) {
    // Looking up before validating the flags is sound because entries with refused flags are never
    // stored.
    if (auto hit = PATTERN_CACHE.find(CacheProbe{pattern, flags}); hit != PATTERN_CACHE.end()) {
        return hit->second;
    }
    if ((flags & ~RE_ACCEPTED_FLAGS) != 0) {
        return std::unexpected(
            ReError{ReErrorKind::Unsupported, "re flags " + std::to_string(flags)});
    }
    const std::string prefix = flag_prefix(flags);
    auto translated = translate_pattern(pattern, flags);
    if (!translated) return std::unexpected(std::move(translated.error()));

    auto compiled = std::make_shared<CompiledPattern>();
    const std::string& body = *translated;
    // A verbose pattern may end in a comment, which runs to the next newline:
    // without one, the closing parenthesis of the wrapper would be commented
    // out. (Python allows no unscoped "(?-x)" that could make it literal.)
    const std::string close = (flags & RE_VERBOSE) ? "\n)" : ")";
    // Compiled without a wrapper, so the engine's first refusal concerns the pattern as
    // translated.
    auto search = compile_variant(prefix + body);
    if (!search) return std::unexpected(std::move(search.error()));
    // The group keeps the anchor over the whole pattern: for a|b, a bare \A would bind to a alone.
    // It is non-capturing, so group numbers match the search variant.
    auto match = compile_variant(prefix + "\\A(?:" + body + close);
    if (!match) return std::unexpected(std::move(match.error()));
    // The end anchor sits inside the compiled text so that the engine backtracks to satisfy it:
    // a|ab on "ab" first tries a, fails at \z, then takes ab. Checking the end of a plain match
    // afterwards would miss that.
    auto fullmatch = compile_variant(prefix + "\\A(?:" + body + close + "\\z");
    if (!fullmatch) return std::unexpected(std::move(fullmatch.error()));
    auto tail = compile_variant(prefix + "(?:" + body + close + "\\z");
    if (!tail) return std::unexpected(std::move(tail.error()));

    // Group details must be read before search is moved out two lines below.
    compiled->group_count = detail::engine_group_count(**search);
    compiled->named_groups = detail::engine_named_groups(**search);
    compiled->search = std::move(*search);
    compiled->match = std::move(*match);
    compiled->fullmatch = std::move(*fullmatch);
    compiled->tail = std::move(*tail);
    compiled->pattern = std::string(pattern);
    compiled->flags = flags;

    // Converting to a pointer to const ends the building phase; the cache and the caller then
    // share one object.
    PatternRef shared = std::move(compiled);
    PATTERN_CACHE.emplace(CacheKey{std::string(pattern), flags}, shared);
    return shared;
}

}  // namespace ko::pyre
