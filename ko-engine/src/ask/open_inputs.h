// What the inputs a reading leaves open could still hold of the values it
// leaves unread: a page that could not take them stands below one that could.
#pragma once

#include "ask/reading.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

// Whether the inputs `reading` leaves open could take every value it leaves
// unread: an input of many values (a list or a table) takes any number of
// them, one of one value takes one, and a list written takes only an input
// of many values.
[[nodiscard]] bool open_inputs_hold_unread(const pack::ProcedureSpec& spec, const Reading& reading);

}  // namespace ko::ask
