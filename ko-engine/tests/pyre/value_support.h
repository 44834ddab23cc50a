// Shared helpers of the value-level pattern tests: short value builders, a
// pattern value that must compile, and checks of results by their repr text
// or by exception kind and exact message.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "py/exception.h"
#include "py/str_value.h"
#include "py/value.h"
#include "pyfmt/value_text.h"
#include "pyre/regex_value.h"

namespace ko::pyre::testing {

using py::RuntimeValue;

inline RuntimeValue S(std::string_view text) {
    return py::new_str_value(text);
}
inline RuntimeValue I(std::int64_t i) {
    return py::int_value(i);
}
// An argument list.
inline std::vector<RuntimeValue> A(std::initializer_list<RuntimeValue> args) {
    return std::vector<RuntimeValue>(args);
}

// A re.Pattern value; fails the test when the pattern does not compile.
inline RuntimeValue pattern_value(std::string_view pattern) {
    py::RuntimeResult value = re_compile_value(pattern, 0);
    EXPECT_TRUE(value.has_value())
        << "pattern " << pattern << ": " << (value ? "" : value.error().message);
    return value ? *value : py::none_value();
}

// A successful result whose repr is `repr`.
inline ::testing::AssertionResult gives(const py::RuntimeResult& got, std::string_view repr) {
    if (!got)
        return ::testing::AssertionFailure() << "failed with " << exception_debug_text(got.error());
    const std::string text = pyfmt::value_repr(*got);
    if (text != repr) return ::testing::AssertionFailure() << "gave " << text;
    return ::testing::AssertionSuccess();
}

// A failure of exactly this kind and message.
inline ::testing::AssertionResult fails(const py::RuntimeResult& got, py::ExceptionKind kind,
                                        std::string_view message = {}) {
    if (got) return ::testing::AssertionFailure() << "gave " << pyfmt::value_repr(*got);
    const py::RuntimeException want{kind, std::string(message)};
    if (got.error() != want)
        return ::testing::AssertionFailure() << "failed with " << exception_debug_text(got.error())
                                             << ", expected " << exception_debug_text(want);
    return ::testing::AssertionSuccess();
}

}  // namespace ko::pyre::testing
