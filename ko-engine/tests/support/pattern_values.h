// re.Pattern values for the test programs that call methods on them.
// Header-only: the shared support library links only the runtime core, and
// every program that includes this links pyre.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "py/exception.h"
#include "py/value.h"
#include "pyre/regex_value.h"

namespace ko::py::testing {

// The compiled pattern as a runtime value; fails the test (and gives None)
// when the pattern does not compile.
inline RuntimeValue pattern_value(std::string_view pattern) {
    RuntimeResult value = pyre::re_compile_value(pattern, 0);
    EXPECT_TRUE(value.has_value())
        << "pattern " << pattern << ": " << (value ? "" : value.error().message);
    return value ? *value : none_value();
}

}  // namespace ko::py::testing
