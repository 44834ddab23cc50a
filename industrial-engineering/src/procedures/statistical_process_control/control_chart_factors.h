// The factors of the variables control charts by subgroup size: each table a
// dict of the int keys 2..10 to the published three-decimal constants (floats,
// the zeros of D3 and B3 included). They are kept as published, never derived
// from one another: D4 for 3 is 2.574, not 1 + 3 d3/d2 = 2.5746...
//
// Read through thread_constant<&build_a2_factors>() (procedures/thread_constant.h):
// runtime values never pass between threads, so each thread builds its own.
#pragma once

#include "py/exception.h"

namespace ie::procedures {

[[nodiscard]] ko::py::RuntimeResult build_d2_factors();  // d2: sigma = R-bar / d2
[[nodiscard]] ko::py::RuntimeResult build_a2_factors();  // A2: X-bar limits from R-bar
[[nodiscard]] ko::py::RuntimeResult build_d3_factors();  // D3: R chart LCL
[[nodiscard]] ko::py::RuntimeResult build_d4_factors();  // D4: R chart UCL
[[nodiscard]] ko::py::RuntimeResult build_a3_factors();  // A3: X-bar limits from s-bar
[[nodiscard]] ko::py::RuntimeResult build_b3_factors();  // B3: S chart LCL
[[nodiscard]] ko::py::RuntimeResult build_b4_factors();  // B4: S chart UCL

}  // namespace ie::procedures
