// Times told job by job, one clause a job ("Job A takes 5 hours on the first
// machine and 3 on the second; job B takes 2 and 6; job C takes 4 and 4."),
// read as each machine's list where the capability takes one list a machine.
#pragma once

#include "ask/reader_state.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

// Places the lists of machines told job by job: the first clause names by
// ordinal the machine each of its numbers is on ("on the first machine",
// "on the second"), and every clause of a job after it gives as many numbers
// in that order. Reads nothing where any clause writes another count of
// numbers, units that differ, or machines the capability does not have, so
// that no list is ever placed on another machine's input.
void read_job_rows(ReaderState& state, const pack::ProcedureSpec& spec);

}  // namespace ko::ask
