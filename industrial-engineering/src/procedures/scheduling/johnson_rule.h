// Johnson's rule for jobs that pass through two machines in the same order, and
// its extension to three machines when the middle one is dominated (two pseudo
// machines a1 + a2 and a2 + a3). Positions are 0-based inside, job numbers
// 1-based in `sequence`; equal keys keep the lower job number first.
#pragma once

#include "procedures/val.h"
#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// sequence, makespan, idle_time_machine2.
[[nodiscard]] ko::py::RuntimeResult ie_johnson_two_machine(ko::py::RuntimeValue machine1_times,
                                                           ko::py::RuntimeValue machine2_times);

// sequence, makespan; Value "Johnson's extension needs ..." unless
// min(machine 1) >= max(machine 2) or min(machine 3) >= max(machine 2).
[[nodiscard]] ko::py::RuntimeResult ie_johnson_three_machine(ko::py::RuntimeValue machine1_times,
                                                             ko::py::RuntimeValue machine2_times,
                                                             ko::py::RuntimeValue machine3_times);

// Johnson's order of the positions of a: the front group (a[i] <= b[i]) by
// ascending a, then the back group (b[i] < a[i]) by descending b.
[[nodiscard]] Val johnson_sequence(const Val& a, const Val& b);

// When the last job of `order` leaves the last machine, each machine starting
// a job once it is free and the job has left the machine before.
[[nodiscard]] Val flow_makespan2(const Val& order, const Val& a, const Val& b);
[[nodiscard]] Val flow_makespan3(const Val& order, const Val& a, const Val& b, const Val& c);

}  // namespace ie::procedures
