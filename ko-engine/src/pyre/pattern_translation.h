// From Python's pattern syntax to the engine's (PCRE2) dialect.
//
// Most of Python's syntax means the same to the engine and passes through
// unchanged: groups, named groups (?P<name>...) and back-references
// (?P=name), look-around, classes, the class escapes, anchors, quantifiers.
// What differs is rewritten here:
//   "\Z"       end of text in Python, "\z" to the engine;
//   "$"        without the M flag Python means end of text or just before a
//              final newline: written out as "(?:\z|(?=\n\z))";
//   "{"        a counted repetition only in the forms {m} {m,} {,n} {m,n}
//              ({,n} gets its 0 written in); any other brace is a literal;
//   "[" "]"    a "]" right after "[" or "[^" is a member, and a "[" inside a
//              class is a member too (the engine would read "[:" as POSIX).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pyre/re_error.h"

namespace ko::pyre {

// Flag values accepted by re_compile, as in Python's re module.
inline constexpr std::int64_t RE_IGNORECASE = 2;
inline constexpr std::int64_t RE_MULTILINE = 8;
inline constexpr std::int64_t RE_DOTALL = 16;
inline constexpr std::int64_t RE_VERBOSE = 64;
// Every other bit is refused.
inline constexpr std::int64_t RE_ACCEPTED_FLAGS = 0x5a;

// The inline-option prefix for accepted `flags`: "" for 0, else "(?" with the
// letters i, m, s, x (in that order, one per set flag) and ")".
// Precondition: flags has no bit outside RE_ACCEPTED_FLAGS.
[[nodiscard]] std::string flag_prefix(std::int64_t flags);

// Translates a Python pattern into the engine's dialect; only the M bit of
// `flags` matters. Fails only on a backslash that ends the pattern:
// Other "re.error: bad escape (end of pattern)". An unclosed class is left
// for the engine to report.
[[nodiscard]] ReResult<std::string> translate_pattern(std::string_view pattern, std::int64_t flags);

}  // namespace ko::pyre
