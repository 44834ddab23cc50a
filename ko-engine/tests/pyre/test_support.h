// Shared helpers of the pattern tests.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "pyre/compiled_pattern.h"

namespace ko::pyre {

// Failing rows print the kind and message instead of bytes.
inline void PrintTo(const ReError& error, std::ostream* os) {
    const char* kind = error.kind == ReErrorKind::Index         ? "Index"
                       : error.kind == ReErrorKind::Unsupported ? "Unsupported"
                                                                : "Other";
    *os << kind << "(\"" << error.message << "\")";
}

}  // namespace ko::pyre

namespace ko::pyre::testing {

// The pattern compiled with `flags`; fails the test when it does not compile.
inline PatternRef compiled(std::string_view pattern, std::int64_t flags = 0) {
    auto result = re_compile(pattern, flags);
    EXPECT_TRUE(result.has_value())
        << "pattern " << pattern << ": " << (result ? "" : result.error().message);
    return result ? *result : PatternRef{};
}

// An Other failure with `message`.
inline ReError other(std::string message) {
    return ReError{ReErrorKind::Other, std::move(message)};
}

}  // namespace ko::pyre::testing
