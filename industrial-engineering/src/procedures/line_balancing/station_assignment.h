// The routines the line-balancing procedures share: the precedence rows read
// into each task's direct predecessors (refusing faulty rows and cycles), the
// filling of stations one after the other by a priority, and the theoretical
// minimum number of stations.
//
// Tasks are numbered 1 to n for the user; here a task is its 0-based index.
#pragma once

#include "procedures/val.h"

namespace ie::procedures {

// For each of the `task_count` tasks (an int) the list of its direct
// predecessors' indexes (ints), in the order their rows first appear; a
// repeated row adds nothing. `precedence` is a matrix of rows [a, b], task a
// before task b. Refuses with check_matrix's messages under "precedence", then
// "each precedence row [a, b] names two different task numbers (a before b)"
// for the first faulty row, then "the precedence relations contain a cycle".
[[nodiscard]] Val predecessor_lists(const Val& task_count, const Val& precedence);

// Stations filled first fit by priority: each step takes, among the tasks
// whose predecessors are all assigned and whose time still fits the open
// station within the cycle time, the one of highest priority (the lower index
// among equals); when none fits, the next station opens. Loads, the fit test,
// station times and idle time are taken on the values as typed
// (typed_decimal.h), each printed value rounded once.
// `task_times` are n positive floats, `predecessors` the lists above for the
// same n, `cycle_time` a positive float, `priority` n numbers. Gives the
// unfinished dict stations, assignment (1-based station of each task),
// station_times, efficiency, idle_time (never negative) and minimum_stations;
// Value "a task does not fit in the cycle time" when a freshly opened station
// can take no task.
[[nodiscard]] Val assign_stations(const Val& task_times, const Val& predecessors,
                                  const Val& cycle_time, const Val& priority);

// The theoretical minimum number of stations for a total task time at the
// takt time cycle_time = available / demand: the ceiling of total x demand /
// available as typed, an int; at least 1 for a positive total, however small.
[[nodiscard]] Val minimum_stations(const Val& total, const Val& cycle_time, const Val& available,
                                   const Val& demand);

}  // namespace ie::procedures
