// What the procedure bodies' tests share: a table row that runs a body and says
// what it must give, the refusal a body answers with, and float lists written
// as numbers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "py/exception.h"
#include "py/list_value.h"
#include "py/value.h"
#include "support/value_builders.h"

namespace ie::procedures::testing {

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

// The Value exception a body refuses its inputs with.
inline ko::py::testing::Expect refused(std::string message) {
    return ko::py::testing::err(ko::py::ExceptionKind::Value, std::move(message));
}

// [x, ...] as a list of floats.
inline ko::py::RuntimeValue floats(std::initializer_list<double> xs) {
    std::vector<ko::py::RuntimeValue> items;
    for (double x : xs)
        items.push_back(ko::py::testing::F(x));
    return ko::py::new_list_value(std::move(items));
}

}  // namespace ie::procedures::testing
