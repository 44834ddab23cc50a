// re.Match: a match in a shared immutable box.
//
// Placeholder: the box carries nothing yet; the matching module puts the shared
// match data here. Values of this kind are made, copied and released, are
// always true, never equal and never identical.
#pragma once

#include "py/value.h"

namespace ko::py {

struct MatchBox : Box {};

}  // namespace ko::py
