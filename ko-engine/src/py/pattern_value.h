// re.Pattern: a compiled pattern in a shared immutable box.
//
// Placeholder: the box carries nothing yet; the pattern module puts the shared
// compiled pattern here. Values of this kind are made, copied and released,
// are always true, never equal and never identical.
#pragma once

#include "py/value.h"

namespace ko::py {

struct PatternBox : Box {};

}  // namespace ko::py
