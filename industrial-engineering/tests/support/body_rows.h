// What the procedure bodies' tests share: a table row that runs a body and says
// what it must give, the refusal a body answers with, an answer past the float
// range, and float lists written as numbers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "py/dict_value.h"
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

// Whether a body's answer left the float range: Overflow or ZeroDivision
// raised, or a result dict holding a float that is not finite.
inline bool left_the_float_range(const ko::py::RuntimeResult& r) {
    if (!r)
        return r.error().kind == ko::py::ExceptionKind::Overflow ||
               r.error().kind == ko::py::ExceptionKind::ZeroDivision;
    if (!r->is(ko::py::Kind::Dict)) return false;
    for (const ko::py::DictEntry& entry : ko::py::dict_box(*r).entries)
        if (entry.value.is(ko::py::Kind::Float) && !std::isfinite(entry.value.as_float()))
            return true;
    return false;
}

// [x, ...] as a list of floats.
inline ko::py::RuntimeValue floats(std::initializer_list<double> xs) {
    std::vector<ko::py::RuntimeValue> items;
    for (double x : xs)
        items.push_back(ko::py::testing::F(x));
    return ko::py::new_list_value(std::move(items));
}

}  // namespace ie::procedures::testing
