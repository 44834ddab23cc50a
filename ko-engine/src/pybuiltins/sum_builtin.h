// sum() of an iterable.
//
// Integers are added exactly; from the first float on, a run of real numbers is
// added with Neumaier's compensated summation, so ten times 0.1 gives exactly
// 1.0. The float run charges no work step; the exact additions (value_add) do.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ko::pybuiltins {

// sum(iterable) with the start int 0.
[[nodiscard]] py::RuntimeResult builtin_sum(const py::RuntimeValue& iterable);

// sum(iterable, start):
// 1. while the total is an int or big int and the next item a bool, int or big
//    int, total = total + item (value_add, one step each);
// 2. when the total and every remaining item are bool, int, big int, float or
//    mpf, the rest is added as doubles, compensated, giving a float;
// 3. otherwise the rest is added with value_add in order (a list start
//    concatenates; a Fraction among the items keeps the sum exact).
// No items: the start itself. A bool start skips step 1. Failures of
// value_iter, value_add and value_to_float are returned at once.
[[nodiscard]] py::RuntimeResult builtin_sum(const py::RuntimeValue& iterable,
                                            const py::RuntimeValue& start);

}  // namespace ko::pybuiltins
