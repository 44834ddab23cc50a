// What the forecasting tests share beyond the body rows: repeated values.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "py/exception.h"
#include "py/list_value.h"
#include "py/value.h"
#include "support/body_rows.h"
#include "support/value_builders.h"

namespace ie::procedures::forecast_rows {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

using ie::procedures::testing::check_rows;
using ie::procedures::testing::floats;
using ie::procedures::testing::left_the_float_range;
using ie::procedures::testing::refused;
using ie::procedures::testing::Row;

// `count` copies of x.
inline ko::py::RuntimeValue repeated(double x, std::size_t count) {
    return ko::py::new_list_value(std::vector<ko::py::RuntimeValue>(count, ko::py::testing::F(x)));
}

}  // namespace ie::procedures::forecast_rows
