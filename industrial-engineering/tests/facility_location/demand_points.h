// Builders of the facility-location tests: lists of floats, and the refusal
// every body reports as a Value exception.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "py/exception.h"
#include "py/list_value.h"
#include "py/value.h"
#include "support/body_rows.h"
#include "support/value_builders.h"

namespace ie::procedures::facility_location_testing {

using namespace ko::py::testing;

inline ko::py::RuntimeValue Fs(std::initializer_list<double> values) {
    return ko::py::new_float_list_value(std::vector<double>(values));
}

// n floats start, start + step, ...
inline ko::py::RuntimeValue run_of(std::size_t n, double start, double step) {
    std::vector<double> values(n);
    for (std::size_t i = 0; i < n; ++i)
        values[i] = start + step * static_cast<double>(i);
    return ko::py::new_float_list_value(values);
}

using ie::procedures::testing::check_rows;
using ie::procedures::testing::refused;
using ie::procedures::testing::Row;

}  // namespace ie::procedures::facility_location_testing
