// The module's only contact with the pattern engine (PCRE2, 8-bit). Internal:
// the rest of the module goes through compiled_pattern.h and matching.h.
//
// Settings, fixed for every pattern:
//   - UTF and UCP: patterns and subjects are UTF-8, and \d \w \s \b are
//     Unicode-aware (\s is Unicode White_Space);
//   - newline is LF alone, whatever the library was built with;
//   - \C (one byte inside a character) is refused: a match must never split a
//     UTF-8 sequence, since every offset is converted to characters;
//   - no JIT: each computation runs on a fresh thread with an empty pattern
//     cache, so every pattern is compiled afresh, and JIT compilation costs
//     about ten times an ordinary compile while the subjects are short;
//   - the limits below, so a pathological pattern fails instead of hanging.
#pragma once

#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pyre/match_record.h"

namespace ko::pyre::detail {

// Backtracking steps one match attempt may take (the engine counts them per
// starting position): about a second of work on a desktop machine.
inline constexpr unsigned ENGINE_MATCH_LIMIT = 1'000'000;
// Memory for the engine's backtracking frames, in KiB. The library default
// (20 GB) would let a pattern with many groups exhaust memory long before the
// step limit ends it.
inline constexpr unsigned ENGINE_HEAP_LIMIT_KIB = 64 * 1024;

struct EngineCode;  // one compiled engine pattern, immutable
struct EngineCodeFree {
    void operator()(const EngineCode* code) const noexcept;
};
using EngineCodePtr = std::unique_ptr<const EngineCode, EngineCodeFree>;

// Compiles one pattern text in the engine's dialect. Error: the engine's own
// description of the failure ("missing closing parenthesis").
[[nodiscard]] std::expected<EngineCodePtr, std::string> engine_compile(std::string_view text);

// The number of capturing groups, group 0 not counted.
[[nodiscard]] std::size_t engine_group_count(const EngineCode& code);

// The named groups in group-number order.
[[nodiscard]] std::vector<NamedGroup> engine_named_groups(const EngineCode& code);

// Successive searches of one compiled pattern over one subject, reusing one
// match block. The subject must be valid UTF-8 (it is not checked again) and
// must outlive the searcher.
class EngineSearch {
  public:
    EngineSearch(const EngineCode& code, std::string_view subject);
    ~EngineSearch();
    EngineSearch(const EngineSearch&) = delete;
    EngineSearch& operator=(const EngineSearch&) = delete;

    // The leftmost-first match starting at or after byte offset `from` (a
    // character boundary, at most the subject's length); look-behind and \b
    // see the text before `from`, and \A never matches after offset 0.
    // Empty when there is none; error: the engine's description
    // ("match limit exceeded").
    [[nodiscard]] std::expected<std::optional<MatchRecord>, std::string> find(std::size_t from);

  private:
    struct Block;
    const EngineCode& code_;
    std::string_view subject_;
    std::unique_ptr<Block> block_;
};

}  // namespace ko::pyre::detail
