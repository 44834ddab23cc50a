// Checks of runtime results by their repr text, for the test programs of the
// layers above the formatter. Header-only: the shared support library links
// only the runtime core, and every program that includes this links pyfmt.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"
#include "pyfmt/value_text.h"

namespace ko::py::testing {

// A successful result whose repr is `want`; a failure names the exception.
inline ::testing::AssertionResult gives(const RuntimeResult& got, std::string_view want) {
    if (!got)
        return ::testing::AssertionFailure() << "failed with " << exception_debug_text(got.error());
    const std::string text = pyfmt::value_repr(*got);
    if (text != want) return ::testing::AssertionFailure() << "gave " << text;
    return ::testing::AssertionSuccess();
}

}  // namespace ko::py::testing
