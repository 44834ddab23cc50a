// What the forecasting tests share: a table row that runs a body and says what
// it must give, and lists of floats written as numbers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "py/exception.h"
#include "py/list_value.h"
#include "py/value.h"
#include "support/value_builders.h"

namespace ie::procedures::forecast_rows {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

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

// [x, ...] as a list of floats.
inline ko::py::RuntimeValue floats(std::initializer_list<double> xs) {
    std::vector<ko::py::RuntimeValue> items;
    for (double x : xs)
        items.push_back(ko::py::testing::F(x));
    return ko::py::new_list_value(std::move(items));
}

// `count` copies of x.
inline ko::py::RuntimeValue repeated(double x, std::size_t count) {
    return ko::py::new_list_value(std::vector<ko::py::RuntimeValue>(count, ko::py::testing::F(x)));
}

}  // namespace ie::procedures::forecast_rows
