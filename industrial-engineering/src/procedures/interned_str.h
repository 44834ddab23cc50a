// Str values of the constant names the procedures use (output names, input
// names), made once per thread and shared by every result, as a compiled
// program shares its string constants. A str is immutable, so sharing one box
// changes nothing a procedure can see but the allocations saved.
#pragma once

#include <string_view>

#include "py/value.h"

namespace ie::procedures {

// A new reference to this thread's str value of `text`, which must lie in
// static storage (a literal, or a name of the capability table): texts are
// told apart by their address and length.
[[nodiscard]] ko::py::RuntimeValue interned_str(std::string_view text);

}  // namespace ie::procedures
