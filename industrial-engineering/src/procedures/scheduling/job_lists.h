// The job data of the single-machine sequencing capabilities and the measures
// of one processing order. Jobs are numbered 1, 2, ... in input order; inside,
// a job is its 0-based position (an int), and only outputs show job numbers.
#pragma once

#include <cstdint>

#include "procedures/val.h"

namespace ie::procedures {

// The tuple (processing times, due dates) as new lists of floats, due dates
// None when `due_dates` is None. Processing times: 1 to max_jobs values, all
// finite before any is tested positive; due dates likewise, not negative; then
// "processing_times and due_dates must have the same number of values".
[[nodiscard]] Val check_jobs(const Val& processing_times, const Val& due_dates,
                             std::int64_t max_jobs);

// The positions 0, 1, ..., len(xs) - 1, a new list of ints.
[[nodiscard]] Val job_positions(const Val& xs);

// The job number j + 1 of each position j of `order`, a new list of ints.
[[nodiscard]] Val job_numbers(const Val& order);

// The jobs run back to back from time 0 in `order` (positions): the dict of
// sequence, mean_flow_time, makespan, average_jobs_in_system and utilization,
// then, when due_dates is not None, total_tardiness, mean_tardiness,
// max_tardiness, max_lateness and tardy_jobs. Not yet finished. A job that
// ends exactly on its due date is not tardy.
[[nodiscard]] Val schedule_metrics(const Val& order, const Val& processing_times,
                                   const Val& due_dates);

}  // namespace ie::procedures
