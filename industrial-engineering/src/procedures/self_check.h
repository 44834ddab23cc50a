// How far the second run of a procedure lies from the first: the difference of
// two output values and the residual of two result dicts. Every equality test,
// subtraction, comparison, maximum and division is the runtime's, with its step
// charges and exceptions.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// Absolute agreement: two numbers this close count as equal.
inline constexpr double AGREEMENT = 1e-15;

// The difference of a (first run) and b (second run), a float:
//   a or b a str          0.0 when a == b, else infinity
//   a a bool, not an int, big int or float, or not finite    infinity
//   |a - b| <= 1e-15      0.0 (two steps)
//   otherwise             |a - b| / max(|a|, |b|) (four steps)
// The runtime's exceptions pass through: the subtraction's Type for a b that is
// no number, Overflow from isfinite of a big int past the double range,
// ZeroDivision for a = 0 against a NaN b, Unsupported "work limit".
[[nodiscard]] ko::py::RuntimeResult value_difference(const ko::py::RuntimeValue& a,
                                                     const ko::py::RuntimeValue& b);

// The largest value_difference between an entry of `second` and the entry of
// `first` under the same key, lists and tuples paired item by item two levels
// deep. Infinity at once for a key `first` lacks, or a list whose partner is
// not a list or tuple of the same length. The running maximum is the runtime's
// max(), so a NaN difference leaves it unchanged; keys only `first` has are not
// examined. The first exception of any step is returned (items() of a `second`
// that is not a dict, for one).
[[nodiscard]] ko::py::RuntimeResult result_residual(const ko::py::RuntimeValue& first,
                                                    const ko::py::RuntimeValue& second);

// Whether two result dicts, paired as result_residual pairs them, hold at least
// one float that is not finite and otherwise agree: every pair is either one
// and the same non-finite float in both runs (the same infinity, or NaN twice)
// or two numbers or strs whose value_difference is at most `limit`. A missing
// key, a shape mismatch, a bool or a value that is no number or str disagrees.
// Computed on the values themselves; charges no step.
[[nodiscard]] bool agree_but_out_of_range(const ko::py::RuntimeValue& first,
                                          const ko::py::RuntimeValue& second, double limit);

}  // namespace ie::procedures
