// Helpers of the inventory bodies' tests: a table row (a call and what it must
// give) and the Value refusal a row expects.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "py/exception.h"
#include "support/value_builders.h"

namespace ie::procedures::inventory_test {

struct Row {
    const char* what;
    std::function<ko::py::RuntimeResult()> run;
    ko::py::testing::Expect want;
};

inline void check_rows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(ko::py::testing::matches(row.run(), row.want));
    }
}

inline ko::py::testing::Expect refused(const char* message) {
    return ko::py::testing::err(ko::py::ExceptionKind::Value, message);
}

}  // namespace ie::procedures::inventory_test
